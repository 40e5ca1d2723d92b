// The syndicate exchanges over real HTTP: Partner::PlaceProject ("3003" id 2) accepted with a
// ten-digit project number whose partner page the service serves, and refused with the
// partner's reason for each check; Plans::SaveSyndicatePlan's parameters by kind and its save,
// which is no repeat of the page's earlier save of the same codes; Partner::LinkPlan of the user's
// own plan and purchase only, a project placed with its codes to come later; the entrusted plan
// (Plans::SaveEntrustedPlan) of either kind, charged its coins only, never a repeat, and refused
// for a plan number that is not the user's or over matches the service does not know; the
// entrusted plan's codes made when the bet log lists it an hour before its first match, or the
// plan cancelled and its coins given back when they cannot be.
#include "JcPlanFixture.h"
#include "PartnerMessage.h"

#include "api/Partner.h"
#include "api/Records.h"
#include "base/net/unt_http.h"
#include "lottery/uPartnerProtocol.h"

#include <QRegularExpression>
#include <atomic>

namespace {

// Fixture of the syndicate tests. It adds the partner settings to the plan fixture, and its
// helpers build a purchase message, wrap it in a form and send it. Tests change the builder first
// and turn it into text last, because a form holds only the finished message.
class SyndicateApi : public JcPlanTest {
protected:
    void SetUp() override
    {
        JcPlanTest::SetUp();
        Deploy::setValue(QStringLiteral("HezuoNo"), QString::fromLatin1(vsvc::kTestHezuoNo));
        Deploy::setValue(QStringLiteral("PnKey"), QString::fromLatin1(vsvc::kTestPnKey));
        // The partner's address is the test service itself, so a project page is fetched from the
        // server that took the project.
        Deploy::setValue(QStringLiteral("TradeUrl"), service->baseUrl());
    }
    void TearDown() override
    {
        Deploy::setValue(QStringLiteral("HezuoNo"), QString());
        Deploy::setValue(QStringLiteral("PnKey"), QString());
        Deploy::setValue(QStringLiteral("TradeUrl"), QString());
    }
    // A valid single-match purchase of demo's bound user: 4 bets, 4 shares, 2 bought.
    static TPLMKxVXinterface Builder() { return DcPartnerBuilder(); }
    // The project settings come from a fresh Builder(), not from xml, so a form made from a
    // changed or even empty message carries the same projectSet. Tests use that to get the
    // expected value. lottype has to agree with the kind inside xml, or the service refuses the
    // form.
    static TPlaceProjectForm Form(const QString& xml, int lottype = 1)
    {
        TPlaceProjectForm f;
        f.reqStr = xml;
        f.firstDate = QStringLiteral("2026-12-17 20:00:00");
        f.cutoffDate = QStringLiteral("2026-12-17 19:50:00");
        f.lottype = lottype;
        f.issue = QStringLiteral("261217");
        f.projectSet = PartnerProtocol::SetText(PartnerProtocol::ProjectSet(Builder()), true);
        f.lotSet = QStringLiteral("{\"ReqNumber\":4}");
        return f;
    }
    static QString Xml(const TPLMKxVXinterface& b) { return PartnerXml(b); }
    // The result has two levels. ok says that the exchange itself worked; accepted says whether
    // the project was taken. msg is then the project number, or the reason when it was refused.
    static std::optional<TPlaceProjectResult> Place(const TPlaceProjectForm& f)
    {
        return Api::RunAndGet<TPlaceProjectResult>([&](auto done) { return Partner::PlaceProject(nullptr, f, done); });
    }
    // Counts the purchases of all users, so tests compare it with an earlier count instead of a
    // fixed number.
    static int64_t Purchases()
    {
        return JsonRead::Whole(service->db().queryOne("SELECT COUNT(*) AS n FROM partner_purchases"), "n");
    }
};

TEST_F(SyndicateApi, PlaceProjectKeepsTheProjectAndServesItsPage)
{
    ASSERT_TRUE(SignIn());
    TPlaceProjectForm f = Form(Xml(Builder()));
    // Any plan of demo's will do as the one the project names; the lowest id makes the choice the
    // same on every run. The check on letid below stops the test if demo has none.
    f.letid = JsonRead::Whole(service->db().queryOne("SELECT p.id FROM plans p JOIN accounts a ON a.id = p.account_id"
                                                     " WHERE a.name = 'demo' ORDER BY p.id LIMIT 1"),
                              "id");
    ASSERT_GT(f.letid, 0);
    const auto r = Place(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    EXPECT_TRUE(r->accepted) << r->msg.toStdString();
    // \A and \z tie the pattern to the whole text. A $ would also let a line break after the ten
    // digits pass.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A\\d{10}\\z")).match(r->msg).hasMatch()) << r->msg.toStdString();
    EXPECT_GT(r->jid, 0);
    const Json kept = service->db().queryOne("SELECT lottype, letid, issue, project_set FROM partner_purchases WHERE id = ?",
                                             {r->jid});
    // The settings must come back character for character, which shows that the service stores the
    // text as sent.
    EXPECT_EQ(JsonRead::Text(kept, "project_set"), Form(QString()).projectSet);
    EXPECT_EQ(JsonRead::Whole(kept, "letid"), f.letid);
    // The project log lists it; its partner page names it and its title.
    const Json logged = service->db().queryOne("SELECT project_type, betid FROM partner_projects WHERE project_id = ?",
                                               {r->msg.toStdString()});
    EXPECT_EQ(JsonRead::Whole(logged, "project_type"), 2);
    EXPECT_EQ(JsonRead::Text(logged, "betid"), QString::number(f.letid));
    const QString page = HttpGetText(Partner::ProjectPageAddress(1, r->msg), 10);
    EXPECT_TRUE(page.contains(QStringLiteral("方案编号：") + r->msg)) << page.toStdString();
    // The title holds a bare &, so the page has to escape it for HTML.
    EXPECT_TRUE(page.contains(QStringLiteral("Vornex软件 A&amp;B")));
    // Another kind's page does not show it.
    EXPECT_FALSE(HttpGetText(Partner::ProjectPageAddress(10, r->msg), 10).contains(r->msg));
}

TEST_F(SyndicateApi, PlaceProjectRefusesWithThePartnersReason)
{
    ASSERT_TRUE(SignIn());
    // Taken before the cases, so that the checks below can show that no refusal left a purchase
    // behind.
    const int64_t placed = Purchases();
    const QString good = Xml(Builder());
    TPLMKxVXinterface other = Builder();
    other.UserName = QStringLiteral("pelmora_other");
    TPLMKxVXinterface otherUser = Builder();
    otherUser.vxusername = QStringLiteral("vip");
    TPLMKxVXinterface wrongKey = Builder();
    wrongKey.pnkey = QStringLiteral("notourkey");
    // The share count is changed in the finished message, so the zero reaches the service whatever
    // the builder makes of it. If the attribute were not found, replace() would change nothing and
    // the case would fail as accepted.
    QString noSubscription = good;
    noSubscription.replace(QStringLiteral(" buynum=\"2\""), QStringLiteral(" buynum=\"0\""));
    // Only the form says that the codes come later; the message inside is still the upload-now
    // one. The two have to agree, which the last case checks.
    TPlaceProjectForm later = Form(good);
    later.optype = 3;
    struct Case {
        const char* name;
        TPlaceProjectForm form;
        const char* reason;
    };
    // A case has one thing wrong and is otherwise good, so that the reason returned can be put
    // down to that one thing.
    const Case cases[] = {
        {"not the bound name", Form(Xml(other)), "该用户未绑定网站用户名"},
        {"another service user", Form(Xml(otherUser)), "只能为当前登录的用户发起合买！"},
        {"wrong account word", Form(Xml(wrongKey)), "合作编号或密钥有误！"},
        {"builder rule", Form(noSubscription), "发起人认购份数应该大于零！"},
        {"kind and message differ", Form(good, 10), "业务处理编号有误！"},
        {"not XML", Form(QStringLiteral("<Req sid=\"8108\"><trade")), "合买请求格式有误！"},
        {"codes later with an upload-now message", later, "上传方式有误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Place(c.form);
        // A refusal is a proper answer: ok stays true and accepted is false.
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
        EXPECT_FALSE(r->accepted);
        EXPECT_TRUE(r->msg.contains(QString::fromUtf8(c.reason))) << r->msg.toStdString();
    }
    EXPECT_EQ(Purchases(), placed);

    // Without a session the same good form fails as a call, so here ok itself is false, unlike in
    // the refusals above.
    SetSessionID(QString());
    const auto out = Place(Form(good));
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_EQ(Purchases(), placed);
}

// Needs no service, as it only looks at the parameters built from a form. The keys are compared in
// the order they come out, so the test also relies on Json keeping the order of insertion.
TEST(SyndicateSaveParams, InTheServiceOrderByKind)
{
    TSyndicateSaveForm f;
    f.issue = QStringLiteral("261217");
    f.mid = QStringLiteral("3,4");
    f.selection = QStringLiteral("SPF|0=3,1=0|2*1");
    f.codeCount = 1;
    f.prizeRange = QStringLiteral("0-100");
    f.ct = 1;
    f.lten = 2;
    f.number = 300;
    // codes decides whether bcode is sent: no value leaves the key out, as the first two cases
    // show for the same kind. The kind decides the rest: DcSpf sends code without ltid, Jc ltid
    // without code, and R9 both, with repl and bo besides.
    struct Case {
        uint8_t kind;
        std::optional<QString> codes;
        const char* keys;
    };
    const Case cases[] = {
        {LotKind::DcSpf, std::nullopt, "fs Type issue mid code bcount multiple ct lten number"},
        {LotKind::DcSpf, QStringLiteral("30\r\n"), "fs Type issue mid code bcode bcount multiple ct lten number"},
        {LotKind::Jc, QStringLiteral("30:1\r\n"), "fs Type issue mid ltid bcode bcount multiple ct lten number"},
        {LotKind::R9, QStringLiteral("3#\r\n"), "fs Type issue mid code ltid bcode bcount repl bo multiple ct lten number"},
    };
    // The one form is reused; only kind and codes change, so the differences between the key lists
    // come from these two.
    for (const Case& c : cases) {
        f.kind = c.kind;
        f.codes = c.codes;
        const Json p = Plans::SyndicateSaveParams(f).json();
        QStringList keys;
        for (auto it = p.begin(); it != p.end(); ++it)
            keys << QString::fromStdString(it.key());
        EXPECT_EQ(keys.join(u' '), QString::fromLatin1(c.keys)) << int(c.kind);
        EXPECT_EQ(p["Type"], 2);
        // The form above sets no multiple, so this is the value sent by default.
        EXPECT_EQ(p["multiple"], 1);
        EXPECT_EQ(p["number"], 300);
        // The DcSpf key lists have no ltid, so there is nothing to read for that kind.
        if (c.kind != LotKind::DcSpf) {
            EXPECT_EQ(p["ltid"], int(c.kind));
        }
    }
}

// The page saves first and the syndicate save follows with the same matches and selection. Equal
// hashes prove that the codes are the same, and different ids that a second plan was kept, not the
// first one handed back.
TEST_F(SyndicateApi, SaveIsNoRepeatOfThePagesSaveOfTheSameCodes)
{
    NewBuyer(1000, 0, 0);
    TDcPlanForm page = DcFilterForm();
    page.type = PtBuy;
    const auto first = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, page, done); });
    ASSERT_TRUE(first && first->ok) << (first ? first->error.toStdString() : "no end");

