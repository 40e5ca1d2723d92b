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
// A test works on an account of its own: NewUser creates and signs it in and leaves its id in
// accountId. With the id the tests read the service's database directly, so a result is checked
// against what was stored as well as what the call reported.
class AccountApi : public ApiTest {
protected:
    // A fresh account with the given moves (age in days, kind, lottery, amount), signed in.
    struct Move {
        // The move is dated this many days and one minute before the service's present time.
        int daysAgo;
        // True moves the cash balance (rmb), false the coins (fl).
        bool cash;
        // Uses the same numbers as the type filter of a records query, for example 10 for 竞彩 and
        // 20 for 任九.
        int lottery;
        // Negative for an expense, positive for an income.
        double amount;
    };
    // Returns void because the ASSERT macros need it. A failure in here ends this function, not
    // the calling test.
    void NewUser(const QString& name, const std::vector<Move>& moves)
    {
        vsvc::NewAccount a;
        a.name = name;
        a.password = QStringLiteral("pass1234");
        // The tests calculate from these opening balances, for example 10000 - 30 = 9970 coins and
        // 1000 - 100.5 = 899.5 yuan.
        a.rmb = 1000;
        a.fl = 10000;
        const QDateTime now = service->now();
        // Opened 200 days back, so the moves, at most 25 days old, come after the opening.
        accountId = vsvc::createAccount(service->db(), a, now.addDays(-200));
        ASSERT_GT(accountId, 0);
        for (const Move& m : moves)
            vsvc::moveBalances(service->db(),
                               {accountId, m.lottery, m.cash ? m.amount : 0, 0, m.cash ? 0 : m.amount, QStringLiteral("测试")},
                               now.addDays(-m.daysAgo).addSecs(-60));
        ASSERT_TRUE(SignIn(name, QStringLiteral("pass1234")));
    }
    // An empty optional means the call ended without its end event; a refusal by the service is a
    // filled result with ok false. Tests therefore check r before they look at r->ok.
    static std::optional<TRecordsResult> Records(const TRecordsQuery& q)
    {
        return Api::RunAndGet<TRecordsResult>([&](auto done) { return Account::Records(nullptr, q, done); });
    }
    // Stays 0 until NewUser has run.
    int64_t accountId = 0;
};
}

