// api/Bank over real HTTP: buying coins with cash ("12") against the local service's accounts
// and ledger.
#include "ApiRun.h"

#include "Accounts.h"
#include "ServiceDb.h"

#include "api/Bank.h"
#include "api/Session.h"
#include "base/state/Money.h"

namespace {
class BankApi : public ApiTest {
protected:
    // A fresh account with these balances, signed in.
    void NewUser(const char* name, double fl, double rmb, double cj, int viplevel)
    {
        accountId = vsvc::createAccount(service->db(),
                                        {QString::fromUtf8(name), QStringLiteral("pass1234"), fl, rmb, cj, viplevel, 0},
                                        service->now());
        ASSERT_GT(accountId, 0);
        ASSERT_TRUE(SignIn(name, "pass1234"));
    }
    static std::optional<TBuyCoinsResult> Buy(double yuan)
    {
        return Api::RunAndGet<TBuyCoinsResult>([yuan](auto done) { return Bank::BuyCoins(nullptr, yuan, done); });
    }
    static TBalanceResult Balance()
    {
        auto r = Api::RunAndGet<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
        EXPECT_TRUE(r && r->ok);
        return r.value_or(TBalanceResult{});
    }
    // The account's ledger rows as "kind amount balance".
    std::vector<std::string> Ledger()
    {
        std::vector<std::string> rows;
        for (const Json& r : service->db().query(
                 "SELECT kind, amount, balance FROM ledger WHERE account_id = ? ORDER BY id", {accountId}))
            rows.push_back(std::to_string(r["kind"].get<int>()) + " " + FormatMoney(r["amount"].get<double>(), 2, false).toStdString()
                           + " " + FormatMoney(r["balance"].get<double>(), 2, false).toStdString());
        return rows;
    }
    int64_t accountId = 0;
};
}

TEST_F(BankApi, VouchersPayFirstThenCashAndTheVipBonusIsAdded)
{
    // VIP level 2 earns 10 % more coins.
    NewUser("buyer1", 100, 50.5, 20, 2);
    auto r = Buy(30);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    TBalanceResult b = Balance();
    EXPECT_EQ(b.cjb, 0);
    EXPECT_EQ(b.rmb, 40.5);
    EXPECT_EQ(b.fl, 100 + 3000 + 300);
    // Vouchers (2), cash (1) and coins (0), each with the balance after the change.
    EXPECT_EQ(Ledger(), (std::vector<std::string>{"2 -20.00 0.00", "1 -10.00 40.50", "0 3300.00 3400.00"}));

    // Vouchers alone pay when they suffice; no cash row then.
    NewUser("buyer2", 0, 5, 8.25, 0);
    r = Buy(8);
    ASSERT_TRUE(r && r->ok);
    b = Balance();
    EXPECT_EQ(b.cjb, 0.25);
    EXPECT_EQ(b.rmb, 5);
    EXPECT_EQ(b.fl, 800);
    EXPECT_EQ(Ledger(), (std::vector<std::string>{"2 -8.00 0.25", "0 800.00 800.00"}));
}

TEST_F(BankApi, RefusedWithTheServiceTextAndNothingChanges)
{
    NewUser("buyer3", 10, 12.9, 3, 0);
    const struct {
        double yuan;
        const char* text;
    } cases[] = {
        {16, "您的账户余额不足，请先充值！"},   // 15.9 is all there is
        {0, "请输入正确的购买金额！"},
        {-5, "请输入正确的购买金额！"},
    };
    for (const auto& c : cases) {
        auto r = Buy(c.yuan);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << c.yuan;
        EXPECT_EQ(r->error, QString::fromUtf8(c.text)) << c.yuan;
    }
    const TBalanceResult b = Balance();
    EXPECT_EQ(b.rmb, 12.9);
    EXPECT_EQ(b.cjb, 3);
    EXPECT_EQ(b.fl, 10);
    EXPECT_TRUE(Ledger().empty());

    // Exactly all of it is enough.
    auto all = Buy(15.9);
    ASSERT_TRUE(all && all->ok) << (all ? all->error.toStdString() : "no end event");
    EXPECT_EQ(Balance().rmb, 0);

    SetSessionID(QString());
    auto out = Buy(1);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_TRUE(IsNotSignedInError(out->error)) << out->error.toStdString();
}
