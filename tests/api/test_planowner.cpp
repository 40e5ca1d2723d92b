// A plan is its owner's: every exchange that names a plan number, a plan's code-file hash, a
// syndicate purchase or a batch task of another account is refused over real HTTP and leaves
// the owner's plans, purchases and balances as they were; the owner still reaches them, and
// everyone reaches a plan's files once the plan is public. A plan's files are its own: another
// account's plan of the same codes and another selection has files of its own.
#include "JcPlanFixture.h"
#include "PartnerMessage.h"

#include "api/Partner.h"
#include "api/Purchase.h"
#include "api/Records.h"

#include <functional>

namespace {

class PlanOwnerApi : public JcPlanTest {
protected:
    void SetUp() override
    {
        JcPlanTest::SetUp();
        Deploy::setValue(QStringLiteral("HezuoNo"), QString::fromLatin1(vsvc::kTestHezuoNo));
        Deploy::setValue(QStringLiteral("PnKey"), QString::fromLatin1(vsvc::kTestPnKey));
    }
    void TearDown() override
    {
        Deploy::setValue(QStringLiteral("HezuoNo"), QString());
        Deploy::setValue(QStringLiteral("PnKey"), QString());
    }

    static int64_t AccountId(const char* name)
    {
        return JsonRead::Whole(service->db().queryOne("SELECT id FROM accounts WHERE name = ?", {std::string(name)}), "id");
    }
    // What the account keeps: its plans with their records, its partner purchases and their
    // links, its balances.
    static Json Kept(int64_t account)
    {
        vsvc::ServiceDb& db = service->db();
        Json kept = Json::object();
        kept["plans"] = db.query("SELECT p.*, r.* FROM plans p LEFT JOIN plan_records r ON r.plan_id = p.id"
                                 " WHERE p.account_id = ? ORDER BY p.id",
                                 {account});
        kept["purchases"] = db.query("SELECT * FROM partner_purchases WHERE account_id = ? ORDER BY id", {account});
        kept["links"] = db.query("SELECT l.* FROM partner_links l JOIN partner_purchases pp ON pp.id = l.purchase_id"
                                 " WHERE pp.account_id = ? ORDER BY l.purchase_id",
                                 {account});
        kept["balances"] = db.query("SELECT fl, rmb, cj FROM accounts WHERE id = ?", {account});
        return kept;
    }
    // A jingcai test plan of the signed-in user: the smart filter's codes of the selection.
    static TPlanResult TestPlan(const QString& selection)
    {
        TJcPlanForm f = FilterForm();
        f.cover = true;
        const auto filtered = Send(f);
        EXPECT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
        f.type = ptTest;
        f.selection = selection;
        f.codes = filtered ? filtered->code : QString();
        f.codeCount = filtered ? int64_t(filtered->code.count(u'\n')) : 0;
        const auto test = Send(f);
        EXPECT_TRUE(test && test->ok) << (test ? test->error.toStdString() : "no end event");
        return test ? *test : TPlanResult();
    }
    static std::optional<TPlanCodeResult> CodeFile(const QString& hash, const QString& suffix)
    {
        return Api::RunAndGet<TPlanCodeResult>([&](auto done) { return Records::PlanCodeText(nullptr, hash, suffix, done, 5000); });
    }
    static std::optional<TPlaceProjectResult> Place(const QString& siteUser, const QString& user, int64_t letid)
    {
        TPlaceProjectForm f;
        f.reqStr = PartnerXml(DcPartnerBuilder(siteUser, user));
        f.firstDate = QStringLiteral("2026-12-17 20:00:00");
        f.cutoffDate = QStringLiteral("2026-12-17 19:50:00");
        f.letid = letid;
        f.issue = QStringLiteral("261217");
        f.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(DcPartnerBuilder(siteUser, user)), true);
        f.lotSet = QStringLiteral("{\"ReqNumber\":4}");
        return Api::RunAndGet<TPlaceProjectResult>([&](auto done) { return Partner::PlaceProject(nullptr, f, done); });
    }
};

// What the other account tried and whether the service refused it; the text of the refusal when
// the exchange has one (empty: only "refused" is checked).
struct Attempt {
    bool refused = false;
    QString text;
};
template <typename R>
Attempt Outcome(const std::optional<R>& r)
{
    if (!r)
        return {false, QStringLiteral("no end event")};
    return {!r->ok, r->error};
}

}