// Compares the dumped text, so the order of the keys and the form of the numbers count as well as
// the values.
TEST_F(AccountApi, BuildersSendTheServiceOrder)
{
    // The query does not set "pc"; the builder adds it as 10, which is the page length the paging
    // test meets.
    TRecordsQuery q;
    q.type = Account::RecordsTypeOfIndex(3);
    q.page = 2;
    q.period = 4;
    q.account = 0;
    EXPECT_EQ(Account::RecordsParams(q).dump(), R"({"Type":20,"p":2,"Dt":4,"pc":10,"a":0})");
    EXPECT_EQ(Account::ActivateVoucherParams(QStringLiteral("ABC")).dump(), R"({"cjqcode":"ABC"})");
    EXPECT_EQ(Account::ExperienceParams(10).dump(), R"({"lt":10})");
    // The blank after the x must survive, since a shared text is sent as written.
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
    // 1 + i % 5 gives ages of 1 to 5 days, two moves each, so all ten lie within the week and add
    // up to the expense of 20.
    for (int i = 0; i < 10; ++i)
        moves.push_back({1 + i % 5, true, 10, -2});
    moves.push_back({2, true, 20, 100.5});
    // Too old for the week but inside the month: it raises the count from 11 to 12 when the period
    // changes.
    moves.push_back({25, true, 1, -6});
    // A coin move must not appear among the cash records, and is the one row when coins are asked
    // for.
    moves.push_back({1, false, 10, -30});
    NewUser(QStringLiteral("records1"), moves);

    TRecordsQuery q;   // cash, all lotteries, one week, page 1
    auto r = Records(q);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(r->count, 11);
    // Eleven records at ten a page make two pages, the second with a single row.
    EXPECT_EQ(r->pages, 2);
    ASSERT_EQ(r->rows.size(), 10u);
    // The counts and sums cover the whole filter and not the page: 10 expenses and 1 income are
    // reported while the page holds 10 rows.
    EXPECT_EQ(r->expenseCount, 10);
    EXPECT_EQ(r->incomeCount, 1);
    EXPECT_EQ(r->expenseSum, 20);
    EXPECT_EQ(r->incomeSum, 100.5);
    // Newest first; income and expense apart, the balance after each.
    EXPECT_EQ(r->rows[0].kind, QStringLiteral("测试"));
    EXPECT_EQ(r->rows[0].note, QStringLiteral("竞彩"));
    // An expense is reported as a positive number in its own column, though the move was -2.
    EXPECT_EQ(r->rows[0].expense, 2);
    EXPECT_EQ(r->rows[0].income, 0);
    EXPECT_GE(r->rows[0].when, r->rows[9].when);

    q.page = 2;
    r = Records(q);
    ASSERT_TRUE(r && r->ok);
    ASSERT_EQ(r->rows.size(), 1u);

    // Back to the first page, because the narrower filter leaves one row and page 2 would be
    // empty.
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

    // The period is still a month and the type still all; just the account changes from cash to
    // coins.
    q.account = 0;   // coins
    r = Records(q);
    ASSERT_TRUE(r && r->ok);
    ASSERT_EQ(r->rows.size(), 1u);
    EXPECT_EQ(r->rows[0].expense, 30);
    // The balance after the move: 10000 - 30.
    EXPECT_EQ(r->rows[0].balance, 9970);

    // A period outside the known ones is refused by the service with a text, so the result is
    // present but not ok.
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
    // Sent in lower case to show that the case of a code does not matter.
    auto r = activate(code.toLower());
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(r->cj, 40);
    const auto b = vsvc::readBalances(service->db(), accountId);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->cj, 40);
    // The voucher goes to its own balance and leaves the cash as it was.
    EXPECT_EQ(b->rmb, 1000);
    // Ids grow with each entry, so descending order makes queryOne return the latest one.
    const Json row = service->db().queryOne("SELECT kind, amount, balance FROM ledger WHERE account_id = ? ORDER BY id DESC",
                                            {accountId});
    EXPECT_EQ(JsonRead::Whole(row, "kind"), int(vsvc::LedgerKind::Vouchers));
    EXPECT_EQ(JsonRead::Number(row, "amount"), 40);

    // The first entry is the code just used, now spent; the others are an unknown code and a short
    // one. None of them may change the balance, which is read again after the loop.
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
    // Reading is open to a user who may not write. With nothing saved yet the answer is ok with an
    // empty date and text.
    auto r = read(10);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_TRUE(r->dt.isEmpty());
    EXPECT_TRUE(r->value.isEmpty());
    r = save(10, QStringLiteral("经验"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, QStringLiteral("只有中奖排行榜前10名用户才有资格发经验分享！"));

    // Grants the right by adding the row directly; the same save that was refused above then goes
    // through.
    service->db().exec("INSERT INTO experience_writers(account_id) VALUES(?)", {accountId});
    // Leading blanks and the CR LF must come back unchanged, so trimming or newline conversion on
    // the way would fail the comparison.
    const QString text = QStringLiteral("  先看赔率分布，\r\n再定场次。");
    r = save(10, text);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_FALSE(r->dt.isEmpty());
    r = read(10);
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(r->value, text);
    EXPECT_TRUE(read(1)->value.isEmpty());   // each lottery its own text

    // 5 is not one of the lottery numbers, and reading it is refused instead of giving an empty
    // text.
    r = read(5);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
}

namespace {
// Shared by the calls that change the account, which all end with the same result type. The caller
// passes a lambda that starts the request with the given done callback. It may capture locals by
// reference, because RunAndGet returns after the call has ended.
std::optional<TAccountChangeResult> Change(const std::function<TKxReqJob*(Account::TChangeDone)>& call)
{
    return Api::RunAndGet<TAccountChangeResult>([&](auto done) { return call(done); });
}
}

