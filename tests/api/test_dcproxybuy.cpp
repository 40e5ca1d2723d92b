// Purchase::DcProxyBuy over real HTTP against the local service: single-match plans bought now
// and entrusted, what each takes from the account (the coin fee, none for the profit share or
// the whole selection), the repeat of a plan already bought and the refusals.
#include "JcPlanFixture.h"

#include "Accounts.h"
#include "api/Purchase.h"
#include "base/state/Money.h"
#include "base/wire/DcFun.h"
#include "PlanCharge.h"

namespace {

class DcProxyBuyApi : public JcPlanTest {
protected:
    // Three codes of the smart filter's expression at a multiple.
    static TDcProxyBuyForm Form(int type, int64_t multiple)
    {
        const TDcPlanForm filter = DcFilterForm();
        TDcProxyBuyForm f;
        f.mid = filter.mid;
        f.number = filter.number;
        f.type = type;
        f.issue = filter.issue;
        f.expression = filter.expression;
        f.description = QStringLiteral("北单 4场 4串1");
        f.multiple = multiple;
        f.codes = QStringLiteral("3303\r\n3103\r\n3301\r\n");
        f.codeCount = 3;
        f.lten = 4;
        return f;
    }
    static std::optional<TPlanResult> Buy(const TDcProxyBuyForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::DcProxyBuy(nullptr, f, done); });
    }
};
}

TEST(DcProxyBuyParams, InTheServiceOrder)
{
    TDcProxyBuyForm f;
    f.mid = QStringLiteral("3,4,7,9");
    f.type = ptEntrust;
    f.issue = QStringLiteral("261201");
    f.expression = QStringLiteral("SPF|0=3,1=3,2=0,3=3|4*1");
    f.description = QStringLiteral("北单");
    f.multiple = 3;
    f.codes = QStringLiteral("3303\r\n");
    f.codeCount = 1;
    f.lten = 4;
    f.feeOption = 1;
    const Json p = Purchase::DcProxyBuyParams(f).json();
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("fs mid number Type issue code pdes multiple ct bcode bcount lten cover "
                                              "filterservicefee"));
    EXPECT_EQ(p["Type"], 4);
    EXPECT_EQ(p["multiple"], 3);
    EXPECT_EQ(p["filterservicefee"], 1);
    EXPECT_EQ(p["cover"], false);
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["code"].get<std::string>())), f.expression);
    f.codes.reset();
    EXPECT_FALSE(Purchase::DcProxyBuyParams(f).json().contains("bcode"));

    // The win/lose purchase names its kind first, the score purchase right after "Type".
    const struct {
        int ltid;
        QString keys;
    } kinds[] = {
        {LotKind::DcSf, QStringLiteral("ltid fs mid number Type issue code pdes multiple ct bcount lten cover "
                                       "filterservicefee")},
        {LotKind::DcBf, QStringLiteral("fs mid number Type ltid issue code pdes multiple ct bcount lten cover "
                                       "filterservicefee")},
    };
    for (const auto& k : kinds) {
        f.ltid = k.ltid;
        const Json kind = Purchase::DcProxyBuyParams(f).json();
        keys.clear();
        for (auto it = kind.begin(); it != kind.end(); ++it)
            keys << QString::fromStdString(it.key());
        EXPECT_EQ(keys.join(u' '), k.keys);
        EXPECT_EQ(kind["ltid"], k.ltid);
    }
}

// Bought now at multiple 2: 3 codes x 2 x 2 = 12 yuan, vouchers first, and the coin fee; again
// without "cover" the purchase's repeat text, with "cover" bought again; entrusted with the
// profit share: no coins; the whole selection: no coins either.
TEST_F(DcProxyBuyApi, BoughtNowEntrustedAndRepeated)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 5));
    auto bought = Buy(Form(ptPurchase, 2));
    ASSERT_TRUE(bought && bought->ok) << (bought ? bought->error.toStdString() : "no end event");
    const int64_t fee = ProxyCoinFee(3, vsvc::proxyFeeRate(service->db()));
    EXPECT_EQ(bought->type, ptPurchase);
    EXPECT_DOUBLE_EQ(bought->cj, 5);
    EXPECT_DOUBLE_EQ(bought->rmb, 7);
    EXPECT_DOUBLE_EQ(bought->fl, double(fee));
    EXPECT_GT(bought->id, 0);
    AccountProbe::Balances b = Balances();
    EXPECT_DOUBLE_EQ(b.cj, 0);
    EXPECT_DOUBLE_EQ(b.rmb, 93);
    EXPECT_DOUBLE_EQ(b.fl, 1000 - double(fee));
    const Json row = service->db().queryOne("SELECT ltid, amount, option_value FROM proxy_buys WHERE plan_id = ?", {bought->id});
    EXPECT_EQ(JsonRead::Whole(row, "ltid"), 1);
    EXPECT_EQ(JsonRead::Whole(row, "amount"), 12);
    EXPECT_EQ(JsonRead::Whole(row, "option_value"), 2);

    auto again = Buy(Form(ptPurchase, 2));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->repeat);
    EXPECT_EQ(again->error, QStringLiteral("该方案已经购买，请到投注记录保存！"));
    TDcProxyBuyForm covered = Form(ptPurchase, 2);
    covered.cover = true;
    auto rebought = Buy(covered);
    ASSERT_TRUE(rebought && rebought->ok);
    EXPECT_NE(rebought->id, bought->id);

    TDcProxyBuyForm entrusted = Form(ptEntrust, 1);
    entrusted.feeOption = 1;
    const double coins = Balances().fl;
    auto shared = Buy(entrusted);
    ASSERT_TRUE(shared && shared->ok) << (shared ? shared->error.toStdString() : "no end event");
    EXPECT_DOUBLE_EQ(shared->fl, 0);
    EXPECT_DOUBLE_EQ(shared->rmb, 6);
    EXPECT_DOUBLE_EQ(Balances().fl, coins);

    // The whole selection (6 codes, no "bcode": the service makes them again at number 6).
    TDcProxyBuyForm whole = Form(ptPurchase, 1);
    whole.codes.reset();
    whole.number = 6;
    whole.codeCount = 6;
    auto all = Buy(whole);
    ASSERT_TRUE(all && all->ok) << (all ? all->error.toStdString() : "no end event");
    EXPECT_DOUBLE_EQ(all->fl, 0);
    EXPECT_DOUBLE_EQ(all->rmb, 12);
}

