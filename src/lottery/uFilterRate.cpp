#include "lottery/uFilterRate.h"

#include <QString>

#include <algorithm>

namespace FilterRate {

int64_t AfterCount(int rate, int64_t bets)
{
    const int64_t product = int64_t(rate) * bets;
    return product <= 0 ? 0 : (product + 99) / 100;
}

int RateForAfterCount(int64_t after, int64_t bets)
{
    const int64_t c = bets < 2 ? 1 : bets;
    if (after <= 0)
        return 0;
    // ceil(after x 100 / c) without overflow for any count the edit can hold.
    const int64_t whole = after / c * 100;
    const int64_t rest = after % c * 100;
    const int64_t rate = whole + (rest + c - 1) / c;
    return int(std::min<int64_t>(rate, 100));
}

std::optional<int64_t> ParseCount(QStringView text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int64_t(n);
}
}
