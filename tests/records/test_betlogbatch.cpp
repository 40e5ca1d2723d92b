// The batch tab's task texts and the plan panel of a task: paging within the plans it holds, a
// reply without a list or with an empty one, the cells of unsettled and provisional plans. The
// bet log's batch tab against the local service over HTTP: the task page and its query, the
// first task opened at once, opening another, quick openings, failures, and the window closed
// or destroyed while a task's plans are awaited.
#include "BetLogWindow.h"
#include "RecordsFixture.h"

#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/frmBetBatchDetail.h"
#include "records/frmBetLogBatch.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uGridCell.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace {

TPlanRecord Plan(int64_t id, int64_t p = 2, double ra = 0)
{
    TPlanRecord r;
    r.id = id;
    r.co = 162;
    r.ca = 19;   // whole number read: 19, 9 bets
    r.hc = 2;
    r.ha = 4;
    r.tm = 3;
    r.ra = ra;
    r.p = p;
    r.ts = 7;
    r.d = QStringLiteral("2026-12-16 10:05:00");
    return r;
}

TBatchTaskPlans PlanList(int count, int64_t firstId = 1)
{
    TBatchTaskPlans v;
    v.ok = true;
    v.hasList = true;
    for (int k = 0; k < count; ++k)
        v.plans.push_back(Plan(firstId + k));
    return v;
}

int FilledRows(const TBetBatchDetail& d)
{
    int n = 0;
    for (int r = 0; r < d.glbatd->rowCount(); ++r)
        n += d.RowHasPlan(r) ? 1 : 0;
    return n;
}
}

TEST(BatchTexts, TablesAndValuesOutside)
{
    const struct {
        int64_t code;
        const char* filter;
        const char* state;
        const char* ticket;
    } cases[] = {
        {-1, "", "", ""},
        {0, "", "做单中", "非代购"},
        {1, "中奖优先", "进行中", "等待做单"},
        {2, "奖金优先", "部分结算", "待出票"},
        {4, "", "任务撤销", "送票失败"},
        {5, "", "", "出票中"},
        {10, "", "", "已结算"},
        {11, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BatchFilterTypeText(c.code), QString::fromUtf8(c.filter)) << c.code;
        EXPECT_EQ(BatchTaskStateText(c.code), QString::fromUtf8(c.state)) << c.code;
        EXPECT_EQ(TBetBatchDetail::TicketStatusText(c.code), QString::fromUtf8(c.ticket)) << c.code;
    }
}

TEST(BetBatchDetail, TwentyThreePlansPageThroughThePanel)
{
    TBetBatchDetail d;
    d.SetRowDataJson(PlanList(23, 100));
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:23　每页：10 页次:1/3"));
    ASSERT_EQ(d.nav->cb1->count(), 3);
    EXPECT_EQ(d.nav->cb1->itemText(2), QStringLiteral("3"));
    EXPECT_EQ(FilledRows(d), 10);
    EXPECT_EQ(GridText(d.glbatd, 0, TBetBatchDetail::ColId), QStringLiteral("100"));

    d.nav->AdvToolButton4->click();   // >>
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:23　每页：10 页次:2/3"));
    EXPECT_EQ(GridText(d.glbatd, 0, TBetBatchDetail::ColId), QStringLiteral("110"));
    d.nav->AdvToolButton2->click();   // last
    EXPECT_EQ(d.nav->cb1->currentIndex(), 2);
    EXPECT_EQ(FilledRows(d), 3);
    EXPECT_EQ(GridText(d.glbatd, 2, TBetBatchDetail::ColId), QStringLiteral("122"));
    d.nav->AdvToolButton4->click();   // beyond the last: stays
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:23　每页：10 页次:3/3"));
    d.nav->AdvToolButton3->click();   // first
    EXPECT_EQ(FilledRows(d), 10);
    EXPECT_EQ(d.nav->cb1->currentIndex(), 0);
}

