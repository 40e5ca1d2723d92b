/*
 * Runs request exchanges with the service and brings their outcome to the main thread. A POST
 * round stamps the request from the shared session id and clock, sends it, decodes the reply and,
 * on success, writes both back under ReqLock. Threaded POST jobs repeat rounds while the
 * not-signed-in hook asks for it, then pass the last result to the end event through HandBack. The
 * server timer advances the shared clock between replies.
 */
#include "base/net/uReq.h"

#include "base/net/MainThreadCall.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"

#include <QCoreApplication>
#include <QMutexLocker>

TOnUnSignIn UnSignInHandler;
TServerTimer* ServerTimer = nullptr;

const QString ReqNotSignedInText = QStringLiteral("未登录用户，请先登录！");
const QString ReqNotSignedInText2 = QStringLiteral("未登录用户");
const QString ReqConnectFailedText = QStringLiteral("服务器连接失败，请检查本地网络连接！");
const QString ReqParseFailedText = QStringLiteral("数据解析失败，请检查软件是否是最新版本！");

// The comparison is exact, so rewording either constant, or adding anything to a message, stops it
// from being recognised.
bool IsNotSignedInError(const QString& errdesc)
{
    return errdesc == ReqNotSignedInText || errdesc == ReqNotSignedInText2;
}

// =============================================================================================
// Exchanges

namespace {
// Called anew for every round, so a repeated request carries the session id of a fresh sign-in.
// The lock covers just the two copies, not the stamping.
void stampRequest(TDcEnvelope& request)
{
    QString session;
    QDateTime now;
    {
        QMutexLocker lock(&ReqLock);
        session = CurUser.SessionID;
        now = ServerTime;
    }
    request.Stamp(session, now);
}

// An accepted reply: the clock first, then the session id.
void acceptReply(const TDcEnvelope& reply)
{
    QDateTime st = reply.stReqTimeValue();
    if (!st.isValid())
        st = QDateTime::currentDateTime();
    const QString session = reply.SessionID();
    QMutexLocker lock(&ReqLock);
    ServerTime = st;
    CurUser.SessionID = session;
}
}

// Results are reset first, so a round that stops early shows nothing of the one before. A failure
// reported by the service still fills resobj; a failed POST or an unreadable reply leaves it null.
void TReqInteraction::Execute()
{
    FOK = false;
    FerrMsg.clear();
    FReqElapsedTicks.clear();
    resobj = Json();

    TdcRequestContentInfo body;
    TdcResponseContentInfo reply;
    stampRequest(*Request);
    body.setTag(5);
    body.setContents(Request->AsJson());

    QByteArray bytes;
    try {
        bytes = http.Post(ReqUrl, body.RawContent());
    } catch (...) {
        FerrMsg = ReqConnectFailedText;
        return;
    }
    reply.setRawContent(bytes);
    if (!reply.ProcessContents()) {
        FerrMsg = ReqParseFailedText;
        return;
    }
    const TDcResult result(reply);
    if (!result.IsValid()) {
        FerrMsg = ReqParseFailedText;
        return;
    }
    FOK = result.IsOK();
    FReqElapsedTicks = result.ElapsedTicks();
    if (!FOK)
        FerrMsg = result.ErrorMessage();
    resobj = result.ResultObj();
    if (FOK)
        acceptReply(result);
}

TNonThreadedReqJob::TNonThreadedReqJob()
    : OwnParams(OwnRequest)
{
    // The base class borrows its request through pointers, and Execute needs Request set before it
    // runs.
    Request = &OwnRequest;
    RequestParams = &OwnParams;
}

// =============================================================================================
// TReqThread

TReqThread::TReqThread()
{
    // Self-deletion and the bookkeeping of the end happen on the main thread, also for jobs
    // created on another thread.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
    // The signal comes from the worker while this object lives on the main thread, so the slot is
    // queued there.
    connect(this, &QThread::finished, this, &TReqThread::onThreadFinished);
}

// The flag must be set before the wait: a job blocked in a hand-back to this very thread would
// otherwise never end. callInMainThread checks the flag about every 100 ms and drops a call that
// has not started.
TReqThread::~TReqThread()
{
    if (isRunning()) {
        m_abandoned.store(true);
        wait();
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
}

void TReqThread::Run()
{
    if (m_started)
        return;
    m_started = true;
    if (IsMainThread())
        RefreshMainThreadCallClosing();
    start();
}

bool TReqThread::Ended() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_ended;
}

