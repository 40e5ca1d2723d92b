// Purchase::BatchFilter over real HTTP against the local service: a batch task of grouped
// single-match selections, each group filtered down to its count and bought by proxy as one
// charge; the task row and its plans as the bet log's batch tab reads them; the fee only for
// reduced groups and never for the profit share; refusals that take and keep nothing; the
// win/lose kind's "SF|" groups.
#include "JcPlanFixture.h"

#include "api/Purchase.h"
#include "api/Records.h"
#include "base/state/Money.h"
#include "PlanCharge.h"

namespace {

// Buys batches of filtered groups through the client API and compares the reply, the account's
// balances and the stored rows with amounts worked out by hand. SetUp takes real match numbers
// from the current issue, and Form builds a valid two-group order from them, which the tests then
// vary. Every test signs in a buyer with NewBuyer before it submits, since the charge and the
// Tasks count belong to that account. The later tests read a stored task back through Records, as
// the bet log does.
class BatchFilterApi : public JcPlanTest {
protected:
    // The current issue and the numbers of its first five matches.
    void SetUp() override
    {
        JcPlanTest::SetUp();
        const QDate today = service->now().date();
        issue = MatchDocs::CurrentSingleIssue(today);
        const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), issue, today);
        // Stops collecting at five numbers, and the assertion below catches an issue with fewer
        // matches, which could not fill both groups.
        for (const Json& e : doc["matchs"][issue.toStdString()]["list"])
            if (numbers.size() < 5)
                numbers << QString::number(JsonRead::Whole(e, "id"));
        ASSERT_EQ(numbers.size(), 5);
    }
    // Matches 1-4 and 2-5 with every outcome, 4串1, each kept to count codes.
    TBatchFilterForm Form(int64_t count) const
    {
        // Three outcomes on each of four matches make 3*3*3*3 = 81 codes, the most a group's count
        // can ask for. The indexes 0 to 3 are positions within the group's own match list, so both
        // groups can share the same code.
        const QString code = QStringLiteral("SPF|0=3/1/0,1=3/1/0,2=3/1/0,3=3/1/0|4*1");
        TBatchFilterForm f;
        f.intleap = QStringLiteral("0,0,0,0");
        f.issue = issue;
        // The two windows overlap in three matches, yet each group is filtered and charged for
        // itself.
        f.groups = {{numbers.mid(0, 4).join(u','), count, code}, {numbers.mid(1, 4).join(u','), count, code}};
        return f;
    }
    static std::optional<TBatchFilterResult> Submit(const TBatchFilterForm& f)
    {
        return Api::RunAndGet<TBatchFilterResult>([&](auto done) { return Purchase::BatchFilter(nullptr, f, done); });
    }
    int64_t Tasks() const
    {
        // Counts by the current buyer's name, so tasks left by other buyers do not disturb the
        // result.
        return JsonRead::Whole(service->db().queryOne("SELECT COUNT(*) AS n FROM batch_tasks t JOIN accounts a ON"
                                                      " a.id = t.account_id WHERE a.name = ?",
                                                      {m_name.toStdString()}),
                               "n");
    }

    QString issue;
    QStringList numbers;
};
}

TEST(BatchFilterParams, InTheServiceOrder)
{
    TBatchFilterForm f;
    f.intleap = QStringLiteral("0,1,0,0");
    f.leap = 2;
    f.interval = 60;
    f.multiple = 3;
    f.mode = 4;
    f.makeType = 0;
    f.charge = 1;
    f.upload = 1;
    f.issue = QStringLiteral("261217");
    f.ltid = 1;
    f.groups = {{QStringLiteral("1,2,3,4"), 9, QStringLiteral("SPF|0=3/1/0,1=3/1/0,2=3/1/0,3=3/1/0|4*1")}};
    const Json p = Purchase::BatchFilterParams(f).json();
    // Joining the keys in iteration order makes one string that fails on a missing, extra or
    // misplaced parameter.
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("group_intleap group_leap match_interval make_multiple make_mode make_type "
                                              "make_charge upload_mode issue ltid batch"));
    EXPECT_EQ(p["group_intleap"], "0,1,0,0");
    EXPECT_EQ(p["match_interval"], 60);
    // Each group becomes an object in the "batch" array, with its matches, count and code in this
    // order.
    EXPECT_EQ(p["batch"].dump(), R"([{"mid":"1,2,3,4","count":9,"code":"SPF|0=3/1/0,1=3/1/0,2=3/1/0,3=3/1/0|4*1"}])");
}