TEST(BetBatchDetail, ReplyWithoutListOrWithAnEmptyOne)
{
    TBetBatchDetail d;
    d.SetRowDataJson(PlanList(12));
    ASSERT_EQ(FilledRows(d), 10);

    TBatchTaskPlans noList;   // a failed request or a reply without "l"
    d.SetRowDataJson(noList);
    EXPECT_EQ(FilledRows(d), 0);
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:12　每页：10 页次:1/2"));

    d.SetRowDataJson(PlanList(0));
    EXPECT_EQ(FilledRows(d), 0);
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:0　每页：10 页次:1/1"));
    EXPECT_EQ(d.nav->cb1->count(), 1);
}

TEST(BetBatchDetail, CellsOfAPlanByProgress)
{
    TBatchTaskPlans v = PlanList(0);
    v.plans = {Plan(1, 1, 50), Plan(2, 3, 50), Plan(3, 2, 50), Plan(4, 2, 0)};
    v.plans[1].ps = 1;
    v.plans[2].ps = 3;
    TBetBatchDetail d;
    d.SetRowDataJson(v);
    const QColor silver(0xC0, 0xC0, 0xC0);
    const struct {
        const char* hits;
        const char* prize;
        QColor colour;
        const char* action;
    } rows[] = {
        {"---", "---", QColor(), "即时过关"},
        {"2", "150.00", silver, "正在直播"},
        {"2", "150.00", QColor(Qt::red), "修改对阵"},
        {"2", "0.00", QColor(), "即时过关"},
    };
    for (int r = 0; r < int(std::size(rows)); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColHits), QString::fromUtf8(rows[r].hits));
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColHitMatches), 
                  QString::fromUtf8(std::string(rows[r].hits) == "---" ? "---" : "4"));
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColPrize), QString::fromUtf8(rows[r].prize));
        const QBrush fg = d.glbatd->item(r, TBetBatchDetail::ColPrize)->foreground();
        if (rows[r].colour.isValid())
            EXPECT_EQ(fg.color(), rows[r].colour);
        else
            EXPECT_EQ(fg.style(), Qt::NoBrush);
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColAction), QString::fromUtf8(rows[r].action));
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColBets), QStringLiteral("9"));
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColCa), QStringLiteral("19.00"));
        EXPECT_EQ(GridText(d.glbatd, r, TBetBatchDetail::ColStatus), QStringLiteral("出票成功"));
        EXPECT_TRUE(d.glbatd->item(r, TBetBatchDetail::ColAction)->font().underline());
    }
    EXPECT_TRUE(d.glbatd->isColumnHidden(TBetBatchDetail::ColIssue));
    EXPECT_TRUE(d.glbatd->isColumnHidden(TBetBatchDetail::ColMkt));
    EXPECT_FALSE(d.glbatd->isColumnHidden(TBetBatchDetail::ColAction));
}