    TSyndicateSaveForm f;
    f.kind = LotKind::DcSpf;
    f.issue = page.issue;
    f.mid = page.mid;
    f.selection = page.expression;
    f.codeCount = 4;
    f.lten = page.lten;
    f.number = page.number;
    // Read after the page's save, so that the difference below holds the price of the syndicate
    // save alone.
    const double before = Balances().fl;
    const auto r = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::SaveSyndicatePlan(nullptr, f, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    EXPECT_NE(r->id, first->id);
    EXPECT_EQ(r->hash, first->hash);
    EXPECT_DOUBLE_EQ(before - Balances().fl, r->fl);
    EXPECT_GT(r->fl, 0);
    // Both saves count under PtBuy, so a syndicate's plan is an ordinary purchase plan in the
    // user's list.
    EXPECT_EQ(Buyer().plans(PtBuy, LotKind::DcSpf), 2);

    // A page's save that says "cover" false is still refused as a repeat.
    TPlanParams again = Plans::DcParams(page);
    // The parameters are edited as a Json copy and then added one by one to a new set, which keeps
    // their order.
    Json params = again.json();
    params["cover"] = false;
    TPlanParams noCover;
    for (auto it = params.begin(); it != params.end(); ++it)
        noCover.add(it.key().c_str(), it.value());
    const auto repeat = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::Send(nullptr, PtBuy, noCover, done); });
    ASSERT_TRUE(repeat);
    EXPECT_FALSE(repeat->ok);
    // ok is false for other failures too; the repeat flag is what tells this refusal apart.
    EXPECT_TRUE(repeat->repeat);
}

