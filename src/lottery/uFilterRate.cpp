/*
 * Converts in integer arithmetic between a percentage and a number of bets, rounding up both ways,
 * and reads typed counts.
 */
#include "lottery/uFilterRate.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace FilterRate {

int64_t AfterCount(int rate, int64_t bets)
{
    // Adding 99 before the division rounds up: 33 % of 10 bets is (330 + 99) / 100 = 4.
    const int64_t product = int64_t(rate) * bets;
    return product <= 0 ? 0 : (product + 99) / 100;
}

int RateForAfterCount(int64_t after, int64_t bets)
{
    const int64_t c = bets < 2 ? 1 : bets;
    if (after <= 0)
        return 0;
    if (after >= c)
        return 100;
    // ceil(after x 100 / c) in 128 bits: after x 100 overflows 64 bits for large counts.
    const __int128 rate = (static_cast<__int128>(after) * 100 + c - 1) / c;
    return int(rate);
}

std::optional<int64_t> ParseCount(QStringView text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int64_t(n);
}

std::optional<int64_t> ParseSaturatedCount(QStringView text)
{
    // ParseCount fails on overflow too, so its failure is looked at again below: digits alone
    // after the sign can only mean a number too long.
    if (const std::optional<int64_t> n = ParseCount(text))
        return n;
    const QStringView t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? t.mid(1) : t;
    if (digits.isEmpty()
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}
}