// A win/lose task ("ltid" 2): groups "SF|" of home wins and losses over the win/lose matches,
// each kept to its count of codes of "3" and "0" only and stored in the "SPF|" form of the
// win/lose page's own plans; a win/draw/lose group or a draw under the kind is refused.
TEST_F(BatchFilterApi, WinLoseTaskOfSfGroups)
{
    // A fatal assertion inside a helper only leaves the helper, so the wrapper is needed to stop
    // the test when the buyer could not be set up.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 0));
    const QDate today = service->now().date();
    // The win/lose matches have an issue of their own, so the issue and numbers from SetUp do not
    // apply here.
    const QString sfIssue = MatchDocs::CurrentDcSfIssue(today);
    const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("dcsf"), sfIssue, today);
    QStringList sf;
    for (const Json& e : doc["matchs"][sfIssue.toStdString()]["list"])
        if (sf.size() < 5)
            sf << QString::number(JsonRead::Whole(e, "id"));
    ASSERT_EQ(sf.size(), 5);
    TBatchFilterForm f;
    f.intleap = QStringLiteral("0,0,0,0");
    f.issue = sfIssue;
    f.ltid = LotKind::DcSf;
    f.makeType = 1;
    // Two outcomes on four matches give 2*2*2*2 = 16 codes, and keeping 4 of them makes both
    // groups reduced ones.
    const QString code = QStringLiteral("SF|0=3/0,1=3/0,2=3/0,3=3/0|4*1");
    f.groups = {{sf.mid(0, 4).join(u','), 4, code}, {sf.mid(1, 4).join(u','), 4, code}};
    const struct {
        const char* name;
        QString code, error;
    } refusals[] = {
        {"a win/draw/lose group", QStringLiteral("SPF|0=3/0,1=3/0,2=3/0,3=3/0|4*1"), QStringLiteral("批量过滤参数有误！")},
        {"a draw", QStringLiteral("SF|0=3/1,1=3/0,2=3/0,3=3/0|4*1"), QStringLiteral("投注号码有误！")},
    };
    // Only the second group is spoiled. The valid first group must not be bought on its own, which
    // the Tasks check after the loop confirms.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        TBatchFilterForm bad = f;
        bad.groups[1].code = c.code;
        const auto r = Submit(bad);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->error, c.error);
    }
    EXPECT_EQ(Tasks(), 0);

    const auto r = Submit(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // Two groups of 4 codes are 8 bets at 2 yuan each, 16 yuan.
    EXPECT_DOUBLE_EQ(r->rmb, 16);
    // The rate is read from the service's database, so the expected fee follows its setting.
    EXPECT_DOUBLE_EQ(r->fl, double(ProxyCoinFee(8, vsvc::proxyFeeRate(service->db()))));
    const Json task = service->db().queryOne("SELECT i, ltid, issue, mkt FROM batch_tasks ORDER BY i DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(task, "ltid"), 2);
    EXPECT_EQ(JsonRead::Text(task, "issue"), sfIssue);
    EXPECT_EQ(JsonRead::Whole(task, "mkt"), 2);
    // These are inner joins: a plan without its proxy purchase would drop out of the result and
    // fail the size check below.
    const Json plans = service->db().query(
        "SELECT p.ltid, p.original, p.hash, b.ltid AS bought FROM batch_task_plans t JOIN plans p ON p.id = t.plan_id"
        " JOIN proxy_buys b ON b.plan_id = p.id WHERE t.task_id = ? ORDER BY t.position",
        {JsonRead::Whole(task, "i")});
    ASSERT_EQ(plans.size(), 2u);
    for (const Json& plan : plans) {
        EXPECT_EQ(JsonRead::Whole(plan, "ltid"), 2);
        EXPECT_EQ(JsonRead::Whole(plan, "bought"), 2);
        // The groups were sent with "SF|", and the stored plan has "SPF|" with the same choices.
        EXPECT_EQ(JsonRead::Text(plan, "original"), QStringLiteral("SPF|0=3/0,1=3/0,2=3/0,3=3/0|4*1"));
        // Fetches the codes over HTTP by the plan's hash, so the check covers what a client really
        // receives.
        const auto codes = Api::RunAndGet<TPlanCodeResult>([&](auto done) {
            return Records::PlanCodeText(nullptr, JsonRead::Text(plan, "hash"), QString(), done, 5000);
        });
        ASSERT_TRUE(codes && codes->ok);
        const QStringList lines = codes->text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 4);
        // Works on a copy because remove changes the string in place. "3030" is left empty and
        // passes, while "3130" would leave "1" and fail.
        for (const QString& line : lines)
            EXPECT_TRUE(line.size() == 4 && QString(line).remove(u'3').remove(u'0').isEmpty()) << line.toStdString();
    }
}