// A job that never started, or whose finish was already handled, gets no further onThreadFinished,
// so it is deleted here. Otherwise that slot does it, even when the thread has ended but the
// queued slot has not yet run.
void TReqThread::Abandon()
{
    m_abandoned.store(true);
    if (!m_started || m_finishSeen)
        deleteLater();
    else
        m_freeOnTerminate = true;
}

void TReqThread::run()
{
    try {
        Execute();
    } catch (...) {
        // A job never throws into the thread machinery; its results say what happened.
    }
    // Set under the mutex after Execute, so whoever sees Ended() return true also sees the results
    // written before it.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_ended = true;
}

void TReqThread::onThreadFinished()
{
    Ended();  // orders the thread's last writes before the deletion below
    m_finishSeen = true;
    if (m_freeOnTerminate)
        deleteLater();
}

// The abandon flag serves as the cancel flag: it drops a call still waiting in the queue, but one
// already running is completed.
bool TReqThread::HandBack(const std::function<void()>& fn)
{
    return CallInMainThread(fn, &m_abandoned);
}

// The first test just saves a needless hand-back. Whether the owner still exists is asked on the
// main thread, right before the call. Capturing by reference works because HandBack blocks until
// the routine has run or been dropped.
void TReqThread::CallWorkEnd(bool ok, const QString& errMsg, const Json& value, const Json& id, const QString& elapsed)
{
    if (!OnWorkEndEvent)
        return;
    HandBack([&] {
        if (OnWorkEndEvent.alive())
            OnWorkEndEvent(nullptr, ok, errMsg, value, id, elapsed);
    });
}

// =============================================================================================
// TPostReqThread, TKxReqJob, TJsonReqJob

TPostReqThread::TPostReqThread()
    : OnUnSignInFunc(UnSignInHandler)
{
}

// The hook is asked after a failed round whatever the error text, so it must tell the cases apart
// itself. Since stop starts as true, a hook that throws, a destroyed owner or a dropped hand-back
// ends the job instead of repeating the request.
bool TPostReqThread::UnloginEvent(bool ok, const QString& errMsg)
{
    if (ok || !OnUnSignInFunc)
        return true;
    bool stop = true;
    if (!HandBack([&] { stop = OnUnSignInFunc.alive() ? OnUnSignInFunc(nullptr, false, errMsg) : true; }))
        return true;
    return stop;
}

TKxReqJob::TKxReqJob()
    : Request(QStringLiteral("{}")), RequestParams(Request)
{
    FInteraction.Request = &Request;
    FInteraction.RequestParams = &RequestParams;
}

// Each round is copied into the job's results before the hook is asked. For example, round one
// fails as not signed in and the hook returns false; round two is stamped again and succeeds, so
// UnloginEvent returns true without asking, and the end event reports only round two.
void TKxReqJob::Execute()
{
    try {
        for (;;) {
            FInteraction.Execute();
            FOk = FInteraction.FOK;
            FReqElapsedTicks = FInteraction.FReqElapsedTicks;
            FerrMsg = FInteraction.FerrMsg;
            Fresultobj = FInteraction.resobj;
            if (UnloginEvent(FOk, FerrMsg))
                break;
        }
    } catch (...) {
        // Reported below with what the last round left.
    }
    CallWorkEnd(FOk, FerrMsg, Fresultobj, Request.Id(), FReqElapsedTicks);
}

TJsonReqJob::TJsonReqJob()
    : Request(QStringLiteral("{}")), RequestParams(Request)
{
    req.setAgentID(TdcJsonEntityContentInfo::ClientAgentID());
    resp.setAgentID(TdcJsonEntityContentInfo::ClientAgentID());
    // The reply is read with the request's key, so the two must match in every round; Attempt does
    // not set it again.
    resp.setKey(req.Key());
}

