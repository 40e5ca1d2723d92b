#pragma once
// The filter rate bar of the play pages' filter frames: what a click on its scale picks. The
// counts both ways are lottery/uFilterRate's.

#include "lottery/uFilterRate.h"

#include <QPoint>

#include <optional>

class QLabel;
class QLineEdit;
class QSlider;

namespace FilterRate {
// A click on the bar at (x, y) in its own coordinates with the rate on show: on the scale below
// the bar (y 21 to 42) the rate under the pointer, unless the click is on the thumb; on the row
// of scale labels (y 7 to 18) the tenth whose label holds x. Nothing elsewhere.
std::optional<int> RateForClick(int x, int y, int rate);
}

// A click on a page's rate bar at a point of its own: the rate RateForClick gives is set on the
// bar (its change event applies it); false when the click picks nothing.
bool ClickRateBar(QSlider* bar, const QPoint& at);
// Left presses on the bar go through ClickRateBar first; a press it takes moves the bar no
// further.
void InstallRateClick(QSlider* bar);

// The rate bar of a filter frame with its label and the wanted-count edit.
struct TRateControls {
    QSlider* bar;
    QLabel* label;
    QLineEdit* after;
};
// The bar moved: its label shows the rate and the wanted count follows from bets (the edit's
// change is not fired). The rate.
int RateMoved(const TRateControls& c, int64_t bets);
// The wanted count typed: the bar (its change not fired) and the label follow. The rate.
int AfterTyped(const TRateControls& c, int64_t bets);
