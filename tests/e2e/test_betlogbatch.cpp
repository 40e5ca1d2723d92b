// The bet log's batch tab under a real X server: the tab chosen with the real pointer, "查看详情"
// of the second task clicked, and ">>" in its panel.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/frmBetBatchDetail.h"
#include "records/frmBetLogBatch.h"
#include "ui/kit/uGridCell.h"
#include "ui/kit/uPageNav.h"

#include <QDateEdit>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {

class BetLogBatchE2E : public RecordsFixture {};

TEST_F(BetLogBatchE2E, SecondTaskOpenedAndPagedWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
    TfmBetLog w;
    waitJob(w.LoadJob());
    // Up to yesterday: the newest task has 3 plans, the second 23.
    w.dtp2->setDate(w.dtp2->date().addDays(-1));
    waitJob(w.LoadJob());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    ClickAt(w.pg1, w.pg1->tabRect(2).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.IsBatchTab() && w.batchTab->lstbatchdet[0]->groupid() != 0; }, 20000));
    ASSERT_TRUE(w.batchTab->NodeOpen(0));
    EXPECT_TRUE(w.batchTab->lstbatchdet[0]->isVisible());
    EXPECT_EQ(w.batchTab->lstbatchdet[0]->nav->l1->text(), QStringLiteral("总数:3　每页：10 页次:1/1"));
    Shot(&w, "betlog_batch_first");

    // "查看详情" of the second task, below the open first one.
    const QRect second = w.batchTab->grdbatch->visualItemRect(w.batchTab->grdbatch->item(2, TBetLogBatchTab::BColDetail));
    ASSERT_TRUE(w.batchTab->grdbatch->viewport()->rect().contains(second.center()));
    ClickAt(w.batchTab->grdbatch->viewport(), second.center());
    TBetBatchDetail* d = w.batchTab->lstbatchdet[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.batchTab->NodeOpen(2) && d->Ftotalcount == 23; }, 20000));
    EXPECT_FALSE(w.batchTab->NodeOpen(0));
    EXPECT_FALSE(w.batchTab->lstbatchdet[0]->isVisible());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->nav->l1->text(), QStringLiteral("总数:23　每页：10 页次:1/3"));
    ASSERT_EQ(d->RowDataJson().plans.size(), 23u);
    EXPECT_EQ(GridText(d->glbatd, 0, TBetBatchDetail::ColId), QString::number(d->RowDataJson().plans[0].id));
    // The panel's pager sits inside the panel, below its grid.
    EXPECT_GE(d->nav->AdvToolButton4->y(), d->glbatd->geometry().bottom());
    EXPECT_LE(d->nav->AdvToolButton4->geometry().bottom(), d->height());
    Shot(&w, "betlog_batch_second");

    ClickOn(d->nav->AdvToolButton4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->nav->l1->text() == QStringLiteral("总数:23　每页：10 页次:2/3"); }, 5000));
    EXPECT_EQ(GridText(d->glbatd, 0, TBetBatchDetail::ColId), QString::number(d->RowDataJson().plans[10].id));
    EXPECT_TRUE(d->RowHasPlan(9));
    Shot(&w, "betlog_batch_page2");
    w.close();
}
}
