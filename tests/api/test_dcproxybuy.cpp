// Purchase::DcProxyBuy over real HTTP against the local service: single-match plans bought now
// and entrusted, what each takes from the account (the coin fee, none for the profit share or
// the whole selection), the repeat of a plan already bought and the refusals.
#include "JcPlanFixture.h"

#include "Accounts.h"
#include "api/Account.h"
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
    // The first page of this week's cash (or coin) records of a lottery ("Type", 0 all).
    static std::optional<TRecordsResult> Records(int type, bool cash)
    {
        TRecordsQuery q;
        q.type = type;
        q.account = cash ? 1 : 0;
        return Api::RunAndGet<TRecordsResult>([&](auto done) { return Account::Records(nullptr, q, done); });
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

// A purchase paid partly with vouchers: the cash records list its cash part and its voucher
// part, each with the balance of its own kind after, so their rows account for the whole fall of
// the balance shown (cash plus vouchers); the counts and sums are of cash alone, and the coin
// records hold the fee.
TEST_F(DcProxyBuyApi, CashRecordsListTheVoucherPartOfAPurchase)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(1000, 100, 20.5));
    auto bought = Buy(Form(ptPurchase, 4));   // 3 codes x 2 x 4 = 24 yuan: 20 in vouchers, 4 in cash
    ASSERT_TRUE(bought && bought->ok) << (bought ? bought->error.toStdString() : "no end event");
    ASSERT_DOUBLE_EQ(bought->cj, 20);
    const AccountProbe::Balances after = Balances();

    auto cash = Records(0, true);
    ASSERT_TRUE(cash && cash->ok) << (cash ? cash->error.toStdString() : "no end event");
    const struct {
        QString kind;
        double expense, balance;
    } want[] = {{QStringLiteral("北单代购"), 4, 96}, {QStringLiteral("北单代购（彩金券）"), 20, 0.5}};
    ASSERT_EQ(cash->rows.size(), std::size(want));
    EXPECT_EQ(cash->count, 2);
    double listed = 0;
    for (size_t i = 0; i < std::size(want); ++i) {
        const TRecordRow& row = cash->rows[i];
        EXPECT_EQ(row.kind, want[i].kind) << i;
        EXPECT_DOUBLE_EQ(row.expense, want[i].expense) << i;
        EXPECT_DOUBLE_EQ(row.income, 0) << i;
        EXPECT_DOUBLE_EQ(row.balance, want[i].balance) << i;
        EXPECT_EQ(row.note, QStringLiteral("北单")) << i;
        listed += row.expense;
    }
    EXPECT_DOUBLE_EQ(listed, (100 + 20.5) - (after.rmb + after.cj));
    EXPECT_EQ(cash->expenseCount, 1);
    EXPECT_DOUBLE_EQ(cash->expenseSum, 4);
    EXPECT_EQ(cash->incomeCount, 0);
    EXPECT_DOUBLE_EQ(cash->incomeSum, 0);

    auto coins = Records(0, false);
    ASSERT_TRUE(coins && coins->ok);
    ASSERT_EQ(coins->rows.size(), 1u);
    EXPECT_EQ(coins->rows[0].kind, QStringLiteral("北单代购"));
    EXPECT_DOUBLE_EQ(coins->rows[0].expense, bought->fl);
    EXPECT_DOUBLE_EQ(coins->expenseSum, bought->fl);
}

// A score plan ("ltid" 3) and a win/lose plan ("ltid" 2) bought now: each kept under its kind,
// codes x 2 x multiple yuan, the ledger naming the lottery bought; the cash records' lottery
// filter finds each where its list holds it.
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

    // The cash records' lotteries: " 北  单" holds both single-match plays, " 胜  负" its own.
    const struct {
        int type;
        QStringList kinds;   // newest first
    } lists[] = {
        {0, {QStringLiteral("北单代购"), QStringLiteral("胜负过关代购"), QStringLiteral("北单比分代购")}},
        {LotKind::DcSpf, {QStringLiteral("北单代购"), QStringLiteral("北单比分代购")}},
        {LotKind::DcSf, {QStringLiteral("胜负过关代购")}},
        {LotKind::Jc, {}},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.type);
        auto records = Records(list.type, true);
        ASSERT_TRUE(records && records->ok) << (records ? records->error.toStdString() : "no end event");
        QStringList kinds;
        for (const TRecordRow& row : records->rows)
            kinds << row.kind;
        EXPECT_EQ(kinds, list.kinds);
        EXPECT_EQ(records->count, list.kinds.size());
        EXPECT_EQ(records->expenseCount, list.kinds.size());
        EXPECT_DOUBLE_EQ(records->expenseSum, 20.0 * double(list.kinds.size()));
    }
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
