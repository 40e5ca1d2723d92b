// api/Records over real HTTP against the local service: a plan's code files and its remark.
#include "ContentDemoPlans.h"
#include "BatchTasks.h"
#include "JcPlanFixture.h"
#include "PlanStore.h"

#include "api/Purchase.h"
#include "api/Records.h"
#include "lottery/uJcCalcBonus.h"
#include "lottery/uLotVocab.h"

namespace {
// Drives the record requests and compares their answers with what the service's database, match
// documents or calculator give. The fixtures wrap one request per helper, run it to its end and
// return an optional that is empty when no end event came. A typical test stores or finds a plan,
// sends a request about it, then reads the result back through the bet log or straight from the
// database. Parameter builders and document readers are also called directly with fixed input. The
// last fixture owns the service's clock, so its tests decide which matches have started.
class RecordsApi : public JcPlanTest {
protected:
    static std::optional<TPlanCodeResult> CodeFile(const QString& hash, const char* suffix)
    {
        return Api::RunAndGet<TPlanCodeResult>([&](auto done) {
            return Records::PlanCodeText(nullptr, hash, QString::fromLatin1(suffix), done, 5000);
        });
    }
    static std::optional<TRemarkResult> Remark(int ltid, int64_t id, const QString& text)
    {
        return Api::RunAndGet<TRemarkResult>([&](auto done) { return Records::ModifyRemark(nullptr, ltid, id, text, done); });
    }
};
}

TEST_F(RecordsApi, CodeFilesOfAPlan)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    // The tests of this fixture send the same form for the same account, so cover is set to keep
    // the repeat check from refusing the plan.
    f.cover = true;
    auto plan = Send(f);
    ASSERT_TRUE(plan && plan->ok) << (plan ? plan->error.toStdString() : "no end event");

    auto whole = CodeFile(plan->hash, "");
    ASSERT_TRUE(whole && whole->ok) << (whole ? whole->error.toStdString() : "no end event");
    EXPECT_EQ(whole->text, plan->code);
    auto withMultiples = CodeFile(plan->hash, "f");
    ASSERT_TRUE(withMultiples && withMultiples->ok);
    EXPECT_EQ(withMultiples->text, plan->code);
    auto bare = CodeFile(plan->hash, "F");
    ASSERT_TRUE(bare && bare->ok);
    // Cutting ":1" gives the right text only while the codes of this plan all have multiple 1; a
    // multiple of 12 would leave a stray 2 behind.
    EXPECT_EQ(bare->text, QString(plan->code).remove(QStringLiteral(":1")));
    // Either case of the letter returns the expression the plan was filtered from, not its codes.
    // It holds 2, 3 and 1 choices on three matches, so its doubles make 2x3 + 2x1 + 3x1 = 11 bets.
    for (const char* suffix : {"o", "O"}) {
        auto original = CodeFile(plan->hash, suffix);
        ASSERT_TRUE(original && original->ok) << suffix;
        EXPECT_EQ(original->text, QStringLiteral("SPF|0=3/1,1=3/1/0,2=0|2*1"));
    }

    // A well-formed digest that belongs to no plan: it passes the client's check, so the request
    // is sent and the service's 404 comes back.
    auto unknown = CodeFile(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), "");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->ok);
    EXPECT_EQ(unknown->error, Records::CodeFileFailedText);
    EXPECT_EQ(unknown->errorCode, 404);

    // A hash that is no digest, or a kind of file there is none of, is refused before a request.
    const std::pair<QString, const char*> refused[] = {
        {QStringLiteral("ABC"), ""},
        {plan->hash + QStringLiteral("/x"), ""},
        {QStringLiteral("../../news/cfg/wtdgprotocol"), ""},
        {plan->hash, "x"},
        {plan->hash, "/../../news/cfg"},
    };
    for (const auto& [hash, suffix] : refused) {
        auto r = CodeFile(hash, suffix);
        ASSERT_TRUE(r) << hash.toStdString() << suffix;
        EXPECT_FALSE(r->ok) << hash.toStdString() << suffix;
        EXPECT_EQ(r->error, Records::CodeFileFailedText);
        // Code 0 means that no HTTP status was received, which tells a refusal on the client from
        // the 404 above; the error text is the same for both.
        EXPECT_EQ(r->errorCode, 0) << hash.toStdString() << suffix;
    }
}

TEST_F(RecordsApi, RemarkOfAStoredPlan)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    f.cover = true;
    auto plan = Send(f);
    ASSERT_TRUE(plan && plan->ok);
    const QString text = QStringLiteral("主队状态好，稳胆");
    auto r = Remark(10, plan->id, text);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // The row itself is read because an ok answer alone would not show that the Chinese text was
    // stored unharmed.
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), text);

    // A win/lose plan's remark names its kind, 2.
    TDcPlanForm sf = DcSfFilterForm();
    sf.cover = true;
    auto sfPlan = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, sf, done); });
    ASSERT_TRUE(sfPlan && sfPlan->ok) << (sfPlan ? sfPlan->error.toStdString() : "no end event");
    auto sfRemark = Remark(LotKind::DcSf, sfPlan->id, text);
    ASSERT_TRUE(sfRemark && sfRemark->ok) << (sfRemark ? sfRemark->error.toStdString() : "no end event");
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {sfPlan->id}), "remark"), text);

    // Another lottery's or an unknown plan, and a remark that is too long, change nothing.
    for (auto [ltid, id] : {std::pair{1, plan->id}, std::pair{10, plan->id + 1000}, std::pair{1, sfPlan->id}}) {
        // The three pairs are a jingcai plan named as kind 1, an id that does not exist, and a
        // win/lose plan named as kind 1. All get the same text, so the id must match together with
        // its kind.
        auto bad = Remark(ltid, id, QStringLiteral("x"));
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->error, QStringLiteral("方案不存在！"));
    }
    // The remark input takes 255 characters: so does the store.
    const QString longest(255, u'好');
    // These 255 characters take 765 bytes in UTF-8, so passing here shows that the limit counts
    // characters and not bytes.
    auto full = Remark(10, plan->id, longest);
    ASSERT_TRUE(full && full->ok) << (full ? full->error.toStdString() : "no end event");
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), longest);
    // One character past the limit. The row is read again below to show that the text was neither
    // cut to fit nor replaced.
    auto tooLong = Remark(10, plan->id, QString(256, u'好'));
    ASSERT_TRUE(tooLong);
    EXPECT_FALSE(tooLong->ok);
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), longest);

    // Dropping the session on the client is enough to be signed out; the plan and text are valid,
    // so the 1102 can come from the missing session alone.
    SetSessionID(QString());
    auto out = Remark(10, plan->id, text);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_EQ(out->errorCode, 1102);
}

