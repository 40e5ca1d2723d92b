#include "base/net/uReq.h"

#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutexLocker>
#include <QSocketNotifier>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

TOnUnSignIn UnSignInHandler;
TServerTimer* ServerTimer = nullptr;

const QString ReqNotSignedInText = QStringLiteral("未登录用户，请先登录！");
const QString ReqNotSignedInText2 = QStringLiteral("未登录用户");
const QString ReqConnectFailedText = QStringLiteral("服务器连接失败，请检查本地网络连接！");
const QString ReqParseFailedText = QStringLiteral("数据解析失败，请检查软件是否是最新版本！");

bool IsNotSignedInError(const QString& errdesc)
{
    return errdesc == ReqNotSignedInText || errdesc == ReqNotSignedInText2;
}

// =============================================================================================
// Hand-back: a worker thread asks the main thread to run a routine and waits for it.
//
// The call is queued under a std::mutex and the main thread is woken through a pipe watched by a
// QSocketNotifier; the worker waits on the call's condition variable. Unlike a blocking queued
// connection, a call the main thread has not started can be dropped: when the application is
// closing, or when the job that asked has been given up. Only std and POSIX synchronisation is
// used, so the thread sanitizer sees every ordering.
namespace {
struct PendingCall {
    enum State { Pending, Running, Done, Dropped };
    std::function<void()> fn;
    std::mutex m;
    std::condition_variable cv;
    State state = Pending;
};

std::mutex g_hbMutex;
std::deque<std::shared_ptr<PendingCall>> g_hbQueue;  // under g_hbMutex
bool g_hbClosing = false;                            // under g_hbMutex
bool g_hbReady = false;                              // under g_hbMutex
int g_hbPipe[2] = {-1, -1};                          // kept for the life of the process
std::atomic<std::thread::id> g_mainThreadId{};
QPointer<QSocketNotifier> g_hbNotifier;              // main thread

bool onMainThread()
{
    if (g_mainThreadId.load() != std::thread::id())
        return std::this_thread::get_id() == g_mainThreadId.load();
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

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
void setHandBackClosing(bool closing)
{
    std::deque<std::shared_ptr<PendingCall>> dropped;
    {
        std::lock_guard<std::mutex> lock(g_hbMutex);
        g_hbClosing = closing;
        if (closing)
            dropped.swap(g_hbQueue);
    }
    for (const auto& call : dropped)
        dropCall(*call);
}

void refreshHandBackClosing()
{
    setHandBackClosing(AppTerminating());
}

// Main thread: runs the queued calls.
void drainHandBacks()
{
    char buf[64];
    while (::read(g_hbPipe[0], buf, sizeof buf) > 0) {
    }
    for (;;) {
        std::shared_ptr<PendingCall> call;
        {
            std::lock_guard<std::mutex> lock(g_hbMutex);
            if (g_hbQueue.empty())
                return;
            call = g_hbQueue.front();
            g_hbQueue.pop_front();
        }
        {
            std::lock_guard<std::mutex> lock(call->m);
            if (call->state != PendingCall::Pending)
                continue;
            call->state = PendingCall::Running;
        }
        try {
            call->fn();
        } catch (...) {
            // The worker reads its own defaults; nothing may escape into the event loop.
        }
        {
            std::lock_guard<std::mutex> lock(call->m);
            call->state = PendingCall::Done;
        }
        call->cv.notify_all();
    }
}

class QuitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            setHandBackClosing(true);
        return false;
    }
};

void closeHandBacksAtExit()
{
    setHandBackClosing(true);
    std::lock_guard<std::mutex> lock(g_hbMutex);
    g_hbReady = false;
}

// Main thread, once the application object exists.
void initHandBack()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || g_hbNotifier)
        return;
    g_mainThreadId.store(std::this_thread::get_id());
    if (g_hbPipe[0] < 0 && ::pipe2(g_hbPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        qWarning("request jobs: no wake-up pipe, hand-backs are dropped");
        return;
    }
    g_hbNotifier = new QSocketNotifier(g_hbPipe[0], QSocketNotifier::Read, app);
    QObject::connect(g_hbNotifier, &QSocketNotifier::activated, app, [] { drainHandBacks(); });
    app->installEventFilter(new QuitFilter(app));
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { setHandBackClosing(true); });
    qAddPostRoutine(closeHandBacksAtExit);
    {
        std::lock_guard<std::mutex> lock(g_hbMutex);
        g_hbReady = true;
    }
    refreshHandBackClosing();
}

bool handBack(const std::function<void()>& fn, const std::atomic<bool>& abandoned)
{
    if (onMainThread()) {
        fn();
        return true;
    }
    auto call = std::make_shared<PendingCall>();
    call->fn = fn;
    {
        std::lock_guard<std::mutex> lock(g_hbMutex);
        if (!g_hbReady || g_hbClosing || abandoned.load())
            return false;
        g_hbQueue.push_back(call);
    }
    const char wake = 1;
    // A full pipe already has a wake-up pending.
    [[maybe_unused]] const ssize_t written = ::write(g_hbPipe[1], &wake, 1);
    std::unique_lock<std::mutex> lock(call->m);
    while (call->state == PendingCall::Pending || call->state == PendingCall::Running) {
        call->cv.wait_for(lock, std::chrono::milliseconds(100));
        if (call->state == PendingCall::Pending && abandoned.load())
            call->state = PendingCall::Dropped;
    }
    return call->state == PendingCall::Done;
}
}

Q_COREAPP_STARTUP_FUNCTION(initHandBack)

// =============================================================================================
// Exchanges

namespace {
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
    connect(this, &QThread::finished, this, &TReqThread::onThreadFinished);
}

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
    if (onMainThread())
        refreshHandBackClosing();
    start();
}

bool TReqThread::Ended() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_ended;
}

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

bool TReqThread::HandBack(const std::function<void()>& fn)
{
    return handBack(fn, m_abandoned);
}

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
    resp.setKey(req.Key());
}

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

bool waitThread(QThread* thread, bool stopOnTerminate)
{
    if (!thread)
        return false;
    if (!onMainThread() || !QCoreApplication::instance()) {
        if (!thread->isRunning() && !thread->isFinished())
            return false;
        thread->wait();
        return true;
    }
    QPointer<QThread> guard(thread);
    const auto ended = [&] {
        if (!guard)
            return true;
        if (!guard->isFinished())
            return false;
        if (auto* job = qobject_cast<TReqThread*>(guard.data()))
            job->Ended();  // orders the job's last writes before the caller's reads
        return true;
    };
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    std::unique_ptr<TerminateWatch> watch;
    if (stopOnTerminate)
        watch = std::make_unique<TerminateWatch>(loop);
    for (;;) {
        refreshHandBackClosing();
        if (ended()) {
            QCoreApplication::processEvents();
            return true;
        }
        if (!guard->isRunning())
            return false;  // never started
        if (stopOnTerminate && AppTerminating())
            return false;
        if (loop.exec() == -1) {
            // Quit has been asked and no nested loop can run; serve what is posted and poll.
            QCoreApplication::processEvents();
            if (guard && !guard->isFinished())
                guard->wait(QDeadlineTimer(20));
        }
    }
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

void TServerTimer::tmrServerTimer()
{
    QMutexLocker lock(&ReqLock);
    ServerTime = ServerTime.addMSecs(1000);
}

void InitReqUnit()
{
    initHandBack();
    if (!ServerTimer)
        ServerTimer = new TServerTimer;
}

void FinalizeReqUnit()
{
    delete ServerTimer;
    ServerTimer = nullptr;
}
