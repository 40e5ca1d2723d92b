// api/Records over real HTTP against the local service: a plan's code files and its remark.
#include "JcPlanFixture.h"

#include "api/Records.h"

namespace {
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
    EXPECT_EQ(bare->text, QString(plan->code).remove(QStringLiteral(":1")));
    for (const char* suffix : {"o", "O"}) {
        auto original = CodeFile(plan->hash, suffix);
        ASSERT_TRUE(original && original->ok) << suffix;
        EXPECT_EQ(original->text, QStringLiteral("SPF|0=3/1,1=3/1/0,2=0|2*1"));
    }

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
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), text);

    // Another lottery's or an unknown plan, and a remark that is too long, change nothing.
    for (auto [ltid, id] : {std::pair{1, plan->id}, std::pair{10, plan->id + 1000}}) {
        auto bad = Remark(ltid, id, QStringLiteral("x"));
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->error, QStringLiteral("方案不存在！"));
    }
    auto tooLong = Remark(10, plan->id, QString(201, u'好'));
    ASSERT_TRUE(tooLong);
    EXPECT_FALSE(tooLong->ok);
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), text);

    SetSessionID(QString());
    auto out = Remark(10, plan->id, text);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_EQ(out->errorCode, 1102);
}

// ---- request "7": the bet log ------------------------------------------------------------------
namespace {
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
    ASSERT_GT(r->count, 20);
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
    for (const TPlanRecord& rec : r->records)
        score = score || rec.dctype == 3;
    auto all = BetLog([] {
        TBetLogQuery q = TwoMonths(1, 0);
        q.noPage = true;
        return q;
    }());
    ASSERT_TRUE(all && all->ok);
    EXPECT_EQ(int64_t(all->records.size()), r->count);
    for (const TPlanRecord& rec : all->records)
        score = score || rec.dctype == 3;
    EXPECT_TRUE(score);

    // The status filter (code + 1) and the test tab.
    auto settled = BetLog([] {
        TBetLogQuery q = TwoMonths(1, 0);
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
    q.page = 0;
    q.tab = 1;
    q.start = QDate(2026, 10, 17);
    q.end = QDate(2026, 12, 17);
    q.jcFilterList = true;
    q.filter = 2;
    q.ltid = 10;
    q.status = 8;
    const Json p = Records::BetLogParams(q);
    EXPECT_EQ(p.dump(), R"({"p":1,"Type":1,"Dt":5,"startdate":"2026-10-17","enddate":"2026-12-17","fkt":2,"dg":false,"ltid":10,"ts":0})");
}

TEST_F(BetLogApi, BetLogReaderTakesABadListAsAnEmptyPage)
{
    const std::pair<const char*, size_t> cases[] = {
        {R"({"c":3,"p":1})", 0},
        {R"({"c":3,"p":1,"l":"x"})", 0},
        {R"({"c":3,"p":1,"l":{"id":1}})", 0},
        {R"({"c":3,"p":1,"l":[{"id":1},7,"x",{"id":"2","tm":"3"}],"s":{"s1":2.5,"s2":3.5}})", 2},
    };
    for (const auto& [text, n] : cases) {
        TBetLogResult r;
        Records::ReadBetLog(Json::parse(text), r);
        EXPECT_EQ(r.count, 3) << text;
        EXPECT_EQ(r.records.size(), n) << text;
    }
    TBetLogResult r;
    Records::ReadBetLog(Json::parse(std::get<0>(cases[3])), r);
    EXPECT_EQ(r.records[1].id, 2);
    EXPECT_EQ(r.records[1].tm, 3);
    EXPECT_TRUE(r.records[1].m.isEmpty());
    EXPECT_FALSE(r.records[1].dl);
    // Counts of the summary are rounded halves to even.
    EXPECT_EQ(r.summary.s1, 2);
    EXPECT_EQ(r.summary.s2, 4);
}