// The return value tells whether the hook may be asked, not whether the round succeeded: an
// unreadable reply also returns true.
bool TJsonReqJob::Attempt()
{
    FOk = false;
    FerrMsg.clear();
    FReqElapsedTicks.clear();
    Fresultobj = Json();

    stampRequest(Request);
    req.Clear();
    req.setContents(Request.object());
    resp.Clear();

    QByteArray bytes;
    try {
        bytes = http.Post(JsonUrl + QStringLiteral("1"), req.RawContent());
    } catch (...) {
        FerrMsg = ReqConnectFailedText;
        return false;
    }
    resp.setRawContent(bytes);
    if (!resp.ProcessContents()) {
        FerrMsg = ReqParseFailedText;
        return true;
    }
    const TDcResult2 result(resp.Contents());
    FOk = result.IsOK();
    FReqElapsedTicks = result.ElapsedTicks();
    if (!FOk) {
        FerrMsg = result.ErrorMessage();
        bool isNumber = false;
        // A message that is a positive number is an error code: "1102" becomes 1102 and then its
        // text, which IsNotSignedInError can match. Other text, zero and negative numbers stay as
        // they are.
        const int code = FerrMsg.toInt(&isNumber);
        if (isNumber && code > 0)
            FerrMsg = GetJsonErrorString(code);
    }
    Fresultobj = result.ResultObj();
    if (FOk)
        acceptReply(result);
    return true;
}

void TJsonReqJob::Execute()
{
    try {
        while (Attempt() && !UnloginEvent(FOk, FerrMsg)) {
        }
    } catch (...) {
    }
    CallWorkEnd(FOk, FerrMsg, Fresultobj, Request.Id(), FReqElapsedTicks);
}

// =============================================================================================
// TKxBaseReq

TKxBaseReq::TKxBaseReq() = default;

// This GET neither stamps a request nor accepts a reply, so the shared clock and session id stay
// untouched.
void TKxBaseReq::Execute()
{
    const QString text = InetGetText(URL, false);
    if (text.isEmpty())
        return;
    const TDcResult result(text);
    FOK = result.IsOK();
    FerrMsg = FOK ? QString() : result.ErrorMessage();
    resobj = result.ResultObj();
    CallWorkEnd(FOK, FerrMsg, resobj, Json(), QString());
}

// =============================================================================================
// Waits

namespace {
// The callback runs while the thread object still exists; for a plain QThread the cast gives null
// and nothing is done.
bool waitThread(QThread* thread, bool stopOnTerminate)
{
    return WaitThreadInMessageLoop(thread, stopOnTerminate, [](QThread* ended) {
        if (auto* job = qobject_cast<TReqThread*>(ended))
            job->Ended();  // orders the job's last writes before the caller's reads
    });
}
}

bool WaitThreadWithMessages(QThread* thread)
{
    return waitThread(thread, false);
}

bool WaitForRequestThread(QThread* thread)
{
    return waitThread(thread, true);
}

// A job that frees itself may be gone after Run, so the guard is taken before; a null guard makes
// the wait return false.
bool RunRequestAndWait(TReqThread* job)
{
    QPointer<QThread> guard(job);
    job->Run();
    return WaitForRequestThread(guard.data());
}

// =============================================================================================
// TServerTimer

TServerTimer::TServerTimer()
    : tmrServer(new QTimer)
{
    tmrServer->setInterval(1000);
    connect(tmrServer, &QTimer::timeout, this, &TServerTimer::tmrServerTimer);
    SetServerTime(QDateTime::currentDateTime());
    tmrServer->start();
}

TServerTimer::~TServerTimer()
{
    delete tmrServer;
}

// Adding a fixed step keeps the service's offset from the local clock. If a reply set 12:00:00
// while the local clock showed 12:05:00, three ticks later this reads 12:00:03.
void TServerTimer::tmrServerTimer()
{
    QMutexLocker lock(&ReqLock);
    ServerTime = ServerTime.addMSecs(1000);
}

// A repeated call keeps the existing timer, so the clock never advances twice per second.
void InitReqUnit()
{
    InitMainThreadCall();
    if (!ServerTimer)
        ServerTimer = new TServerTimer;
}

// Clearing the pointer makes a second call harmless and lets InitReqUnit create a new timer.
void FinalizeReqUnit()
{
    delete ServerTimer;
    ServerTimer = nullptr;
}
