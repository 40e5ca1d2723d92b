#pragma once

#include <QApplication>

// Held for the whole of an action started from a record row: the screen shows the hour-glass and, when given, the
// owner's click flag reads false, so a second click arriving while a dialog, a download or a request wait runs is
// ignored. Both come back however the action ends, failures and early returns included.
class TRowActionGuard
{
public:
    explicit TRowActionGuard(bool* canClick = nullptr)
        : m_canClick(canClick)
        , m_was(canClick ? *canClick : true)
    {
        if (m_canClick)
            *m_canClick = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TRowActionGuard()
    {
        QApplication::restoreOverrideCursor();
        if (m_canClick)
            *m_canClick = m_was;
    }
    TRowActionGuard(const TRowActionGuard&) = delete;
    TRowActionGuard& operator=(const TRowActionGuard&) = delete;

private:
    bool* m_canClick;
    bool m_was;
};