// A jingcai syndicate's save sends its codes without a selection: the plan keeps the picks its
// codes hold (no bankers), which its record counts and its "o" file serves.
TEST_F(SyndicateApi, JingcaiSaveKeepsThePicksOfItsCodes)
{
    NewBuyer(1000, 0, 0);
    // A code line has one place per match and # where the match is not in the bet. In the first
    // case the places read 3,3,# then 1,#,0 then #,0,0, which gives 0=3, 1=1/0 and 2=0, with 2*1
    // because a line names two matches.
    struct Case {
        QString codes;
        int64_t count;
        QString original;
        // First case: the pairs of matches give 1x2 + 1x1 + 2x1 = 5 bets, so co is 10; the
        // multiples 2+1+1 give cb 8. Second case: 2x1 + 2x1 + 1x1 = 5 bets, co 10 again, and 1+1
        // gives cb 4.
        double co, cb;   // the selection's bets x 2; the codes at their multiples x 2
    };
    const Case cases[] = {
        {QStringLiteral("31#:2\r\n3#0:1\r\n#00:1\r\n"), 3, QStringLiteral("SPF|0=3,1=1/0,2=0|2*1"), 10, 8},
        {QStringLiteral("73#:1\r\n3#4:1\r\n"), 2, QStringLiteral("SPF|0=3/7,1=3,2=4|2*1"), 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.toStdString());
        TSyndicateSaveForm f;
        f.kind = LotKind::Jc;
        f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
        // Three matches, one for each place of a code line.
        f.mid = PlainMatchIds(3);
        f.codes = c.codes;
        f.codeCount = c.count;
        f.lten = 2;
        f.number = c.count;
        const auto r = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::SaveSyndicatePlan(nullptr, f, done); });
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
        const Json plan = service->db().queryOne("SELECT p.original, r.co, r.ca, r.cb FROM plans p JOIN plan_records r"
                                                 " ON r.plan_id = p.id WHERE p.id = ?",
                                                 {r->id});
        EXPECT_EQ(JsonRead::Text(plan, "original"), c.original);
        EXPECT_DOUBLE_EQ(JsonRead::Number(plan, "co"), c.co);
        // ca counts the code lines at 2 each and leaves out their multiples: 3 lines make 6 where
        // cb is 8.
        EXPECT_DOUBLE_EQ(JsonRead::Number(plan, "ca"), double(c.count) * 2);
        EXPECT_DOUBLE_EQ(JsonRead::Number(plan, "cb"), c.cb);
        const auto file = Api::RunAndGet<TPlanCodeResult>(
            [&](auto done) { return Records::PlanCodeText(nullptr, r->hash, QStringLiteral("o"), done, 5000); });
        ASSERT_TRUE(file && file->ok) << (file ? file->error.toStdString() : "no end");
        EXPECT_EQ(file->text, c.original);
    }
}

