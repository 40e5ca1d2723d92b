#pragma once
// The main-thread hand-back: how a worker thread gets a routine run on the main thread and waits
// for it, and how the main thread waits for a worker while its message loop keeps running.
//
//   CallInMainThread         worker thread: queues a routine for the main thread and blocks until
//                            it has run, or until it is dropped (on the main thread it runs at once)
//   WaitThreadInMessageLoop  main thread: a nested QEventLoop until a thread has finished, ended
//                            also when the application closes, if asked
//
// Callers: the request jobs (uReq: the not-signed-in hook and the end event), the issue loads of
// the play pages, the update check and the package download, the mail poller. Results reach
// the main thread only through here; a routine that belongs to a window is given that window
// (or another object that dies with it) as context and is skipped once the context has been
// destroyed.
//
// A call the main thread has not started is dropped, and its worker goes on at once, when the
// application is closing (quit asked, aboutToQuit, the application object going away, or
// AppTerminating() seen by a wait or by the worker), when the worker's cancel flag turns true,
// or when its context is gone by the time the main thread gets to it. So a worker never hangs
// on a main thread that no longer serves it, and a main thread waiting for that worker can
// then wait plainly.

#include <QPointer>

#include <atomic>
#include <functional>

class QObject;
class QThread;

// Any thread. True on the thread the application object lives on.
bool IsMainThread();

// Any thread. Runs fn on the main thread and waits until it has run; true when it ran, false
// when it was dropped (see above). An exception that leaves fn is swallowed. cancel may be
// null; it is read while the call waits, so keep it alive until the call returns.
bool CallInMainThread(const std::function<void()>& fn, const std::atomic<bool>* cancel = nullptr);
// The same, skipped (false) when context is null or has been destroyed before fn could start.
// Take the QPointer on the main thread, where the context lives.
bool CallInMainThread(const QPointer<QObject>& context, const std::function<void()>& fn,
                      const std::atomic<bool>* cancel = nullptr);

// Main thread: re-reads AppTerminating(); closing drops every call still waiting, an
// application that is no longer closing (tests start over) serves calls again.
void RefreshMainThreadCallClosing();

// Main thread: waits until thread has finished while the message loop keeps running (hand-backs
// of this and other threads run inside). True when the thread finished, false when it was
// never started or, with endWhenClosing, as soon as the application is closing (the thread may
// still run then; its hand-backs are dropped, so a plain QThread::wait() may follow). onFinished
// runs once the thread is seen finished, before the return (to read the thread's last writes
// under its own lock). Off the main thread, or without an application object, it is a plain
// wait.
bool WaitThreadInMessageLoop(QThread* thread, bool endWhenClosing,
                             const std::function<void(QThread*)>& onFinished = {});

// Main thread: sets the hand-back up; runs by itself once the application object exists, and
// again (harmlessly) from InitReqUnit.
void InitMainThreadCall();
