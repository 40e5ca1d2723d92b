// Purchase::JcProxyBuy over real HTTP against the local service: jingcai plans bought now,
// entrusted (fixed multiple or plan amount) and continuously, what each takes from the account,
// the repeat of a plan already bought, and the refusals.
#include "JcPlanFixture.h"

#include "Accounts.h"
#include "api/Purchase.h"
#include "base/wire/DcFun.h"

namespace {

// Checks Purchase::JcProxyBuy from the parameters it builds to the rows the service keeps. The
// parameter test runs without the fixture: it compares the keys in order through Keys and decodes
// the code texts back. The other tests set up a buyer with known balances through NewBuyer, send
// variations of Form with Buy, and compare the answer with the account and the plans. Balances run
// on from one purchase to the next within a test, so the order of the purchases matters to the
// expected sums.
QStringList Keys(const Json& params)
{
    QStringList keys;
    for (auto it = params.begin(); it != params.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

class JcProxyBuyApi : public JcPlanTest {
protected:
    // Two codes over three matches, multiples 1 and 2: 3 bets, 6 yuan.
    static TJcProxyBuyForm Form(int type)
    {
        // The matches, the issue and the selection are taken from the fixture's filter form, so
        // that they belong together and fit the three positions of the codes below.
        const TJcPlanForm filter = FilterForm();
        TJcProxyBuyForm f;
        f.mid = filter.mid;
        f.type = type;
        f.lten = 2;
        f.issue = filter.issue;
        f.selection = filter.selection;
        f.description = QStringLiteral("竞彩 3场 2串1");
        // A # marks the match a code leaves out, so each line names two of the three matches, in
        // keeping with lten = 2. The number after the colon is the code's own multiple.
        f.codes = QStringLiteral("33#:1\r\n1#0:2\r\n");
        f.codeCount = 2;
        return f;
    }
    static std::optional<TPlanResult> Buy(const TJcProxyBuyForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::JcProxyBuy(nullptr, f, done); });
    }
    int64_t PlanCount() const { return Buyer().plans(); }
};
}

TEST(JcProxyBuyParams, EachTypeInTheServiceOrder)
{
    TJcProxyBuyForm f;
    f.mid = QStringLiteral("11,12");
    f.selection = QStringLiteral("1=7$0=3/1");
    f.codes = QStringLiteral("37:1\r\n17:2\r\n");
    f.codeCount = 2;
    f.multipleOption = {3, 40};
    const QString tail = QStringLiteral("multiple_option ltid ct lten issue code pdes bcode bcount cover jcftsyscustom");
    // These two types differ in the value of Type but send the same keys and share request 3.
    for (int type : {int(ptPurchase), int(ptEntrust)}) {
        f.type = type;
        EXPECT_EQ(Keys(Purchase::JcProxyBuyParams(f).json()).join(u' '), QStringLiteral("fs mid number Type ") + tail);
        EXPECT_EQ(Purchase::JcProxyBuyRequestId(type), 3);
    }
    // A continuous purchase goes out as request 7 with its own keys: four after Type and
    // jcfiltmodel just before the last one.
    f.type = ptContBuy;
    f.contBuyType = 1;
    f.contBuyMoney = 600;
    f.filtModel = 2;
    const Json p = Purchase::JcProxyBuyParams(f).json();
    EXPECT_EQ(Keys(p).join(u' '), QStringLiteral("fs mid number Type EntrustCalc FirstBuy ContBuyType ContBuyMoney "
                                                  "multiple_option ltid ct lten issue code pdes bcode bcount cover "
                                                  "jcfiltmodel jcftsyscustom"));
    EXPECT_EQ(Purchase::JcProxyBuyRequestId(ptContBuy), 7);
    // EntrustCalc and FirstBuy are expected to be true although this form sets neither.
    EXPECT_EQ(p["EntrustCalc"], true);
    EXPECT_EQ(p["FirstBuy"], true);
    EXPECT_EQ(p["ContBuyType"], 1);
    EXPECT_EQ(p["ContBuyMoney"], 600);
    EXPECT_EQ(p["multiple_option"], Json::array({3, 40}));
    EXPECT_EQ(p["ltid"], 10);
    // The limit of 600 yuan at 2 yuan a bet is 300; the number does not follow codeCount, which is
    // 2 here.
    EXPECT_EQ(p["number"], 300);
    EXPECT_EQ(p["jcfiltmodel"], 2);
    // Both code texts travel encoded, so they are decoded before they are compared with the form.
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["code"].get<std::string>())), f.selection);
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["bcode"].get<std::string>())), f.codes);
    EXPECT_TRUE(p["pdes"].is_string() && p["cover"].is_boolean() && p["fs"].is_boolean());
}

