// Setting the multiples of a code list by rule: the cases the page relies on, and the two spreads
// against a plain reference on random lists.
#include "lottery/uJcMultiples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

using namespace JcMultiples;

namespace {
std::vector<int32_t> Ones(size_t n)
{
    return std::vector<int32_t>(n, 1);
}
// What a plan of these multiples costs: 2 yuan a bet.
int64_t PlanAmount(const std::vector<int32_t>& multiples)
{
    return 2 * std::accumulate(multiples.begin(), multiples.end(), int64_t(0));
}
}

TEST(JcMultiples, SetAllAndMinimumPrize)
{
    struct Case {
        int64_t value;
        int32_t want;
    } all[] = {{0, 1}, {1, 1}, {2, 2}, {57, 57}, {99999999, MaxMultiple}};
    for (const Case& c : all) {
        auto m = Ones(3);
        SetAll(m, c.value);
        EXPECT_EQ(m, std::vector<int32_t>(3, c.want)) << c.value;
    }

    auto m = Ones(6);
    const std::vector<double> prizes{3.5, 400, 1000, 0, 4, 0.01};
    ForMinimumPrize(m, prizes, 400);
    EXPECT_EQ(m, (std::vector<int32_t>{115, 1, 1, 1, 100, 40000}));
    ForMinimumPrize(m, prizes, 99999999);
    EXPECT_EQ(m[5], MaxMultiple);
    // A prize list shorter than the codes: the rest have no prize.
    auto n = Ones(2);
    ForMinimumPrize(n, std::vector<double>{2.0}, 10);
    EXPECT_EQ(n, (std::vector<int32_t>{5, 1}));
}

TEST(JcMultiples, SpreadByPrize)
{
    // Inverse spread 28, 14, 7 (98 yuan), raised once to 100.
    auto m = Ones(3);
    ASSERT_TRUE(SpreadByPrize(m, std::vector<double>{2, 4, 8}, 100));
    EXPECT_EQ(m, (std::vector<int32_t>{29, 14, 7}));
    EXPECT_EQ(PlanAmount(m), 100);

    // Overshoot: codes pushed up to 1 take more than the amount; the largest come down one bet
    // each, until the amount is met or every one has moved (the total may stay above).
    auto o = Ones(3);
    ASSERT_TRUE(SpreadByPrize(o, std::vector<double>{2, 1000, 1000}, 10));
    EXPECT_EQ(o, (std::vector<int32_t>{3, 1, 1}));
    std::vector<double> many(23, 1000.0);
    many[0] = many[1] = many[2] = 2;
    auto p = Ones(23);
    ASSERT_TRUE(SpreadByPrize(p, many, 60));
    EXPECT_EQ(p[0], 8);
    EXPECT_EQ(p[1], 8);
    EXPECT_EQ(p[2], 8);
    EXPECT_EQ(PlanAmount(p), 88);

    // A prize of 0: multiple 1, out of the sum.
    auto z = Ones(3);
    ASSERT_TRUE(SpreadByPrize(z, std::vector<double>{0, 2, 2}, 42));
    EXPECT_EQ(z, (std::vector<int32_t>{1, 10, 10}));

    // Below 2 yuan a code: nothing changes.
    auto few = std::vector<int32_t>{3, 4, 5, 6, 7};
    EXPECT_FALSE(SpreadByPrize(few, std::vector<double>(5, 2.0), 9));
    EXPECT_EQ(few, (std::vector<int32_t>{3, 4, 5, 6, 7}));
}

TEST(JcMultiples, SpreadEvenlyAndPlannedAmount)
{
    auto m = Ones(5);
    ASSERT_TRUE(SpreadEvenly(m, 26));
    EXPECT_EQ(m, (std::vector<int32_t>{3, 3, 3, 2, 2}));
    auto few = std::vector<int32_t>{4, 4, 4, 4, 4};
    EXPECT_FALSE(SpreadEvenly(few, 9));
    EXPECT_EQ(few, std::vector<int32_t>(5, 4));
    auto one = Ones(1);
    ASSERT_TRUE(SpreadEvenly(one, 99999998));
    EXPECT_EQ(one[0], MaxMultiple);

    EXPECT_EQ(PlannedAmount(401), 400);
    EXPECT_EQ(PlannedAmount(400.2), 400);
    EXPECT_EQ(PlannedAmount(1), 0);
    EXPECT_EQ(PlannedAmount(0), 0);
}

// The spreads stepped one code at a time, as the rules read, on random lists.
TEST(JcMultiples, SpreadsMatchReference)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + int(rng() % 40);
        std::vector<double> prizes(n);
        for (double& p : prizes)
            p = (rng() % 8 == 0) ? 0.0 : double(100 + rng() % 50000) / 100.0;
        const int64_t amount = 2 * n + 2 * int64_t(rng() % 2000);

        // Even spread.
        std::vector<int32_t> want(n, int32_t(amount / (2 * n)));
        int64_t rest = amount - 2 * n * (amount / (2 * n));
        for (int i = 0; i < n && rest > 0; ++i, rest -= 2)
            ++want[i];
        auto got = Ones(n);
        ASSERT_TRUE(SpreadEvenly(got, amount));
        EXPECT_EQ(got, want);

        // Inverse spread, raised then lowered.
        double c = 0;
        for (double p : prizes)
            if (p > 0)
                c += 1 / p;
        if (c == 0)
            c = 1;
        std::vector<int32_t> ref(n);
        int64_t total = 0;
        for (int i = 0; i < n; ++i) {
            ref[i] = prizes[i] > 0 ? std::max(1, int(std::floor(amount / 2.0 / c / prizes[i]))) : 1;
            total += 2 * ref[i];
        }
        for (int i = 0; i < n && total < amount; ++i)
            if (prizes[i] > 0) {
                ++ref[i];
                total += 2;
            }
        if (total > amount) {
            std::vector<int> order;
            for (int i = 0; i < n; ++i)
                if (ref[i] >= 2)
                    order.push_back(i);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ref[a] > ref[b]; });
            for (int i : order) {
                if (total <= amount)
                    break;
                --ref[i];
                total -= 2;
            }
        }
        auto spread = Ones(n);
        ASSERT_TRUE(SpreadByPrize(spread, prizes, amount));
        EXPECT_EQ(spread, ref) << "round " << round;
        EXPECT_GE(*std::min_element(spread.begin(), spread.end()), 1);
    }
}
