#include "base/state/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Money, DecimalValueRoundedHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        bool grouped;
        const char* text;
    };
    const Case cases[] = {
        {2.675, 2, true, "2.68"},          // binary 2.67499999...: the decimal value decides
        {1.005, 2, true, "1.01"},
        {119.995, 2, true, "120.00"},      // the carry runs into the whole part
        {999.995, 2, true, "1,000.00"},    // ... and adds a digit and a group
        {0.0, 2, true, "0.00"},
        {-0.0, 2, true, "0.00"},
        {-0.004, 2, true, "0.00"},         // no "-" before a zero result
        {-0.005, 2, true, "-0.01"},
        {-2.675, 2, true, "-2.68"},
        {-1234567.891, 2, true, "-1,234,567.89"},
        {10000000.0, 2, true, "10,000,000.00"},
        {10000000.0, 2, false, "10000000.00"},
        {1234.5, 0, true, "1,235"},
        {2.5, 0, true, "3"},
        {-2.5, 0, true, "-3"},
        {0.1 + 0.2, 2, true, "0.30"},
        {123456789012.345, 2, true, "123,456,789,012.35"},
        {1e20, 2, true, "100,000,000,000,000,000,000.00"},
        {std::numeric_limits<double>::quiet_NaN(), 2, true, "0.00"},
        {std::numeric_limits<double>::infinity(), 2, true, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.value, c.decimals, c.grouped).toStdString(), c.text) << c.value;
        std::string appended = "x";
        AppendMoney(appended, c.value, c.decimals, c.grouped);
        EXPECT_EQ(appended, std::string("x") + c.text) << c.value;
    }
}

TEST(Money, RoundingAgreesWithTheText)
{
    EXPECT_DOUBLE_EQ(RoundMoney(2.675), 2.68);
    EXPECT_DOUBLE_EQ(RoundMoney(1.005), 1.01);
    EXPECT_DOUBLE_EQ(RoundMoney(119.995), 120.0);
    EXPECT_DOUBLE_EQ(RoundMoney(-0.005), -0.01);
    EXPECT_DOUBLE_EQ(RoundMoney(1234.5, 0), 1235.0);
}

TEST(Money, EvenVariantSendsExactHalvesToTheEvenNeighbour)
{
    struct Case {
        double value;
        int decimals;
        double want;
    };
    const Case cases[] = {
        {2.5, 0, 2.0},     {7.5, 0, 8.0},     {0.5, 0, 0.0},     {1.5, 0, 2.0},      {-2.5, 0, -2.0},
        {-3.5, 0, -4.0},   {2.51, 0, 3.0},    {2.49, 0, 2.0},    {9.5, 0, 10.0},     {99.5, 0, 100.0},
        {0.125, 2, 0.12},  {0.135, 2, 0.14},  {2.675, 2, 2.68},  {1.005, 2, 1.0},    {1.0051, 2, 1.01},
        {22.5, 0, 22.0},   {8.0, 0, 8.0},     {0.0, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundMoneyEven(c.value, c.decimals), c.want) << c.value << " to " << c.decimals;
}

// The one voucher rule: the confirmations show it, the voucher note names it and the service's
// charge takes it.
TEST(Money, VouchersPayInWholeYuanThenTheRestIsDue)
{
    struct Case {
        int64_t cost;
        double vouchers;
        int64_t deducted, rest;
    };
    const Case cases[] = {
        {20, 30.9, 20, 0},    // the vouchers cover the cost
        {20, 20, 20, 0},      // exactly
        {20, 19.99, 19, 1},   // only whole yuan count
        {20, 5.5, 5, 15},
        {20, 0.5, 0, 20},     // less than a yuan pays nothing
        {20, 0, 0, 20},
        {20, -3, 0, 20},      // a negative balance pays nothing
        {0, 5, 0, 0},         // nothing to pay
        {400000000000, 1e12, 400000000000, 0},
    };
    for (const Case& c : cases) {
        const TVoucherSplit s = SplitVouchers(c.cost, c.vouchers);
        EXPECT_EQ(s.cost, c.cost) << c.cost << " / " << c.vouchers;
        EXPECT_EQ(s.deducted, c.deducted) << c.cost << " / " << c.vouchers;
        EXPECT_EQ(s.rest, c.rest) << c.cost << " / " << c.vouchers;
        EXPECT_EQ(s.UsesVouchers(), c.deducted >= 1) << c.cost << " / " << c.vouchers;
    }
}
