// The filter rate's rules: counts both ways, typed counts and the clicks on the bar's scale.
#include "ui/pages/uFilterRate.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>

using namespace FilterRate;

TEST(FilterRate, CountsBothWays)
{
    EXPECT_EQ(AfterCount(50, 4000000), 2000000);
    EXPECT_EQ(AfterCount(33, 10), 4);          // 3.3 up
    EXPECT_EQ(AfterCount(0, 10), 0);
    EXPECT_EQ(AfterCount(100, 5000000000LL), 5000000000LL);
    EXPECT_EQ(RateForAfterCount(4, 10), 40);
    EXPECT_EQ(RateForAfterCount(1, 3), 34);    // 33.3 up
    EXPECT_EQ(RateForAfterCount(1, 1), 100);   // below 2 bets counts 1
    EXPECT_EQ(RateForAfterCount(5, 0), 100);
    EXPECT_EQ(RateForAfterCount(0, 10), 0);
    EXPECT_EQ(RateForAfterCount(999999999999LL, 7), 100);
    EXPECT_EQ(RateForAfterCount(INT64_MAX, 1), 100);
    EXPECT_EQ(RateForAfterCount(INT64_MAX - 1, INT64_MAX), 100);
    EXPECT_EQ(RateForAfterCount(INT64_MAX / 2, INT64_MAX), 50);       // 49.99... up
    EXPECT_EQ(RateForAfterCount(INT64_MAX / 2 + 1, INT64_MAX), 51);   // 50.00...01 up
}

TEST(FilterRate, TypedCounts)
{
    const struct {
        const char* text;
        std::optional<int64_t> want;
    } cases[] = {
        {"120", 120},
        {" 7 ", 7},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},    // one past 64 bits: not a number, not a wrapped one
        {"12345678901234567890", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCount(QString::fromLatin1(c.text)), c.want) << c.text;
}

TEST(FilterRate, SaturatedCounts)
{
    const struct {
        const char* text;
        std::optional<int64_t> want;
    } cases[] = {
        {"120", 120},
        {"99999999999999999999", INT64_MAX},
        {" 9223372036854775808 ", INT64_MAX},
        {"-99999999999999999999", INT64_MIN},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999x", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSaturatedCount(QString::fromLatin1(c.text)), c.want) << c.text;
}

TEST(FilterRate, ClicksOnTheScale)
{
    struct Case {
        int x, y, rate;
        std::optional<int> want;
    } cases[] = {
        {128, 30, 50, std::nullopt},   // on the thumb: floor(50 x 250 / 100) + 3
        {140, 30, 50, 51},             // (14000 - 1200) / 250 = 51.2
        {12, 21, 50, 0},               // 0 exactly at the left
        {5, 42, 50, 0},                // left of the scale's start: not below 0
        {300, 25, 0, 100},             // past the end: not above 100
        {10, 7, 50, 0}, {35, 18, 50, 10}, {60, 12, 50, 20}, {94, 12, 50, 30}, {105, 12, 50, 40},
        {140, 12, 20, 50}, {160, 12, 50, 60}, {190, 12, 50, 70}, {210, 12, 50, 80}, {240, 12, 50, 90},
        {270, 12, 50, 100},
        {20, 12, 50, std::nullopt},    // between two labels
        {140, 19, 50, std::nullopt},   // between the label row and the scale
        {140, 50, 50, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateForClick(c.x, c.y, c.rate), c.want) << c.x << "," << c.y;
}