// ---- request "7": the bet log ------------------------------------------------------------------
namespace {
// Adds the bet log request and a query wide enough for the demo plans. Later fixtures derive from
// it because the log is where they look for a plan they have just stored or changed.
class BetLogApi : public RecordsApi {
protected:
    static std::optional<TBetLogResult> BetLog(const TBetLogQuery& q)
    {
        return Api::RunAndGet<TBetLogResult>([&](auto done) { return Records::BetLog(nullptr, q, done); });
    }
    // Every demo plan of a list and tab.
    static TBetLogQuery TwoMonths(int ltid, int tab)
    {
        TBetLogQuery q;
        q.ltid = ltid;
        q.tab = tab;
        // The end is the service's own today, so a plan stored at service->now() falls inside the
        // range.
        q.end = service->now().date();
        q.start = q.end.addMonths(-2);
        return q;
    }
};
}

TEST_F(BetLogApi, BetLogReadsAPageOfDemoPlans)
{
    ASSERT_TRUE(SignIn());
    auto r = BetLog(TwoMonths(1, 0));
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(r->tab, 0);
    // More than one page is needed here: the check for 20 records below would fail on a shorter
    // list, and the page count would not be tested beyond 1.
    ASSERT_GT(r->count, 20);
    // Whole pages, rounded up: 40 plans give 59 / 20 = 2 and 41 give 60 / 20 = 3.
    EXPECT_EQ(r->pages, (r->count + 19) / 20);
    ASSERT_EQ(r->records.size(), 20u);
    ASSERT_TRUE(r->hasSummary);
    EXPECT_GT(r->summary.s1, 0);
    EXPECT_GT(r->summary.s2, 0);
    EXPECT_GT(r->summary.s3, 0.0);

    // Every member as the store keeps it; the list is newest first.
    const Json row = service->db().queryOne(
        "SELECT p.id, p.issue, p.mid, p.hash, p.created, r.* FROM plans p JOIN plan_records r ON r.plan_id = p.id"
        " WHERE p.id = ?",
        {r->records.front().id});
    const TPlanRecord& first = r->records.front();
    EXPECT_EQ(first.i, JsonRead::Text(row, "issue"));
    EXPECT_EQ(first.m, JsonRead::Text(row, "mid"));
    EXPECT_EQ(first.h, JsonRead::Text(row, "hash"));
    EXPECT_EQ(first.d, JsonRead::Text(row, "created"));
    EXPECT_EQ(first.ts, JsonRead::Whole(row, "ts"));
    EXPECT_EQ(first.ps, JsonRead::Whole(row, "ps"));
    EXPECT_DOUBLE_EQ(first.ca, JsonRead::Number(row, "ca"));
    EXPECT_DOUBLE_EQ(first.ra, JsonRead::Number(row, "ra"));
    EXPECT_EQ(first.tm, JsonRead::Whole(row, "tm"));
    EXPECT_FALSE(first.td.isEmpty());
    for (size_t k = 1; k < r->records.size(); ++k)
        EXPECT_GE(r->records[k - 1].d, r->records[k].d);
    // Kind 1 holds the score plans; every plan is a save or purchase, none of a test.
    bool score = false;
    // The newest 20 plans need not include a score plan, so the flag is carried on through the
    // whole list below and checked only after it.
    for (const TPlanRecord& rec : r->records)
        score = score || rec.dctype == 3;
    // The query is built in place by a lambda called at once. It needs no capture because
    // TwoMonths is static; the same form is used below for the other variants.
    auto all = BetLog([] {
        TBetLogQuery q = TwoMonths(1, 0);
        q.noPage = true;
        return q;
    }());
    ASSERT_TRUE(all && all->ok);
    // count covers the whole query and not the page, so without paging it must equal the number of
    // records.
    EXPECT_EQ(int64_t(all->records.size()), r->count);
    for (const TPlanRecord& rec : all->records)
        score = score || rec.dctype == 3;
    EXPECT_TRUE(score);

    // The status filter (code + 1) and the test tab.
    auto settled = BetLog([] {
        TBetLogQuery q = TwoMonths(1, 0);
        // The request value is one above the record's ts, so 11 must bring back plans with ts 10.
        // The check that the list is not empty keeps the loop from passing on nothing.
        q.status = 11;
        return q;
    }());
    ASSERT_TRUE(settled && settled->ok);
    ASSERT_FALSE(settled->records.empty());
    for (const TPlanRecord& rec : settled->records)
        EXPECT_EQ(rec.ts, 10);
    auto tests = BetLog(TwoMonths(20, 1));
    ASSERT_TRUE(tests && tests->ok);
    EXPECT_EQ(tests->tab, 1);
    ASSERT_FALSE(tests->records.empty());
    // cd is the flag that the clock test further down sees turn on when a test plan's last match
    // starts.
    for (const TPlanRecord& rec : tests->records)
        EXPECT_TRUE(rec.cd);
    // The jingcai plans bought at once are a list of their own.
    auto dg = BetLog([] {
        TBetLogQuery q = TwoMonths(10, 0);
        q.dg = true;
        return q;
    }());
    ASSERT_TRUE(dg && dg->ok);
    ASSERT_FALSE(dg->records.empty());
    for (const TPlanRecord& rec : dg->records) {
        EXPECT_EQ(rec.cat, 5);
        EXPECT_FALSE(rec.ggt.isEmpty());
    }
}

TEST_F(BetLogApi, BetLogParametersInTheirOrder)
{
    TBetLogQuery q;
    // The query counts pages from 0 and the request from 1, so page 0 is sent as "p":1.
    q.page = 0;
    q.tab = 1;
    q.start = QDate(2026, 10, 17);
    q.end = QDate(2026, 12, 17);
    q.jcFilterList = true;
    q.filter = 2;
    q.ltid = 10;
    q.status = 8;
    const Json p = Records::BetLogParams(q);
    // Comparing the dumped text checks the order of the members as well as their values. With tab
    // 1 and the filter list chosen, the filter travels as "fkt", "Type" is 1 and the status 8 is
    // sent as 0.
    EXPECT_EQ(p.dump(), R"({"p":1,"Type":1,"Dt":5,"startdate":"2026-10-17","enddate":"2026-12-17","fkt":2,"dg":false,"ltid":10,"ts":0})");
    // The whole list: page 1 whatever the page, "NoPage" between "ltid" and "ts".
    q.page = 3;
    // Tab and list are switched together here: "Type" becomes 2, the same filter value now goes
    // out as "mkt", and the status 8 is sent as it is.
    q.tab = 0;
    q.jcFilterList = false;
    q.noPage = true;
    EXPECT_EQ(Records::BetLogParams(q).dump(),
              R"({"p":1,"Type":2,"Dt":5,"startdate":"2026-10-17","enddate":"2026-12-17","mkt":2,"dg":false,"ltid":10,"NoPage":true,"ts":8})");
}