TEST_F(SyndicateApi, LinkPlanJoinsTheUsersOwnPlanAndPurchase)
{
    ASSERT_TRUE(SignIn());
    // A project without codes, as the codes-later window places it.
    TPLMKxVXinterface later = Builder();
    // The action type and the emptied code fields belong together: the message says that the codes
    // come later and so carries none. The form's optype of 3 has to say the same, or the service
    // refuses it.
    later.actiontype = QStringLiteral("5");
    later.fileorcode = later.fileorcodebak = QStringLiteral("SPF||||");
    later.kx_changshu.clear();
    TPlaceProjectForm form = Form(Xml(later));
    form.optype = 3;
    const auto placed = Place(form);
    ASSERT_TRUE(placed && placed->ok && placed->accepted) << (placed ? placed->msg.toStdString() : "no end");
    EXPECT_EQ(JsonRead::Whole(service->db().queryOne("SELECT project_type FROM partner_projects WHERE project_id = ?",
                                                     {placed->msg.toStdString()}),
                              "project_type"),
              3);
    const TDcPlanForm filter = DcFilterForm();
    const auto plan = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, filter, done); });
    ASSERT_TRUE(plan && plan->ok && plan->id > 0) << (plan ? plan->error.toStdString() : "no end");
    const auto link = [](int64_t planId, int64_t jid) {
        return Api::RunAndGet<TApiStatus>([&](auto done) { return Partner::LinkPlan(nullptr, planId, jid, done); });
    };
    // Asked afresh at each call, so one lambda serves before and after the link. The row is null
    // as long as the purchase has no link.
    const auto linkedPlan = [&] {
        return service->db().queryOne("SELECT plan_id FROM partner_links WHERE purchase_id = ?", {placed->jid});
    };
    // The plan number the project log shows: none until the link names the plan.
    const auto loggedPlan = [&] {
        return JsonRead::Text(service->db().queryOne("SELECT betid FROM partner_projects WHERE project_id = ?",
                                                     {placed->msg.toStdString()}),
                              "betid");
    };
    EXPECT_EQ(loggedPlan(), QStringLiteral("0"));

    struct Case {
        const char* name;
        int64_t planId, jid;
        const char* refusal;
    };
    // Each case pairs one unknown number with one that is right, so that the refusal names the
    // side that is wrong. Adding 1000 goes well past the numbers just given out.
    const Case cases[] = {
        {"unknown plan", plan->id + 1000, placed->jid, "方案不存在！"},
        {"unknown purchase", plan->id, placed->jid + 1000, "合买方案不存在！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = link(c.planId, c.jid);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->error, QString::fromUtf8(c.refusal));
    }
    // A refused link must leave nothing: no link row, and the project log still without a plan.
    EXPECT_TRUE(linkedPlan().is_null());
    EXPECT_EQ(loggedPlan(), QStringLiteral("0"));

    // The first good link after two refusals also shows that those did not spoil the purchase for
    // a later try.
    const auto r = link(plan->id, placed->jid);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    EXPECT_EQ(JsonRead::Whole(linkedPlan(), "plan_id"), plan->id);
    EXPECT_EQ(loggedPlan(), QString::number(plan->id));

    // Another user can link neither.
    ASSERT_TRUE(SignIn("test", "test123"));
    const auto other = link(plan->id, placed->jid);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->ok);
    EXPECT_EQ(JsonRead::Whole(linkedPlan(), "plan_id"), plan->id);
    EXPECT_EQ(loggedPlan(), QString::number(plan->id));
}