namespace {

// The demo account's five tasks, newest first: started today (10 plans, withdrawn), a day ago (3,
// settled), two days ago (23, partly settled), three (10, running) and four (3, being made).
template <typename Base>
class BatchTabCases : public Base {
protected:
    using Base::waitJob;
    // A bet log of kind on its batch tab, the task page and the first task's plans loaded.
    std::unique_ptr<TfmBetLog> openBatch(uint8_t kind = LotKind::DcSpf)
    {
        // A Json temporary, not a braced list: inside a template clang 14 never destroys the
        // by-value operand of such an assignment, and with it the old value.
        UserSettings["TfmBetLog"] = Json{{"showbetlog", 1}};
        CurLotType = kind;
        JcDgMode = false;
        auto w = std::make_unique<TfmBetLog>();
        waitJob(w->LoadJob());
        w->pg1->setCurrentIndex(2);
        waitJob(w->LoadJob());
        return w;
    }
    static void choose(TfmBetLog& w, int index) { ChooseBetLogEntry(w, index); }
    static QString cell(const TfmBetLog& w, int row, int col) { return GridText(w.batchTab->grdbatch, row, col); }
    static int64_t taskId(const TfmBetLog& w, int row) { return cell(w, row, TBetLogBatchTab::BColId).toLongLong(); }
    static QString pager(const TBetBatchDetail* d) { return d->nav->l1->text(); }
};

using BetLogBatchTest = BatchTabCases<RecordsSuiteFixture>;
using BetLogBatchOwnServiceTest = BatchTabCases<RecordsFixture>;

TEST_F(BetLogBatchTest, ThreeTasksFillTheirRowsAndTheFirstOpensAtOnce)
{
    auto w = openBatch();
    ASSERT_TRUE(w->IsBatchTab());
    EXPECT_TRUE(w->gl1->isHidden());
    EXPECT_FALSE(w->batchTab->isHidden());
    EXPECT_FALSE(w->lblbatch1->isHidden());
    EXPECT_FALSE(w->lblbatch2->isHidden());
    EXPECT_EQ(w->lblhistory->y(), w->lblbatch1->y() + 46);
    EXPECT_TRUE(w->sknbtnyxzhelp->isHidden());
    EXPECT_EQ(w->batchTab->grdbatch->columnWidth(TBetLogBatchTab::BColNode), 0);

    // From two days back: three tasks.
    w->dtp1->setDate(w->dtp2->date().addDays(-2));
    waitJob(w->LoadJob());
    const Json params = Records::BatchTasksParams(w->BatchQuery());
    QStringList keys;
    for (auto it = params.begin(); it != params.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u','), QStringLiteral("p,Dt,startdate,enddate,ltid,mkt"));
    EXPECT_EQ(params["ltid"], 1);
    EXPECT_EQ(params["mkt"], 0);

    ASSERT_EQ(w->batchTab->BatchTaskCount(), 3);
    EXPECT_EQ(w->nav->l1->text(), QStringLiteral("总数:3　每页：5 页次:1/1"));
    for (int k = 0; k < TBetLogBatchTab::PageSize; ++k)
        EXPECT_EQ(taskId(*w, 2 * k) != 0, k < 3) << k;
    EXPECT_EQ(cell(*w, 0, TBetLogBatchTab::BColState), QStringLiteral("任务撤销"));
    EXPECT_EQ(cell(*w, 4, TBetLogBatchTab::BColState), QStringLiteral("部分结算"));
    EXPECT_EQ(cell(*w, 0, TBetLogBatchTab::BColFilterType), QStringLiteral("中奖优先"));
    // Multiple 5 of 180 yuan.
    EXPECT_EQ(cell(*w, 0, TBetLogBatchTab::BColMultiple), QStringLiteral("5"));
    EXPECT_EQ(cell(*w, 0, TBetLogBatchTab::BColAmount), QStringLiteral("900.00"));
    const QTableWidgetItem* detail = w->batchTab->grdbatch->item(0, TBetLogBatchTab::BColDetail);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text(), QStringLiteral("查看详情"));
    EXPECT_TRUE(detail->font().underline());
    EXPECT_EQ(detail->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(w->batchTab->grdbatch->item(6, TBetLogBatchTab::BColDetail), nullptr);
    EXPECT_NE(w->GridPanel2.values[0][1]->text(), QStringLiteral("0"));

    // The first task open with its plans, the others closed and never asked for.
    EXPECT_EQ(w->batchTab->expandrow, 0);
    for (int k = 0; k < TBetLogBatchTab::PageSize; ++k)
        EXPECT_EQ(w->batchTab->NodeOpen(2 * k), k == 0) << k;
    const TBetBatchDetail* first = w->batchTab->lstbatchdet[0];
    EXPECT_EQ(first->objectName(), QStringLiteral("betbgrd1"));
    EXPECT_EQ(first->groupid(), taskId(*w, 0));
    EXPECT_EQ(first->FLot, TRecordLot::DcSpf);
    EXPECT_EQ(pager(first), QStringLiteral("总数:10　每页：10 页次:1/1"));
    EXPECT_TRUE(first->RowHasPlan(9));
    for (int k = 1; k < TBetLogBatchTab::PageSize; ++k)
        EXPECT_EQ(w->batchTab->lstbatchdet[size_t(k)]->groupid(), 0) << k;

    // Back to the real plans: their grid, notes and pager.
    w->pg1->setCurrentIndex(0);
    waitJob(w->LoadJob());
    EXPECT_FALSE(w->gl1->isHidden());
    EXPECT_TRUE(w->batchTab->isHidden());
    EXPECT_TRUE(w->lblbatch1->isHidden());
    EXPECT_EQ(w->lblhistory->y(), w->lblbatch1->y());
    EXPECT_FALSE(w->sknbtnyxzhelp->isHidden());
    EXPECT_TRUE(w->nav->l1->text().contains(QStringLiteral("每页：20 "))) << w->nav->l1->text().toStdString();
}