// The proxy-bet list's summary adds what its columns show: "s2" the 方案总金额 of each row ("cb",
// or "tm" x "ca" when "cb" is 0) and "s3" its 中奖金额 ("tb" when above 0, else "tm" x "ra");
// the other lists keep the unfiltered compounds' amount and prize.
TEST_F(BetLogApi, ProxyBetSummaryAddsWhatItsColumnsShow)
{
    // A fresh account has no other plans to add to the sums. The macro is needed because a failed
    // ASSERT inside the helper would leave only the helper, and the test would run on.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(0, 0, 0));
    const int64_t account = JsonRead::Whole(
        service->db().queryOne("SELECT id FROM accounts WHERE name = ?", {m_name.toStdString()}), "id");
    // The co and coPrize values of the first four plans are chosen to give other totals, 22 and 2,
    // so a summary that added those members would not reach the expected 48 and 45.
    const struct Plan {
        bool dg;
        double co, ca, cb;
        int64_t tm;
        double ra, tb, coPrize;
    } plans[] = {
        {true, 4, 4, 12, 3, 5, 0, 1},     // shows 12, prize 15
        {true, 4, 4, 20, 5, 0, 30, 1},    // shows 20, prize 30
        {true, 4, 4, 0, 2, 0, 0, 0},      // shows 2 x 4 = 8, no prize
        {true, 10, 10, 8, 1, 0, 0, 0},    // shows 8
        {false, 30, 6, 6, 1, 0, 0, 50},   // the jingcai filter list's
    };
    int k = 0;
    for (const Plan& pl : plans) {
        vsvc::StoredPlan p;
        p.accountId = account;
        p.ltid = LotKind::Jc;
        p.type = pl.dg ? ptDuplexPurchase : ptPurchase;
        p.codes = QStringLiteral("3#0:1\r\n");
        p.count = 1;
        // The plans share an account and codes, so each gets a key of its own, "summary-1" to
        // "summary-5".
        p.planKey = QStringLiteral("summary-%1").arg(++k);
        p.record.given = true;
        p.record.dg = pl.dg;
        p.record.co = pl.co;
        p.record.ca = pl.ca;
        p.record.cb = pl.cb;
        p.record.tm = pl.tm;
        p.record.ra = pl.ra;
        p.record.tb = pl.tb;
        p.record.coPrize = pl.coPrize;
        vsvc::storePlan(service->db(), p, service->now());
    }
    // The first list adds 12 + 20 + 8 + 8 = 48 and 15 + 30 = 45. The second holds the fifth plan
    // alone and reports its co of 30 and coPrize of 50, not its cb of 6.
    const struct {
        bool dg;
        int64_t s2;
        double s3;
    } lists[] = {{true, 48, 45}, {false, 30, 50}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.dg);
        TBetLogQuery q = TwoMonths(LotKind::Jc, 0);
        q.dg = list.dg;
        auto r = BetLog(q);
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        ASSERT_TRUE(r->hasSummary);
        EXPECT_EQ(r->summary.s2, list.s2);
        EXPECT_DOUBLE_EQ(r->summary.s3, list.s3);
    }
}

// Both lists in their whole-list form over HTTP: every plan and every task of the query on one
// page, in the order of the paged lists.
TEST_F(BetLogApi, WholeListsOfPlansAndTasks)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(0, 0, 0));
    const int64_t account = JsonRead::Whole(
        service->db().queryOne("SELECT id FROM accounts WHERE name = ?", {m_name.toStdString()}), "id");
    // 23 plans are one full page of 20 and 3 more, so the paged and the whole list differ in
    // length.
    for (int k = 0; k < 23; ++k) {
        vsvc::StoredPlan p;
        p.accountId = account;
        p.ltid = LotKind::DcSf;
        p.type = PtBuy;
        p.issue = QStringLiteral("26001");
        p.codes = QStringLiteral("3030:1\r\n");
        p.count = 1;
        p.planKey = QStringLiteral("whole-%1").arg(k);
        // Each plan is a second older than the one before. Without equal times the newest-first
        // order is fixed, and the two lists can be compared place by place.
        vsvc::storePlan(service->db(), p, service->now().addSecs(-k));
    }
    // Tasks come 5 to a page, so 7 of them make two pages, or one when the whole list is asked
    // for.
    for (int k = 0; k < 7; ++k) {
        vsvc::BatchTask t;
        t.accountId = account;
        t.ltid = LotKind::DcSf;
        t.mkt = 2;
        vsvc::storeBatchTask(service->db(), t, {}, service->now().addSecs(-k));
    }
    TBetLogQuery plans = TwoMonths(LotKind::DcSf, 0);
    auto page = BetLog(plans);
    plans.noPage = true;
    auto whole = BetLog(plans);
    ASSERT_TRUE(page && page->ok && whole && whole->ok);
    EXPECT_EQ(page->records.size(), 20u);
    EXPECT_EQ(whole->count, 23);
    EXPECT_EQ(whole->pages, 1);
    ASSERT_EQ(whole->records.size(), 23u);
    // The loop runs over the page's 20 records: the whole list must begin with exactly these.
    for (size_t k = 0; k < page->records.size(); ++k)
        EXPECT_EQ(whole->records[k].id, page->records[k].id) << k;

    TBatchTaskQuery tasks;
    tasks.ltid = LotKind::DcSf;
    tasks.start = plans.start;
    tasks.end = plans.end;
    auto taskPage = Api::RunAndGet<TBatchTaskList>([&](auto done) { return Records::BatchTasks(nullptr, tasks, done); });
    tasks.noPage = true;
    auto allTasks = Api::RunAndGet<TBatchTaskList>([&](auto done) { return Records::BatchTasks(nullptr, tasks, done); });
    ASSERT_TRUE(taskPage && taskPage->ok && allTasks && allTasks->ok);
    EXPECT_EQ(taskPage->tasks.size(), 5u);
    EXPECT_EQ(taskPage->pages, 2);
    EXPECT_EQ(allTasks->pages, 1);
    ASSERT_EQ(allTasks->tasks.size(), 7u);
    for (size_t k = 0; k < taskPage->tasks.size(); ++k)
        EXPECT_EQ(allTasks->tasks[k].id, taskPage->tasks[k].id) << k;
}

