#pragma once
// The countdown of the account centre's SMS code button: after "21" has sent a code the button
// stays disabled for up to 25 seconds and shows "(%d秒)重新获取" with the seconds left; the
// countdown ends early when the mobile panel is hidden, and then the button is enabled again.
//
//   FTimeShow = TTimeShow::Start(this, 25, 1000);   // started at once
//   TTimeShow::WaitFor(FTimeShow);                  // the message loop keeps running
//   TTimeShow::Stop(FTimeShow);                     // the window is closing: ends it early
//
// The thread touches no window: it asks the panel's visibility and sets the caption and the
// enabling through blocking hand-backs into the main thread (CallInMainThread) with the window
// as context, dropped once the window is gone, the application is closing or the countdown is
// stopped. It frees itself when it ends; the owner (main thread) keeps the shared state.

#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class TfmAccount;

class TTimeShow : public QThread {
    Q_OBJECT
public:
    struct TState {
        std::atomic<bool> stop{false};
        QPointer<QThread> thread;   // main thread only
        std::mutex lock;
        std::condition_variable wake;
        void Notify()
        {
            { const std::lock_guard<std::mutex> ordered(lock); }
            wake.notify_all();
        }
    };

    // Creates the countdown of frmact's code button over seconds ticks of tickMs and starts it.
    static std::shared_ptr<TState> Start(TfmAccount* frmact, int seconds, int tickMs);
    // Main thread: waits for the countdown's end with the message loop running (ended also when
    // the application closes). True when it has ended.
    static bool WaitFor(const std::shared_ptr<TState>& state);
    // Main thread: tells the countdown to end; its hand-backs still waiting are dropped.
    static void Stop(const std::shared_ptr<TState>& state);

protected:
    void run() override;

private:
    TTimeShow(TfmAccount* frmact, std::shared_ptr<TState> state, int seconds, int tickMs);

    QPointer<QObject> frmact;   // taken on the main thread
    std::shared_ptr<TState> m_state;
    int m_seconds;
    int m_tickMs;
};