TEST_F(AccountApi, ProfileIdentityAndBankCard)
{
    NewUser(QStringLiteral("profile1"), {});
    TProfileForm profile;
    profile.qq = 12345678901;   // more than 32 bits
    profile.password = QStringLiteral("pass1234");
    // The number travels as a JSON floating-point value, hence the ".0"; the stored text checked
    // below has no such ending.
    EXPECT_EQ(Account::ProfileParams(profile).dump(), R"({"QQ":12345678901.0,"Password":"pass1234"})");
    auto r = Change([&](auto done) { return Account::SaveProfile(nullptr, profile, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // Reads the row anew at each use, so an expectation sees the state after the latest call and
    // not a copy taken earlier.
    const auto account = [&] { return vsvc::accountById(service->db(), accountId); };
    EXPECT_EQ(JsonRead::Text(account(), "qq"), QStringLiteral("12345678901"));

    // The QQ number is changed along with the wrong password, so a refusal that still saved would
    // show in the stored value.
    profile.password = QStringLiteral("wrong-one");
    profile.qq = 10001;
    r = Change([&](auto done) { return Account::SaveProfile(nullptr, profile, done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(JsonRead::Text(account(), "qq"), QStringLiteral("12345678901"));

    // The identity: stored once.
    EXPECT_EQ(Account::IdentityParams(QStringLiteral("张三"), QStringLiteral("x")).dump(), R"({"rname":"张三","icard":"x"})");
    // The final X is a valid last character of the 18-character number.
    r = Change([&](auto done) {
        return Account::SaveIdentity(nullptr, QStringLiteral("张三"), QStringLiteral("11010119900101123X"), done);
    });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // Another person's details are refused once an identity is stored, and the first name stays.
    r = Change([&](auto done) {
        return Account::SaveIdentity(nullptr, QStringLiteral("李四"), QStringLiteral("110101199001011234"), done);
    });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(JsonRead::Text(account(), "rname"), QStringLiteral("张三"));

    // The bank card: a bank of the table but the wallet, 16 to 19 digits, the right password.
    TBankCardForm card{QStringLiteral("CMB"), QStringLiteral("北京分行"), QStringLiteral("6225880112345678901"),
                       QStringLiteral("pass1234")};
    EXPECT_EQ(Account::BankCardParams(card).dump(),
              R"({"bname":"CMB","baddress":"北京分行","baccount":"6225880112345678901","Password":"pass1234"})");
    // Each entry differs from the valid card in one field: the wallet's code, an unknown bank, a
    // number starting with 0, one with 15 digits, and a wrong password. The unchanged card is
    // accepted afterwards, so the refusals come from that field.
    const TBankCardForm refused[] = {
        {QStringLiteral("ZFB"), card.branch, card.cardNumber, card.password},
        {QStringLiteral("NOPE"), card.branch, card.cardNumber, card.password},
        {card.bankCode, card.branch, QStringLiteral("0225880112345678"), card.password},
        {card.bankCode, card.branch, QStringLiteral("622588011234567"), card.password},
        {card.bankCode, card.branch, card.cardNumber, QStringLiteral("wrong-one")},
    };
    for (const TBankCardForm& f : refused) {
        r = Change([&](auto done) { return Account::SaveBankCard(nullptr, f, done); });
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << f.bankCode.toStdString() << " " << f.cardNumber.toStdString();
    }
    // Checked before the valid save, while a card number stored by a refused call would still be
    // visible.
    EXPECT_TRUE(JsonRead::Text(account(), "baccount").isEmpty());
    r = Change([&](auto done) { return Account::SaveBankCard(nullptr, card, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(JsonRead::Text(account(), "bname"), QStringLiteral("CMB"));
    EXPECT_EQ(JsonRead::Text(account(), "baccount"), card.cardNumber);
}

TEST_F(AccountApi, WithdrawalTakesTheCashAndKeepsTheRequest)
{
    NewUser(QStringLiteral("payout1"), {});
    EXPECT_EQ(Account::WithdrawParams(80.5, QStringLiteral("pw")).dump(), R"({"ba":80.5,"Password":"pw"})");
    const auto withdraw = [](double yuan, const char* pw) {
        return Change([&](auto done) { return Account::Withdraw(nullptr, yuan, QString::fromUtf8(pw), done); });
    };
    // Without identity and card: refused.
    auto r = withdraw(10, "pass1234");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    // Fills in identity and card directly, so the refusals that follow can no longer be due to
    // missing details.
    service->db().exec("UPDATE accounts SET rname = '张三', icard = '110101199001011234', bname = 'CMB',"
                       " baccount = '6225880112345678' WHERE id = ?",
                       {accountId});
    // One amount too small, one 0.01 above the balance of 1000, and one wrong password. The first
    // element spells out std::pair so that the type of the list can be deduced for the others.
    for (const auto& [yuan, pw] : {std::pair{1.99, "pass1234"}, {1000.01, "pass1234"}, {10.0, "wrong-one"}}) {
        r = withdraw(yuan, pw);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << yuan << " " << pw;
    }
    EXPECT_EQ(vsvc::readBalances(service->db(), accountId)->rmb, 1000);
    r = withdraw(100.5, "pass1234");
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // 1000 - 100.5. These halves are exact in a double, so comparing with EXPECT_EQ is sound.
    EXPECT_EQ(vsvc::readBalances(service->db(), accountId)->rmb, 899.5);
    // The cash leaves the balance at once, while the request itself waits as pending.
    const Json pending = service->db().queryOne("SELECT amount, status FROM withdrawals WHERE account_id = ?", {accountId});
    EXPECT_EQ(JsonRead::Number(pending, "amount"), 100.5);
    EXPECT_EQ(JsonRead::Text(pending, "status"), QStringLiteral("pending"));
    // The newest ledger entry, carrying the withdrawal as a negative amount.
    const Json row = service->db().queryOne("SELECT kind, amount FROM ledger WHERE account_id = ? ORDER BY id DESC", {accountId});
    EXPECT_EQ(JsonRead::Number(row, "amount"), -100.5);
}

TEST_F(AccountApi, CoinTransferMovesBothSides)
{
    NewUser(QStringLiteral("giver1"), {});
    const int64_t giver = accountId;
    const int64_t taker = JsonRead::Whole(vsvc::findAccount(service->db(), QStringLiteral("test")), "id");
    // The receiving account belongs to the service and not to this test, so its balance is
    // compared with this starting value rather than a fixed number.
    const double takerBefore = vsvc::readBalances(service->db(), taker)->fl;
    EXPECT_EQ(Account::TransferCoinsParams(QStringLiteral("test"), 300, QStringLiteral("pw")).dump(),
              R"({"Username":"test","fl":300,"Password":"pw"})");
    const auto transfer = [](const char* to, int64_t fl, const char* pw) {
        return Change([&](auto done) {
            return Account::TransferCoins(nullptr, QString::fromUtf8(to), fl, QString::fromUtf8(pw), done);
        });
    };
    // In order: a wrong password, an unknown receiver, the giver's own name in capitals, an amount
    // of zero, and one coin more than the 10000 held. The third shows that case does not get round
    // the ban on sending to oneself.
    const struct {
        const char* to;
        int64_t fl;
        const char* pw;
    } refused[] = {{"test", 300, "wrong-one"}, {"nobody-here", 300, "pass1234"}, {"GIVER1", 300, "pass1234"},
                   {"test", 0, "pass1234"},    {"test", 10001, "pass1234"}};
    for (const auto& c : refused) {
        auto r = transfer(c.to, c.fl, c.pw);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << c.to << " " << c.fl;
    }
    // Read before the valid transfer, to show that no refused one took coins.
    EXPECT_EQ(vsvc::readBalances(service->db(), giver)->fl, 10000);
    // The receiver is found although the name is in capitals; 300 coins then leave one side and
    // arrive in full on the other.
    auto r = transfer("TEST", 300, "pass1234");
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(vsvc::readBalances(service->db(), giver)->fl, 9700);
    EXPECT_EQ(vsvc::readBalances(service->db(), taker)->fl, takerBefore + 300);
}