TEST_F(BetLogApi, BetLogReaderTakesABadListAsAnEmptyPage)
{
    // The list is missing, a string, an object, and last an array with two elements that are no
    // objects. Those two are skipped one by one and the two real records around them are kept.
    const std::pair<const char*, size_t> cases[] = {
        {R"({"c":3,"p":1})", 0},
        {R"({"c":3,"p":1,"l":"x"})", 0},
        {R"({"c":3,"p":1,"l":{"id":1}})", 0},
        {R"({"c":3,"p":1,"l":[{"id":1},7,"x",{"id":"2","tm":"3"}],"s":{"s1":2.5,"s2":3.5}})", 2},
    };
    for (const auto& [text, n] : cases) {
        TBetLogResult r;
        Records::ReadBetLog(Json::parse(text), r);
        // The count is read apart from the list, so it stays 3 even where the list cannot be used.
        EXPECT_EQ(r.count, 3) << text;
        EXPECT_EQ(r.records.size(), n) << text;
    }
    TBetLogResult r;
    Records::ReadBetLog(Json::parse(std::get<0>(cases[3])), r);
    // Index 1 is the fourth element of the array, because 7 and "x" left no gap. Its id and tm
    // were sent as text and are still read as numbers; its absent members stay empty or false.
    EXPECT_EQ(r.records[1].id, 2);
    EXPECT_EQ(r.records[1].tm, 3);
    EXPECT_TRUE(r.records[1].m.isEmpty());
    EXPECT_FALSE(r.records[1].dl);
    // Counts of the summary are rounded halves to even; one beyond 64 bits reads 0 (the batch
    // tab's summary the same).
    EXPECT_EQ(r.summary.s1, 2);
    // 2.5 goes to 2 and 3.5 to 4. Rounding halves up would give 3 and 4, cutting would give 2 and
    // 3, so it takes both values to tell the rules apart.
    EXPECT_EQ(r.summary.s2, 4);
    // A signed 64-bit count ends near 9.22e18: 1e300 and -1e19 lie outside it, 9.2e18 just inside,
    // and "1e30" shows that a number sent as text meets the same limit. Converting an out-of-range
    // double straight to an integer is undefined in C++.
    const Json huge = Json::parse(R"({"s":{"s1":1e300,"s2":-1e19,"s4":9.2e18,"s5":"1e30"}})");
    TBetLogResult far;
    Records::ReadBetLog(huge, far);
    TBatchTaskList tasks;
    Records::ReadBatchTasks(huge, tasks);
    for (const TBetLogSummary& s : {far.summary, tasks.summary}) {
        EXPECT_EQ(s.s1, 0);
        EXPECT_EQ(s.s2, 0);
        EXPECT_EQ(s.s4, int64_t(9.2e18));
        EXPECT_EQ(s.s5, 0);
    }
}

namespace {
// Reads match documents, which the tests ask for without signing in; SignIn is called here just
// for the plans' code files.
class PlanMatchApi : public ApiTest {
protected:
    static std::optional<TPlanMatchSet> Matches(int kind, const QString& issue, const QString& ids)
    {
        return Api::RunAndGet<TPlanMatchSet>(
            [&](auto done) { return Records::PlanMatchData(nullptr, kind, issue, ids, done, 5000); });
    }
    static QStringList Ids(const TPlanMatchSet& set, bool jingcai)
    {
        // Jingcai matches are told apart by i and the other kinds by id, so the caller has to say
        // which one to collect. The order of the set is kept.
        QStringList out;
        for (const TPlanMatch& m : set.matches)
            out << (jingcai ? m.i : m.id);
        return out;
    }
};
}