// A score plan ("ltid" 3) and a win/lose plan ("ltid" 2) bought now: each kept under its kind,
// codes x 2 x multiple yuan, the ledger naming the lottery bought.
TEST_F(DcProxyBuyApi, PlansBoughtUnderTheirKind)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 0));
    const struct {
        TDcPlanForm filter;
        QString description;
        QString note;   // the ledger's text
    } kinds[] = {
        {DcScoreFilterForm(), QStringLiteral("北单比分 3场 2串1"), QStringLiteral("北单比分代购")},
        {DcSfFilterForm(), QStringLiteral("胜负过关 4场 4串1"), QStringLiteral("胜负过关代购")},
        {[] {
             TDcPlanForm f = DcFilterForm();
             f.number = 5;
             return f;
         }(),
         QStringLiteral("北单 4场 4串1"), QStringLiteral("北单代购")},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.filter.ltid);
        const TDcPlanForm& filter = k.filter;
        const int ltid = filter.ltid == 0 ? int(LotKind::DcSpf) : filter.ltid;   // win/draw/lose sends none
        auto filtered = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, filter, done); });
        ASSERT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
        TDcProxyBuyForm f;
        f.mid = filter.mid;
        f.number = filter.number;
        f.type = ptPurchase;
        f.ltid = filter.ltid;
        f.issue = filter.issue;
        f.expression = filter.expression;
        f.description = k.description;
        f.multiple = 2;
        f.ct = 1;
        f.codes = filtered->code;
        f.codeCount = 5;
        f.lten = filter.lten;
        f.feeOption = 1;
        auto bought = Buy(f);
        ASSERT_TRUE(bought && bought->ok) << (bought ? bought->error.toStdString() : "no end event");
        EXPECT_DOUBLE_EQ(bought->rmb, 20);
        const Json row = service->db().queryOne("SELECT ltid, amount FROM proxy_buys WHERE plan_id = ?", {bought->id});
        EXPECT_EQ(JsonRead::Whole(row, "ltid"), ltid);
        EXPECT_EQ(JsonRead::Whole(row, "amount"), 20);
        const Json plan = service->db().queryOne("SELECT ltid FROM plans WHERE id = ?", {bought->id});
        EXPECT_EQ(JsonRead::Whole(plan, "ltid"), ltid);
        const Json ledger = service->db().queryOne("SELECT lottery, amount, note FROM ledger WHERE account_id ="
                                                   " (SELECT account_id FROM plans WHERE id = ?) ORDER BY id DESC LIMIT 1",
                                                   {bought->id});
        EXPECT_EQ(JsonRead::Whole(ledger, "lottery"), ltid);
        EXPECT_EQ(JsonRead::Number(ledger, "amount"), -20);
        EXPECT_EQ(JsonRead::Text(ledger, "note"), k.note);
    }
    EXPECT_DOUBLE_EQ(Balances().rmb, 40);
}

TEST_F(DcProxyBuyApi, Refusals)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 5, 0));
    const struct {
        int64_t multiple;
        QString error;
    } cases[] = {
        {0, QStringLiteral("倍数设置有误！")},
        {10000, QStringLiteral("倍数设置有误！")},
        {1, {}},   // 6 yuan against 5: the charge's refusal
    };
    for (const auto& c : cases) {
        auto r = Buy(Form(ptPurchase, c.multiple));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << c.multiple;
        if (!c.error.isEmpty()) {
            EXPECT_EQ(r->error, c.error);
        }
    }
    const AccountProbe::Balances b = Balances();
    EXPECT_DOUBLE_EQ(b.rmb, 5);
    EXPECT_DOUBLE_EQ(b.fl, 1000);
    EXPECT_EQ(Buyer().plans(), 0);
}
