#pragma once
// The filter rate bar of the play pages' filter frames: what a click on its scale picks. The
// counts both ways are lottery/uFilterRate's.

#include "lottery/uFilterRate.h"

#include <optional>

namespace FilterRate {
// A click on the bar at (x, y) in its own coordinates with the rate on show: on the scale below
// the bar (y 21 to 42) the rate under the pointer, unless the click is on the thumb; on the row
// of scale labels (y 7 to 18) the tenth whose label holds x. Nothing elsewhere.
std::optional<int> RateForClick(int x, int y, int rate);
}
