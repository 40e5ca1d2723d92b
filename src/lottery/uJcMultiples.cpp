/*
 * Five rules that fill a caller's span of multiples in place, one per code. Each rule passes its
 * computed values through Clamp, which holds them between 1 and MaxMultiple. The prize rules read
 * prizes through PrizeAt, so a short prize list is harmless. The two spreading rules refuse an
 * amount below one bet per code before they write anything, then correct what rounding leaves
 * over.
 */
#include "lottery/uJcMultiples.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace JcMultiples {
namespace {

double PrizeAt(std::span<const double> prizes, size_t i)
{
    return i < prizes.size() ? prizes[i] : 0.0;
}

int32_t Clamp(double multiple)
{
    if (!(multiple >= 2))   // also NaN
        return 1;
    // The cap is tested before the cast, because converting a double outside the int32_t range is
    // undefined.
    return multiple >= MaxMultiple ? MaxMultiple : int32_t(multiple);
}

// Prizes carry two decimals: a quotient that misses a whole number by rounding noise alone
// counts as that number.
double CeilQuotient(double value, double prize)
{
    // A quotient of 3.0000000000000004 gives 3 here, where a bare ceil would buy a fourth bet.
    return std::ceil(value / prize - 1e-9);
}
}

int TMutipointComparerPro(const TMutipoint& left, const TMutipoint& right)
{
    if (right.multi < left.multi)
        return -1;
    return right.multi == left.multi ? 0 : 1;
}

int64_t PlannedAmount(double value)
{
    if (!(value > 0))
        return 0;
    const auto whole = int64_t(std::ceil(value));
    return whole - whole % 2;
}

void SetAll(std::span<int32_t> multiples, int64_t value)
{
    std::fill(multiples.begin(), multiples.end(), Clamp(double(value)));
}

void ForMinimumPrize(std::span<int32_t> multiples, std::span<const double> prizes, int64_t value)
{
    for (size_t i = 0; i < multiples.size(); ++i) {
        const double prize = PrizeAt(prizes, i);
        multiples[i] = prize > 0 ? Clamp(CeilQuotient(double(value), prize)) : 1;
    }
}

bool SpreadByPrize(std::span<int32_t> multiples, std::span<const double> prizes, int64_t amount)
{
    const auto n = int64_t(multiples.size());
    if (n == 0 || amount < 2 * n)
        return false;
    double c = 0;
    for (size_t i = 0; i < multiples.size(); ++i)
        if (const double prize = PrizeAt(prizes, i); prize > 0)
            c += 1.0 / prize;
    if (c == 0)
        c = 1;
    // Dividing perUnit by a prize gives that code's multiple. With prizes 2 and 4 and amount 40, c
    // is 0.75 and perUnit 26.67, so the multiples are 13 and 6. That costs 38, and the raising
    // pass makes the first 14 to reach 40.
    const double perUnit = (double(amount) / 2) / c;
    int64_t total = 0;
    for (size_t i = 0; i < multiples.size(); ++i) {
        const double prize = PrizeAt(prizes, i);
        multiples[i] = prize > 0 ? std::max<int32_t>(1, Clamp(std::floor(perUnit / prize))) : 1;
        total += 2 * int64_t(multiples[i]);
    }
    // Raising: one more bet a code from the first, while the plan is short of the amount.
    for (size_t i = 0; i < multiples.size() && total < amount; ++i) {
        if (PrizeAt(prizes, i) <= 0 || multiples[i] >= MaxMultiple)
            continue;
        ++multiples[i];
        total += 2;
    }
    if (total <= amount)
        return true;
    // Lowering: one bet less from the largest multiples, while the plan exceeds the amount.
    std::vector<TMutipoint> points;
    // Only multiples of 2 or more are candidates, so taking one off never goes below 1.
    for (size_t i = 0; i < multiples.size(); ++i)
        if (multiples[i] >= 2)
            points.push_back({int32_t(i), multiples[i]});
    // The stable sort keeps equal multiples in code order, which makes the result repeatable.
    std::stable_sort(points.begin(), points.end(), [](const TMutipoint& a, const TMutipoint& b) {
        return TMutipointComparerPro(a, b) < 0;
    });
    for (const TMutipoint& p : points) {
        if (total <= amount)
            break;
        --multiples[p.index];
        total -= 2;
    }
    return true;
}

bool SpreadEvenly(std::span<int32_t> multiples, int64_t amount)
{
    const auto n = int64_t(multiples.size());
    if (n == 0 || amount < 2 * n)
        return false;
    const int64_t q = amount / (2 * n);
    const int32_t each = Clamp(double(q));
    std::fill(multiples.begin(), multiples.end(), each);
    if (each != q)
        return true;   // capped: no rest to hand out
    // For 3 codes and amount 20, q is 3 and the rest is 2, so the first code gets 4.
    int64_t rest = amount - 2 * n * q;
    for (size_t i = 0; i < multiples.size() && rest > 0; ++i) {
        if (multiples[i] < MaxMultiple)
            ++multiples[i];
        rest -= 2;
    }
    return true;
}
}
