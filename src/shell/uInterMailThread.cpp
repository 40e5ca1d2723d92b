/*
 * Runs a background loop that counts ticks and, at each 300th, has the main thread start a
 * mail-count job if a user is signed in. The loop then sleeps until that job ends or a stop
 * arrives. TState is shared by the loop, the owner and the queued calls, so it outlives whichever
 * goes first. StopAndWait sets the stop flag, wakes the loop and waits for the thread.
 */
#include "shell/uInterMailThread.h"

#include "api/Mail.h"
#include "base/wire/dcJson.h"
#include "base/net/MainThreadCall.h"
#include "base/net/uReq.h"
#include "base/state/unt_ShareFunc.h"

#include <chrono>

std::shared_ptr<TRefreashInterMailThread::TState> TRefreashInterMailThread::Create(TOnCount onCount, int tickMs)
{
    auto state = std::make_shared<TState>();
    auto* thread = new TRefreashInterMailThread(state, std::move(onCount), tickMs);
    state->thread = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return state;
}

TRefreashInterMailThread::TRefreashInterMailThread(std::shared_ptr<TState> state, TOnCount onCount, int tickMs)
    : m_state(std::move(state)), m_onCount(std::move(onCount)), m_tickMs(tickMs)
{
}

void TRefreashInterMailThread::run()
{
    Execute();
    m_state->ended = true;
}

void TRefreashInterMailThread::Execute()
{
    while (!m_state->stop) {
        // excnum starts at 1, so the first request comes after 299 ticks; after the reset to 0 the
        // next takes 300. The reset also happens when nobody is signed in, so a login waits for
        // the next round.
        if (!AppTerminating() && excnum % 300 == 0) {
            excnum = 0;
            if (CurUser.IsLogin) {
                // The job is made and started in the main thread; this thread only waits for it.
                auto done = std::make_shared<std::atomic<bool>>(false);
                // The call may run after this thread object is gone, so it captures copies instead
                // of this.
                const auto state = m_state;
                const auto onCount = m_onCount;
                const bool started = CallInMainThread(
                    [state, onCount, done] {
                        if (state->stop) {
                            *done = true;
                            state->Notify();
                            return;
                        }
                        auto* job = Mail::NewCount(nullptr, [state, onCount](const TMailResult& result) {
                            // A stop that arrives while the request runs suppresses the callback,
                            // as does a failed answer.
                            if (state->stop || !result.ok)
                                return;
                            if (onCount)
                                onCount(result.HasNewMail());
                        });
                        // The direct connection runs the handler in the thread that emits
                        // finished, so waking the poller needs no turn of the main message loop.
                        QObject::connect(
                            job, &QThread::finished, job,
                            [state, done] {
                                *done = true;
                                state->Notify();
                            },
                            Qt::DirectConnection);
                        ++state->requests;
                        job->Run();
                    },
                    &m_state->stop);
                std::unique_lock<std::mutex> waiting(m_state->lock);
                // If the call was not accepted nothing would ever set done, hence the test of
                // started.
                m_state->wake.wait(waiting, [&] { return !started || *done || m_state->stop; });
            }
        }
        ++excnum;
        std::unique_lock<std::mutex> waiting(m_state->lock);
        m_state->wake.wait_for(waiting, std::chrono::milliseconds(m_tickMs), [&] { return m_state->stop.load(); });
    }
}

void TRefreashInterMailThread::StopAndWait(const std::shared_ptr<TState>& state)
{
    if (!state)
        return;
    state->stop = true;
    state->Notify();
    // Keep serving hand-backs: a request that is just finishing delivers its answer and lets
    // the thread end.
    const QPointer<QThread> thread = state->thread;
    // The thread pointer is tested again because the thread can delete itself while messages are
    // being served.
    if (thread && !WaitThreadInMessageLoop(thread, true) && thread)
        thread->wait();
}