TEST_F(SyndicateApi, EntrustedPlanTakesCoinsOnlyAndNamesTheUsersFilterPlan)
{
    // 580 coins pay for four plans at 140, which is 560, and leave 20 for the check on a short
    // balance. The sum only works out because the two filter plans take no coins.
    NewBuyer(580, 50, 0);
    const TDcPlanForm dc = DcFilterForm();
    TJcPlanForm jc = FilterForm();
    jc.pickLinked = true;   // filtered under the system recommendation
    const auto dcFilter = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, dc, done); });
    const auto jcFilter = Send(jc);
    ASSERT_TRUE(dcFilter && dcFilter->ok && jcFilter && jcFilter->ok);
    struct Case {
        uint8_t kind;
        QString issue, mid, selection;
        int64_t filterPlan;
        QString fkt, sctd;   // the record's filter kind and type: the filter plan's
    };
    // The jingcai case has no selection; it sends codes instead. Its filter plan was made with
    // pickLinked, so its record has a kind and type to hand on, while the single-match record has
    // both empty.
    const Case cases[] = {
        {LotKind::DcSpf, dc.issue, dc.mid, dc.expression, dcFilter->id, QString(), QString()},
        {LotKind::Jc, jc.issue, jc.mid, QString(), jcFilter->id, QStringLiteral("胜平负过滤"), QStringLiteral("系统推荐")},
    };
    const auto save = [](const TEntrustedSaveForm& f) {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::SaveEntrustedPlan(nullptr, f, done); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TEntrustedSaveForm f;
        f.save.kind = c.kind;
        f.save.issue = c.issue;
        f.save.mid = c.mid;
        f.save.selection = c.selection;
        if (c.kind == LotKind::Jc)
            f.save.codes = QStringLiteral("30:1\r\n");
        // A bet costs 10 coins, so 14 bets make the 140 checked below.
        f.save.codeCount = 14;
        f.save.lten = 2;
        f.save.number = 300;
        f.entrustId = c.filterPlan;
        const Json params = Plans::EntrustedSaveParams(f).json();
        EXPECT_EQ(params["Type"], 6);
        EXPECT_EQ(params["bcount"], 14);
        EXPECT_EQ(params["EntrustId"], c.filterPlan);
        // Sent twice without "cover": both kept, 140 coins each, no cash.
        for (int round = 0; round < 2; ++round) {
            const auto before = Balances();
            const auto r = save(f);
            ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
            EXPECT_GT(r->id, 0);
            EXPECT_DOUBLE_EQ(r->fl, 140);
            EXPECT_DOUBLE_EQ(before.fl - Balances().fl, 140);
            EXPECT_DOUBLE_EQ(Balances().rmb, before.rmb);
            // The link to the filter plan is kept in a table of its own, next to the plan.
            EXPECT_EQ(JsonRead::Whole(service->db().queryOne("SELECT entrust_id FROM entrusted_plans WHERE plan_id = ?",
                                                             {r->id}),
                                      "entrust_id"),
                      c.filterPlan);
            const Json record = service->db().queryOne("SELECT fkt, sctd FROM plan_records WHERE plan_id = ?", {r->id});
            EXPECT_EQ(JsonRead::Text(record, "fkt"), c.fkt);
            EXPECT_EQ(JsonRead::Text(record, "sctd"), c.sctd);
        }
    }
    // Two kinds, saved twice each.
    EXPECT_EQ(Buyer().plans(ptEntrustCalc), 4);

    // 20 coins left: short. Nothing taken.
    TEntrustedSaveForm f;
    f.save.kind = LotKind::DcSpf;
    f.save.issue = dc.issue;
    f.save.mid = dc.mid;
    f.save.selection = dc.expression;
    // 14 bets would cost 140 again, against the 20 coins left.
    f.save.codeCount = 14;
    f.entrustId = dcFilter->id;
    const auto shortCoins = save(f);
    ASSERT_TRUE(shortCoins);
    EXPECT_FALSE(shortCoins->ok);
    EXPECT_TRUE(shortCoins->error.contains(QStringLiteral("Fenlo币不足"))) << shortCoins->error.toStdString();
    EXPECT_EQ(Balances().fl, 20);
    EXPECT_EQ(Buyer().plans(ptEntrustCalc), 4);

    // Another user naming this user's filter plan: refused, nothing taken.
    NewBuyer(300, 0, 0);
    // One bet costs 10 of the new buyer's 300 coins, so the refusal cannot be about coins and must
    // be about the plan number.
    f.save.codeCount = 1;
    const auto notOwn = save(f);
    ASSERT_TRUE(notOwn);
    EXPECT_FALSE(notOwn->ok);
    EXPECT_TRUE(notOwn->error.contains(QStringLiteral("委托的过滤方案不存在"))) << notOwn->error.toStdString();
    EXPECT_EQ(Balances().fl, 300);
    EXPECT_EQ(Buyer().plans(), 0);
}
}

