// Purchase::JcBuyNow over real HTTP: a jingcai plan bought at once (request "4" Type 5), with
// tickets and without, the recount of the expression, the charge and the repeat refusal.
#include "JcPlanFixture.h"

#include "api/Purchase.h"
#include "lottery/uLotVocab.h"

namespace {

// Buys jingcai plans through Purchase::JcBuyNow and compares each answer with the service's own
// tables, read directly. The tests that buy sign in first, fill a form and send it with Buy, whose
// result is empty when no end event came. What a purchase cost is checked as the sum of rmb and
// cj, and balances and plan counts are read before and after wherever a test has to show what was
// taken. SingleBets is a form the service accepts, so the refusal cases can change one thing in it
// and put the refusal down to that change.
class JcBuyNowTest : public JcPlanTest {
protected:
    using Balances = AccountProbe::Balances;
    static Balances Of(const char* name) { return AccountProbe(*service, QString::fromUtf8(name)).balances(); }
    static int64_t Plans5() { return AccountProbe(*service).plans(ptDuplexPurchase); }
    static std::optional<TPlanResult> Buy(const TJcBuyNowForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::JcBuyNow(nullptr, f, done); });
    }
    // Two outcomes of one match and one of another, bought as single bets with tickets.
    static TJcBuyNowForm SingleBets()
    {
        TJcBuyNowForm f;
        f.mid = PlainMatchIds(2);
        // Match 0 has the outcomes 3 and 0, match 1 the outcome 1. Taken as single bets (1*1) that
        // makes 2 + 1 = 3 bets, the count the service has to reach when it recounts the
        // expression.
        f.code = QStringLiteral("SPF|0=3/0,1=1|1*1|0");
        f.number = GetCodeBetCount(f.code);
        f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
        // One line for each bet, with one position for each match and # where the bet leaves a
        // match out, then the multiple: 3#:2 is outcome 3 of the first match at multiple 2. The
        // three lines cover the three bets, so ticketCount equals number.
        f.tickets = QStringLiteral("3#:2\r\n0#:3\r\n#1:1\r\n");
        f.ticketCount = f.number;
        f.cover = true;
        return f;
    }
};

TEST_F(JcBuyNowTest, ParametersInTheServiceOrder)
{
    // Joins the keys as the JSON object yields them, so the comparisons below fix the order of the
    // parameters and not just which ones are there.
    const auto keys = [](const TJcBuyNowForm& f) {
        const TPlanParams params = Purchase::JcBuyNowParams(f);
        QStringList out;
        for (const auto& [k, v] : params.json().items())
            out << QString::fromStdString(k);
        return out.join(',');
    };
    TJcBuyNowForm f = SingleBets();
    EXPECT_EQ(keys(f), "fs,mid,number,Type,ltid,issue,code,pdes,multiple,bcode,bcount,cover");
    // Without tickets bcode and bcount are left out altogether instead of being sent empty; the
    // other keys keep their order.
    f.tickets.reset();
    EXPECT_EQ(keys(f), "fs,mid,number,Type,ltid,issue,code,pdes,multiple,cover");
    // "fs" is true unless the form says otherwise (tickets of the web follow-up filter).
    EXPECT_EQ(Purchase::JcBuyNowParams(f).json()["fs"], Json(true));
    f.fs = false;
    EXPECT_EQ(Purchase::JcBuyNowParams(f).json()["fs"], Json(false));
}

TEST_F(JcBuyNowTest, TicketsAreChargedByTheirMultiplesAndARepeatNeedsCover)
{
    ASSERT_TRUE(SignIn());
    const TJcBuyNowForm f = SingleBets();
    EXPECT_EQ(f.number, 3);
    const Balances before = Of("demo");
    const int64_t plans = Plans5();

    const auto r = Buy(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    EXPECT_EQ(r->type, 5);
    EXPECT_GT(r->id, 0);
    EXPECT_EQ(r->fl, 0);
    // The ticket multiples are added up and charged at 2 yuan a bet: (2 + 3 + 1) * 2 = 12. The
    // account may pay from both rmb and cj, so only the sum is fixed here and the split is checked
    // against the balances below.
    EXPECT_DOUBLE_EQ(r->rmb + r->cj, (2 + 3 + 1) * 2);
    const Balances after = Of("demo");
    EXPECT_DOUBLE_EQ(after.fl, before.fl);
    EXPECT_DOUBLE_EQ(after.rmb, before.rmb - r->rmb);
    EXPECT_DOUBLE_EQ(after.cj, before.cj - r->cj);
    EXPECT_EQ(Plans5(), plans + 1);
    const Json plan = service->db().queryOne("SELECT number, mid, ltid FROM plans WHERE id = ?", {r->id});
    EXPECT_EQ(JsonRead::Whole(plan, "number"), 3);
    EXPECT_EQ(JsonRead::Whole(plan, "ltid"), 10);
    EXPECT_EQ(JsonRead::Text(plan, "mid"), f.mid);

    // The same plan without "cover": refused, nothing taken; with it: bought again.
    TJcBuyNowForm again = f;
    again.cover = false;
    const auto refused = Buy(again);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->error, "方案异常!重复代购!");
    EXPECT_DOUBLE_EQ(Of("demo").rmb + Of("demo").cj, after.rmb + after.cj);
    // f still has cover set, so it is bought a second time. The count has then grown by two in
    // all, the refused try in between having added no plan.
    const auto covered = Buy(f);
    ASSERT_TRUE(covered && covered->ok);
    EXPECT_EQ(Plans5(), plans + 2);
}

