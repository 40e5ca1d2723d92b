#pragma once
// The inter-mail poller of the main window: every 300 one-second ticks, while a user is signed
// in, it asks the service for the count of new mail. The poller's thread hands the start of the
// request job to the main thread (CallInMainThread) and waits for the job to end; the job's end
// event runs in the main thread. The thread frees itself when it ends; its owner (main thread)
// keeps the shared state to tell it to stop and to wait for its end.

#include "base/state/uAppVar.h"

#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class TRefreashInterMailThread : public QThread {
    Q_OBJECT
public:
    struct TState {
        std::atomic<bool> stop{false};
        std::atomic<bool> ended{false};
        std::atomic<int> requests{0};   // requests started (for the owner and tests)
        QPointer<QThread> thread;       // the poller's thread; main thread only
        // The poller sleeps on this between ticks and while its request runs; a stop or the
        // request's end wakes it at once.
        std::mutex lock;
        std::condition_variable wake;
        void Notify()
        {
            { const std::lock_guard<std::mutex> ordered(lock); }
            wake.notify_all();
        }
    };
    // (newcount > 0) after a successful count; runs in the main thread.
    using TOnCount = std::function<void(bool hasNew)>;

    // Creates the thread and starts it at once. tickMs is the length of one tick (1000).
    static std::shared_ptr<TState> Create(TOnCount onCount, int tickMs = 1000);
    // Tells the thread to stop and waits for its end with the message loop running (hand-backs
    // are served meanwhile); once the application is closing the wait is a plain one, as the
    // thread's hand-backs are then dropped.
    static void StopAndWait(const std::shared_ptr<TState>& state);

    int excnum = 1;

protected:
    void run() override;

private:
    TRefreashInterMailThread(std::shared_ptr<TState> state, TOnCount onCount, int tickMs);
    void Execute();
    std::shared_ptr<TState> m_state;
    TOnCount m_onCount;
    int m_tickMs;
};