TEST_F(PlanMatchApi, EveryAddressForm)
{
    const QDate today = QDate::currentDate();
    // Single match, win/lose and score plans: the issue's document, then narrowed to two ids.
    const std::pair<int, QString> singles[] = {
        {Records::KindDcSpf, MatchDocs::CurrentSingleIssue(today)},
        {Records::KindDcSf, MatchDocs::CurrentDcSfIssue(today)},
        {Records::KindDcBf, MatchDocs::CurrentSingleIssue(today)},
    };
    for (const auto& [kind, issue] : singles) {
        auto whole = Matches(kind, issue, QString());
        ASSERT_TRUE(whole && whole->ok) << kind << (whole ? whole->error.toStdString() : " no end");
        // The ids taken below come from places 0 and 2, so at least three matches are needed.
        ASSERT_GE(whole->matches.size(), 3u) << kind;
        const TPlanMatch& third = whole->matches[2];
        EXPECT_FALSE(third.name.isEmpty());
        EXPECT_FALSE(third.home.isEmpty());
        EXPECT_FALSE(third.away.isEmpty());
        // "awary" is the key as the document spells it. The raw object is kept beside the parsed
        // members, and both must give the same team.
        EXPECT_EQ(QString::fromStdString(third.json["awary"].get<std::string>()), third.away);
        // The ids are sent as third then first, but the answer is expected as first then third:
        // narrowing follows the document's order and not that of the request.
        const QString ids = whole->matches[2].id + u',' + whole->matches[0].id;
        auto narrowed = Matches(kind, issue, ids);
        ASSERT_TRUE(narrowed && narrowed->ok) << kind;
        EXPECT_EQ(Ids(*narrowed, false), (QStringList{whole->matches[0].id, whole->matches[2].id})) << kind;
    }

    // Jingcai: the matches of the ids, with both results and both SP sets.
    const Json day = MatchDocs::JcMatchData(today.addDays(-1).toString(QStringLiteral("yyMMdd")), today);
    const Json& list = day["matchs"]["C"]["list"];
    ASSERT_GE(list.size(), 2u);
    const QStringList jcIds{JsonRead::Text(list[0], "i"), JsonRead::Text(list[1], "i")};
    auto jc = Matches(Records::KindJc, QString(), jcIds.join(u','));
    ASSERT_TRUE(jc && jc->ok) << (jc ? jc->error.toStdString() : "no end");
    EXPECT_EQ(Ids(*jc, true), jcIds);
    EXPECT_EQ(jc->matches[0].spfRs, JsonRead::Text(list[0], "spf_rs"));
    EXPECT_EQ(jc->matches[0].spfRqrs, JsonRead::Text(list[0], "spf_rqrs"));
    EXPECT_EQ(jc->matches[0].rqsp3, JsonRead::Text(list[0], "spf_rqsp3"));
    EXPECT_EQ(jc->matches[0].letball, JsonRead::Text(list[0], "letball"));
    EXPECT_EQ(jc->matches[0].cl, JsonRead::Whole(list[0], "cl"));
    // A sale day "yyyy-mm-dd": a past day's own matches; today the matches still on sale.
    auto pastDay = Matches(Records::KindJc, QString(), today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_TRUE(pastDay && pastDay->ok) << (pastDay ? pastDay->error.toStdString() : "no end");
    ASSERT_EQ(pastDay->matches.size(), list.size());
    EXPECT_EQ(pastDay->matches[1].i, jcIds[1]);
    auto onSale = Matches(Records::KindJc, QString(), today.toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_TRUE(onSale && onSale->ok);
    ASSERT_FALSE(onSale->matches.empty());
    for (const TPlanMatch& m : onSale->matches)
        EXPECT_TRUE(m.spfRs.isEmpty()) << m.i.toStdString();

    // Choose 9: the issue's fourteen matches and its prize.
    const Json zcTerms = MatchDocs::ZcResult(QString(), today)["terms"];
    // The check of rp below needs an issue whose prize is already given, which the second listed
    // one has.
    const QString zcIssue = QString::fromStdString(zcTerms[1].get<std::string>());
    auto zc = Matches(Records::KindR9, zcIssue, QString());
    ASSERT_TRUE(zc && zc->ok) << (zc ? zc->error.toStdString() : "no end");
    EXPECT_EQ(zc->matches.size(), 14u);
    EXPECT_FALSE(zc->rp.isEmpty());
    // Its average odds, one element per match in the document's order.
    const Json zcDoc = MatchDocs::ZcResult(zcIssue, today);
    const Json& average = zcDoc["matchs"][zcIssue.toStdString()]["odds"]["平均赔率"];
    // The odds are matched to the matches by place, so a lost element would shift all that follow.
    // Checking the first and the last one shows that both ends line up.
    ASSERT_EQ(zc->averageOdds.size(), average.size());
    ASSERT_FALSE(average.empty());
    EXPECT_TRUE(zc->averageOdds[0].given);
    EXPECT_DOUBLE_EQ(zc->averageOdds[0].oh, JsonRead::Number(average[0], "oh"));
    EXPECT_DOUBLE_EQ(zc->averageOdds.back().oa, JsonRead::Number(average.back(), "oa"));
}

TEST_F(PlanMatchApi, RefusedPartsAndDocumentsWithoutTheirList)
{
    // Anything but digits, commas and "-" in ids or issue, or a kind without what it needs, fails
    // before a request (no HTTP status).
    const std::tuple<int, const char*, const char*> refused[] = {
        {Records::KindJc, "", "1,2a"},
        {Records::KindJc, "", "1/../x"},
        {Records::KindJc, "", ""},
        {Records::KindDcSpf, "26001/../x", ""},
        {Records::KindDcSf, "26001", "1?x=2"},
        {Records::KindDcSpf, "", "1,2"},
        {Records::KindR9, "26 01", ""},
        {7, "26001", "1"},
    };
    for (const auto& [kind, issue, ids] : refused) {
        // The address builder tells a refusal by returning an empty string. The request made with
        // the same parts must still end through done, or its caller would wait for nothing.
        EXPECT_TRUE(Records::PlanMatchAddress(kind, QString::fromLatin1(issue), QString::fromLatin1(ids)).isEmpty());
        auto r = Matches(kind, QString::fromLatin1(issue), QString::fromLatin1(ids));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << issue << " " << ids;
        EXPECT_EQ(r->errorCode, 0) << issue << " " << ids;
    }
    // The "-" is allowed for this form: a sale day given in place of ids becomes the last part of
    // the address.
    EXPECT_TRUE(Records::PlanMatchAddress(Records::KindJc, QString(), QStringLiteral("2026-12-17")).endsWith(
        QStringLiteral("/dz/jc/spf/2026-12-17")));

    // An issue the service does not know: its document has no list.
    for (int kind : {int(Records::KindDcSpf), int(Records::KindR9)}) {
        // "1" passes the character check, so this request is really sent; the failure comes from
        // reading a document that lacks the issue's list.
        auto r = Matches(kind, QStringLiteral("1"), QString());
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << kind;
        EXPECT_EQ(r->error, Records::PlanInfoFailedText) << kind;
    }
    // Readers of documents lacking a step.
    for (const char* text : {R"({})", R"({"matchs":{}})", R"({"matchs":{"C":{}}})", R"({"matchs":{"C":{"list":3}}})"}) {
        TPlanMatchSet set;
        // Set to true first, so the false checked below can only come from the reader. The texts
        // break the path "matchs", "C", "list" one step later each time, and the last one has a
        // list that is no array.
        set.ok = true;
        set.kind = Records::KindJc;
        Records::ReadPlanMatches(Json::parse(text), set);
        EXPECT_FALSE(set.ok) << text;
        EXPECT_EQ(set.error, Records::PlanInfoFailedText);
    }
    // Choose-9 average odds: numbers sent as text read; an element that is no object keeps its
    // place without odds.
    TPlanMatchSet r9;
    r9.ok = true;
    r9.kind = Records::KindR9;
    Records::ReadPlanMatches(
        Json::parse(R"({"matchs":{"1":{"list":[],"odds":{"平均赔率":[{"oh":"2.5","od":3,"oa":4},7]}}}})"), r9);
    // An empty list is still a list, so the set stays ok, unlike the documents above where it was
    // missing.
    EXPECT_TRUE(r9.ok);
    ASSERT_EQ(r9.averageOdds.size(), 2u);
    EXPECT_DOUBLE_EQ(r9.averageOdds[0].oh, 2.5);
    EXPECT_DOUBLE_EQ(r9.averageOdds[0].oa, 4);
    EXPECT_FALSE(r9.averageOdds[1].given);
}

// The demo plans of the code-list windows: their code files over HTTP, valued against their match
// data by the calculator: one code won, one one short, one still open, one lost (choose 9: three
// of 120 codes all right).
TEST_F(PlanMatchApi, CodeListDemoPlansHoldWonShortOpenAndLostCodes)
{
    // Their files are demo's until they are public.
    ASSERT_TRUE(SignIn());
    // A failed download returns an empty text, which then fails the checks on the number of codes
    // instead of being valued as a plan.
    const auto codes = [](const ContentDemoPlan& p) {
        auto r = Api::RunAndGet<TPlanCodeResult>(
            [&](auto done) { return Records::PlanCodeText(nullptr, p.hash, QStringLiteral("f"), done, 5000); });
        return r && r->ok ? r->text : QString();
    };
    // A blank result means the match is still open and must become -1. Without that test toInt
    // would turn the empty text into 0, which is a real result, and open codes would count as
    // settled.
    const auto result = [](const QString& rs) {
        const QString t = rs.trimmed();
        return t.isEmpty() ? -1 : t == QLatin1String("*") ? 2 : NormalizeResultCode(t.toInt());
    };
    for (int kind : {int(Records::KindJc), int(Records::KindDcSpf)}) {
        const ContentDemoPlan p = FindContentDemoPlan(*service, kind == Records::KindJc ? "codes:jc" : "codes:dc");
        // Jingcai matches are found by their ids alone, while single-match ids need the issue as
        // well.
        auto set = Matches(kind, kind == Records::KindJc ? QString() : p.issue, p.mid);
        ASSERT_TRUE(set && set->ok) << kind;
        ASSERT_EQ(set->matches.size(), 4u) << kind;
        TJcCalcBonus c;
        c.SetText(codes(p));
        ASSERT_EQ(c.Code().size(), 4) << kind;
        std::vector<int> kj, rqkj;
        QStringList sp, kjsp;
        for (const TPlanMatch& m : set->matches) {
            kj.push_back(result(m.spfRs));
            rqkj.push_back(result(m.spfRqrs));
            sp << m.sp3 + u'/' + m.sp1 + u'/' + m.sp0;
            kjsp << m.spfSp;
        }
        // The last match has to be open, or no code could be the one that may still win.
        EXPECT_EQ(kj.back(), -1) << kind;
        // Jingcai codes are valued at the SP text stored with the plan. For single matches the
        // text is built from the document as sp3/sp1/sp0 per match, joined by commas, and the
        // closing SPs are handed over separately.
        ASSERT_TRUE(c.SetSP(kind == Records::KindJc ? p.sp : sp.join(u',')));
        if (kind != Records::KindJc)
            c.SetKjSP(kjsp.join(u','));
        c.SetResult(kj);
        c.SetRqResult(rqkj);
        // The codes, SPs and both result lists must be in place before this call; the counts and
        // Bonus are read after it.
        c.CalcuteBonus();
        EXPECT_EQ(c.RightCount(), 1) << kind;
        EXPECT_EQ(c.MayCount(), 1) << kind;
        EXPECT_GT(c.Bonus[0], 2) << kind;
        EXPECT_EQ(c.Bonus[1], 0) << kind;
        // Bonus follows the order of the codes. The open code has a figure above 0 although
        // RightCount is 1, so a bonus here is not proof of a win; the code one short and the lost
        // one stay at 0.
        EXPECT_GT(c.Bonus[2], 0) << kind;
        EXPECT_EQ(c.Bonus[3], 0) << kind;
    }

    const ContentDemoPlan r9 = FindContentDemoPlan(*service, "codes:r9");
    auto set = Matches(Records::KindR9, r9.issue, QString());
    ASSERT_TRUE(set && set->ok);
    ASSERT_EQ(set->matches.size(), 14u);
    const QStringList lines = codes(r9).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 120);
    int allRight = 0;
    for (const QString& line : lines) {
        int hits = 0;
        // Character k of a code belongs to match k, and "#" marks a match the code leaves out. A
        // choose-9 code picks nine matches, so 9 hits mean that all its picks are right.
        for (int k = 0; k < 14; ++k)
            hits += line[k] != u'#' && QString(line[k]) == set->matches[size_t(k)].rs;
        allRight += hits == 9;
    }
    EXPECT_EQ(allRight, 3);
}

TEST(PlanHashSuffix, SplitsTheOnesKind)
{
    const QString hash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    // The digest is 32 characters and whatever follows is the kind letter; a bare digest gives an
    // empty kind, which asks for the plain code file.
    EXPECT_EQ(Records::SplitHashSuffix(hash + u'o'), std::make_pair(hash, QStringLiteral("o")));
    EXPECT_EQ(Records::SplitHashSuffix(hash), std::make_pair(hash, QString()));
}

// ---- "4002": new matches for an entrusted plan --------------------------------------------------
namespace {
// Sends the change of a plan's matches. It builds on the bet log fixture because the log is where
// a changed plan is read back.
class ModifyMatchesApi : public BetLogApi {
protected:
    static std::optional<TModifyMatchesResult> Modify(const TModifyMatchesForm& f)
    {
        return Api::RunAndGet<TModifyMatchesResult>([&](auto done) { return Records::ModifyMatches(nullptr, f, done); });
    }
    static int64_t PlanId(const char* name)
    {
        // Demo plans are found by their fixed key, so the test does not depend on the ids the
        // database gave them.
        return JsonRead::Whole(service->db().queryOne("SELECT id FROM plans WHERE plan_key = ?",
                                                      {std::string(vsvc::DemoPlanKeyPrefix) + "content:" + name}),
                               "id");
    }
    // A negative number of seconds gives a time in the past, which the late form below uses.
    static QString Later(int secs) { return service->now().addSecs(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
};
}

TEST_F(ModifyMatchesApi, PlanTakesItsNewMatchesAndListsThem)
{
    ASSERT_TRUE(SignIn());
    const ContentDemoPlan plan = FindContentDemoPlan(*service, "modify:jc-later-done");
    ASSERT_FALSE(plan.mid.isEmpty());
    QStringList ids = plan.mid.split(u',');
    ASSERT_EQ(ids.size(), 3);
    const QString fresh = PlainMatchIds(6).split(u',').last();
    // Were the match already in the plan, the new list would hold it twice. One of three ids is
    // replaced, so the number of matches stays as the service demands.
    ASSERT_FALSE(ids.contains(fresh));
    ids[2] = fresh;

    TModifyMatchesForm f;
    f.ltid = 10;
    f.id = PlanId("modify:jc-later-done");
    f.mid = ids.join(u',');
    f.fdt = Later(3600);
    f.ldt = Later(7200);
    // The SP groups and the names go by place with the ids in mid: three of each, parted by
    // commas.
    f.msp = QStringLiteral("1.50/3.20/5.00,2.00/3.00/3.50,1.90/3.10/4.00");
    f.mname = QStringLiteral("周四001,周四002,周四003");
    // This is the time the sale check looks at: 30 minutes ahead is accepted here, and the same
    // form a minute in the past is refused below.
    f.fedt = Later(1800);

    // Past its sale deadline, another user's plan, a different number of matches: refused,
    // the plan unchanged.
    const auto unchanged = [&] {
        return JsonRead::Text(service->db().queryOne("SELECT mid FROM plans WHERE id = ?", {f.id}), "mid") == plan.mid;
    };
    // Each refused form differs from the good one in a single member, and the third case only in
    // the account, so every error text has one cause.
    TModifyMatchesForm late = f;
    late.fedt = Later(-60);
    TModifyMatchesForm shorter = f;
    shorter.mid = ids.mid(0, 2).join(u',');
    const std::tuple<const char*, TModifyMatchesForm, QString> refused[] = {
        {"demo", late, QStringLiteral("您选择的比赛已过销售时间！")},
        {"demo", shorter, QStringLiteral("方案场次有误！")},
        {"test", f, QStringLiteral("该方案不存在或已不能修改！")},
    };
    for (const auto& [who, form, text] : refused) {
        // The account changes within the loop, so each round signs in first. One side is made a
        // std::string because comparing two const char* would compare addresses and not text.
        ASSERT_TRUE(who == std::string("demo") ? SignIn() : SignIn(QStringLiteral("test"), QStringLiteral("test123")));
        auto r = Modify(form);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << who;
        EXPECT_EQ(r->error, text) << who;
        EXPECT_TRUE(unchanged()) << who;
    }

    // The last refused round left the other account signed in, and the plan belongs to demo.
    ASSERT_TRUE(SignIn());
    auto r = Modify(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    TBetLogQuery q = TwoMonths(10, 0);
    // The plan may lie beyond the first page, so the whole list is searched.
    q.noPage = true;
    auto log = BetLog(q);
    ASSERT_TRUE(log && log->ok);
    const auto it = std::find_if(log->records.begin(), log->records.end(), [&](const TPlanRecord& rec) { return rec.id == f.id; });
    ASSERT_NE(it, log->records.end());
    EXPECT_EQ(it->m, f.mid);
    EXPECT_EQ(it->sp, f.msp);
}

TEST_F(ModifyMatchesApi, ChooseNinePlanTakesItsSelectionTextByHash)
{
    TModifyMatchesForm f;
    f.ltid = 20;
    f.fedt = Later(3600);
    f.issue = QStringLiteral("26001");
    f.context = QStringLiteral("#,#,#,#,#,#,#,#,#,#,#,#,#,#$3,31,#,#,#,#,#,#,#,#,#,#,#,#|9");
    // For lottery 20 the request carries these five members and leaves out mid, msp and mname. The
    // hash is not set yet and goes out as an empty text instead of being dropped.
    EXPECT_EQ(Records::ModifyMatchesParams(f).dump(),
              "{\"ltid\":20,\"fedt\":\"" + f.fedt.toStdString() + "\",\"hash\":\"\",\"issue\":\"26001\",\"context\":\"" +
                  f.context.toStdString() + "\"}");
    // A choose-9 plan that is not entrusted cannot change.
    ASSERT_TRUE(SignIn());
    f.hash = FindContentDemoPlan(*service, "r9").hash + u'o';
    auto r = Modify(f);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, QStringLiteral("该方案不存在或已不能修改！"));
}

// ---- the records a request leaves ---------------------------------------------------------------------
namespace {
// The service's clock stands where the test puts it: at first 10:00 today, before the matches
// of the day.
class PlanRecordApi : public BetLogApi {
protected:
    static void SetUpTestSuite()
    {
        // The clock needs a valid time before the service starts, because the service may ask for
        // it at once. The option holds a function that reads the static clock on each call, so a
        // test moves the service's time just by assigning to it.
        clock = Morning();
        vsvc::ServiceOptions opt;
        opt.clock = [] { return clock; };
        StartService(opt);
    }
    void SetUp() override
    {
        // An earlier test may have left the clock at a kick-off. It is put back before the base
        // set-up, so whatever that does already sees the morning.
        clock = Morning();
        BetLogApi::SetUp();
    }
    static QDateTime Morning() { return QDateTime(QDate::currentDate(), QTime(10, 0)); }
    static inline QDateTime clock;
};
}

TEST_F(PlanRecordApi, CodesOfATestPlanMayBeDownloadedOnlyAfterItsLastMatchHasStarted)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm test = FilterForm();
    test.type = ptTest;
    test.codes = QStringLiteral("3#0:1\r\n13#:1\r\n");
    test.codeCount = 2;
    auto kept = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::JcRequest(nullptr, test, done); });
    ASSERT_TRUE(kept && kept->ok) << (kept ? kept->error.toStdString() : "no end event");
    QDateTime last;
    const Json doc = MatchDocs::JcMatchData(test.mid, clock.date());
    for (const Json& e : doc["matchs"]["C"]["list"]) {
        const QDateTime kick = QDateTime::fromString(JsonRead::Text(e, "dt"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The latest kick-off is searched for, since nothing here says that the list is in order
        // of time.
        if (!last.isValid() || kick > last)
            last = kick;
    }
    ASSERT_TRUE(last.isValid());
    // Gives 1 or 0 for the flag and -1 when the plan is not listed, so a missing plan cannot pass
    // as one that may not be downloaded yet.
    const auto downloadable = [&] {
        TBetLogQuery q = TwoMonths(10, 1);
        q.end = clock.date();
        auto log = BetLog(q);
        EXPECT_TRUE(log && log->ok);
        // EXPECT notes a failure but goes on, so an empty list stands in when no answer came.
        for (const TPlanRecord& rec : log ? log->records : std::vector<TPlanRecord>())
            if (rec.id == kept->id)
                return rec.cd ? 1 : 0;
        return -1;
    };
    // One second before the last kick-off the codes are still held back; at that very second they
    // are free, so the comparison includes the kick-off itself.
    const std::pair<QDateTime, int> steps[] = {{clock, 0}, {last.addSecs(-1), 0}, {last, 1}};
    for (const auto& [at, expected] : steps) {
        clock = at;
        EXPECT_EQ(downloadable(), expected) << at.toString().toStdString();
    }
}

// Each request that stores a jingcai or single-match plan, as its page sends it, and the record
// the bet log then lists for it.
TEST_F(PlanRecordApi, EachWayOfStoringAPlanLeavesItsRecord)
{
    ASSERT_TRUE(SignIn());
    // The cases below pay from one account in turn, so it gets enough money and coins for all of
    // them.
    service->db().exec("UPDATE accounts SET rmb = 100000, fl = 10000000 WHERE name = 'demo'");
    // Jingcai: 11 bets of 2串1 over three matches; two codes, multiples 1 and 2.
    const TJcPlanForm filter = FilterForm();
    const QString codes = QStringLiteral("33#:1\r\n1#0:2\r\n");
    auto proxy = [&](int type, std::array<int64_t, 2> option) {
        // The returned function runs later, in the loop over the cases, when type and option no
        // longer exist. It must hold copies; capturing by reference would leave it with dangling
        // ones.
        return [=] {
            TJcProxyBuyForm f;
            f.mid = filter.mid;
            f.type = type;
            f.lten = 2;
            f.issue = filter.issue;
            f.selection = filter.selection;
            f.codes = codes;
            f.codeCount = 2;
            f.multipleOption = option;
            f.cover = true;
            return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::JcProxyBuy(nullptr, f, done); });
        };
    };
    auto kept = [&](int type) {
        return [=] {
            TJcPlanForm f = filter;
            f.type = type;
            f.codes = codes;
            f.codeCount = 2;
            f.cover = true;
            return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::JcRequest(nullptr, f, done); });
        };
    };
    // Filled by the loop when the "jingcai save" case has run, and read by reference in the
    // function below. The save must therefore stand before the "bought again" case in the table.
    int64_t saved = 0;
    auto again = [&] {
        TBuyAgainForm f;
        f.ltid = LotKind::Jc;
        f.planId = saved;
        f.pttype = ptEntrust;
        f.multipleOption = {0, 2};
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::BuyAgain(nullptr, f, done); });
    };
    auto buyNow = [&] {
        TJcBuyNowForm f;
        f.mid = filter.mid;
        f.code = QStringLiteral("SPF|") + filter.selection + QStringLiteral("|2*1");
        // The count is taken from the expression itself: 11 bets. Nothing is filtered, so at
        // multiple 2 the plan costs 11 x 2 x 2 = 44 yuan and its rate is 100.
        f.number = GetCodeBetCount(f.code);
        f.issue = filter.issue;
        f.multiple = 2;
        f.cover = true;
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::JcBuyNow(nullptr, f, done); });
    };
    // Single match: 6 bets of 4串1 thinned to 4 codes, at multiple 3.
    const TDcPlanForm dc = DcFilterForm();
    auto dcProxy = [&](int type) {
        return [=] {
            TDcProxyBuyForm f;
            f.mid = dc.mid;
            f.number = dc.number;
            f.type = type;
            f.issue = dc.issue;
            f.expression = dc.expression;
            f.multiple = 3;
            f.lten = 4;
            f.cover = true;
            return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::DcProxyBuy(nullptr, f, done); });
        };
    };
    struct Case {
        const char* name;
        std::function<std::optional<TPlanResult>()> store;
        int ltid, tab;
        QString cm;
        int64_t tm, co;
        // co is the price of all bets before filtering, ca that of the kept codes taken once, and
        // cb what is paid. For 11 bets and two codes that is 22 and 2 x 2 = 4 yuan.
        double ca, cb;
        QString pr;   // the rate the page shows for the codes kept: 2 of 11 is 19 %, 4 of 6 is 67 %
        int64_t cat, ps;
        bool sp;   // a jingcai SP list of the three matches
    };
    // 2 of 11 is 18.18 %, so the page's rate is rounded up; rounding to the nearest would give 18.
    // The 66.7 % of 4 in 6 becomes 67 either way.
    const QString pr2of11 = QStringLiteral("19");
    // cb shows how the option works on the codes with multiples 1 and 2. Bought now they keep
    // their own, (1 + 2) x 2 = 6 yuan; a fixed 3 replaces them, 4 x 3 = 12; and 20 yuan divided by
    // 4 makes multiple 5.
    const Case cases[] = {
        {"jingcai upload now", proxy(ptPurchase, {0, 1}), 10, 0, QStringLiteral("2串1"), 1, 22, 4, 6, pr2of11, 1, 5, true},
        {"jingcai entrusted at 3", proxy(ptEntrust, {0, 3}), 10, 0, QStringLiteral("2串1"), 3, 22, 4, 12, pr2of11, 4, 3, true},
        {"jingcai entrusted for 20 yuan", proxy(ptEntrust, {2, 20}), 10, 0, QStringLiteral("2串1"), 5, 22, 4, 20, pr2of11, 4, 3, true},
        {"jingcai test", kept(ptTest), 10, 1, QStringLiteral("2串1"), 1, 22, 4, 0, pr2of11, 1, 0, true},   // nothing paid
        {"jingcai save", kept(PtBuy), 10, 0, QStringLiteral("2串1"), 1, 22, 4, 6, pr2of11, 1, 4, true},
        {"jingcai save bought again, entrusted at 2", again, 10, 0, QStringLiteral("2串1"), 2, 22, 4, 8, pr2of11, 4, 3, true},
        {"jingcai bought at once", buyNow, 10, 0, QStringLiteral("2串1"), 2, 22, 22, 44, QStringLiteral("100"), 5, 5, true},
        {"single match upload now", dcProxy(ptPurchase), 1, 0, QStringLiteral("4串1"), 3, 12, 8, 24, QStringLiteral("67"), 1, 5, false},
        {"single match entrusted", dcProxy(ptEntrust), 1, 0, QStringLiteral("4串1"), 3, 12, 8, 24, QStringLiteral("67"), 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = c.store();
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        // The newest plan is the one with the highest id, which holds as long as nothing else
        // stores a plan between the request and this query.
        const int64_t id = JsonRead::Whole(service->db().queryOne("SELECT MAX(id) AS id FROM plans"), "id");
        if (std::string(c.name) == "jingcai save")
            saved = id;
        TBetLogQuery q = TwoMonths(c.ltid, c.tab);
        q.noPage = true;
        // Plans bought at once, cat 5, stand in a list of their own and would not be found in the
        // other one.
        q.dg = c.cat == 5;
        auto log = BetLog(q);
        ASSERT_TRUE(log && log->ok);
        const auto it = std::find_if(log->records.begin(), log->records.end(), [&](const TPlanRecord& rec) { return rec.id == id; });
        ASSERT_NE(it, log->records.end());
        EXPECT_EQ(it->cm, c.cm);
        EXPECT_EQ(it->tm, c.tm);
        EXPECT_EQ(it->co, c.co);
        EXPECT_DOUBLE_EQ(it->ca, c.ca);
        EXPECT_DOUBLE_EQ(it->cb, c.cb);
        EXPECT_EQ(it->pr, c.pr);
        EXPECT_EQ(it->cat, c.cat);
        EXPECT_EQ(it->ps, c.ps);
        // Tests and saves are not bought, so their status is 0; plans bought or entrusted start at
        // 1. The condition before the question mark is the whole "tab 1 or ps 4".
        EXPECT_EQ(it->ts, c.tab == 1 || c.ps == 4 ? 0 : 1);
        // The clock stands at 10:00, before the day's matches, so not even the test plan's codes
        // are free yet.
        EXPECT_FALSE(it->cd);
        // Skipping empty parts matters for the single-match plans: their sp is empty, and a plain
        // split would still return one empty part instead of none.
        const QStringList sps = it->sp.split(u',', Qt::SkipEmptyParts);
        EXPECT_EQ(sps.size(), c.sp ? 3 : 0) << it->sp.toStdString();
        for (const QString& one : sps)
            EXPECT_EQ(one.split(u'/').size(), 6) << it->sp.toStdString();
    }
}
