// Purchase::BuyAgain over real HTTP against the local service: a stored plan bought again with its
// charge in the reply and listed among the real plans, another user's plan refused, the jingcai
// amounts, the choose-9 coin fee by the table the bet log shows, and a jingcai test (Type 1 without
// "bte") still reaching the test handler.
#include "BuyAgainPlans.h"
#include "JcPlanFixture.h"
#include "R9BuyAgainFeeCases.h"

#include "ConfigDocs.h"
#include "PlanCharge.h"
#include "PlanStore.h"
#include "api/Purchase.h"
#include "api/Records.h"
#include "base/state/Money.h"
#include "base/wire/WireJson.h"

namespace {

QStringList Keys(const Json& p)
{
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

class BuyAgainApi : public JcPlanTest {
protected:
    void TearDown() override { setRate(0.8); }

    static std::optional<TPlanResult> Buy(const TBuyAgainForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::BuyAgain(nullptr, f, done); });
    }
    static void setRate(double rate)
    {
        vsvc::setServiceCfg(service->db(), "preferential",
                            WriteJson(Json{{"0", {{"v", 0}, {"t", ""}}}, {"1", {{"v", 1.0 - rate}, {"t", ""}}}}));
    }
    // A single-match test plan of three of the expression's six bets (its unfiltered amount
    // 12 yuan).
    static int64_t DcTestPlan()
    {
        TDcPlanForm f = DcFilterForm();
        f.type = ptTest;
        f.codes = QStringLiteral("3303\r\n3103\r\n3301\r\n");
        f.codeCount = 3;
        const auto r = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, f, done); });
        EXPECT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        if (!r)
            return 0;
        service->db().exec("UPDATE plan_records SET co = 12 WHERE plan_id = ?", {r->id});
        return r->id;
    }
    // A stored choose-9 plan of the user's with these bets and combination parameters.
    int64_t R9Plan(int64_t before, int64_t after, const QString& comb)
    {
        QString codes;
        for (int64_t k = 0; k < after; ++k)
            codes += QStringLiteral("%1:1\r\n").arg(k, 14, 10, QLatin1Char('3'));
        return StoreBuyAgainPlan(*service, {LotKind::R9, QString(), QString(), codes, after, double(before * 2), 0, comb, {}},
                                 m_name);
    }
};
}

TEST(BuyAgainParams, EachKindInTheServiceOrder)
{
    struct Case {
        const char* name;
        TBuyAgainForm form;
        const char* keys;
    };
    TBuyAgainForm dc;
    dc.ltid = LotKind::DcBf;
    dc.feeOption = 1;
    TBuyAgainForm r9;
    r9.ltid = LotKind::R9;
    r9.pttype = ptEntrust;
    TBuyAgainForm jcNow;
    jcNow.ltid = LotKind::Jc;
    TBuyAgainForm jcEntrusted = jcNow;
    jcEntrusted.pttype = ptEntrust;
    jcEntrusted.multipleOption = {2, 41};
    jcEntrusted.mixed = true;
    TBuyAgainForm jcContinuous = jcNow;
    jcContinuous.pttype = ptContBuy;
    jcContinuous.contBuyType = 1;
    jcContinuous.contBuyMoney = 600;
    const Case cases[] = {
        {"single match", dc, "Type ltid multiple bte tpid pttype cover filterservicefee"},
        {"choose 9", r9, "Type ltid bte tpid pttype multiple cover"},
        {"jingcai now", jcNow, "Type ltid bte tpid pttype cover"},
        {"jingcai entrusted, mixed", jcEntrusted, "Type ltid bte tpid pttype multiple_option cover jcfiltmodel"},
        {"jingcai continuous", jcContinuous,
         "Type ltid bte tpid pttype EntrustCalc FirstBuy ContBuyType ContBuyMoney cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json p = Purchase::BuyAgainParams(c.form).json();
        EXPECT_EQ(Keys(p).join(u' '), QString::fromLatin1(c.keys));
        EXPECT_EQ(p["Type"], 1);
        EXPECT_EQ(p["ltid"], c.form.ltid);
        EXPECT_EQ(p["bte"], true);
        EXPECT_EQ(p["cover"], true);
        EXPECT_EQ(p["pttype"], c.form.pttype);
    }
    EXPECT_EQ(Purchase::BuyAgainParams(dc).json()["filterservicefee"], 1);
    EXPECT_EQ(Purchase::BuyAgainParams(jcEntrusted).json()["multiple_option"], Json::array({2, 41}));
    EXPECT_EQ(Purchase::BuyAgainParams(jcEntrusted).json()["jcfiltmodel"], 2);
    EXPECT_EQ(Purchase::BuyAgainParams(jcContinuous).json()["ContBuyMoney"], 600);
}

// A single-match test plan bought again at multiple 2: 3 codes x 2 x 2 yuan and the coin fee,
// the reply's charge as the account's balances fell, the purchase listed among the real plans
// waiting for its tickets; another user's request for the plan is refused and takes nothing.
TEST_F(BuyAgainApi, APlanBoughtAgainWithItsChargeAndOnlyByItsOwner)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 5));
    const int64_t planId = DcTestPlan();
    ASSERT_GT(planId, 0);
    const QString owner = m_name;

    TBuyAgainForm f;
    f.planId = planId;
    f.multiple = 2;
    const AccountProbe::Mark mark = Buyer().mark();
    const auto r = Buy(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    const int64_t fee = ProxyCoinFee(3, vsvc::proxyFeeRate(service->db()));
    EXPECT_EQ(r->type, Purchase::BuyAgainRequestId);
    EXPECT_DOUBLE_EQ(r->fl, double(fee));
    EXPECT_DOUBLE_EQ(r->cj, 5);
    EXPECT_DOUBLE_EQ(r->rmb, 7);
    const AccountProbe::Balances taken = mark.taken();
    EXPECT_DOUBLE_EQ(taken.fl, r->fl);
    EXPECT_DOUBLE_EQ(taken.rmb, r->rmb);
    EXPECT_DOUBLE_EQ(taken.cj, r->cj);

    TBetLogQuery q;
    q.start = q.end = service->now().date();
    const auto list = Api::RunAndGet<TBetLogResult>([&](auto done) { return Records::BetLog(nullptr, q, done); });
    ASSERT_TRUE(list && list->ok);
    ASSERT_EQ(list->records.size(), 1u);
    const TPlanRecord& bought = list->records[0];
    EXPECT_EQ(bought.id, r->id);
    EXPECT_EQ(bought.ts, 1);
    EXPECT_EQ(bought.tm, 2);
    EXPECT_DOUBLE_EQ(bought.ca, 6);
    EXPECT_DOUBLE_EQ(bought.cb, 12);
    EXPECT_EQ(bought.co, 12);

    // The profit share: no coins.
    f.feeOption = 1;
    f.pttype = ptEntrust;
    const auto shared = Buy(f);
    ASSERT_TRUE(shared && shared->ok) << (shared ? shared->error.toStdString() : "no end event");
    EXPECT_DOUBLE_EQ(shared->fl, 0);
    EXPECT_EQ(JsonRead::Whole(service->db().queryOne("SELECT type FROM plans WHERE id = ?", {shared->id}), "type"),
              ptEntrust);

    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 5));
    const AccountProbe::Mark other = Buyer().mark();
    const auto refused = Buy(f);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->error, QStringLiteral("该方案不存在！"));
    EXPECT_DOUBLE_EQ(other.taken().rmb + other.taken().cj + other.taken().fl, 0);
    EXPECT_EQ(AccountProbe(*service, owner).plans(ptEntrust), 1);
}