namespace {

// The codes of a plan entrusted to the service, made when the bet log lists the plans an hour
// before the plan's first match; the service's clock is the test's.
class EntrustedCodesApi : public SyndicateApi {
protected:
    static void SetUpTestSuite()
    {
        // Set before the service starts, so that the service never reads the initial zero, which
        // would be a day in 1970.
        SetClock(QDateTime(QDate::currentDate(), QTime(10, 0)));
        vsvc::ServiceOptions opt;
        // Reads s_now at each call, so a later SetClock() takes effect without a restart.
        opt.clock = [] { return QDateTime::fromMSecsSinceEpoch(s_now.load()); };
        StartService(opt);
    }
    static void SetClock(const QDateTime& t) { s_now = t.toMSecsSinceEpoch(); }

    // The earliest kick-off of the matches of a plan.
    static QDateTime FirstKickOff(uint8_t kind, const QString& issue, const QString& mid)
    {
        const QDate today = service->now().date();
        const Json list = kind == LotKind::Jc
                              ? MatchDocs::JcMatchData(mid, today)["matchs"]["C"]["list"]
                              : MatchDocs::SingleMatchResult(QStringLiteral("spf"), issue, today)["matchs"][issue.toStdString()]["list"];
        QDateTime first;
        for (const QString& key : mid.split(u','))
            for (const Json& e : list)
                if (QString::number(JsonRead::Whole(e, kind == LotKind::Jc ? "i" : "id")) == key) {
                    const QDateTime t = QDateTime::fromString(JsonRead::Text(e, "dt"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    if (!first.isValid() || t < first)
                        first = t;
                }
        return first;
    }
    // A single-match smart filter over the first four matches of the current issue that start
    // after noon (as DcFilterForm, on matches still to come).
    static TDcPlanForm LaterDcFilterForm()
    {
        TDcPlanForm f = DcFilterForm();
        const QDateTime noon(service->now().date(), QTime(12, 0));
        const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), f.issue, service->now().date());
        QStringList numbers;
        for (const Json& e : doc["matchs"][f.issue.toStdString()]["list"])
            if (numbers.size() < 4
                && QDateTime::fromString(JsonRead::Text(e, "dt"), QStringLiteral("yyyy-MM-dd HH:mm:ss")) > noon)
                numbers << QString::number(JsonRead::Whole(e, "id"));
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a form.
        EXPECT_EQ(numbers.size(), 4);
        f.mid = numbers.join(u',');
        return f;
    }
    // The signed-in buyer, bound on the partner site.
    void BindBuyer()
    {
        service->db().exec("INSERT INTO partner_users(account_id, site, siteuser) SELECT id, 0, ? FROM accounts WHERE name = ?",
                           {"pelmora_" + m_name.toStdString(), m_name.toStdString()});
    }
    // A codes-later project of the kind placed by the buyer, as the codes-later window places it.
    std::optional<TPlaceProjectResult> PlaceLater(uint8_t kind)
    {
        QString xml;
        if (kind == LotKind::DcSpf) {
            TPLMKxVXinterface b = Builder();
            b.actiontype = QStringLiteral("5");
            b.fileorcode = b.fileorcodebak = QStringLiteral("SPF||||");
            b.kx_changshu.clear();
            b.UserName = QStringLiteral("pelmora_") + m_name;
            b.vxusername = m_name;
            xml = Xml(b);
        } else {
            TPLMJzVXinterface b;
            b.UserName = QStringLiteral("pelmora_") + m_name;
            b.actiontype = QStringLiteral("4");
            // The amounts have to fit together: 4 bets at 2 and a multiple of 1 make 8, split into
            // 4 shares of 2, of which the buyer takes one.
            b.minzhushu = b.maxzhushu = 4;
            b.beishu = 1;
            b.allnum = 4;
            b.projectmoney = 8;
            b.eachmoney = 2;
            b.buymoney = 2;
            b.title = QStringLiteral("竞彩代上传");
            b.vxusername = m_name;
            b.pnuserid = QStringLiteral("aa");
            bool ok = false;
            // Writes the message into xml and reports through ok whether it could be built.
            b.DoMainEvent(xml, ok);
            EXPECT_TRUE(ok) << xml.toStdString();
        }
        TPlaceProjectForm f = Form(xml, kind);
        f.optype = 3;
        return Place(f);
    }
    // Sends no codes for either kind; the service is to take them from the filter plan later. bets
    // is both the number of codes wanted and what the price is worked out from.
    static std::optional<TPlanResult> Entrust(uint8_t kind, const QString& issue, const QString& mid,
                                              const QString& selection, int64_t bets, int64_t filterPlan)
    {
        TEntrustedSaveForm f;
        f.save.kind = kind;
        f.save.issue = issue;
        f.save.mid = mid;
        f.save.selection = selection;
        f.save.codeCount = bets;
        f.save.lten = 2;
        f.entrustId = filterPlan;
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::SaveEntrustedPlan(nullptr, f, done); });
    }
    // A missing answer and a refusal both count as false, as the callers only need to know that
    // the link stands.
    static bool Link(int64_t planId, int64_t jid)
    {
        const auto r = Api::RunAndGet<TApiStatus>([&](auto done) { return Partner::LinkPlan(nullptr, planId, jid, done); });
        return r && r->ok;
    }
    // The plan as the bet log lists it now (listing makes what is due).
    static std::optional<TPlanRecord> Listed(uint8_t kind, int64_t id)
    {
        TBetLogQuery q;
        q.ltid = kind;
        q.end = service->now().date();
        q.start = QDate::currentDate().addDays(-1);
        q.noPage = true;
        const auto r = Api::RunAndGet<TBetLogResult>([&](auto done) { return Records::BetLog(nullptr, q, done); });
        EXPECT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
        if (r)
            for (const TPlanRecord& p : r->records)
                if (p.id == id)
                    return p;
        return std::nullopt;
    }
    // An empty suffix reads the codes, "o" the selection they came from. A failed read gives an
    // empty string.
    static QString CodeFile(const QString& hash, const char* suffix)
    {
        const auto r = Api::RunAndGet<TPlanCodeResult>([&](auto done) {
            return Records::PlanCodeText(nullptr, hash, QString::fromLatin1(suffix), done, 5000);
        });
        return r && r->ok ? r->text : QString();
    }
    // The tests meet 1 for a project just placed, 3 once its codes are uploaded and 4 when the
    // upload failed.
    static int64_t ProjectStatus(const QString& projectId)
    {
        return JsonRead::Whole(service->db().queryOne("SELECT project_status FROM partner_projects WHERE project_id = ?",
                                                      {projectId.toStdString()}),
                               "project_status");
    }

    // Atomic because the service's clock function reads it while the test sets it, possibly from
    // different threads.
    static inline std::atomic<qint64> s_now{0};
};

