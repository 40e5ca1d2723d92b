// The main-thread hand-back: a worker's call runs on the main thread while the worker waits; a
// call is dropped, and its worker goes on without the main thread, when its context is gone,
// when it is cancelled, and when the application quits; a wait with the message loop running
// ends when its thread ends or the application quits.
#include "base/net/MainThreadCall.h"
#include "base/state/unt_ShareFunc.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {
std::unique_ptr<QThread> worker(std::function<void()> fn)
{
    return std::unique_ptr<QThread>(QThread::create(std::move(fn)));
}
}

TEST(MainThreadCall, RunsOnTheMainThreadWhileTheWorkerWaits)
{
    QThread* mainThread = QThread::currentThread();
    QThread* ranOn = nullptr;
    int value = 0;
    int seenByWorker = -1;
    bool ok = false;
    auto t = worker([&] {
        ok = CallInMainThread([&] {
            ranOn = QThread::currentThread();
            QThread::msleep(50);
            value = 42;
        });
        seenByWorker = value;   // the routine has run to its end before the call returns
    });
    t->start();
    ASSERT_TRUE(WaitThreadInMessageLoop(t.get(), true));
    EXPECT_TRUE(ok);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(seenByWorker, 42);

    // On the main thread the routine runs at once; a thread never started is not waited for.
    bool atOnce = false;
    EXPECT_TRUE(CallInMainThread([&] { atOnce = true; }));
    EXPECT_TRUE(atOnce);
    auto idle = worker([] {});
    EXPECT_FALSE(WaitThreadInMessageLoop(idle.get(), true));
}

TEST(MainThreadCall, CallsWhoseContextIsGoneOrThatAreCancelledAreSkipped)
{
    // The context dies while the call waits for the busy main thread.
    auto context = std::make_unique<QObject>();
    const QPointer<QObject> guard(context.get());
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    auto t = worker([&] { result = CallInMainThread(guard, [&] { ran = true; }) ? 1 : 0; });
    t->start();
    QThread::msleep(200);
    context.reset();
    ASSERT_TRUE(WaitThreadInMessageLoop(t.get(), true));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(CallInMainThread(guard, [&] { ran = true; }));   // on the main thread too
    EXPECT_FALSE(ran);

    // A cancelled call frees its worker while the main thread serves nothing at all.
    std::atomic<bool> cancel{false};
    auto c = worker([&] { result = CallInMainThread([&] { ran = true; }, &cancel) ? 1 : 0; });
    c->start();
    QThread::msleep(200);
    cancel = true;
    ASSERT_TRUE(c->wait(QDeadlineTimer(5000)));
    EXPECT_EQ(result, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);

    // A living context lets the call run.
    QObject alive;
    const QPointer<QObject> aliveGuard(&alive);
    auto l = worker([&] { result = CallInMainThread(aliveGuard, [&] { ran = true; }) ? 1 : 0; });
    l->start();
    ASSERT_TRUE(WaitThreadInMessageLoop(l.get(), true));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(ran);
}

// Quitting cannot be undone inside one process (no nested loop runs afterwards), so this case
// comes last.
TEST(MainThreadCallQuit, QuittingDropsWaitingCallsAndEndsTheWait)
{
    SetAppTerminating(false);
    RefreshMainThreadCallClosing();
    std::atomic<bool> release{false};
    auto sleeper = worker([&] {
        while (!release)
            QThread::msleep(5);
    });
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    auto caller = worker([&] { result = CallInMainThread([&] { ran = true; }) ? 1 : 0; });
    QTimer::singleShot(100, [&] {
        caller->start();
        QThread::msleep(300);   // the main thread is busy: the call waits in the queue
        // What quit() does on the main thread, without going through the platform layer.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    sleeper->start();
    EXPECT_FALSE(WaitThreadInMessageLoop(sleeper.get(), true));   // ended by the quit
    EXPECT_TRUE(sleeper->isRunning());
    ASSERT_TRUE(caller->wait(QDeadlineTimer(5000)));
    EXPECT_EQ(result, 0);

    // While closing, a new call is refused at once.
    auto late = worker([&] { result = CallInMainThread([&] { ran = true; }) ? 1 : 0; });
    late->start();
    ASSERT_TRUE(late->wait(QDeadlineTimer(5000)));
    EXPECT_EQ(result, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);

    release = true;
    EXPECT_TRUE(sleeper->wait(QDeadlineTimer(5000)));
}
