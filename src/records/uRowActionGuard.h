#pragma once
// The busy state of a window's record rows. TRowLock is the window's click lock: it reads true
// ("rows take clicks") while no action holds it, and only TRowActionGuard takes and gives it, so
// nothing else (a tab change, a reload) can free it in the middle of an action. A guard held for
// the whole of an action started from a record row shows the hour-glass and, when given a lock,
// holds it; a second click arriving while a dialog, a download or a request wait runs is then
// ignored. Both come back however the action ends, failures and early returns included; guards
// may nest. Main thread.

#include <QApplication>

class TRowLock
{
public:
    // True while no action holds the lock.
    explicit operator bool() const { return m_held == 0; }

private:
    friend class TRowActionGuard;
    int m_held = 0;
};

class TRowActionGuard
{
public:
    explicit TRowActionGuard(TRowLock* lock = nullptr)
        : m_lock(lock)
    {
        if (m_lock)
            ++m_lock->m_held;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TRowActionGuard()
    {
        QApplication::restoreOverrideCursor();
        if (m_lock)
            --m_lock->m_held;
    }
    TRowActionGuard(const TRowActionGuard&) = delete;
    TRowActionGuard& operator=(const TRowActionGuard&) = delete;

private:
    TRowLock* m_lock;
};
