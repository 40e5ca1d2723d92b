// The balances' owner against the local service: a refresh answered while a purchase was on its
// way, then the purchase's charge, end with the charge taken once; an answer to a read sent
// before newer balances were taken (a sign-in's, or a charge) is dropped.
#include "../api/JcPlanFixture.h"
#include "PlanCharge.h"
#include "TestSupport.h"

#include "api/Purchase.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"

#include <QDeadlineTimer>
#include <thread>

namespace {

class BalancesTest : public JcPlanTest {
protected:
    static void SignInDemo()
    {
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), [](const TSignInResult& r) {
            TBalances::Get().Reset(r.fl, r.rmb, r.cjb);
        }));
    }
    static void ExpectClientShows(const AccountProbe::Balances& b)
    {
        EXPECT_DOUBLE_EQ(CurUser.FL, b.fl);
        EXPECT_DOUBLE_EQ(CurUser.RMB, b.rmb);
        EXPECT_DOUBLE_EQ(CurUser.CJB, b.cj);
    }
};

TEST_F(BalancesTest, ARefreshWhileAPurchaseIsInFlightTakesTheChargeOnce)
{
    SignInDemo();
    const AccountProbe demo(*service);
    const AccountProbe::Balances before = demo.balances();
    ExpectClientShows(before);

    // The service has bought the plan, but its answer is still on the way when the status bar's
    // refresh (coins and cash) is answered.
    TJcBuyNowForm f;
    f.mid = PlainMatchIds(2);
    f.code = QStringLiteral("SPF|0=3/0,1=1|1*1|0");
    f.number = GetCodeBetCount(f.code);
    f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
    const auto bought = Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::JcBuyNow(nullptr, f, done); });
    ASSERT_TRUE(bought && bought->ok) << (bought ? bought->error.toStdString() : "no end");
    ASSERT_GT(bought->rmb + bought->cj, 0);
    const auto refreshed = Api::RunAndGet<TBalanceResult>([](auto done) {
        return TBalances::Get().Read(nullptr, TBalances::TRead::CoinsAndCash, done);
    });
    ASSERT_TRUE(refreshed && refreshed->ok);
    EXPECT_DOUBLE_EQ(CurUser.RMB, before.rmb - bought->rmb);

    // The purchase's answer arrives: its charge is shown until the service's balances come.
    TBalances::Get().Take(bought->fl, bought->rmb, bought->cj);
    EXPECT_TRUE(TBalances::Get().Settling());
    ASSERT_EVENTUALLY(!TBalances::Get().Settling(), 20000);
    const AccountProbe::Balances after = demo.balances();
    EXPECT_DOUBLE_EQ(after.rmb, before.rmb - bought->rmb);
    EXPECT_DOUBLE_EQ(after.cj, before.cj - bought->cj);
    ExpectClientShows(after);
}

TEST_F(BalancesTest, AnAnswerOlderThanTheBalancesShownIsDropped)
{
    SignInDemo();
    // A read sent, then a sign-in's balances taken before its answer is handled.
    const auto read = Api::RunAndGet<TBalanceResult>([](auto done) {
        TKxReqJob* job = TBalances::Get().Read(nullptr, TBalances::TRead::All, done);
        TBalances::Get().Reset(1, 2, 3);
        return job;
    });
    ASSERT_TRUE(read && read->ok);
    EXPECT_NE(read->rmb, std::optional<double>(2));
    ExpectClientShows({1, 2, 3});

    // A read sent afterwards is taken; the status bar's leaves the vouchers as they are.
    const AccountProbe::Balances service = AccountProbe(*BalancesTest::service).balances();
    ASSERT_TRUE(Api::RunAndGet<TBalanceResult>([](auto done) {
        return TBalances::Get().Read(nullptr, TBalances::TRead::CoinsAndCash, done);
    }));
    ExpectClientShows({service.fl, service.rmb, 3});
}

TEST_F(BalancesTest, AnAnswerMadeBeforeAChargeTakenSinceIsDropped)
{
    SignInDemo();
    const AccountProbe demo(*service);
    const AccountProbe::Balances before = demo.balances();

    // A read (an earlier purchase's follow-up, the status bar's refresh) that the service has
    // answered, its answer still waiting for the main thread ...
    SetServerTime(TDateTime());
    std::optional<AccountProbe::Balances> shownAtItsAnswer;
    TBalances::Get()
        .Read(nullptr, TBalances::TRead::All,
              [&](const TBalanceResult& r) {
                  ASSERT_TRUE(r.ok) << r.error.toStdString();
                  EXPECT_DOUBLE_EQ(*r.fl, before.fl);
                  shownAtItsAnswer = AccountProbe::ClientBalances();
              })
        ->Run();
    const QDeadlineTimer deadline(20000);
    while (!GetServerTime().isValid() && !deadline.hasExpired())   // the reply's clock: it has come
        std::this_thread::yield();
    ASSERT_TRUE(GetServerTime().isValid());

    // ... when the service charges a purchase and the client takes the charge its reply names.
    vsvc::PlanCharge charge;
    charge.accountId = JsonRead::Whole(service->db().queryOne("SELECT id FROM accounts WHERE name = 'demo'"), "id");
    charge.bets = 3;
    charge.lottery = LotKind::Jc;
    charge.note = QStringLiteral("代购");
    const vsvc::PlanChargeResult charged = vsvc::chargePlan(service->db(), charge, service->now());
    ASSERT_TRUE(charged.ok) << charged.error.toStdString();
    ASSERT_GT(charged.fl, 0);
    TBalances::Get().Take(double(charged.fl), charged.rmb, charged.cj);

    // The older answer leaves the charge shown; the read sent after it brings the service's.
    const AccountProbe::Balances afterTheCharge = {before.fl - double(charged.fl), before.rmb - charged.rmb,
                                                   before.cj - charged.cj};
    ASSERT_EVENTUALLY(shownAtItsAnswer, 20000);
    EXPECT_DOUBLE_EQ(shownAtItsAnswer->fl, afterTheCharge.fl);
    EXPECT_DOUBLE_EQ(shownAtItsAnswer->rmb, afterTheCharge.rmb);
    EXPECT_DOUBLE_EQ(shownAtItsAnswer->cj, afterTheCharge.cj);
    ASSERT_EVENTUALLY(!TBalances::Get().Settling(), 20000);
    ExpectClientShows(demo.balances());
    ExpectClientShows(afterTheCharge);
}

} // namespace