TEST_F(PlanOwnerApi, AnotherAccountReachesNoPlanOfTheOwner)
{
    // The owner, demo: a test plan, a syndicate purchase, an entrusted plan waiting for its
    // tickets, a choose-9 plan made changeable, a batch task.
    ASSERT_TRUE(SignIn());
    const TPlanResult plan = TestPlan(QStringLiteral("0=3/1,1=3/1/0,2=0"));
    ASSERT_GT(plan.id, 0);
    const auto purchase = Place(QStringLiteral("pelmora_demo"), QStringLiteral("demo"), plan.id);
    ASSERT_TRUE(purchase && purchase->ok && purchase->accepted) << (purchase ? purchase->msg.toStdString() : "no end event");
    vsvc::ServiceDb& db = service->db();
    const int64_t owner = AccountId("demo");
    const int64_t entrusted = JsonRead::Whole(
        db.queryOne("SELECT id FROM plans WHERE plan_key = ?", {std::string(vsvc::DemoPlanKeyPrefix) + "content:modify:jc-later-done"}),
        "id");
    ASSERT_GT(entrusted, 0);
    const Json r9 = db.queryOne("SELECT id, hash FROM plans WHERE plan_key = ?", {std::string(vsvc::DemoPlanKeyPrefix) + "content:r9"});
    ASSERT_FALSE(r9.is_null());
    db.exec("UPDATE plan_records SET cat = 4, ts = 1 WHERE plan_id = ?", {JsonRead::Whole(r9, "id")});
    const int64_t task = JsonRead::Whole(db.queryOne("SELECT i FROM batch_tasks WHERE account_id = ? LIMIT 1", {owner}), "i");
    ASSERT_GT(task, 0);

    // The other account, test: bound on the partner site, with a plan and a purchase of its own.
    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123")));
    const auto bound = Api::RunAndGet<TBindResult>(
        [&](auto done) { return Partner::Bind(nullptr, QStringLiteral("test"), QStringLiteral("pelmora_test"), done); });
    ASSERT_TRUE(bound && bound->ok);
    const TPlanResult own = TestPlan(QStringLiteral("0=3/1,1=3/1/0,2=0"));
    const auto ownPurchase = Place(QStringLiteral("pelmora_test"), QStringLiteral("test"), own.id);
    ASSERT_TRUE(ownPurchase && ownPurchase->accepted) << (ownPurchase ? ownPurchase->msg.toStdString() : "no end event");
    const Json before = Kept(owner);

    const QString later = service->now().addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    struct Case {
        const char* name;
        std::function<Attempt()> attempt;
        const char* text;
    };
    const Case cases[] = {
        {"a syndicate on the owner's plan",
         [&] {
             const auto r = Place(QStringLiteral("pelmora_test"), QStringLiteral("test"), plan.id);
             return r ? Attempt{!r->accepted, r->msg} : Attempt{false, QStringLiteral("no end event")};
         },
         "方案不存在！"},
        {"the owner's plan linked to one's own syndicate",
         [&] {
             return Outcome(Api::RunAndGet<TApiStatus>(
                 [&](auto done) { return Partner::LinkPlan(nullptr, plan.id, ownPurchase->jid, done); }));
         },
         "方案不存在！"},
        {"one's own plan linked to the owner's syndicate",
         [&] {
             return Outcome(Api::RunAndGet<TApiStatus>(
                 [&](auto done) { return Partner::LinkPlan(nullptr, own.id, purchase->jid, done); }));
         },
         "合买方案不存在！"},
        {"codes later from the owner's smart filter",
         [&] {
             TEntrustedSaveForm f;
             f.save.kind = LotKind::Jc;
             f.save.issue = FilterForm().issue;
             f.save.mid = FilterForm().mid;
             f.save.codes = QStringLiteral("31#:1\r\n3#0:1\r\n");
             f.save.codeCount = 2;
             f.save.lten = 2;
             f.save.number = 2;
             f.entrustId = plan.id;
             return Outcome(Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::SaveEntrustedPlan(nullptr, f, done); }));
         },
         "委托的过滤方案不存在，请重新进行智能过滤！"},
        {"the owner's plan bought again",
         [&] {
             TBuyAgainForm f;
             f.ltid = LotKind::Jc;
             f.planId = plan.id;
             return Outcome(Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::BuyAgain(nullptr, f, done); }));
         },
         "该方案不存在！"},
        {"new matches for the owner's plan",
         [&] {
             TModifyMatchesForm f;
             f.ltid = LotKind::Jc;
             f.id = entrusted;
             f.mid = JsonRead::Text(db.queryOne("SELECT mid FROM plans WHERE id = ?", {entrusted}), "mid");
             f.fedt = later;
             return Outcome(Api::RunAndGet<TModifyMatchesResult>([&](auto done) { return Records::ModifyMatches(nullptr, f, done); }));
         },
         "该方案不存在或已不能修改！"},
        {"a new selection for the owner's choose-9 plan by its hash",
         [&] {
             TModifyMatchesForm f;
             f.ltid = LotKind::R9;
             f.hash = JsonRead::Text(r9, "hash") + u'o';
             f.issue = QStringLiteral("26001");
             f.context = QStringLiteral("#,#,#,#,#,#,#,#,#,#,#,#,#,#$3,31,#,#,#,#,#,#,#,#,#,#,#,#|9");
             f.fedt = later;
             return Outcome(Api::RunAndGet<TModifyMatchesResult>([&](auto done) { return Records::ModifyMatches(nullptr, f, done); }));
         },
         "该方案不存在或已不能修改！"},
        {"a remark on the owner's plan",
         [&] {
             return Outcome(Api::RunAndGet<TRemarkResult>(
                 [&](auto done) { return Records::ModifyRemark(nullptr, LotKind::Jc, plan.id, QStringLiteral("mine"), done); }));
         },
         "方案不存在！"},
        {"the plans of the owner's batch task",
         [&] {
             return Outcome(Api::RunAndGet<TBatchTaskPlans>([&](auto done) { return Records::BatchTaskPlans(nullptr, task, done); }));
         },
         "任务不存在！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Attempt a = c.attempt();
        EXPECT_TRUE(a.refused);
        EXPECT_EQ(a.text, QString::fromUtf8(c.text));
    }
    // The owner's code files: none of them exists for the other account.
    for (const QString& suffix : {QString(), QStringLiteral("o"), QStringLiteral("O"), QStringLiteral("f"), QStringLiteral("F")}) {
        SCOPED_TRACE(suffix.toStdString());
        const auto file = CodeFile(plan.hash, suffix);
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->ok);
        EXPECT_EQ(file->errorCode, 404);
    }
    EXPECT_EQ(Kept(owner), before);

    // The owner reaches them; once the plan's hits are counted they are everyone's (the winning
    // query shows the hash then), but a smart filter's plan never is.
    ASSERT_TRUE(SignIn());
    auto mine = CodeFile(plan.hash, QStringLiteral("o"));
    ASSERT_TRUE(mine && mine->ok) << (mine ? mine->error.toStdString() : "no end event");
    EXPECT_EQ(mine->text, QStringLiteral("SPF|0=3/1,1=3/1/0,2=0|2*1"));
    const auto codes = CodeFile(plan.hash, QStringLiteral("F"));
    ASSERT_TRUE(codes && codes->ok && !codes->text.isEmpty());
    db.exec("UPDATE plan_records SET p = 3 WHERE plan_id = ?", {plan.id});
    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123")));
    auto published = CodeFile(plan.hash, QStringLiteral("F"));
    ASSERT_TRUE(published && published->ok) << (published ? published->error.toStdString() : "no end event");
    EXPECT_EQ(published->text, codes->text);
}

// The same codes made of two selections, by two accounts: each plan's selection file shows its
// own selection; the owner's test of his smart filter's codes keeps the filter's hash.
TEST_F(PlanOwnerApi, APlansFilesAreItsOwn)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    f.cover = true;
    const auto filtered = Send(f);
    ASSERT_TRUE(filtered && filtered->ok);
    const TPlanResult demo = TestPlan(f.selection);
    EXPECT_EQ(demo.hash, filtered->hash);

    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123")));
    const TPlanResult other = TestPlan(QStringLiteral("0=3/1/0,1=3/1/0,2=0/1"));
    EXPECT_NE(other.hash, demo.hash);
    auto otherSelection = CodeFile(other.hash, QStringLiteral("o"));
    ASSERT_TRUE(otherSelection && otherSelection->ok);
    EXPECT_EQ(otherSelection->text, QStringLiteral("SPF|0=3/1/0,1=3/1/0,2=0/1|2*1"));

    ASSERT_TRUE(SignIn());
    auto selection = CodeFile(demo.hash, QStringLiteral("o"));
    ASSERT_TRUE(selection && selection->ok);
    EXPECT_EQ(selection->text, QStringLiteral("SPF|0=3/1,1=3/1/0,2=0|2*1"));
}
