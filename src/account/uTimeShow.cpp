/*
 * Runs a countdown on its own thread that hands each step to the main thread: check the panel,
 * show the seconds left, then sleep one tick. Thread and owner share a TState, which can outlive
 * the thread object and carries the stop request.
 */
#include "account/uTimeShow.h"

#include "account/frmAccount.h"
#include "base/net/MainThreadCall.h"

#include <QWidget>
#include <chrono>

std::shared_ptr<TTimeShow::TState> TTimeShow::Start(TfmAccount* frmact, int seconds, int tickMs)
{
    auto state = std::make_shared<TState>();
    auto* thread = new TTimeShow(frmact, state, seconds, tickMs);
    // Set before start; the QPointer turns null once deleteLater has run, which WaitFor takes as
    // ended.
    state->thread = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return state;
}

TTimeShow::TTimeShow(TfmAccount* frm, std::shared_ptr<TState> state, int seconds, int tickMs)
    : frmact(frm), m_state(std::move(state)), m_seconds(seconds), m_tickMs(tickMs)
{
}

void TTimeShow::run()
{
    const std::atomic<bool>* stop = &m_state->stop;
    const auto form = [this] { return static_cast<TfmAccount*>(frmact.data()); };
    while (m_seconds > 0 && !*stop) {
        bool visible = false;
        if (!CallInMainThread(frmact, [&] { visible = form()->pnlmobile->isVisible(); }, stop) || !visible)
            break;
        // Lowered before it is shown: 25 gives captions 24 down to 0, with one more tick after 0.
        --m_seconds;
        const int left = m_seconds;
        if (!CallInMainThread(frmact, [&] { form()->btngetcode->setText(QStringLiteral("(%1秒)重新获取").arg(left)); }, stop))
            break;
        std::unique_lock<std::mutex> waiting(m_state->lock);
        m_state->wake.wait_for(waiting, std::chrono::milliseconds(m_tickMs), [&] { return stop->load(); });
    }
    CallInMainThread(frmact, [&] { form()->btngetcode->setEnabled(true); }, stop);
}

bool TTimeShow::WaitFor(const std::shared_ptr<TState>& state)
{
    if (!state)
        return true;
    const QPointer<QThread> thread = state->thread;
    if (!thread)
        return true;
    return WaitThreadInMessageLoop(thread, true);
}

void TTimeShow::Stop(const std::shared_ptr<TState>& state)
{
    if (!state)
        return;
    state->stop = true;
    // Notify passes through the lock, so the wake-up cannot fall between the sleeper's test of
    // stop and its sleep.
    state->Notify();
}