TEST_F(BetLogBatchTest, OpeningAnotherTaskClosesTheFirstAndPagesItsPlans)
{
    auto w = openBatch();
    ASSERT_EQ(w->batchTab->BatchTaskCount(), 5);
    EXPECT_EQ(w->nav->l1->text(), QStringLiteral("总数:5　每页：5 页次:1/1"));
    // Only "查看详情" of a task row opens it.
    w->batchTab->grdbatchClickCell(4, TBetLogBatchTab::BColId);
    EXPECT_EQ(w->batchTab->expandrow, 0);

    w->batchTab->grdbatchClickCell(4, TBetLogBatchTab::BColDetail);
    EXPECT_EQ(w->batchTab->expandrow, 4);
    EXPECT_TRUE(w->batchTab->NodeOpen(4));
    EXPECT_FALSE(w->batchTab->NodeOpen(0));
    TBetBatchDetail* d = w->batchTab->lstbatchdet[2];
    EXPECT_EQ(d->groupid(), taskId(*w, 4));
    EXPECT_EQ(pager(d), QStringLiteral("总数:23　每页：10 页次:1/3"));
    EXPECT_EQ(d->nav->cb1->count(), 3);
    EXPECT_TRUE(d->RowHasPlan(9));
    d->nav->LastClick();
    EXPECT_TRUE(d->RowHasPlan(2));
    EXPECT_FALSE(d->RowHasPlan(3));

    // The open task again: nothing is asked for, its page stays.
    w->batchTab->grdbatchClickCell(4, TBetLogBatchTab::BColDetail);
    EXPECT_EQ(d->nav->cb1->currentIndex(), 2);
    EXPECT_EQ(pager(d), QStringLiteral("总数:23　每页：10 页次:3/3"));
}

TEST_F(BetLogBatchTest, TwoQuickOpeningsEndWithTheLaterTask)
{
    auto w = openBatch();
    ASSERT_EQ(w->batchTab->BatchTaskCount(), 5);
    // The second task is opened; during its wait, the third.
    bool secondPending = false;
    QTimer::singleShot(0, w.get(), [&] {
        secondPending = w->batchTab->lstbatchdet[1]->groupid() == 0;
        w->batchTab->grdbatchClickCell(4, TBetLogBatchTab::BColDetail);
    });
    w->batchTab->grdbatchClickCell(2, TBetLogBatchTab::BColDetail);
    ASSERT_TRUE(secondPending);
    EXPECT_TRUE(w->batchTab->NodeOpen(4));
    EXPECT_FALSE(w->batchTab->NodeOpen(2));
    EXPECT_EQ(w->batchTab->lstbatchdet[2]->groupid(), taskId(*w, 4));
    EXPECT_EQ(pager(w->batchTab->lstbatchdet[2]), QStringLiteral("总数:23　每页：10 页次:1/3"));
    // The earlier reply went nowhere.
    EXPECT_EQ(w->batchTab->lstbatchdet[1]->groupid(), 0);
    EXPECT_FALSE(w->batchTab->lstbatchdet[1]->RowHasPlan(0));
}

