// The single-match win/lose page under a real X server with the real pointer: "只显示足球"
// unticked (the other sports' rows appear, every control of theirs disabled) and ticked again
// (they go), then a home win or loss ticked in four football rows: "4串1" is chosen and the
// status counts the matches and the bet.
#include "DcPageFixture.h"
#include "PagePointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "single/fraDcSf.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uDcMatchRows.h"

#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DcSfPageE2ETest : public DcPageFixtureOf<TfaDcSf> {
protected:
    DcSfPageE2ETest() : DcPageFixtureOf<TfaDcSf>(LotKind::DcSf) {}

    // The rows of other sports on show.
    static QList<TDcDetailRowGrd*> otherSports(const TfaDcSf* p)
    {
        QList<TDcDetailRowGrd*> out;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->FDataItm && !TfaDcSf::IsFootball(*row->FDataItm))
                out << row;
        return out;
    }
};

TEST_F(DcSfPageE2ETest, FootballOnlyBoxAndFourMatchesWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaDcSf* p = open(true);
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    ASSERT_TRUE(p->spAllmatchs->isVisible());
    ASSERT_TRUE(p->spAllmatchs->isChecked());
    EXPECT_TRUE(otherSports(p).isEmpty());
    Shot(win.get(), "dcsf-page");

    // Unticked: a reload brings the other sports, each row with every control disabled.
    ClickOn(p->spAllmatchs);
    ASSERT_EVENTUALLY(!otherSports(p).isEmpty(), 15000);
    waitLoad(p);
    EXPECT_FALSE(p->spAllmatchs->isChecked());
    for (TDcDetailRowGrd* row : otherSports(p)) {
        EXPECT_FALSE(row->rball->isEnabled());
        for (int digit : {3, 0})
            EXPECT_FALSE(row->BoxOf(digit)->isEnabled()) << digit;
    }
    Shot(win.get(), "dcsf-all-sports");

    // Ticked again: football only.
    ClickOn(p->spAllmatchs);
    ASSERT_EVENTUALLY(otherSports(p).isEmpty() && !DcGridRows(p).isEmpty(), 15000);
    waitLoad(p);
    EXPECT_TRUE(p->spAllmatchs->isChecked());

    // A home win or a home loss in four rows.
    QList<TDcDetailRowGrd*> rows;
    for (TDcDetailRowGrd* row : DcGridRows(p))
        if (row->rball->isEnabled() && rows.size() < 4)
            rows << row;
    ASSERT_EQ(rows.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SkinCheckBox* box = rows[k]->BoxOf(k % 2 == 0 ? 3 : 0);
        ASSERT_TRUE(box && box->isEnabled());
        p->scbgrid->ensureWidgetVisible(box);
        ClickAt(box, QPoint(6, box->height() / 2));
        EXPECT_EQ(p->CurrentSel, k + 1);
    }
    EXPECT_EQ(rows[0]->sort310value(), QStringLiteral("3"));
    EXPECT_EQ(rows[1]->sort310value(), QStringLiteral("0"));
    TfaDcFilterFrame* f = p->fdcspfltr1;
    ASSERT_NE(f->PassBox(4), nullptr);
    EXPECT_TRUE(f->PassBox(4)->isChecked());
    EXPECT_EQ(p->GetChipMode(), 4);
    EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选4场，共1注"));
    Shot(win.get(), "dcsf-picked");
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