TEST_F(JcProxyBuyApi, EachTypeTakesItsAmountAndKeepsThePlan)
{
    // The vouchers go first, in whole yuan: 3.6 pays 3 of the first 6 yuan.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(50, 1000, 3.6));
    struct Case {
        const char* name;
        int type;
        std::array<int64_t, 2> option;
        int contType;
        int64_t contMoney;
        double rmb, cj;   // what the purchase takes
        int requestId;
    };
    // At 2 yuan a bet the code multiples 1 + 2 cost 6, paid as 3 rmb and 3 cj. The fixed multiple
    // 5 replaces the codes' own, so 2 codes * 5 * 2 = 20. The continuous purchase takes 6 at once
    // and not its limit of 600. After the first case only 0.6 of the vouchers is left, less than a
    // whole yuan, so cj is 0 in the others.
    const Case cases[] = {
        {"upload now: the code multiples", ptPurchase, {0, 1}, 0, 0, 3, 3, 3},
        {"entrusted, fixed multiple 5: codes x 2 x 5", ptEntrust, {0, 5}, 0, 0, 20, 0, 3},
        {"continuous up to 600: the code multiples", ptContBuy, {1, 1}, 1, 600, 6, 0, 7},
    };
    // Expected cash of the buyer, lowered after each purchase; the cases share one account and
    // must stay in this order.
    double rmb = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJcProxyBuyForm f = Form(c.type);
        f.multipleOption = c.option;
        f.contBuyType = c.contType;
        f.contBuyMoney = c.contMoney;
        const auto r = Buy(f);
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        // The answer's type is the request number, 3 or 7, while the form's own type is what the
        // plans table keeps, as checked below.
        EXPECT_EQ(r->type, c.requestId);
        EXPECT_EQ(r->fl, 0);
        EXPECT_DOUBLE_EQ(r->rmb, c.rmb);
        EXPECT_DOUBLE_EQ(r->cj, c.cj);
        rmb -= c.rmb;
        const AccountProbe::Balances b = Balances();
        EXPECT_DOUBLE_EQ(b.rmb, rmb);
        // Compared with a tolerance because 3.6 - 3 is not exactly 0.6 in binary floating point.
        EXPECT_NEAR(b.cj, 0.6, 1e-9);
        EXPECT_EQ(b.fl, 50);
        const Json kept = service->db().queryOne(
            "SELECT p.type, p.ltid, p.number, b.amount, b.cont_type, b.cont_money FROM plans p "
            "JOIN proxy_buys b ON b.plan_id = p.id WHERE p.id = ?", {r->id});
        EXPECT_EQ(JsonRead::Whole(kept, "type"), c.type);
        EXPECT_EQ(JsonRead::Whole(kept, "ltid"), 10);
        // The stored number counts the codes, 2, and not the 3 bets that their multiples make.
        EXPECT_EQ(JsonRead::Whole(kept, "number"), 2);
        EXPECT_EQ(JsonRead::Number(kept, "amount"), c.rmb + c.cj);
        EXPECT_EQ(JsonRead::Whole(kept, "cont_type"), c.contType);
        EXPECT_EQ(JsonRead::Whole(kept, "cont_money"), c.contMoney);
    }

    // The plan amount is taken as it stands, odd or not.
    TJcProxyBuyForm amount = Form(ptEntrust);
    // A first element of 2 makes the second one a plan amount in yuan instead of a multiple. 41 is
    // odd, so no whole number of 2-yuan bets adds up to it, and it is still charged in full.
    amount.multipleOption = {2, 41};
    // The same codes were already bought as an entrusted plan above, so cover keeps this purchase
    // from being refused as a repeat.
    amount.cover = true;
    const auto r = Buy(amount);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_DOUBLE_EQ(r->rmb, 41);
    EXPECT_DOUBLE_EQ(Balances().rmb, rmb - 41);
}