// Two groups of 81 bets kept to 9 each: 18 bets, 36 yuan, the coin fee of 18 reduced bets; the
// task row with its two plans of 9 codes, each proxy-bought; the balances fell by the reply.
TEST_F(BatchFilterApi, TaskChargedOnceAndStoredWithItsPlans)
{
    // The first argument is the coin balance and the second the cash, as the remainders checked
    // below show.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 0));
    const auto r = Submit(Form(9));
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // Both groups are reduced from 81 to 9, so all 18 kept bets count towards the fee.
    const int64_t fee = ProxyCoinFee(18, vsvc::proxyFeeRate(service->db()));
    // 2 groups * 9 codes * 2 yuan = 36, all of it from cash, which leaves 100 - 36 = 64.
    EXPECT_DOUBLE_EQ(r->rmb, 36);
    EXPECT_DOUBLE_EQ(r->cj, 0);
    EXPECT_DOUBLE_EQ(r->fl, double(fee));
    const AccountProbe::Balances b = Balances();
    EXPECT_DOUBLE_EQ(b.rmb, 64);
    EXPECT_DOUBLE_EQ(b.fl, 1000 - double(fee));

    // Ordering by the task's number, highest first, picks the one just submitted.
    const Json task = service->db().queryOne("SELECT i, ltid, issue, cm, mkt, mm, ca, gc, gil, gl, mi, ms FROM batch_tasks"
                                             " ORDER BY i DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(task, "ltid"), 1);
    EXPECT_EQ(JsonRead::Text(task, "issue"), issue);
    EXPECT_EQ(JsonRead::Text(task, "cm"), QStringLiteral("4串1"));
    EXPECT_EQ(JsonRead::Whole(task, "mkt"), 2);
    EXPECT_EQ(JsonRead::Whole(task, "mm"), 1);
    EXPECT_EQ(JsonRead::Whole(task, "ca"), 36);
    EXPECT_EQ(JsonRead::Whole(task, "gc"), 2);
    EXPECT_EQ(JsonRead::Text(task, "gil"), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(JsonRead::Whole(task, "ms"), 0);
    const Json plans = service->db().query(
        "SELECT p.mid, p.number, p.type, b.amount FROM batch_task_plans t JOIN plans p ON p.id = t.plan_id"
        " JOIN proxy_buys b ON b.plan_id = p.id WHERE t.task_id = ? ORDER BY t.position",
        {JsonRead::Whole(task, "i")});
    ASSERT_EQ(plans.size(), 2u);
    // Position k must hold the group that starts at match k. Each plan has 9 codes for 18 yuan,
    // and the two add up to the 36 charged.
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(JsonRead::Text(plans[k], "mid"), numbers.mid(int(k), 4).join(u','));
        EXPECT_EQ(JsonRead::Whole(plans[k], "number"), 9);
        EXPECT_EQ(JsonRead::Whole(plans[k], "type"), ptPurchase);
        EXPECT_EQ(JsonRead::Whole(plans[k], "amount"), 18);
    }
}

// No coins when the fee is the profit share or when no group is reduced.
TEST_F(BatchFilterApi, NoFeeForProfitShareOrWholeGroups)
{
    // With no coins on the account a fee could not be paid, while 1000 yuan covers both purchases,
    // 36 + 324 = 360.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(0, 1000, 0));
    const struct {
        const char* name;
        int64_t count;
        int charge;
        double rmb;
    } cases[] = {{"profit share", 9, 1, 36}, {"nothing reduced", 81, 0, 324}};
    // The second case keeps all 81 codes of each group, 2 * 81 * 2 = 324 yuan, so nothing is
    // reduced although its charge is 0, the coin fee.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBatchFilterForm f = Form(c.count);
        f.charge = c.charge;
        const auto r = Submit(f);
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        EXPECT_DOUBLE_EQ(r->fl, 0);
        EXPECT_DOUBLE_EQ(r->rmb, c.rmb);
    }
    EXPECT_EQ(Tasks(), 2);
}