TEST_F(EntrustedCodesApi, CodesAreMadeFromTheFilterPlanAnHourBeforeTheFirstMatch)
{
    const QDateTime morning(QDate::currentDate(), QTime(10, 0));
    const TDcPlanForm dc = LaterDcFilterForm();
    const TJcPlanForm jc = FilterForm();
    struct Case {
        uint8_t kind;
        QString issue, mid, selection;
        int64_t bets;   // fewer than the filter kept: the first ones are taken
    };
    const Case cases[] = {
        {LotKind::DcSpf, dc.issue, dc.mid, dc.expression, 3},
        {LotKind::Jc, jc.issue, jc.mid, QString(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The case before left the clock close to its first match, so each one goes back to the
        // morning.
        SetClock(morning);
        NewBuyer(500, 0, 0);
        BindBuyer();
        const auto filter = c.kind == LotKind::Jc
                                ? Send(jc)
                                : Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, dc, done); });
        ASSERT_TRUE(filter && filter->ok) << (filter ? filter->error.toStdString() : "no end");
        const QStringList filtered = CodeFile(filter->hash, "").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // There must be more codes than bets, or taking the first ones could not be told from
        // taking the lot. It also stops the test when the code file could not be read.
        ASSERT_GT(filtered.size(), c.bets);
        const auto project = PlaceLater(c.kind);
        ASSERT_TRUE(project && project->ok && project->accepted) << (project ? project->msg.toStdString() : "no end");
        EXPECT_EQ(ProjectStatus(project->msg), 1);   // initiated, nothing uploaded yet
        const auto plan = Entrust(c.kind, c.issue, c.mid, c.selection, c.bets, filter->id);
        ASSERT_TRUE(plan && plan->ok) << (plan ? plan->error.toStdString() : "no end");
        // The link names the filter plan, not the entrusted one. The service gets from the
        // entrusted plan to its project by way of the filter plan the two share.
        ASSERT_TRUE(Link(filter->id, project->jid));

        const QDateTime kick = FirstKickOff(c.kind, c.issue, c.mid);
        ASSERT_GT(kick, morning.addSecs(2 * 3600));
        // More than an hour before the first match: still waiting for its codes.
        SetClock(kick.addSecs(-3600 - 60));
        std::optional<TPlanRecord> listed = Listed(c.kind, plan->id);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->ts, 1);
        EXPECT_TRUE(listed->h.isEmpty());   // no code file yet

        // Less than an hour: made from the filter plan's codes, its project uploaded.
        SetClock(kick.addSecs(-3600 + 60));
        listed = Listed(c.kind, plan->id);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->ts, 2);
        EXPECT_EQ(listed->td, QStringLiteral("待出票"));
        // The codes must be the first ones of the filter plan in the same order: 3 for single
        // matches, 4 for jingcai.
        EXPECT_EQ(CodeFile(listed->h, "").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), filtered.mid(0, c.bets));
        EXPECT_EQ(CodeFile(listed->h, "o"), CodeFile(filter->hash, "o"));
        EXPECT_EQ(ProjectStatus(project->msg), 3);
        // The coins were taken when the plan was saved, 30 or 40 of the 500; making the codes
        // takes nothing more.
        EXPECT_DOUBLE_EQ(Balances().fl, 500 - c.bets * 10);
        // Listed again: made once.
        listed = Listed(c.kind, plan->id);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->ts, 2);
        EXPECT_DOUBLE_EQ(Balances().fl, 500 - c.bets * 10);
    }
}