TEST_F(JcProxyBuyApi, APlanBoughtAgainAsksUnlessCovered)
{
    // A fatal failure inside NewBuyer would only leave that function; the macro ends the test here
    // as well, before it buys with unknown balances.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(0, 100, 0));
    TJcProxyBuyForm f = Form(ptPurchase);
    const auto first = Buy(f);
    ASSERT_TRUE(first && first->ok) << (first ? first->error.toStdString() : "no end event");
    const int64_t plans = PlanCount();

    const auto again = Buy(f);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok);
    EXPECT_EQ(again->error, QStringLiteral("该方案已经购买，请到投注记录保存！"));
    // The flag tells this refusal from the others without a look at the error text.
    EXPECT_TRUE(again->repeat);
    EXPECT_DOUBLE_EQ(Balances().rmb, 94);
    EXPECT_EQ(PlanCount(), plans);

    // Another Type of the same codes is another purchase; "cover" buys the same one again.
    TJcProxyBuyForm entrusted = Form(ptEntrust);
    const auto other = Buy(entrusted);
    ASSERT_TRUE(other && other->ok) << (other ? other->error.toStdString() : "no end event");
    f.cover = true;
    const auto covered = Buy(f);
    ASSERT_TRUE(covered && covered->ok);
    EXPECT_NE(covered->id, first->id);
    // The first purchase took 6, the entrusted one 4 (2 codes at multiple 1 and 2 yuan each) and
    // the covered repeat 6, which leaves 84. The refused try took nothing.
    EXPECT_DOUBLE_EQ(Balances().rmb, 100 - 6 - 4 - 6);
}

TEST_F(JcProxyBuyApi, RefusalsTakeAndKeepNothing)
{
    // The buyer has fl 10, rmb 5 and no cj. The unchanged form costs 6 yuan, so it fails on cash
    // alone, and the fl of 10 does not make up for the missing yuan.
    ASSERT_NO_FATAL_FAILURE(NewBuyer(10, 5, 0));
    struct Case {
        const char* name;
        std::function<void(TJcProxyBuyForm&)> change;
        const char* error;
    };
    // The wrong count and the single match leave the codes at 6 yuan, more than the buyer has, yet
    // they get their own texts: the form is checked before the balance. The plan amount of 5 lies
    // below the 6 yuan the codes cost, and 33:1 has two positions for three matches.
    const Case cases[] = {
        {"short cash", [](TJcProxyBuyForm&) {}, "您的账户余额不足，本次代购需要6元，请先充值！"},
        {"plan amount below the single amount", [](TJcProxyBuyForm& f) { f.type = ptEntrust; f.multipleOption = {2, 5}; },
         "方案金额不能少于单倍金额，请重新设置！"},
        {"multiple 0", [](TJcProxyBuyForm& f) { f.type = ptEntrust; f.multipleOption = {0, 0}; }, "倍数设置有误！"},
        {"top-up limit below 2", [](TJcProxyBuyForm& f) { f.type = ptContBuy; f.contBuyType = 1; f.contBuyMoney = 1; },
         "补单金额设置有误！"},
        {"codes off the matches", [](TJcProxyBuyForm& f) { f.codes = QStringLiteral("33:1"); f.codeCount = 1; },
         "投注号码有误！"},
        {"count disagrees", [](TJcProxyBuyForm& f) { f.codeCount = 3; }, "投注号码有误！"},
        {"one match", [](TJcProxyBuyForm& f) { f.mid = f.mid.section(u',', 0, 0); }, "场次信息有误！"},
    };
    const int64_t plans = PlanCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJcProxyBuyForm f = Form(ptPurchase);
        c.change(f);
        const auto r = Buy(f);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->error, QString::fromUtf8(c.error));
        const AccountProbe::Balances b = Balances();
        EXPECT_EQ(b.rmb, 5);
        EXPECT_EQ(b.fl, 10);
    }
    EXPECT_EQ(PlanCount(), plans);

    // Signed out last, because the cases above need the buyer's session to get as far as their own
    // errors.
    SetSessionID(QString());
    const auto out = Buy(Form(ptPurchase));
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_TRUE(IsNotSignedInError(out->error)) << out->error.toStdString();
}
