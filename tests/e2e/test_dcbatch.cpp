// The single-match page's batch betting under a real X server with the real pointer: on the
// batch tab every outcome of five matches is ticked, "智能分组" pressed and the second group
// deleted by its picture; the rows, the count line and the amount follow each click.
#include "DcPageFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "lottery/uJcCode.h"
#include "single/fraDcBetBatch.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uDcMatchRows.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DcBatchE2ETest : public DcPageFixture {};

TEST_F(DcBatchE2ETest, GroupAndDeleteWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    LotDetType = dtBatch;
    TfaDcSpf* p = open(true);
    ASSERT_NE(p, nullptr);
    TfaDcBetBatch* b = p->fDcBetbatch;
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(win->pgBatch->currentIndex(), 1);
    p->SetBanIntervalRemind(true);

    // Without the kick-off interval test the five matches give two groups of 4串1.
    ClickAt(b->cktime, QPoint(6, b->cktime->height() / 2));
    ASSERT_FALSE(b->cktime->isChecked());
    QList<TDcDetailRowGrd*> rows;
    for (TDcDetailRowGrd* row : DcGridRows(p))
        if (row->rball->isEnabled() && rows.size() < 5)
            rows << row;
    ASSERT_EQ(rows.size(), 5);
    int ticked = 0;
    for (TDcDetailRowGrd* row : rows) {
        p->scbgrid->ensureWidgetVisible(row->rball);
        ClickAt(row->rball, QPoint(6, row->rball->height() / 2));
        ++ticked;
        EXPECT_EQ(p->CurrentSel, ticked);
        EXPECT_EQ(b->selitms.Count(), ticked);
    }
    EXPECT_EQ(b->spcmbchipmode->count(), 2);   // 4串1 and 5串1
    Shot(win.get(), "dcbatch-picked");

    ClickOn(b->spsknbtn2);
    ASSERT_EQ(b->curgroupcode.Count(), 2);
    EXPECT_EQ(b->lstrows[0]->lblxuhao->text(), QStringLiteral("1"));
    EXPECT_EQ(b->lstrows[1]->lblxuhao->text(), QStringLiteral("2"));
    EXPECT_EQ(b->lstrows[1]->lblgrpcount->text(), QStringLiteral("9注"));
    EXPECT_TRUE(b->lstrows[1]->imdel->isVisible());
    EXPECT_EQ(b->htmlbl1->text(), JcCodeCountHtml(2, 1, QStringLiteral("组/")));
    EXPECT_TRUE(b->spSkinLabel5->text().contains(QStringLiteral(">36.00<")));
    Shot(win.get(), "dcbatch-grouped");

    // The second group's delete picture.
    ClickOn(b->lstrows[1]->imdel);
    EXPECT_EQ(b->curgroupcode.Count(), 1);
    EXPECT_EQ(b->lstrows[0]->lblxuhao->text(), QStringLiteral("1"));
    EXPECT_TRUE(b->lstrows[1]->lblxuhao->text().isEmpty());
    EXPECT_FALSE(b->lstrows[1]->imdel->isVisible());
    EXPECT_EQ(b->htmlbl1->text(), JcCodeCountHtml(1, 1, QStringLiteral("组/")));
    EXPECT_TRUE(b->spSkinLabel5->text().contains(QStringLiteral(">18.00<")));
    Shot(win.get(), "dcbatch-deleted");
    EXPECT_EQ(ui->unexpected(), 0);
}
}
