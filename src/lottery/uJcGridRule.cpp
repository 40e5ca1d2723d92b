/*
 * Decides match by match what the grid shows, through a chain of tests that ends at the first
 * failure. JcMatchShown combines fields of the item with values from its JSON and leaves the odds
 * bounds to OddsRangePass. Nothing is kept between calls, so the caller must fill rule.Now before
 * the deadline test can mean anything.
 */
#include "lottery/uJcGridRule.h"

#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uEventDoc.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Tolerance = 0.01;

// Not below min, not above max, each by more than the tolerance; a negative bound is no bound.
bool PriorityWithin(double value, double min, double max)
{
    return !(min >= 0 && value < min - Tolerance) && !(max >= 0 && value > max + Tolerance);
}
} // namespace

bool OddsRangePass(const TDcItem& item, const TSpfRange& range, int* failedPair)
{
    std::array<double, 3> pl{item.PL[3], item.PL[1], item.PL[0]};
    std::array<double, 3> sp{item.SP[3], item.SP[1], item.SP[0]};
    // Sorting ties the bounds to rank, not to outcome: odds of 2.1, 3.3 and 3.0 are tested as 2.1,
    // 3.0 and 3.3.
    std::sort(pl.begin(), pl.end());
    std::sort(sp.begin(), sp.end());
    for (int k = 0; k < 6; ++k) {
        double lo = range[size_t(2 * k)];
        double hi = range[size_t(2 * k + 1)];
        if (!(lo > Tolerance || hi > Tolerance))
            continue;
        // A pair of 2 and 0 is active and turns into the range 0 to 2.
        if (lo > hi)
            std::swap(lo, hi);
        const double v = k < 3 ? pl[size_t(k)] : sp[size_t(k - 3)];
        if (v < lo - Tolerance || v > hi + Tolerance) {
            if (failedPair)
                *failedPair = k;
            return false;
        }
    }
    if (failedPair)
        *failedPair = -1;
    return true;
}

std::optional<double> JcGridPriority(const TJcItem& item, TJcFiltType mode)
{
    const Json* v = JsonRead::Member(item.Js(), mode == jtHH ? "bfhhtj" : "bftj");
    return v ? JsonRead::AsNumber(*v) : std::nullopt;
}

double JcRowPriority(const TJcItem& item, TJcFiltType mode)
{
    return item.Priority == 0 ? 0.0 : JcGridPriority(item, mode).value_or(0.0);
}

bool JcMatchShown(const TJcItem& it, const TJcGridRule& rule)
{
    const Json& js = it.Js();
    // Deadline.
    if (!rule.ShowEnded) {
        TDateTime deadline;
        if (rule.Time == stEndTime) {
            deadline = it.MatchTime;
        } else {
            deadline = ParseDateTime(JsonRead::Text(js, rule.Time == stMakeTime ? "dt_mk" : "dt_dg"), TDateTime());
        }
        // A missing or unreadable time is invalid and hides the match; a deadline equal to Now
        // still shows it.
        if (!deadline.isValid() || deadline < rule.Now)
            return false;
    }
    // Play mode.
    const double let = it.lotlose;
    const bool noLet = std::abs(let) < 0.001;
    // Flag 2 skips both handicap tests, so such a match can appear in either single play.
    if (it.Spf_flag != 2) {
        if (rule.Mode == jtRqSpf && noLet)
            return false;
        if (rule.Mode == jtSpf && !noLet)
            return false;
    }
    // Without direct betting, mixed play needs a handicap of 1 or -1, the two for which
    // TJcItem::CalcHH derives combined values.
    if (rule.Mode == jtHH && !rule.DirectBetting
        && !(it.Spf_flag == 2 && (std::abs(let - 1) < 0.001 || std::abs(let + 1) < 0.001)))
        return false;
    // Priority.
    if (rule.PriorityMin >= 0 || rule.PriorityMax >= 0) {
        const std::optional<double> priority = JcGridPriority(it, rule.Mode);
        if (!priority || !PriorityWithin(*priority, rule.PriorityMin, rule.PriorityMax))
            return false;
    }
    // Sale day and league.
    if (rule.EventPick && EventDocHides(*rule.EventPick, it, JcEventRule(true)))
        return false;
    // Odds range.
    if (rule.OddsRange && !OddsRangePass(it, *rule.OddsRange))
        return false;
    return true;
}

QDate JcIssueDay(const QString& issue)
{
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(issue, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    // The century is added by hand because Qt reads a two-digit year as 19xx: "110523" becomes
    // 20110523, that is 23 May 2011.
    if (issue.size() == 6) {
        const QDate d = QDate::fromString(QStringLiteral("20") + issue, QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d;
    }
    return QDate();
}