TEST_F(BetLogBatchTest, ClosedOrDestroyedWhileATaskIsAwaited)
{
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        auto w = openBatch();
        ASSERT_EQ(w->batchTab->BatchTaskCount(), 5);
        const QPointer<TBetBatchDetail> second = w->batchTab->lstbatchdet[1];
        QPointer<QThread> job;
        bool pending = false;
        QTimer::singleShot(0, [&] {
            job = w->batchTab->DetailJob();
            pending = job && second->groupid() == 0;
            if (destroy)
                w.reset();
            else
                w->reject();
        });
        w->batchTab->grdbatchClickCell(2, TBetLogBatchTab::BColDetail);
        ASSERT_TRUE(pending);
        waitJob(job);
        if (destroy) {
            EXPECT_EQ(w, nullptr);
            EXPECT_TRUE(second.isNull());
        } else {
            ASSERT_TRUE(second);
            EXPECT_EQ(second->groupid(), 0);
            EXPECT_FALSE(second->RowHasPlan(0));
        }
    }
}

TEST_F(BetLogBatchTest, WinLoseTasksAreAlwaysOfTheHighestPrizeKind)
{
    auto w = openBatch();
    w->rb1->setChecked(true);   // hidden on the single-match kinds; its state counts
    const struct {
        int index;
        int mkt;
        int filterTypeWidth;
    } cases[] = {{1, 2, 0}, {0, 1, 68}};
    for (const auto& c : cases) {
        choose(*w, c.index);
        EXPECT_EQ(w->pg1->currentIndex(), 2) << c.index;
        EXPECT_EQ(Records::BatchTasksParams(w->BatchQuery())["mkt"], c.mkt) << c.index;
        EXPECT_EQ(w->batchTab->grdbatch->columnWidth(TBetLogBatchTab::BColFilterType), c.filterTypeWidth) << c.index;
    }
    // Kind 1's tasks of filter type 1 only: three of the five.
    EXPECT_EQ(w->batchTab->BatchTaskCount(), 3);
    // Kind 2 has no tasks: an empty page, every node closed and the summary at zero.
    choose(*w, 1);
    EXPECT_EQ(w->batchTab->BatchTaskCount(), 0);
    EXPECT_EQ(w->batchTab->expandrow, -1);
    EXPECT_FALSE(w->batchTab->NodeOpen(0));
    EXPECT_EQ(w->nav->l1->text(), QStringLiteral("总数:0　每页：5 页次:1/0"));
    for (const auto& line : w->GridPanel2.values)
        for (QLabel* v : line)
            EXPECT_EQ(v->text(), QStringLiteral("0"));
}

TEST_F(BetLogBatchOwnServiceTest, FailuresKeepTheListAndEmptyTheTaskQuietly)
{
    auto w = openBatch();
    ASSERT_EQ(w->batchTab->BatchTaskCount(), 5);
    w->batchTab->grdbatchClickCell(2, TBetLogBatchTab::BColDetail);
    TBetBatchDetail* second = w->batchTab->lstbatchdet[1];
    ASSERT_TRUE(second->RowHasPlan(0));
    w->batchTab->grdbatchClickCell(0, TBetLogBatchTab::BColDetail);
    const QString label = pager(second);
    const int64_t first = taskId(*w, 0);

    // The service has gone: the task's plans fail without a word; its grid empties, its paging
    // text stays.
    this->service.reset();
    const size_t asked = this->ui->asked().size();
    w->batchTab->grdbatchClickCell(2, TBetLogBatchTab::BColDetail);
    EXPECT_EQ(this->ui->asked().size(), asked);
    EXPECT_TRUE(w->batchTab->NodeOpen(2));
    EXPECT_FALSE(second->RowHasPlan(0));
    EXPECT_EQ(pager(second), label);

    // A task page fails with the error box; the grid stays as it was.
    this->ui->answerDialog(0);
    w->dtp1->setDate(w->dtp1->minimumDate());
    waitJob(w->LoadJob());
    EXPECT_EQ(this->ui->asked().size(), asked + 1);
    EXPECT_EQ(w->batchTab->BatchTaskCount(), 5);
    EXPECT_EQ(taskId(*w, 0), first);
}
}