// A jingcai test (Type 1 without "bte") is still the test; bought again it takes the amount of
// the jingcai rule and no coins: the code multiples now, a plan amount entrusted, refused below
// the single amount; a wrong purchase kind is refused.
TEST_F(BuyAgainApi, JingcaiTestStaysATestAndIsBoughtAgainByTheJingcaiRule)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(50, 1000, 0));
    TJcPlanForm test = FilterForm();
    test.type = ptTest;
    test.codes = QStringLiteral("330:2\r\n310:1\r\n");
    test.codeCount = 2;
    const auto tested = Send(test);
    ASSERT_TRUE(tested && tested->ok) << (tested ? tested->error.toStdString() : "no end event");
    EXPECT_FALSE(tested->hash.isEmpty());
    EXPECT_EQ(Buyer().plans(ptTest, LotKind::Jc), 1);

    struct Case {
        const char* name;
        int pttype;
        std::array<int64_t, 2> option;
        QString error;
        double rmb;
    };
    const Case cases[] = {
        {"upload now: the code multiples", ptPurchase, {0, 1}, {}, 6},
        {"entrusted at the plan amount", ptEntrust, {2, 41}, {}, 41},
        {"entrusted at a fixed multiple", ptEntrust, {0, 3}, {}, 12},
        {"below the single amount", ptEntrust, {2, 5}, QStringLiteral("方案金额不能少于单倍金额，请重新设置！"), 0},
        {"no such purchase", PtBuy, {0, 1}, QStringLiteral("购买方式有误！"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBuyAgainForm f;
        f.ltid = LotKind::Jc;
        f.planId = tested->id;
        f.pttype = c.pttype;
        f.multipleOption = c.option;
        const AccountProbe::Mark mark = Buyer().mark();
        const auto r = Buy(f);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, c.error.isEmpty());
        EXPECT_EQ(r->error, c.error);
        EXPECT_DOUBLE_EQ(mark.taken().rmb, c.rmb);
        EXPECT_DOUBLE_EQ(mark.taken().fl, 0);
    }
}

TEST_F(BuyAgainApi, Choose9FeeFollowsTheBetLogsTable)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1e6, 1e6, 0));
    for (const R9BuyAgainFeeCase& c : R9BuyAgainFeeCases()) {
        SCOPED_TRACE(c.name);
        setRate(c.rate);
        TBuyAgainForm f;
        f.ltid = LotKind::R9;
        f.planId = R9Plan(c.before, c.after, QString::fromUtf8(c.comb));
        f.multiple = 3;
        const auto r = Buy(f);
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        EXPECT_DOUBLE_EQ(r->fl, double(c.fee));
        EXPECT_DOUBLE_EQ(r->rmb, double(c.after * 2 * 3));
    }
}
