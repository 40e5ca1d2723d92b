#pragma once
// The filter rate: the share of a selection's bets that the smart filter keeps (0 to 100 %) and
// the wanted code count it gives, one rule for the play pages and the batch groups.

#include <QStringView>

#include <cstdint>
#include <optional>

namespace FilterRate {
// The wanted count for a rate: ceil(rate x bets / 100).
int64_t AfterCount(int rate, int64_t bets);
// The rate for a typed wanted count: ceil(after / bets x 100), bets below 2 counting 1; 0 to 100.
int RateForAfterCount(int64_t after, int64_t bets);
// A typed count: the whole number the text holds (blanks around it allowed); none when the text
// is not a whole number or is too long for 64 bits, never a wrapped value.
std::optional<int64_t> ParseCount(QStringView text);
// A typed count that is clamped where it is used: ParseCount's number, except that a run of digits
// too long for 64 bits counts as the largest count (with a leading "-" the smallest), so that it
// is clamped like any count beyond the bounds; none when the text is not a whole number.
std::optional<int64_t> ParseSaturatedCount(QStringView text);
}