TEST_F(JcBuyNowTest, ExpressionWithoutTicketsIsChargedByItsBetsAndMultiple)
{
    ASSERT_TRUE(SignIn());
    TJcBuyNowForm f;
    f.mid = PlainMatchIds(2);
    f.code = QStringLiteral("SPF|0=3/1,1=0|2*1");
    // Two outcomes of match 0 combined with one of match 1 (2*1) give 2 * 1 = 2 bets.
    f.number = 2;
    f.multiple = 3;
    f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
    f.cover = true;
    const auto r = Buy(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    // With no tickets the form's multiple applies to the whole expression: 2 bets at multiple 3
    // and 2 yuan each are 12 yuan.
    EXPECT_DOUBLE_EQ(r->rmb + r->cj, 2 * 3 * 2);
    const Json plan = service->db().queryOne("SELECT number FROM plans WHERE id = ?", {r->id});
    EXPECT_EQ(JsonRead::Whole(plan, "number"), 2);
}

TEST_F(JcBuyNowTest, FilteredTicketsAreACommaListOfSomeOfTheBets)
{
    ASSERT_TRUE(SignIn());
    TJcBuyNowForm f;
    f.fs = false;
    f.mid = PlainMatchIds(2);
    f.code = QStringLiteral("SPF|0=3/1,1=3/0|2*1");
    // Two outcomes on each of two matches give 2 * 2 = 4 bets: 33, 30, 13 and 10. The form sends
    // this full count although its tickets keep only two of them.
    f.number = 4;
    f.multiple = 3;
    f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
    f.tickets = QStringLiteral("33,13");
    f.ticketCount = 2;
    f.cover = true;
    const auto r = Buy(f);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    // Charged by the 2 tickets kept and not by the 4 bets of the expression: 2 * 3 * 2 = 12 yuan.
    // The stored number is the ticket count as well.
    EXPECT_DOUBLE_EQ(r->rmb + r->cj, 2 * 3 * 2);
    EXPECT_EQ(JsonRead::Whole(service->db().queryOne("SELECT number FROM plans WHERE id = ?", {r->id}), "number"), 2);

    // More tickets than bets, or a comma list sent as a full ticket list: refused.
    f.tickets = QStringLiteral("33,13,30,10,31");
    // Five tickets against four bets; 31 is also outside the expression, whose second match allows
    // only 3 and 0.
    f.ticketCount = 5;
    const auto tooMany = Buy(f);
    ASSERT_TRUE(tooMany);
    EXPECT_FALSE(tooMany->ok);
    // The four tickets are now exactly the four bets and the count agrees, so what is left to
    // refuse is the comma list under fs = true.
    f.fs = true;
    f.tickets = QStringLiteral("33,13,30,10");
    f.ticketCount = 4;
    const auto unfiltered = Buy(f);
    ASSERT_TRUE(unfiltered);
    EXPECT_FALSE(unfiltered->ok);
}

TEST_F(JcBuyNowTest, RefusalsTakeNothing)
{
    ASSERT_TRUE(SignIn());
    struct Case {
        const char* what;
        std::function<void(TJcBuyNowForm&)> change;
    };
    // Each change is made to a form with 3 bets and 3 matching tickets. The balance case comes to
    // 3 * 99999 * 2 = 599994 yuan, so it needs a demo account that holds less than that.
    const Case cases[] = {
        {"number is not the expression's count", [](TJcBuyNowForm& f) { f.number = 2; }},
        {"ticket count differs", [](TJcBuyNowForm& f) { f.ticketCount = 2; }},
        {"a ticket outside the positions", [](TJcBuyNowForm& f) { f.tickets = "3##:2\r\n0#:3\r\n#1:1\r\n"; }},
        {"no expression", [](TJcBuyNowForm& f) { f.code = "0=3/0,1=1"; }},
        {"multiple out of range", [](TJcBuyNowForm& f) { f.multiple = 1000000; }},
        {"more than the balance", [](TJcBuyNowForm& f) { f.tickets = "3#:99999\r\n0#:99999\r\n#1:99999\r\n"; }},
        {"no matches", [](TJcBuyNowForm& f) { f.mid.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew in each round so that one case's change does not carry over into the next.
        TJcBuyNowForm f = SingleBets();
        c.change(f);
        const Balances before = Of("demo");
        const int64_t plans = Plans5();
        const auto r = Buy(f);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_FALSE(r->error.isEmpty());
        EXPECT_EQ(Plans5(), plans);
        EXPECT_DOUBLE_EQ(Of("demo").rmb, before.rmb);
        EXPECT_DOUBLE_EQ(Of("demo").cj, before.cj);
    }
}

}
