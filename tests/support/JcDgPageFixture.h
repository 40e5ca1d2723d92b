#pragma once
// The signed-in main window showing the jingcai single-match proxy-buy page (PageFixture) against
// the local service, whose clock stands at 10:00 today: every match of today is still to come,
// and the single-bet list holds three days of ten matches and a fourth day of three (each day
// with matches not sold as single bets besides).
#include "PageFixture.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcDg.h"
#include "jingcai/fraJcDgBet.h"
#include "ui/rows/uJcDgRows.h"

#include <QPointer>

class JcDgPageFixture : public PageFixture<TfaJcDg> {
protected:
    // The window starts on the single-match page and switches to the proxy-buy page, as the
    // picture bar's item does; loaded once the tool bar is back and the grid has rows.
    JcDgPageFixture()
        : PageFixture({.kind = LotKind::DcSpf,
                       .bringUp =
                           [](TfrmMain& w) {
                               SelLotType = LotKind::JcDg;
                               JcDgMode = true;
                               LotDetType = dtDaiGo;
                               w.changeJcTzlottype();
                           },
                       .loaded = [](const TfaJcDg& p) { return p.sknpnltool->isEnabled() && p.Currowcount > 0; }})
    {
    }

    static QString Day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString("yyyy-MM-dd"); }

    // Opens the page (page) after its first load; with guide, its first-run guide is shown (the
    // test answers it).
    void OpenPage(bool guide = false)
    {
        if (guide)
            LocalSettings.erase("TfaJcDg");
        page = open();
        ASSERT_NE(page.data(), nullptr);
    }

    QList<TJcDgDetailRowGrd*> Rows(TJcDgMatchStapGrd* g) const
    {
        QList<TJcDgDetailRowGrd*> out;
        for (int k = 0; g && k < g->lstRow.size(); ++k)
            out << g->Row(k);
        return out;
    }
    QList<TJcDgDetailRowGrd*> AllRows() const
    {
        QList<TJcDgDetailRowGrd*> out;
        for (TJcDgMatchStapGrd* g : page->Groups())
            out << Rows(g);
        return out;
    }
    TfaJcDgBet* bet() const { return page->faJcDgBet1; }

    QPointer<TfaJcDg> page;
};
