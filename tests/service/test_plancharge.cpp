// The price and coin fee of buying a plan, taken from the buyer's account with its ledger rows.
#include "Accounts.h"
#include "ConfigDocs.h"
#include "PlanCharge.h"
#include "ProxyFeeCases.h"
#include "ServiceDb.h"
#include "SuiteService.h"

#include "base/wire/WireJson.h"

#include <gtest/gtest.h>

namespace {

// Charges plans to freshly made accounts and checks the outcome in three places: the returned
// result, the account's balances and its ledger rows. An account holds coins (fl), cash (rmb) and
// vouchers (cj); the price falls on vouchers and cash, the fee on coins. The helpers create the
// buyer, set the stored fee rate and run the charge, then read both tables back by account id.
// Since the rate lives in the service's configuration, it has to be set before the charge that
// depends on it.
class PlanChargeTest : public SuiteService {
protected:
    vsvc::ServiceDb& db() { return service->db(); }

    // The static counter gives each buyer a different name, so several accounts can be made within
    // one test and across tests. The returned id is what the other helpers take.
    int64_t account(double fl, double rmb, double cj)
    {
        vsvc::NewAccount a;
        a.name = QStringLiteral("buyer%1").arg(++s_accounts);
        a.password = QStringLiteral("secret12");
        a.fl = fl;
        a.rmb = rmb;
        a.cj = cj;
        return vsvc::createAccount(db(), a, service->now());
    }
    Json balances(int64_t id) { return db().queryOne("SELECT fl, rmb, cj FROM accounts WHERE id = ?", {id}); }
    // Ordering by id returns the rows as they were written, which the row-by-row comparison relies
    // on.
    Json ledger(int64_t id)
    {
        return db().query("SELECT kind, lottery, amount, balance, note FROM ledger WHERE account_id = ? ORDER BY id", {id});
    }
    // Entry "1" stores one minus the rate, so a rate of 0.8 goes in as a v of about 0.2.
    void setRate(double rate)
    {
        vsvc::setServiceCfg(db(), "preferential",
                            WriteJson(Json{{"0", {{"v", 0}, {"t", ""}}}, {"1", {{"v", 1.0 - rate}, {"t", ""}}}}));
    }
    vsvc::PlanChargeResult charge(int64_t id, int64_t bets, int64_t multiple = 1)
    {
        vsvc::PlanCharge c;
        c.accountId = id;
        c.bets = bets;
        c.multiple = multiple;
        return vsvc::chargePlan(db(), c, service->now());
    }
    // The other tests' figures rest on 0.8, at which 10 bets cost 80 coins, so a test that changes
    // the rate must not leave its own behind.
    void TearDown() override { setRate(0.8); }

    static inline int s_accounts = 0;
};

TEST_F(PlanChargeTest, FeeFollowsTheClientsTableAndIgnoresTheMultiple)
{
    for (const ProxyFeeCase& c : ProxyFeeCases()) {
        SCOPED_TRACE(c.name);
        setRate(c.rate);
        // The rate comes back through a subtraction from 1, so it is compared within a tolerance
        // rather than exactly.
        EXPECT_NEAR(vsvc::proxyFeeRate(db()), c.rate, 1e-12);
        for (int64_t multiple : {1, 5}) {
            // The balances are far above any price here, so a refusal cannot hide a wrong fee.
            const int64_t id = account(1e6, 1e7, 0);
            const auto r = charge(id, c.bets, multiple);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.fl, c.fee);
            // A bet costs 2 yuan and the multiple scales only this part: 10 bets at 5 times would
            // be 100 yuan, with the same coin fee as at 1.
            EXPECT_DOUBLE_EQ(r.rmb, double(c.bets * 2 * multiple));
            EXPECT_DOUBLE_EQ(balances(id)["fl"].get<double>(), 1e6 - double(c.fee));
        }
    }
}

TEST_F(PlanChargeTest, VouchersPayFirstInWholeYuan)
{
    struct Case {
        double cj;
        int64_t bets;
        double cjTaken, rmbTaken, cjLeft;
    };
    // The voucher part is the smaller of the price and the whole yuan held: 30.9 gives 30, capped
    // at the price of 20, so 10.9 stays.
    const Case cases[] = {
        {30.9, 10, 20, 0, 10.9},   // vouchers cover the 20 yuan
        {0.5, 10, 0, 20, 0.5},     // half a yuan is not used
        {5.5, 10, 5, 15, 0.5},     // five whole yuan, the rest in cash
        {20, 10, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cj);
        const int64_t id = account(100, 100, c.cj);
        const auto r = charge(id, c.bets);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_DOUBLE_EQ(r.cj, c.cjTaken);
        EXPECT_DOUBLE_EQ(r.rmb, c.rmbTaken);
        EXPECT_DOUBLE_EQ(balances(id)["cj"].get<double>(), c.cjLeft);
        EXPECT_DOUBLE_EQ(balances(id)["rmb"].get<double>(), 100 - c.rmbTaken);
        EXPECT_EQ(r.taken(), (Json{{"fl", r.fl}, {"rmb", r.rmb}, {"cj", r.cj}}));
    }
}

