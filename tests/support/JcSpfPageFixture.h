#pragma once
// The jingcai page in the real main window (PageFixture): open() waits for its first load.
#include "JcGridRows.h"
#include "PageFixture.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/fraJcSpf.h"
#include "ui/rows/uJcMatchRows.h"

#include <QTabBar>

// On the direct-betting layout: the home win of the last three matches that offer it, bought as
// "2串1" on the betting panel (3 bets); false, with a failure, when they are not offered.
inline bool PickHomeWinParlay(TfaJcSpf* p)
{
    QList<TJcDetailRowGrd*> rows;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (row->Usable(row->BoxOfCode(3)))
            rows << row;
    EXPECT_GE(rows.size(), 3);
    if (rows.size() < 3)
        return false;
    for (int k = 1; k <= 3; ++k)
        rows[rows.size() - k]->BoxOfCode(3)->setCheckedByCode(true);
    SkinCheckBox* pass = p->fJcBetting->PassBox(QStringLiteral("2串1"));
    EXPECT_TRUE(pass && pass->isEnabled());
    if (!pass || !pass->isEnabled())
        return false;
    if (!pass->isChecked())
        pass->click();
    return true;
}

class JcSpfPageFixture : public PageFixture<TfaJcSpf> {
protected:
    JcSpfPageFixture() : PageFixture(LotKind::Jc) {}

    // Rows whose plain outcomes can be ticked, in grid order.
    static QList<TJcDetailRowGrd*> TickableRows(const TfaJcSpf* p)
    {
        QList<TJcDetailRowGrd*> out;
        for (TJcDetailRowGrd* row : JcGridRows(p))
            if (row->rbsp3->isVisibleTo(row) && row->rbsp3->isEnabled())
                out << row;
        return out;
    }

    // The page in the direct-betting layout (proxy-buy mode, the betting panel in place of the
    // filter settings) after its first load; null, with a failure, when it is not in that layout.
    TfaJcSpf* openDirectBetting(bool shown = false)
    {
        LotDetType = dtDaiGo;
        JcDgMode = true;
        TfaJcSpf* p = open(shown);
        if (p && p->DotType() != dtDaiGo) {
            ADD_FAILURE() << "the jingcai page is not in the direct-betting layout";
            return nullptr;
        }
        return p;
    }

    // The page in win/draw/lose play with the home win of three matches of the last sale day
    // picked (27 bets of 2串1).
    TfaJcSpf* openWithPicks()
    {
        TfaJcSpf* p = open();
        if (!p)
            return nullptr;
        p->pgJcRqSpf->setCurrentIndex(1);
        const QList<TJcDetailRowGrd*> rows = TickableRows(p);
        EXPECT_GE(rows.size(), 3);
        for (int k = 1; k <= 3 && k <= rows.size(); ++k)
            rows[rows.size() - k]->rbsp3->click();
        return p;
    }
};
