// The single-match correct-score page under a real X server with the real pointer: a score row
// unfolded by its fold button (the rows and days below move down), "10" and "21" picked on its
// board and a score in each of two more matches; the pass boxes and the status follow.
#include "DcPageFixture.h"
#include "PagePointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "single/fraDcBf.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uScoreRows.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DcBfPageE2ETest : public DcBfPageFixture {};

SkinCheckBox* ScoreBoxOf(TScoreDetailRowGrd* row, const QString& code)
{
    const auto& outcomes = ScoreOutcomes();
    for (int k = 0; k < 25; ++k)
        if (outcomes[size_t(k)].code == code)
            return row->ScoreBox(k);
    return nullptr;
}

TEST_F(DcBfPageE2ETest, ScoresPickedOnUnfoldedRowsWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaDcBf* p = open(true);
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    ASSERT_TRUE(p->pgDcSpfScore && p->pgDcSpfScore->isVisible());
    EXPECT_FALSE(p->btnadvanced->isVisible());
    EXPECT_FALSE(p->spskinhelp->isVisible());

    // The first row of the first day comes unfolded; the rows that take picks after it.
    const QList<TScoreDetailRowGrd*> all = p->ScoreRows();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.first()->Fhide);
    QList<TScoreDetailRowGrd*> rows;
    for (TScoreDetailRowGrd* row : all)
        if (row != all.first() && row->rball->isEnabled() && rows.size() < 3)
            rows << row;
    ASSERT_EQ(rows.size(), 3);
    Shot(win.get(), "dcbf-page");

    // A folded row unfolded by the pointer: it grows by the board, the next row moves down with
    // it, and the blank panel under the last day too.
    TScoreDetailRowGrd* row = rows[0];
    ASSERT_FALSE(row->Fhide);
    const int blankBefore = p->sknpnlblank->y();
    TScoreMatchStapGrd* lastPanel = p->ScorePanels().last();
    const int lastBefore = lastPanel->y();
    const bool lastBelow = lastPanel != qobject_cast<TScoreMatchStapGrd*>(row->parentWidget());
    p->scbgrid->ensureWidgetVisible(row->btnhide);
    ClickOn(row->btnhide);
    ASSERT_TRUE(row->Fhide);
    const int grown = TScoreDetailRowGrd::OpenHeight - TScoreDetailRowGrd::ClosedHeight;
    EXPECT_EQ(row->height(), TScoreDetailRowGrd::OpenHeight);
    EXPECT_EQ(p->sknpnlblank->y(), blankBefore + grown);
    if (lastBelow) {
        EXPECT_EQ(lastPanel->y(), lastBefore + grown);
    }

    // "10" and "21" on its board.
    for (const QString& code : {QStringLiteral("10"), QStringLiteral("21")}) {
        SkinCheckBox* box = ScoreBoxOf(row, code);
        ASSERT_TRUE(box && box->isEnabled()) << code.toStdString();
        p->scbgrid->ensureWidgetVisible(box);
        ClickAt(box, QPoint(6, box->height() / 2));
    }
    EXPECT_EQ(row->sort310value(), QStringLiteral("10/21"));
    EXPECT_EQ(p->CurrentSel, 1);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    EXPECT_FALSE(f->PassBox(2)->isEnabled());
    EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选1场"));
    Shot(win.get(), "dcbf-board");

    // A score in each of two more matches: their boards unfolded by the pointer first.
    for (int k = 1; k < 3; ++k) {
        TScoreDetailRowGrd* other = rows[k];
        p->scbgrid->ensureWidgetVisible(other->btnhide);
        ClickOn(other->btnhide);
        ASSERT_TRUE(other->Fhide);
        SkinCheckBox* box = nullptr;
        for (int i = 0; i < 25 && !box; ++i)
            if (other->ScoreBox(i)->isEnabled())
                box = other->ScoreBox(i);
        ASSERT_NE(box, nullptr);
        p->scbgrid->ensureWidgetVisible(box);
        ClickAt(box, QPoint(6, box->height() / 2));
        EXPECT_EQ(p->CurrentSel, k + 1);
        EXPECT_TRUE(f->PassBox(k + 1)->isChecked());
    }
    EXPECT_TRUE(f->PassBox(2)->isEnabled());
    EXPECT_TRUE(f->PassBox(3)->isEnabled());
    EXPECT_TRUE(f->PassBox(3)->isChecked());
    EXPECT_EQ(win->pnlstatus->text(), QStringLiteral("已选3场，共2注"));
    EXPECT_EQ(f->edtbefore->text(), QStringLiteral("2"));
    Shot(win.get(), "dcbf-picked");
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
