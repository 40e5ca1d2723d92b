#pragma once
// The inter-mail poller of the main window: every 300 one-second ticks, while a user is signed
// in, it asks the service for the count of new mail. The request job runs as usual; its end
// event runs in the main thread. The thread frees itself when it ends; its owner keeps the
// shared state to tell it to stop and to learn when it has ended.

#include "base/state/uAppVar.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class TRefreashInterMailThread : public QThread {
    Q_OBJECT
public:
    struct TState {
        std::atomic<bool> stop{false};
        std::atomic<bool> ended{false};
        std::atomic<int> requests{0};   // requests started (for the owner and tests)
    };
    // (newcount > 0) after a successful count; runs in the main thread.
    using TOnCount = std::function<void(bool hasNew)>;

    // Creates the thread and starts it at once. tickMs is the length of one tick (1000).
    static std::shared_ptr<TState> Create(TOnCount onCount, int tickMs = 1000);
    // Tells the thread to stop and waits for its end, serving hand-backs meanwhile.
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