// A plan whose codes cannot be made when its time comes is cancelled and its coins go back; a
// project it would have gone to counts as an upload that failed.
TEST_F(EntrustedCodesApi, PlanWithoutCodesToGoIsCancelledAndRefunded)
{
    const QDateTime morning(QDate::currentDate(), QTime(10, 0));
    const TDcPlanForm dc = LaterDcFilterForm();
    TDcPlanForm other = dc;   // the same matches in another order
    QStringList otherMatches = dc.mid.split(u',');
    ASSERT_EQ(otherMatches.size(), 4);
    // The places of a code belong to the matches by their order, so after the swap the filter
    // plan's codes no longer fit the entrusted plan, although the set of matches is the same.
    std::swap(otherMatches[0], otherMatches[1]);
    other.mid = otherMatches.join(u',');
    struct Case {
        const char* name;
        bool link;
        bool sameMatches;
    };
    // Each case lacks one of the two things needed: a project to upload to, or a filter plan whose
    // codes fit.
    const Case cases[] = {{"no project linked", false, true}, {"filter plan over other matches", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(morning);
        NewBuyer(500, 0, 0);
        BindBuyer();
        const TDcPlanForm& filterForm = c.sameMatches ? dc : other;
        const auto filter = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, filterForm, done); });
        ASSERT_TRUE(filter && filter->ok) << (filter ? filter->error.toStdString() : "no end");
        const auto project = PlaceLater(LotKind::DcSpf);
        ASSERT_TRUE(project && project->ok && project->accepted);
        // Accepted even where the filter plan's matches differ; that only comes out when the codes
        // are due. 3 bets take 30 coins and leave 470.
        const auto plan = Entrust(LotKind::DcSpf, dc.issue, dc.mid, dc.expression, 3, filter->id);
        ASSERT_TRUE(plan && plan->ok) << (plan ? plan->error.toStdString() : "no end");
        EXPECT_DOUBLE_EQ(Balances().fl, 470);
        if (c.link) {
            ASSERT_TRUE(Link(filter->id, project->jid));
        }

        // One minute before the first match, well inside the hour. The kick-off is looked up
        // before the clock moves, as an argument is worked out before the call.
        SetClock(FirstKickOff(LotKind::DcSpf, dc.issue, dc.mid).addSecs(-60));
        const std::optional<TPlanRecord> listed = Listed(LotKind::DcSpf, plan->id);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->ts, 8);
        EXPECT_EQ(listed->td, QStringLiteral("已撤单"));
        EXPECT_DOUBLE_EQ(Balances().fl, 500);
        // Only a linked project can be marked as failed; without the link the service has no way
        // from the plan to it, so it stays as placed.
        EXPECT_EQ(ProjectStatus(project->msg), c.link ? 4 : 1);
    }
}

// An entrusted plan over matches the service does not know is refused and takes nothing.
TEST_F(EntrustedCodesApi, PlanOverUnknownMatchesIsRefused)
{
    SetClock(QDateTime(QDate::currentDate(), QTime(10, 0)));
    NewBuyer(500, 0, 0);
    const TDcPlanForm dc = LaterDcFilterForm();
    const auto filter = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, dc, done); });
    ASSERT_TRUE(filter && filter->ok);
    // The filter plan is the buyer's own and four of the five matches are known, so the unknown
    // number is what the refusal is about. Unlike a filter plan that does not fit, this is found
    // at the save and not when the codes are due.
    const auto plan = Entrust(LotKind::DcSpf, dc.issue, dc.mid + QStringLiteral(",9999"), dc.expression, 3, filter->id);
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->ok);
    EXPECT_EQ(plan->error, QStringLiteral("场次信息有误！"));
    EXPECT_DOUBLE_EQ(Balances().fl, 500);
}
}
