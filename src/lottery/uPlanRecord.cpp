/*
 * Reads pass types, picked matches and combination parameters out of plan record texts, and works
 * out the fee for buying a choose-9 plan again. The fee path joins most of it: the multiples are
 * summed to get back the bets of one combination, R9CombBetCount turns those into bets to pay for,
 * and the rate is applied last. Sums and products of bets saturate instead of wrapping, so extreme
 * record values cannot flip the sign.
 */
#include "lottery/uPlanRecord.h"

#include "base/wire/JsonRead.h"
#include "lottery/uSaturate.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PlanRecordText {
namespace {
// The entries of a combination-parameter array text; empty when it is no array.
Json ParamsOf(const QString& params)
{
    Json value;
    const QByteArray utf8 = params.toUtf8();
    // Falling back to an empty array lets the callers loop without a check; their sums then stay
    // 0.
    if (!ParseJson(std::string_view(utf8.constData(), size_t(utf8.size())), value) || !value.is_array())
        return Json::array();
    return value;
}
}

int GetPassCount(const QString& passType)
{
    const qsizetype at = passType.indexOf(QStringLiteral("串"));
    if (at <= 0)
        return 0;
    bool ok = false;
    const int n = passType.left(at).toInt(&ok);
    // "3串1" gives 3. A word before "串", or a number beyond int, gives 2.
    return ok ? n : 2;
}

int CountPickedMatches(const QString& code)
{
    const QString picks = code.section(QLatin1Char('|'), 0, 0);
    const qsizetype dollar = picks.indexOf(QLatin1Char('$'));
    // The "$" has to be cut as well as the commas: in "1,#$3,1" the middle piece "#$3" would
    // otherwise count as one item. Cut first, the sides give 1 and 2, together 3.
    const QStringList parts = dollar < 0 ? QStringList{picks} : QStringList{picks.left(dollar), picks.mid(dollar + 1)};
    int n = 0;
    for (const QString& part : parts)
        for (const QString& item : part.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (item != QLatin1String("#"))
                ++n;
    return n;
}

int64_t SumCombMultiples(const QString& params)
{
    int64_t sum = 0;
    for (const Json& entry : ParamsOf(params))
        sum = SaturatingAdd(sum, JsonRead::Whole(entry, "mu"));
    return sum;
}

int64_t R9CombBetCount(int64_t n, const QString& params)
{
    int64_t total = 0, multiples = 0;
    for (const Json& entry : ParamsOf(params)) {
        int64_t mu = JsonRead::Whole(entry, "mu");
        if (mu <= 0)
            mu = 1;
        total = SaturatingAdd(total, SaturatingMul(JsonRead::Whole(entry, "nu"), mu));
        multiples = SaturatingAdd(multiples, mu);
    }
    // Equality means that filtering removed nothing. With n = 10, entries of nu 10, mu 2 and nu 6,
    // mu 1 give 26 against 30, so 26 is returned; with nu 10 in both, 30 equals 30 and the result
    // is 0.
    return total == SaturatingMul(n, multiples) ? 0 : total;
}

TR9BuyAgainFee R9BuyAgainFee(int64_t before, int64_t after, const QString& comb, double rate)
{
    int64_t bets = 0;
    if (JsonRead::IsJsonArrayText(comb)) {
        // The bets before filtering include the multiples, so they are divided out: 30 bets with
        // multiples 2 and 1 make a base of 10. The lower bound of 1 prevents a division by zero.
        const int64_t base = before / std::max<int64_t>(1, SumCombMultiples(comb));
        bets = R9CombBetCount(base, comb);
    } else if (before != after) {
        bets = after;
    }
    if (bets == 0)
        return {};
    // Dropping the fraction must not drop a whole coin that binary arithmetic left a hair short
    // (9 bets at 0.7 make 62.99999999999999).
    // A fee beyond 64 bits stops at the end of the range.
    const double coins = std::floor(double(bets) * 10 * rate + 1e-7);
    constexpr double limit = 9223372036854775808.0;   // 2^63
    // Converting NaN or an out-of-range double to int64_t is undefined, so those cases are settled
    // before the cast. NaN comes first because it fails both comparisons.
    const int64_t fee = std::isnan(coins) ? 0
                        : coins >= limit  ? std::numeric_limits<int64_t>::max()
                        : coins < -limit  ? std::numeric_limits<int64_t>::min()
                                          : int64_t(coins);
    // none is false even when a zero rate makes the fee 0; only a plan with no bets to pay for
    // leaves it true.
    return {fee, false};
}

QString GgtPassText(const QString& ggt)
{
    if (ggt.isEmpty() || ggt.contains(QLatin1Char(',')))
        return {};
    if (ggt == QLatin1String("1*1"))
        return QStringLiteral("单关");
    for (int n = 2; n <= 8; ++n)
        if (ggt == QStringLiteral("%1*1").arg(n))
            return QStringLiteral("%1串1").arg(n);
    return {};
}
}