// A refused batch takes nothing and keeps neither the task nor a plan.
TEST_F(BatchFilterApi, RefusalsTakeAndKeepNothing)
{
    // 30 yuan is less than the 36 a valid order costs, so the untouched form fails on cash alone.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 30, 0));
    // Starts from the valid order and lets the caller break one thing, which keeps the cases
    // independent of each other.
    const auto form = [this](int64_t count, auto change) {
        TBatchFilterForm f = Form(count);
        change(f);
        return f;
    };
    // Count 82 is one more than the 81 codes a group has, and mode 5 contradicts the "4*1" in the
    // codes. Orders of 9 codes per group would also be short of cash, so the exact text shows that
    // the form itself was refused first.
    const struct {
        const char* name;
        TBatchFilterForm form;
        QString error;   // empty: any refusal
    } cases[] = {
        {"cash short", Form(9), {}},
        {"count 0", form(0, [](TBatchFilterForm&) {}), QStringLiteral("批量过滤参数有误！")},
        {"count above the bets", form(82, [](TBatchFilterForm&) {}), QStringLiteral("批量过滤参数有误！")},
        {"pass type not the groups'", form(9, [](TBatchFilterForm& f) { f.mode = 5; }), QStringLiteral("批量过滤参数有误！")},
        {"unknown match", form(9, [](TBatchFilterForm& f) { f.groups[0].mid = QStringLiteral("9991,9992,9993,9994"); }),
         QStringLiteral("场次信息有误！")},
        {"multiple 0", form(9, [](TBatchFilterForm& f) { f.multiple = 0; }), QStringLiteral("倍数设置有误！")},
        {"no group", form(9, [](TBatchFilterForm& f) { f.groups.clear(); }), QStringLiteral("批量过滤参数有误！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Submit(c.form);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        // The wording for missing cash is left open, so for that case only the refusal and a
        // non-empty result are required.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(r->error, c.error);
        }
    }
    // Checked once after all the cases, so a charge or a row left behind by any one of them shows
    // up here.
    const AccountProbe::Balances b = Balances();
    EXPECT_DOUBLE_EQ(b.rmb, 30);
    EXPECT_DOUBLE_EQ(b.fl, 1000);
    EXPECT_EQ(Tasks(), 0);
    EXPECT_EQ(Buyer().plans(), 0);
}

// ---- the bet log's batch tab: "batchfilter.proj" and "batchfilter.log" -------------------------
namespace {
// An empty optional means the request never ended, which callers check apart from ok.
std::optional<TBatchTaskList> TaskPage(const TBatchTaskQuery& q)
{
    return Api::RunAndGet<TBatchTaskList>([&](auto done) { return Records::BatchTasks(nullptr, q, done); });
}
std::optional<TBatchTaskPlans> TaskPlans(int64_t id)
{
    return Api::RunAndGet<TBatchTaskPlans>([&](auto done) { return Records::BatchTaskPlans(nullptr, id, done); });
}
}

TEST(BatchTasksParams, InTheServiceOrderAndWinLoseAlwaysHighestPrize)
{
    TBatchTaskQuery q;
    q.page = 0;
    q.start = QDate(2026, 12, 1);
    q.end = QDate(2026, 12, 17);
    q.filter = 1;
    // Page 0 goes out as "p":1, so the query counts pages from zero. Filter 1 is sent as it
    // stands.
    EXPECT_EQ(Records::BatchTasksParams(q).dump(),
              R"({"p":1,"Dt":5,"startdate":"2026-12-01","enddate":"2026-12-17","ltid":1,"mkt":1})");
    // With the win/lose kind "mkt" is 2 even though the filter is 0, and "NoPage" appears only
    // when it is set.
    q.ltid = 2;
    q.filter = 0;
    q.noPage = true;
    EXPECT_EQ(Records::BatchTasksParams(q).dump(),
              R"({"p":1,"Dt":5,"startdate":"2026-12-01","enddate":"2026-12-17","ltid":2,"mkt":2,"NoPage":true})");
}

// A stored task as the batch tab lists it (amount of one multiple, the filter kind, the summary
// of its plans) and its plans in group order; the filter kind narrows the list; another user's
// task is not served.
TEST_F(BatchFilterApi, TabListsTheTaskAndItsPlans)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 1000, 0));
    TBatchFilterForm f = Form(9);
    // A multiple above 1 tells the amount of one multiple from the amount paid. The order costs 36
    // * 3 = 108 yuan.
    f.multiple = 3;
    const auto bought = Submit(f);
    ASSERT_TRUE(bought && bought->ok) << (bought ? bought->error.toStdString() : "no end event");

    TBatchTaskQuery q;
    // The end is set first because the start is counted back from it. The range has to include
    // today for the new task to be listed.
    q.end = service->now().date();
    q.start = q.end.addDays(-7);
    auto page = TaskPage(q);
    ASSERT_TRUE(page && page->ok) << (page ? page->error.toStdString() : "no end event");
    EXPECT_EQ(page->count, 1);
    EXPECT_EQ(page->pages, 1);
    ASSERT_EQ(page->tasks.size(), 1u);
    // This refers into page and is used down to the last part of the test, so page must not be
    // assigned again. The later queries keep their own results for that reason.
    const TBatchTask& t = page->tasks.front();
    EXPECT_EQ(t.i, issue);
    EXPECT_EQ(t.cm, QStringLiteral("4串1"));
    EXPECT_EQ(t.mkt, f.makeType + 1);
    EXPECT_EQ(t.mm, 3);
    // The row stays at 36 beside its multiple of 3, while the summary below has the product, 108.
    EXPECT_DOUBLE_EQ(t.ca, 36);
    EXPECT_EQ(t.gc, 2);
    EXPECT_EQ(t.gil, QStringLiteral("0,0,0,0"));
    EXPECT_EQ(t.ms, 0);
    EXPECT_FALSE(t.d.isEmpty());
    ASSERT_TRUE(page->hasSummary);
    EXPECT_EQ(page->summary.s5, 108);

    // Turns 1 into 2 and 2 into 1, which asks for the kind the task does not have.
    q.filter = 3 - int(t.mkt);
    auto other = TaskPage(q);
    ASSERT_TRUE(other && other->ok);
    EXPECT_EQ(other->count, 0);
    EXPECT_TRUE(other->tasks.empty());

    auto plans = TaskPlans(t.id);
    ASSERT_TRUE(plans && plans->ok) << (plans ? plans->error.toStdString() : "no end event");
    EXPECT_EQ(plans->taskId, t.id);
    EXPECT_TRUE(plans->hasList);
    // The stored positions give the reference order, so plans returned in another order fail on
    // their ids.
    const Json stored = service->db().query("SELECT plan_id FROM batch_task_plans WHERE task_id = ? ORDER BY position",
                                            {t.id});
    ASSERT_EQ(plans->plans.size(), stored.size());
    for (size_t k = 0; k < stored.size(); ++k) {
        const TPlanRecord& p = plans->plans[k];
        EXPECT_EQ(p.id, JsonRead::Whole(stored[k], "plan_id"));
        EXPECT_EQ(p.m, numbers.mid(int(k), 4).join(u','));
        // A plan also gives the amount of one multiple, 9 codes * 2 yuan = 18, with the 3 kept
        // apart.
        EXPECT_DOUBLE_EQ(p.ca, 18);
        EXPECT_EQ(p.tm, 3);
        EXPECT_EQ(p.cm, QStringLiteral("4串1"));
        EXPECT_FALSE(p.h.isEmpty());
    }

    // From here another buyer is signed in, while t.id still names the first buyer's task.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(0, 0, 0));
    auto foreign = TaskPlans(t.id);
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(foreign->ok);
    EXPECT_FALSE(foreign->error.isEmpty());
    // Clears the filter on a copy. Otherwise the empty list could come from the filter set above
    // and not from the change of account.
    auto none = TaskPage([&] {
        TBatchTaskQuery mine = q;
        mine.filter = 0;
        return mine;
    }());
    ASSERT_TRUE(none && none->ok);
    EXPECT_EQ(none->count, 0);
}
