// The record windows' text routines: pass counts, choose-9 picks and combination parameters, the
// money text and the JSON array test.
#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanRecord.h"
#include "R9BuyAgainFeeCases.h"

#include <gtest/gtest.h>

using namespace PlanRecordText;

TEST(PlanRecordText, PassCount)
{
    // The number before 串 is the count. Text there that is no number gives 2, while an empty
    // prefix or a text without 串 gives 0.
    const std::pair<const char*, int> cases[] = {
        {"3串1", 3}, {"12串1", 12}, {"串1", 0}, {"单关", 0}, {"", 0}, {"x串1", 2}, {"2*1", 0},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(GetPassCount(QString::fromUtf8(text)), n) << text;
}

TEST(PlanRecordText, PickedMatchesOfAChoose9Code)
{
    // A match with several picks, such as 31, counts once. The $ separates matches as a comma
    // does, and what follows | is ignored: the second case counts 3, 1, 0 and 31.
    const std::pair<const char*, int> cases[] = {
        {"3,1,#,0,#,#,31,3,1,0,3,#,#,#", 8},
        {"3,1$#,0,#,31|2", 4},
        {"#,#$#|3", 0},
        {"", 0},
        {"310,1,0|x$3", 3},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(CountPickedMatches(QString::fromUtf8(text)), n) << text;
}

TEST(PlanRecordText, CombinationParameters)
{
    const QString two = QStringLiteral(R"([{"bo":9,"ct":1,"nu":4,"mu":2},{"bo":8,"ct":2,"nu":6,"mu":1}])");
    // The mu values add up, 2 + 1 = 3; a text that is no JSON array, or an empty one, gives 0.
    EXPECT_EQ(SumCombMultiples(two), 3);
    EXPECT_EQ(SumCombMultiples(QStringLiteral("0-5000")), 0);
    EXPECT_EQ(SumCombMultiples(QString()), 0);
    // total = 4 x 2 + 6 x 1 = 14; equal to n x (2 + 1) gives 0.
    EXPECT_EQ(R9CombBetCount(5, two), 14);
    // Here the total 14 x 1 equals n x 1, so the result is 0; above, 5 x 3 = 15 differs from 14
    // and the total stands.
    EXPECT_EQ(R9CombBetCount(14, QStringLiteral(R"([{"nu":14,"mu":1}])")), 0);
    // mu 0 or below counts 1.
    EXPECT_EQ(R9CombBetCount(1, QStringLiteral(R"([{"nu":3,"mu":0},{"nu":2,"mu":-4}])")), 5);
    EXPECT_EQ(R9CombBetCount(3, QStringLiteral("x")), 0);
    // Numbers beyond 64 bits stop at the ends of the range instead of wrapping.
    const QString huge = QStringLiteral(R"([{"nu":9000000000000000000,"mu":9000000000000000000},{"nu":1,"mu":9000000000000000000}])");
    // Each mu fits in 64 bits, but their sum of 18000000000000000000 does not.
    EXPECT_EQ(SumCombMultiples(huge), INT64_MAX);
    EXPECT_EQ(SumCombMultiples(QStringLiteral(R"([{"mu":-9000000000000000000},{"mu":-9000000000000000000}])")), INT64_MIN);
    EXPECT_EQ(R9CombBetCount(5, QStringLiteral(R"([{"nu":9000000000000000000,"mu":2}])")), INT64_MAX);
    EXPECT_EQ(R9CombBetCount(5, QStringLiteral(R"([{"nu":-9000000000000000000,"mu":3}])")), INT64_MIN);
}

TEST(PlanRecordText, Choose9BuyAgainFee)
{
    for (const R9BuyAgainFeeCase& c : R9BuyAgainFeeCases()) {
        const TR9BuyAgainFee f = R9BuyAgainFee(c.before, c.after, QString::fromUtf8(c.comb), c.rate);
        EXPECT_EQ(f.fee, c.fee) << c.name;
        EXPECT_EQ(f.none, c.none) << c.name;
    }
    // A fee beyond 64 bits stops at the end of the range.
    EXPECT_EQ(R9BuyAgainFee(1, 9000000000000000000, QString(), 1.0).fee, INT64_MAX);
    // The amount passed in still fits in 64 bits, so the limit is reached by the arithmetic inside
    // R9BuyAgainFee.
    EXPECT_EQ(R9BuyAgainFee(2, -9000000000000000000, QString(), 1.0).fee, INT64_MIN);
}

TEST(PlanRecordText, MoneyTextAndArrays)
{
    // Below 100,000 the text keeps two decimals, from there on it is rounded to whole units. As a
    // double 2.675 lies slightly below its decimal value, so plain rounding of the binary value
    // would give 2.67.
    const std::pair<double, const char*> money[] = {
        {99999.99, "99,999.99"}, {100000, "100,000"}, {123456.78, "123,457"}, {0, "0.00"}, {2.675, "2.68"},
    };
    for (const auto& [v, text] : money)
        EXPECT_EQ(FormatMoneyText(v), QString::fromLatin1(text)) << v;
    EXPECT_TRUE(JsonRead::IsJsonArrayText(QStringLiteral("[]")));
    // Blanks around the array are accepted, but an array that is cut short is not.
    EXPECT_TRUE(JsonRead::IsJsonArrayText(QStringLiteral(R"( [{"mu":1}] )")));
    EXPECT_FALSE(JsonRead::IsJsonArrayText(QStringLiteral("{}")));
    EXPECT_FALSE(JsonRead::IsJsonArrayText(QStringLiteral("[1,")));
    EXPECT_FALSE(JsonRead::IsJsonArrayText(QStringLiteral("0-5000")));
}
