#pragma once
// Request jobs: every conversation with the application service.
//
//   TKxReqJob    long-key exchange (POST ReqUrl), on its own thread
//   TJsonReqJob  short-key exchange (POST JsonUrl + "1"), on its own thread
//   TKxBaseReq   plain GET of a JSON document, on its own thread
//   TNonThreadedReqJob  one long-key exchange on the caller's thread (the log-in dialog)
//
// How a caller uses a threaded job (main thread):
//
//   auto* job = new TKxReqJob;                        // created suspended
//   job->Request.setMethod("5");
//   job->Request.setId(Json("5"));                    // handed back unchanged
//   job->RequestParams.params()["x"] = 1;
//   job->OnWorkEndEvent = TkxOnWordEnd(this, &TMyWindow::OnDone);   // bound to the window
//   QObject::connect(job, &QThread::finished, this, [this] { restoreControls(); });
//   job->Run();                                       // do not touch job afterwards
// or, to wait with the UI alive:
//   RunRequestAndWait(job);
//
// The exchange runs on the job's thread. The not-signed-in hook and the end event run on the
// main thread while the job waits for them (a blocking hand-back, MainThreadCall.h); an event
// bound to an object that has been destroyed is skipped. When the service says the user is not signed in, the hook
// (a copy of UnSignInHandler taken at creation) may sign in again; the job then repeats the
// request, stamped with the new session id, with no limit on the number of rounds. The end
// event runs once, after the last round, also on failure. QThread::finished is emitted when the
// job ends in every case (also when a failed GET calls no end event, or when the application
// closes before the end event could run); afterwards the job deletes itself (FreeOnTerminate),
// so keep a QPointer rather than a plain pointer, and connect before Run().
//
// Every accepted reply sets ServerTime from its "st" (the local time when it has none) and then
// CurUser.SessionID from its "s" (empty when missing), both under ReqLock. A failure changes
// neither. ReqLock is never held while a job waits for the main thread.
//
// Shut-down: once the application is closing (quit asked, aboutToQuit, the application object
// going away, or a wait seeing AppTerminating()), hand-backs that the main thread has not
// started are dropped: the job stops without its hook or end event and ends, so nothing can
// deadlock against a main thread that no longer serves them.

#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"
#include "base/net/unt_http.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <mutex>

// A routine and, optionally, the object it belongs to. When bound to an object, the routine is
// not called once that object has been destroyed. Copy and call on the main thread only.
template <typename Sig>
class TBoundEvent;

template <typename R, typename... Args>
class TBoundEvent<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    TBoundEvent() = default;
    TBoundEvent(std::nullptr_t) {}
    // A free routine or lambda, not bound to any object.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TBoundEvent>
                                                      && std::is_invocable_r_v<R, F, Args...>>>
    TBoundEvent(F fn)
        : m_fn(std::move(fn))
    {
    }
    // A routine bound to owner (skipped once owner is destroyed).
    template <typename F>
    TBoundEvent(QObject* owner, F fn)
        : m_owner(owner), m_bound(owner != nullptr), m_fn(std::move(fn))
    {
    }
    // A method of an object.
    template <typename T>
    TBoundEvent(T* owner, R (T::*method)(Args...))
        : m_owner(owner), m_bound(owner != nullptr),
          m_fn([owner, method](Args... args) -> R { return (owner->*method)(args...); })
    {
    }

    // True when a routine is set (whether or not its object still exists).
    explicit operator bool() const { return bool(m_fn); }
    // True when set and its object, if bound to one, still exists.
    bool alive() const { return m_fn && (!m_bound || m_owner); }
    R operator()(Args... args) const { return m_fn(args...); }

private:
    QPointer<QObject> m_owner;
    bool m_bound = false;
    Function m_fn;
};

// The end event: (Sender: always null from the jobs, ADone: the exchange succeeded,
// errdesc: the user's message on failure, Value: "result"/"r" on success, "error"/"e" on a
// failure the service reported, else null, AID: the caller's id, null for plain GETs,
// AElapsedTicks: the reply's "e"/"c", empty for plain GETs).
using TkxOnWordEnd = TBoundEvent<void(QObject* Sender, bool ADone, const QString& errdesc, const Json& Value,
                                      const Json& AID, const QString& AElapsedTicks)>;
// The not-signed-in question: true stops and reports, false sends the request again.
using TOnUnSignIn = TBoundEvent<bool(QObject* Sender, bool ADone, const QString& errdesc)>;

// The process-wide not-signed-in hook; empty until the main window installs its own. Set it on
// the main thread; every job takes a copy when it is created.
extern TOnUnSignIn UnSignInHandler;

// The texts of the two protocols that mean "not signed in".
extern const QString ReqNotSignedInText;     // "未登录用户，请先登录！" (long key)
extern const QString ReqNotSignedInText2;    // "未登录用户" (short-key code 1102)
extern const QString ReqConnectFailedText;   // "服务器连接失败，请检查本地网络连接！"
extern const QString ReqParseFailedText;     // "数据解析失败，请检查软件是否是最新版本！"
// True when the failure text is one of the two not-signed-in texts.
bool IsNotSignedInError(const QString& errdesc);

// ---- one long-key exchange --------------------------------------------------------------
class TReqInteraction {
public:
    TReqInteraction() = default;
    virtual ~TReqInteraction() = default;

    TZcHttp http;
    TDcJson* Request = nullptr;         // lent
    TDcParams* RequestParams = nullptr; // lent

    // The results of the last Execute.
    bool FOK = false;
    QString FerrMsg;
    QString FReqElapsedTicks;
    Json resobj;

