// api/Account over real HTTP: the cash and coin records ("9"), the voucher activation
// ("caijinactivate") and the experience sharing ("3002"), each with its parameters from the
// builder the call sends.
#include "ApiRun.h"

#include "AccountCentre.h"
#include "Accounts.h"
#include "Ledger.h"
#include "ServiceDb.h"

#include "api/Account.h"

namespace {
class AccountApi : public ApiTest {
protected:
    // A fresh account with the given moves (age in days, kind, lottery, amount), signed in.
    struct Move {
        int daysAgo;
        bool cash;
        int lottery;
        double amount;
    };
    void NewUser(const QString& name, const std::vector<Move>& moves)
    {
        vsvc::NewAccount a;
        a.name = name;
        a.password = QStringLiteral("pass1234");
        a.rmb = 1000;
        a.fl = 10000;
        const QDateTime now = service->now();
        accountId = vsvc::createAccount(service->db(), a, now.addDays(-200));
        ASSERT_GT(accountId, 0);
        for (const Move& m : moves)
            vsvc::moveBalances(service->db(),
                               {accountId, m.lottery, m.cash ? m.amount : 0, 0, m.cash ? 0 : m.amount, QStringLiteral("测试")},
                               now.addDays(-m.daysAgo).addSecs(-60));
        ASSERT_TRUE(SignIn(name, QStringLiteral("pass1234")));
    }
    static std::optional<TRecordsResult> Records(const TRecordsQuery& q)
    {
        return Api::RunAndGet<TRecordsResult>([&](auto done) { return Account::Records(nullptr, q, done); });
    }
    int64_t accountId = 0;
};
}

TEST_F(AccountApi, BuildersSendTheServiceOrder)
{
    TRecordsQuery q;
    q.type = Account::RecordsTypeOfIndex(3);
    q.page = 2;
    q.period = 4;
    q.account = 0;
    EXPECT_EQ(Account::RecordsParams(q).dump(), R"({"Type":20,"p":2,"Dt":4,"pc":10,"a":0})");
    EXPECT_EQ(Account::ActivateVoucherParams(QStringLiteral("ABC")).dump(), R"({"cjqcode":"ABC"})");
    EXPECT_EQ(Account::ExperienceParams(10).dump(), R"({"lt":10})");
    EXPECT_EQ(Account::SaveExperienceParams(20, QStringLiteral("x ")).dump(), R"({"lt":20,"value":"x "})");
    // The lottery combo: 全部玩法, 北单, 胜负, 任九, 竞彩; anything else counts as all.
    const std::pair<int, int> types[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 20}, {4, 10}, {5, 0}};
    for (const auto& [index, type] : types)
        EXPECT_EQ(Account::RecordsTypeOfIndex(index), type) << index;
}

TEST_F(AccountApi, RecordsPageFilterAndSum)
{
    // Eleven cash moves this week (one choose-9 purchase among them), one a month ago, and coins.
    std::vector<Move> moves;
    for (int i = 0; i < 10; ++i)
        moves.push_back({1 + i % 5, true, 10, -2});
    moves.push_back({2, true, 20, 100.5});
    moves.push_back({25, true, 1, -6});
    moves.push_back({1, false, 10, -30});
    NewUser(QStringLiteral("records1"), moves);

    TRecordsQuery q;   // cash, all lotteries, one week, page 1
    auto r = Records(q);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(r->count, 11);
    EXPECT_EQ(r->pages, 2);
    ASSERT_EQ(r->rows.size(), 10u);
    EXPECT_EQ(r->expenseCount, 10);
    EXPECT_EQ(r->incomeCount, 1);
    EXPECT_EQ(r->expenseSum, 20);
    EXPECT_EQ(r->incomeSum, 100.5);
    // Newest first; income and expense apart, the balance after each.
    EXPECT_EQ(r->rows[0].kind, QStringLiteral("测试"));
    EXPECT_EQ(r->rows[0].note, QStringLiteral("竞彩"));
    EXPECT_EQ(r->rows[0].expense, 2);
    EXPECT_EQ(r->rows[0].income, 0);
    EXPECT_GE(r->rows[0].when, r->rows[9].when);

    q.page = 2;
    r = Records(q);
    ASSERT_TRUE(r && r->ok);
    ASSERT_EQ(r->rows.size(), 1u);

    q.page = 1;
    q.type = 20;
    r = Records(q);
    ASSERT_TRUE(r && r->ok);
    ASSERT_EQ(r->rows.size(), 1u);
    EXPECT_EQ(r->rows[0].income, 100.5);
    EXPECT_EQ(r->rows[0].note, QStringLiteral("任九"));

    q.type = 0;
    q.period = 2;   // a month
    r = Records(q);
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(r->count, 12);

    q.account = 0;   // coins
    r = Records(q);
    ASSERT_TRUE(r && r->ok);
    ASSERT_EQ(r->rows.size(), 1u);
    EXPECT_EQ(r->rows[0].expense, 30);
    EXPECT_EQ(r->rows[0].balance, 9970);

    q.period = 9;
    r = Records(q);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.isEmpty());
}

TEST_F(AccountApi, VoucherIsCreditedOnce)
{
    NewUser(QStringLiteral("voucher1"), {});
    const auto activate = [](const QString& code) {
        return Api::RunAndGet<TVoucherResult>([&](auto done) { return Account::ActivateVoucher(nullptr, code, done); });
    };
    const QString code = vsvc::demoVoucherCode(4);   // 40 yuan
    auto r = activate(code.toLower());
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(r->cj, 40);
    const auto b = vsvc::readBalances(service->db(), accountId);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->cj, 40);
    EXPECT_EQ(b->rmb, 1000);
    const Json row = service->db().queryOne("SELECT kind, amount, balance FROM ledger WHERE account_id = ? ORDER BY id DESC",
                                            {accountId});
    EXPECT_EQ(JsonRead::Whole(row, "kind"), int(vsvc::LedgerKind::Vouchers));
    EXPECT_EQ(JsonRead::Number(row, "amount"), 40);

    for (const QString& bad : {code, QStringLiteral("NOSUCHCODE123"), QStringLiteral("SHORT")}) {
        r = activate(bad);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << bad.toStdString();
        EXPECT_FALSE(r->error.isEmpty());
    }
    EXPECT_EQ(vsvc::readBalances(service->db(), accountId)->cj, 40);
}

TEST_F(AccountApi, ExperienceIsReadAndWrittenByTopWinnersOnly)
{
    const auto read = [](int lt) {
        return Api::RunAndGet<TExperienceResult>([&](auto done) { return Account::Experience(nullptr, lt, done); });
    };
    const auto save = [](int lt, const QString& text) {
        return Api::RunAndGet<TExperienceResult>(
            [&](auto done) { return Account::SaveExperience(nullptr, lt, text, done); });
    };
    NewUser(QStringLiteral("writer1"), {});
    auto r = read(10);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_TRUE(r->dt.isEmpty());
    EXPECT_TRUE(r->value.isEmpty());
    r = save(10, QStringLiteral("经验"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, QStringLiteral("只有中奖排行榜前10名用户才有资格发经验分享！"));

    service->db().exec("INSERT INTO experience_writers(account_id) VALUES(?)", {accountId});
    const QString text = QStringLiteral("  先看赔率分布，\r\n再定场次。");
    r = save(10, text);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_FALSE(r->dt.isEmpty());
    r = read(10);
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(r->value, text);
    EXPECT_TRUE(read(1)->value.isEmpty());   // each lottery its own text

    r = read(5);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
}