TEST_F(PlanChargeTest, WrittenToTheLedgerOneRowPerBalance)
{
    const int64_t id = account(100, 50.25, 5.5);
    vsvc::PlanCharge c;
    c.accountId = id;
    c.bets = 10;
    c.multiple = 2;   // 40 yuan: 5 in vouchers, 35 in cash
    c.lottery = 4;
    c.note = QStringLiteral("代购方案 7");
    const auto r = vsvc::chargePlan(db(), c, service->now());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Rows come as vouchers, cash, coins, each with the balance after its own deduction: 5.5 - 5 =
    // 0.5, 50.25 - 35 = 15.25 and 100 - 80 = 20.
    const Json rows = ledger(id);
    ASSERT_EQ(rows.size(), 3u);
    // The voucher part is named as such: the cash records list it beside the cash part.
    const struct {
        int kind;
        double amount, balance;
        const char* note;
    } want[] = {{2, -5, 0.5, "代购方案 7（彩金券）"}, {1, -35, 15.25, "代购方案 7"}, {0, -80, 20, "代购方案 7"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]["kind"].get<int>(), want[i].kind) << i;
        EXPECT_DOUBLE_EQ(rows[i]["amount"].get<double>(), want[i].amount) << i;
        EXPECT_DOUBLE_EQ(rows[i]["balance"].get<double>(), want[i].balance) << i;
        EXPECT_EQ(rows[i]["lottery"].get<int>(), 4);
        EXPECT_EQ(rows[i]["note"].get<std::string>(), want[i].note) << i;
    }
}

TEST_F(PlanChargeTest, NoFeeOrTheCallersOwn)
{
    struct Case {
        const char* name;
        bool profitShare, wholeSelection;
        // An empty optional leaves the fee to the charge's own rule, while a 0 is a fee in its own
        // right; without it, 3 bets would cost 24 coins.
        std::optional<int64_t> fee;
        int64_t want;
    };
    const Case cases[] = {
        {"profit share", true, false, std::nullopt, 0},
        {"whole selection", false, true, std::nullopt, 0},
        {"caller's rule", false, false, 7, 7},
        {"caller's rule of nothing", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t id = account(100, 100, 0);
        vsvc::PlanCharge pc;
        pc.accountId = id;
        pc.bets = 3;
        pc.profitShare = c.profitShare;
        pc.wholeSelection = c.wholeSelection;
        pc.fee = c.fee;
        const auto r = vsvc::chargePlan(db(), pc, service->now());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.fl, c.want);
        // A fee of nothing writes no coin row, leaving just the 6 yuan cash row.
        EXPECT_EQ(ledger(id).size(), c.want ? 2u : 1u);
    }
}

TEST_F(PlanChargeTest, RefusedWhenShortAndNothingIsTaken)
{
    struct Case {
        const char* name;
        double fl, rmb, cj;
        int64_t bets;
        const char* error;
    };
    // In the first case 9.9 in vouchers counts as 9, and with 10 in cash makes 19 of the 20 yuan
    // needed. In the second the cash suffices but 7 coins miss the fee of 8, so the cash must stay
    // untouched too.
    const Case cases[] = {
        {"cash and vouchers short", 100, 10, 9.9, 10, "您的账户余额不足，本次代购需要20元，请先充值！"},
        {"coins short", 7, 100, 0, 1, "您的Fenlo币不足，本次需要8Fenlo币，请先购买Fenlo币！"},
        {"no codes", 100, 100, 0, 0, "方案注数错误，无法代购！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t id = account(c.fl, c.rmb, c.cj);
        const auto r = charge(id, c.bets);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
        const Json b = balances(id);
        EXPECT_DOUBLE_EQ(b["fl"].get<double>(), c.fl);
        EXPECT_DOUBLE_EQ(b["rmb"].get<double>(), c.rmb);
        EXPECT_DOUBLE_EQ(b["cj"].get<double>(), c.cj);
        EXPECT_TRUE(ledger(id).empty());
    }
}
}
