/*
 * Keeps the rate bar, its label and the wanted count in step, and turns clicks on the bar into
 * rates. A left press passes through the event filter to ClickRateBar, which sets the bar's value.
 * RateMoved and AfterTyped each update the other side with its signals blocked, so one change does
 * not set off the opposite one.
 */
#include "ui/pages/uFilterRate.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace FilterRate {

std::optional<int> RateForClick(int x, int y, int rate)
{
    if (y >= 21 && y <= 42) {
        // At rate 50 this is x 128.
        if (x == rate * 250 / 100 + 3)
            return std::nullopt;
        const int v = x * 100 - 1200;
        // Rounds down for negatives too, where plain division would round towards zero. Each 2.5
        // pixels from x 12 is one per cent: x 137 gives 12500 / 250 = 50, and x 10 gives -1,
        // clamped to 0.
        const int floored = v >= 0 ? v / 250 : -((-v + 249) / 250);
        return std::clamp(floored, 0, 100);
    }
    if (y >= 7 && y <= 18) {
        static constexpr struct {
            int from, to, rate;
        } zones[] = {{8, 15, 0},     {30, 42, 10},   {56, 70, 20},   {80, 94, 30},
                     {105, 118, 40}, {130, 143, 50}, {155, 169, 60}, {180, 195, 70},
                     {205, 220, 80}, {233, 245, 90}, {253, 275, 100}};
        // Both ends count as inside; a click in a gap, such as x 20, picks nothing.
        for (const auto& z : zones)
            if (x >= z.from && x <= z.to)
                return z.rate;
    }
    return std::nullopt;
}
}

bool ClickRateBar(QSlider* bar, const QPoint& at)
{
    const std::optional<int> rate = FilterRate::RateForClick(at.x(), at.y(), bar->value());
    if (!rate)
        return false;
    bar->setValue(*rate);
    return true;
}

namespace {
class TRateClickFilter : public QObject {
public:
    explicit TRateClickFilter(QSlider* bar) : QObject(bar), FBar(bar) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == FBar && e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            // A press that picks nothing goes on to the slider's own handling.
            if (me->button() == Qt::LeftButton && ClickRateBar(FBar, me->position().toPoint()))
                return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QSlider* FBar;
};
} // namespace

void InstallRateClick(QSlider* bar)
{
    // The bar owns the filter and deletes it.
    new TRateClickFilter(bar);
}

namespace {
void ShowRate(QLabel* label, int rate)
{
    label->setText(QStringLiteral("%1％").arg(rate));
}
}

int RateMoved(const TRateControls& c, int64_t bets)
{
    const int rate = c.bar->value();
    ShowRate(c.label, rate);
    const QSignalBlocker block(c.after);
    c.after->setText(QString::number(FilterRate::AfterCount(rate, bets)));
    return rate;
}

int AfterTyped(const TRateControls& c, int64_t bets)
{
    // Text that yields no count is treated as 0.
    const int64_t after = FilterRate::ParseSaturatedCount(c.after->text()).value_or(0);
    const int rate = FilterRate::RateForAfterCount(after, bets);
    {
        const QSignalBlocker block(c.bar);
        c.bar->setValue(rate);
    }
    ShowRate(c.label, rate);
    return rate;
}
