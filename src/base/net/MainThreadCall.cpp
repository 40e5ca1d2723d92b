#include "base/net/MainThreadCall.h"

#include "base/state/unt_ShareFunc.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

// The call is queued under a std::mutex and the main thread is woken through a pipe watched by a
// QSocketNotifier; the worker waits on the call's condition variable. Unlike a blocking queued
// connection, a call the main thread has not started can be dropped: when the application is
// closing, when its worker cancels it, or when its context is gone. Only std and POSIX
// synchronisation is used, so the thread sanitizer sees every ordering.
namespace {
struct PendingCall {
    enum State { Pending, Running, Done, Dropped };
    std::function<void()> fn;
    QPointer<QObject> context;
    bool bound = false;                       // skipped once context is gone
    const std::atomic<bool>* cancel = nullptr;
    std::mutex m;
    std::condition_variable cv;
    State state = Pending;

    bool cancelled() const { return cancel && cancel->load(); }
};

std::mutex g_mutex;
std::deque<std::shared_ptr<PendingCall>> g_queue;  // under g_mutex
bool g_closing = false;                            // under g_mutex
bool g_ready = false;                              // under g_mutex
int g_pipe[2] = {-1, -1};                          // kept for the life of the process
std::atomic<std::thread::id> g_mainThreadId{};
QPointer<QSocketNotifier> g_notifier;              // main thread

void dropCall(PendingCall& call)
{
    {
        std::lock_guard<std::mutex> lock(call.m);
        if (call.state != PendingCall::Pending)
            return;
        call.state = PendingCall::Dropped;
    }
    call.cv.notify_all();
}

// Main thread: marks the application as closing (or not); closing drops every waiting call.
void setClosing(bool closing)
{
    std::deque<std::shared_ptr<PendingCall>> dropped;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_closing = closing;
        if (closing)
            dropped.swap(g_queue);
    }
    for (const auto& call : dropped)
        dropCall(*call);
}

void finishCall(PendingCall& call, PendingCall::State state)
{
    {
        std::lock_guard<std::mutex> lock(call.m);
        call.state = state;
    }
    call.cv.notify_all();
}

// Main thread: runs the queued calls.
void drainCalls()
{
    char buf[64];
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
    for (;;) {
        std::shared_ptr<PendingCall> call;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if (g_queue.empty())
                return;
            call = g_queue.front();
            g_queue.pop_front();
        }
        bool skip = false;
        {
            std::lock_guard<std::mutex> lock(call->m);
            if (call->state != PendingCall::Pending)
                continue;
            skip = call->cancelled() || (call->bound && !call->context);
            call->state = skip ? PendingCall::Dropped : PendingCall::Running;
        }
        if (skip) {
            call->cv.notify_all();
            continue;
        }
        try {
            call->fn();
        } catch (...) {
            // The worker reads its own defaults; nothing may escape into the event loop.
        }
        finishCall(*call, PendingCall::Done);
    }
}

class QuitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            setClosing(true);
        return false;
    }
};

void closeAtExit()
{
    setClosing(true);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_ready = false;
}

bool callInMainThread(const std::function<void()>& fn, const QPointer<QObject>* context,
                      const std::atomic<bool>* cancel)
{
    if (IsMainThread()) {
        if (context && !*context)
            return false;
        try {
            fn();
        } catch (...) {
        }
        return true;
    }
    auto call = std::make_shared<PendingCall>();
    call->fn = fn;
    call->cancel = cancel;
    if (context) {
        call->context = *context;
        call->bound = true;
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_ready || g_closing || AppTerminating() || call->cancelled())
            return false;
        g_queue.push_back(call);
    }
    const char wake = 1;
    // A full pipe already has a wake-up pending.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &wake, 1);
    std::unique_lock<std::mutex> lock(call->m);
    while (call->state == PendingCall::Pending || call->state == PendingCall::Running) {
        call->cv.wait_for(lock, std::chrono::milliseconds(100));
        if (call->state == PendingCall::Pending && call->cancelled())
            call->state = PendingCall::Dropped;
    }
    return call->state == PendingCall::Done;
}

// Ends a wait at the next message once the application is closing.
class TerminateWatch : public QObject {
public:
    explicit TerminateWatch(QEventLoop& loop)
        : m_loop(loop)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TerminateWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent*) override
    {
        if (AppTerminating())
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};
}

Q_COREAPP_STARTUP_FUNCTION(InitMainThreadCall)

bool IsMainThread()
{
    if (g_mainThreadId.load() != std::thread::id())
        return std::this_thread::get_id() == g_mainThreadId.load();
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void InitMainThreadCall()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || g_notifier)
        return;
    g_mainThreadId.store(std::this_thread::get_id());
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        qWarning("main-thread calls: no wake-up pipe, hand-backs are dropped");
        return;
    }
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, app);
    QObject::connect(g_notifier, &QSocketNotifier::activated, app, [] { drainCalls(); });
    app->installEventFilter(new QuitFilter(app));
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { setClosing(true); });
    qAddPostRoutine(closeAtExit);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_ready = true;
    }
    RefreshMainThreadCallClosing();
}

void RefreshMainThreadCallClosing()
{
    setClosing(AppTerminating());
}

bool CallInMainThread(const std::function<void()>& fn, const std::atomic<bool>* cancel)
{
    return callInMainThread(fn, nullptr, cancel);
}

bool CallInMainThread(const QPointer<QObject>& context, const std::function<void()>& fn,
                      const std::atomic<bool>* cancel)
{
    return callInMainThread(fn, &context, cancel);
}

bool WaitThreadInMessageLoop(QThread* thread, bool endWhenClosing, const std::function<void(QThread*)>& onFinished)
{
    if (!thread)
        return false;
    if (!IsMainThread() || !QCoreApplication::instance()) {
        if (!thread->isRunning() && !thread->isFinished())
            return false;
        thread->wait();
        if (onFinished)
            onFinished(thread);
        return true;
    }
    QPointer<QThread> guard(thread);
    const auto ended = [&] {
        if (!guard)
            return true;
        if (!guard->isFinished())
            return false;
        if (onFinished)
            onFinished(guard.data());
        return true;
    };
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    std::unique_ptr<TerminateWatch> watch;
    if (endWhenClosing)
        watch = std::make_unique<TerminateWatch>(loop);
    for (;;) {
        RefreshMainThreadCallClosing();
        if (ended()) {
            QCoreApplication::processEvents();
            return true;
        }
        if (!guard->isRunning())
            return false;  // never started
        if (endWhenClosing && AppTerminating())
            return false;
        if (loop.exec() == -1) {
            // Quit has been asked and no nested loop can run; serve what is posted and poll.
            QCoreApplication::processEvents();
            if (guard && !guard->isFinished())
                guard->wait(QDeadlineTimer(20));
        }
    }
}
