// The batch tab's task texts and the plan panel of a task: paging within the plans it holds, a
// reply without a list or with an empty one, the cells of unsettled and provisional plans.
#include "records/frmBetLogBatch.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uGridCell.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <iterator>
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

TBatchTaskPlans Plans(int count, int64_t firstId = 1)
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
    d.SetRowDataJson(Plans(23, 100));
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
    d.SetRowDataJson(Plans(12));
    ASSERT_EQ(FilledRows(d), 10);

    TBatchTaskPlans noList;   // a failed request or a reply without "l"
    d.SetRowDataJson(noList);
    EXPECT_EQ(FilledRows(d), 0);
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:12　每页：10 页次:1/2"));

    d.SetRowDataJson(Plans(0));
    EXPECT_EQ(FilledRows(d), 0);
    EXPECT_EQ(d.nav->l1->text(), QStringLiteral("总数:0　每页：10 页次:1/1"));
    EXPECT_EQ(d.nav->cb1->count(), 1);
}

TEST(BetBatchDetail, CellsOfAPlanByProgress)
{
    TBatchTaskPlans v = Plans(0);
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