    // Stamps the request with the session id and the service clock, posts it to ReqUrl and
    // reads the reply; updates ServerTime and the session id when the reply is OK.
    void Execute();
};

// A blocking long-key exchange on the caller's thread; asks no hook and calls no event.
class TNonThreadedReqJob : public TReqInteraction {
public:
    TNonThreadedReqJob();
    TDcJson OwnRequest;
    TDcParams OwnParams;
};

// ---- threaded jobs ----------------------------------------------------------------------
// The base of the request threads: self-deletion, the end state, and the hand-back.
class TReqThread : public QThread {
    Q_OBJECT
public:
    ~TReqThread() override;

    // Starts the thread. Call once, after the job is filled; do not touch the job afterwards.
    void Run();

    // True (default): the job deletes itself (on the main thread) once it has ended. Switch it
    // off to read the results after the end and delete the job yourself.
    bool FreeOnTerminate() const { return m_freeOnTerminate; }
    void setFreeOnTerminate(bool value) { m_freeOnTerminate = value; }

    // True once the job's work, end event included, is over. Any thread.
    bool Ended() const;
    // Main thread: true when Run() has been called.
    bool Started() const { return m_started; }

    // Main thread: gives the job up. Hand-backs it has not yet started are dropped (no hook, no
    // end event), and it deletes itself when it ends, whatever FreeOnTerminate says.
    void Abandon();

    TkxOnWordEnd OnWorkEndEvent;

protected:
    TReqThread();
    // The work of the thread.
    virtual void Execute() = 0;
    // Runs fn on the main thread and waits for it (CallInMainThread); false when it was dropped
    // (application closing, job abandoned). On the main thread fn runs at once.
    bool HandBack(const std::function<void()>& fn);
    // Calls OnWorkEndEvent on the main thread, when set and its object still exists.
    void CallWorkEnd(bool ok, const QString& errMsg, const Json& value, const Json& id, const QString& elapsed);

private:
    void run() final;
    void onThreadFinished();

    bool m_freeOnTerminate = true;
    bool m_started = false;
    bool m_finishSeen = false;
    std::atomic<bool> m_abandoned{false};
    mutable std::mutex m_stateMutex;
    bool m_ended = false;
};

// The results and the not-signed-in round shared by both POST protocols.
class TPostReqThread : public TReqThread {
    Q_OBJECT
public:
    TOnUnSignIn OnUnSignInFunc;   // a copy of UnSignInHandler taken at creation
    const bool UseSynchronize = true;

    // Valid in the end event, or after the end when FreeOnTerminate is off.
    bool Ok() const { return FOk; }
    const QString& errMsg() const { return FerrMsg; }
    const Json& resultobj() const { return Fresultobj; }
    const QString& ReqElapsedTicks() const { return FReqElapsedTicks; }

protected:
    TPostReqThread();
    // True: stop and report. Asks OnUnSignInFunc on the main thread when the round failed.
    bool UnloginEvent(bool ok, const QString& errMsg);

    bool FOk = false;
    QString FerrMsg;
    Json Fresultobj;
    QString FReqElapsedTicks;
};

// Long-key job.
class TKxReqJob : public TPostReqThread {
    Q_OBJECT
public:
    TKxReqJob();
    TDcJson Request;             // "{}" at creation
    TDcParams RequestParams;     // its "params"

protected:
    void Execute() override;
    TReqInteraction FInteraction;
};

// Short-key job.
class TJsonReqJob : public TPostReqThread {
    Q_OBJECT
public:
    TJsonReqJob();
    TDcJson2 Request;
    TDcParams2 RequestParams;    // its "p"

protected:
    void Execute() override;
    // One round; false when the POST failed (the job then ends without the question).
    bool Attempt();
    TdcJsonRequestContentInfo req;
    TdcJsonResponseContentInfo resp;
    TZcHttp http;
};

// Plain GET of a JSON document (a long-key reply envelope). When nothing comes back the job
// ends without its end event (QThread::finished still fires).
class TKxBaseReq : public TReqThread {
    Q_OBJECT
public:
    TKxBaseReq();
    QString URL;
    bool FOK = false;
    QString FerrMsg;
    Json resobj;

protected:
    void Execute() override;
};

// ---- waits ------------------------------------------------------------------------------
// Waits until the thread has ended while the calling (main) thread's message loop keeps
// running (WaitThreadInMessageLoop); end events of this and other jobs run inside. No time-out; does not stop when the
// application closes. True when the thread ended, false when it was never started. Called off
// the main thread it is a plain wait.
bool WaitThreadWithMessages(QThread* thread);
// The same, but it also returns (false) at the next message once the application is closing;
// the thread may then still be running.
bool WaitForRequestThread(QThread* thread);
// Starts the job (Run) and waits for it as WaitForRequestThread does; the job may have deleted
// itself by the time this returns.
bool RunRequestAndWait(TReqThread* job);

// ---- the service clock ------------------------------------------------------------------
// Advances ServerTime by one second per tick (main thread).
class TServerTimer : public QObject {
    Q_OBJECT
public:
    // Sets ServerTime to the local time and starts the timer.
    TServerTimer();
    ~TServerTimer() override;
    QTimer* tmrServer;
    // One tick: ServerTime += 1000 ms under ReqLock.
    void tmrServerTimer();
};

// The one clock; null until InitReqUnit.
extern TServerTimer* ServerTimer;
// Start and end of the request unit (program start and end, main thread).
void InitReqUnit();
void FinalizeReqUnit();
