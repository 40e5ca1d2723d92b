#pragma once
// The filter rate of the play pages' filter frames: the share of the selection's bets that the
// smart filter keeps (0 to 100 %), the wanted code count it gives, and what a click on the rate
// bar's scale picks. The jingcai and single-match pages use the same rules.

#include <cstdint>
#include <optional>

namespace FilterRate {
// The wanted count for a rate: ceil(rate x bets / 100).
int64_t AfterCount(int rate, int64_t bets);
// The rate for a typed wanted count: ceil(after / bets x 100), bets below 2 counting 1; 0 to 100.
int RateForAfterCount(int64_t after, int64_t bets);
// A click on the bar at (x, y) in its own coordinates with the rate on show: on the scale below
// the bar (y 21 to 42) the rate under the pointer, unless the click is on the thumb; on the row
// of scale labels (y 7 to 18) the tenth whose label holds x. Nothing elsewhere.
std::optional<int> RateForClick(int x, int y, int rate);
}
