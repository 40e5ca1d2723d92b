// Request jobs over real HTTP: against the local service, and against a scripted peer for the
// replies the service never gives (broken bodies, HTTP errors, replies without "st" or "s").
#include "LocalService.h"
#include "ServiceRoutes.h"

#include "base/state/uAppVar.h"
#include "base/net/uReq.h"
#include "base/net/uReqf.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

// One handler is registered under the same name for both protocols, so a test changes protocol
// through makeJob()'s flag alone. No access argument is given, and the tests rely on a call
// without a live session being refused.
VORNEX_SERVICE_MODULE(registerReqJobTestMethods)
{
    // Tells which session the service saw, so a retry can be checked for the new id.
    const auto whoami = [](vsvc::MethodCall& call) {
        return vsvc::MethodResult::success(
            Json{{"user", call.user.name.toStdString()}, {"session", call.user.sessionId.toStdString()}});
    };
    vsvc::registerLongKeyMethod(QStringLiteral("test.whoami"), whoami);
    vsvc::registerShortKeyMethod(QStringLiteral("test.whoami"), whoami);
    vsvc::registerGetRoute("/test/reqjob/doc", [](const vsvc::GetRequest&) {
        return vsvc::GetReply::result(Json{{"sale", 3}});
    });
}

// A time that neither the service clock, the scripted replies nor the local clock gives. If
// GetServerTime() still equals it after a job, the job left the clock alone.
const QDateTime kSentinel(QDate(2001, 2, 3), QTime(4, 5, 6));

// The arguments of one end event, kept so that a test can check them after the job has ended.
struct EndRecord {
    bool done;
    QString err;
    Json value;
    Json id;
    QString elapsed;
};

// End events and finished signals of the jobs of one test.
struct Recorder {
    // Receiver of both the end event and the finished signal. The callbacks also capture the
    // Recorder itself, so it has to stay in place until the job has ended.
    QObject context;
    std::vector<EndRecord> calls;
    int finished = 0;

    TkxOnWordEnd event()
    {
        return TkxOnWordEnd(&context, [this](QObject* sender, bool done, const QString& err, const Json& value,
                                             const Json& id, const QString& elapsed) {
            // The vector below is filled without a lock; that holds because the end event runs on
            // the main thread, which is also where the tests read it.
            EXPECT_EQ(sender, nullptr);
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            calls.push_back({done, err, value, id, elapsed});
        });
    }
    // Starts the job and waits for its end with the message loop running.
    void run(TReqThread* job)
    {
        // Connected before the start, so that a job that ends quickly is still counted.
        QObject::connect(job, &QThread::finished, &context, [this] { ++finished; });
        job->Run();
        // A failed assertion leaves only this helper, not the test, so callers assert the size of
        // calls before they index it.
        ASSERT_TRUE(WaitThreadWithMessages(job));
    }
};

// Builds a job of either protocol without starting it. Request belongs to the concrete classes and
// differs between them, so it is filled in before the pointer is narrowed to the common base.
TPostReqThread* makeJob(bool shortKey, const QString& method, const Json& id, TkxOnWordEnd end)
{
    TPostReqThread* job;
    if (shortKey) {
        auto* j = new TJsonReqJob;
        j->Request.setMethod(method);
        j->Request.setId(id);
        job = j;
    } else {
        auto* j = new TKxReqJob;
        j->Request.setMethod(method);
        j->Request.setId(id);
        job = j;
    }
    job->OnWorkEndEvent = std::move(end);
    return job;
}

// The blocking sign-in the log-in dialog makes, with the demo account.
bool signInBlocking()
{
    // Execute() is called directly and no thread is started, so the outcome can be read from FOK
    // on the next line. A successful sign-in also replaces the id that GetSessionID() returns, and
    // a repeated request then carries the new one.
    TNonThreadedReqJob job;
    job.OwnRequest.setMethod(QStringLiteral("1"));
    job.OwnParams.params() = Json{{"Username", "demo"}, {"Password", "demo123"}, {"Version", "2.6.0.0"}, {"logid", 0}};
    job.Execute();
    CurUser.IsLogin = job.FOK;
    return job.FOK;
}

void pointClientAt(const QString& baseUrl)
{
    BaseUrl = baseUrl;
    InitServiceUrls();
}

// Gives each test its own service with a fresh database and a clock that moves only when the test
// moves it. The client's state is global, so SetUp() puts the address, session id, server time and
// hook back to known values.
class ReqJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAppTerminating(false);
        // The client must hold the same short key as the service side; shortKeyBody() uses this
        // key for the scripted replies too.
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
        // A fixed start time lets the tests compare the server time for equality instead of within
        // a tolerance.
        clockMs = QDateTime(QDate(2031, 3, 4), QTime(5, 6, 7)).toMSecsSinceEpoch();
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        opt.clock = [this] { return QDateTime::fromMSecsSinceEpoch(clockMs.load()); };
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
        pointClientAt(service->baseUrl());
        SetSessionID(QString());
        SetServerTime(kSentinel);
        UnSignInHandler = {};
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it is removed before the fixture is destroyed.
        UnSignInHandler = {};
        // Finished jobs free themselves by deferred deletion. No event loop runs between tests, so
        // those events are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QDateTime serviceNow() const { return QDateTime::fromMSecsSinceEpoch(clockMs.load()); }

    // The main window's hook, with the log-in dialog scripted: signs in when allowed.
    void installHook(bool signInSucceeds)
    {
        // The return value decides what the job does next: true lets the failure stand, false
        // sends the request again. Only a "not signed in" error followed by a successful sign-in
        // gives false.
        UnSignInHandler = TOnUnSignIn(&hookContext, [this, signInSucceeds](QObject*, bool done, const QString& err) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            // Recorded before the early return, so asked also counts calls for errors that have
            // nothing to do with signing in.
            asked.push_back(err);
            if (done || !IsNotSignedInError(err))
                return true;
            CurUser.IsLogin = false;
            // When sign-in is not allowed, the && stops before signInBlocking(), so no request is
            // made and IsLogin stays false.
            return !(signInSucceeds && signInBlocking());
        });
    }

    // Members are destroyed in reverse order, so the service goes before the directory with its
    // database and before the clock it reads. The clock is atomic because the service may read it
    // from another thread.
    QTemporaryDir dir;
    std::atomic<qint64> clockMs{0};
    std::unique_ptr<vsvc::LocalService> service;
    QObject hookContext;
    QStringList asked;
};

// A session that has expired: the hook is asked once; after a scripted sign-in the same request
// goes out again with the new session id; the end event runs once. Cancelled: one end event
// with the failure, and neither the clock nor the session id changes.
TEST_F(ReqJobTest, ExpiredSessionAsksHookAndRetriesWithNewSession)
{
    struct Case {
        bool shortKey;
        bool signInSucceeds;
    };
    // Both protocols, each with the sign-in succeeding and being cancelled.
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "shortKey " << c.shortKey << " signIn " << c.signInSucceeds);
        asked.clear();
        installHook(c.signInSucceeds);
        ASSERT_TRUE(signInBlocking());
        const QString oldSession = GetSessionID();
        // The jump comes after the sign-in, so the session carries the earlier time and has
        // expired when the job's request arrives.
        clockMs += qint64(13) * 3600 * 1000;   // beyond the service's idle limit
        // The sign-in reply has set the server time, so the sentinel is put back before the job
        // runs.
        SetServerTime(kSentinel);

        // A nested value shows that the id comes back whole and is not reduced to a number or a
        // string.
        const Json id = {{"caller", 7}, {"tags", {"a", 2}}};
        Recorder rec;
        rec.run(makeJob(c.shortKey, QStringLiteral("test.whoami"), id, rec.event()));

        // The protocols word the refusal differently. IsNotSignedInError() has to accept both
        // texts, or the hook would let the failure stand and nothing would be retried.
        const QString expectedText = c.shortKey ? QStringLiteral("未登录用户") : QStringLiteral("未登录用户，请先登录！");
        // Exactly one entry: the successful second attempt does not go through the hook.
        EXPECT_EQ(asked, QStringList{expectedText});
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.finished, 1);
        const EndRecord& end = rec.calls[0];
        EXPECT_EQ(end.id, id);
        if (c.signInSucceeds) {
            const QString newSession = GetSessionID();
            EXPECT_NE(newSession, oldSession);
            EXPECT_TRUE(end.done) << end.err.toStdString();
            EXPECT_EQ(end.err, QString());
            // The id the service saw on the second attempt is the one the client holds now, so the
            // request was not repeated with the old session.
            EXPECT_EQ(QString::fromStdString(end.value["session"].get<std::string>()), newSession);
            EXPECT_EQ(end.value["user"], "demo");
            EXPECT_FALSE(end.elapsed.isEmpty());
            EXPECT_EQ(GetServerTime(), serviceNow());
        } else {
            EXPECT_FALSE(end.done);
            EXPECT_EQ(end.err, expectedText);
            EXPECT_EQ(GetSessionID(), oldSession);
            EXPECT_EQ(GetServerTime(), kSentinel);
        }
    }
}

// Without a hook (a job made before the main window exists) the failure is reported at once.
TEST_F(ReqJobTest, JobWithoutHookReportsNotSignedInAtOnce)
{
    // SetUp() has left the hook unset and the session id empty, so the service refuses the call
    // and there is nobody to ask.
    Recorder rec;
    rec.run(makeJob(false, QStringLiteral("test.whoami"), Json(3), rec.event()));
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_FALSE(rec.calls[0].done);
    EXPECT_EQ(rec.calls[0].err, QStringLiteral("未登录用户，请先登录！"));
    EXPECT_EQ(rec.calls[0].id, Json(3));
}

// Every accepted reply of either protocol sets the clock from "st" and the session from "s".
TEST_F(ReqJobTest, AcceptedRepliesSetClockAndSession)
{
    ASSERT_TRUE(signInBlocking());
    const QString session = GetSessionID();
    for (const bool shortKey : {false, true}) {
        SCOPED_TRACE(shortKey);
        // Each round moves the clock by 90 seconds and restores the sentinel, so the second
        // protocol cannot pass on the time the first one set.
        clockMs += 90 * 1000;
        SetServerTime(kSentinel);
        Recorder rec;
        rec.run(makeJob(shortKey, QStringLiteral("test.whoami"), Json("x"), rec.event()));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_TRUE(rec.calls[0].done);
        EXPECT_EQ(GetServerTime(), serviceNow());
        EXPECT_EQ(GetSessionID(), session);
    }
}

// An end event bound to an object destroyed meanwhile is not called; finished still fires and
// the job frees itself.
TEST_F(ReqJobTest, EndEventSkippedForDestroyedOwner)
{
    auto owner = std::make_unique<QObject>();
    int called = 0;
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("test.whoami"));
    job->OnWorkEndEvent = TkxOnWordEnd(owner.get(), [&](QObject*, bool, const QString&, const Json&, const Json&,
                                                        const QString&) { ++called; });
    QPointer<TKxReqJob> guard(job);
    Recorder rec;
    // Tied to the recorder's object, not to the owner: Qt drops a connection when its receiver
    // dies, and finished has to be counted after the owner is gone.
    QObject::connect(job, &QThread::finished, &rec.context, [&] { ++rec.finished; });
    job->Run();
    // The main thread has served no messages since Run(), so the end event cannot have run yet.
    // Destroying the owner here always comes before it.
    owner.reset();
    ASSERT_TRUE(WaitThreadWithMessages(job));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(rec.finished, 1);
    // The deletion is only posted when the job ends; once it is delivered, guard must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// Plain GET: a document comes back through the end event without id or elapsed time and leaves
// the clock alone; an address that cannot be reached calls no end event, but finished fires.
TEST_F(ReqJobTest, PlainGet)
{
    // Installed only to show that it stays unused: the check at the end expects no entry in asked
    // from either request.
    installHook(false);
    {
        Recorder rec;
        auto* job = new TKxBaseReq;
        job->URL = BaseUrl + QStringLiteral("/test/reqjob/doc");
        job->OnWorkEndEvent = rec.event();
        rec.run(job);
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_TRUE(rec.calls[0].done);
        EXPECT_EQ(rec.calls[0].value, (Json{{"sale", 3}}));
        EXPECT_TRUE(rec.calls[0].id.is_null());
        EXPECT_EQ(rec.calls[0].elapsed, QString());
        EXPECT_EQ(GetServerTime(), kSentinel);
    }
    {
        const QString unreachable = service->baseUrl() + QStringLiteral("/test/reqjob/gone");
        // With the service stopped nothing answers at the address, so this is a failed connection
        // and not an HTTP error reply.
        service->stop();
        Recorder rec;
        auto* job = new TKxBaseReq;
        job->URL = unreachable;
        job->OnWorkEndEvent = rec.event();
        QPointer<TKxBaseReq> guard(job);
        rec.run(job);
        // This differs from the posting jobs, which report a failed connection through the end
        // event. Code that waits for a plain GET has to rely on finished.
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(rec.finished, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    EXPECT_TRUE(asked.isEmpty());
}

// The wrapper blocks until the job ends and hands back the outcome through its return value and
// the three out parameters. One wrapper serves one run, so the failure case below needs a new
// object.
TEST_F(ReqJobTest, BlockingWrapperReturnsAnswerOrError)
{
    ASSERT_TRUE(signInBlocking());
    {
        TKxReqJobf job;
        job.setMethod(QStringLiteral("5"));
        job.setId(Json(5));
        QString err, elapsed;
        Json value;
        EXPECT_TRUE(job.runkxreqjob(err, value, elapsed)) << err.toStdString();
        EXPECT_EQ(value["b"], 5000.0);
        EXPECT_FALSE(elapsed.isEmpty());
        // A second run is refused, not sent twice.
        EXPECT_FALSE(job.runkxreqjob(err, value, elapsed));
    }
    service->stop();
    TKxReqJobf job;
    job.setMethod(QStringLiteral("5"));
    QString err, elapsed;
    Json value;
    EXPECT_FALSE(job.runkxreqjob(err, value, elapsed));
    EXPECT_EQ(err, QStringLiteral("服务器连接失败，请检查本地网络连接！"));
}

// ---- replies the service does not give ----------------------------------------------------

class ScriptedPeer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Answers every POST, whatever its path, with the given handler. The handler runs on the
    // server's threads, so whatever it captures by reference must outlive the peer; the tests
    // declare those values before it.
    explicit ScriptedPeer(Handler handler)
    {
        server.Post(".*", [handler](const httplib::Request& req, httplib::Response& res) { handler(req, res); });
        // Binding happens before the thread starts, so the port is known as soon as the
        // constructor returns and baseUrl() needs no lock.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait, a request or the destructor's stop() could come before the server is
        // running.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedPeer()
    {
        // listen_after_bind() returns only once the server is stopped, so joining first would
        // block for good.
        server.stop();
        thread.join();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Wraps a reply with the client's own response class, so the job can decode the body and the test
// controls only the JSON inside.
std::string longKeyBody(const Json& reply)
{
    TdcResponseContentInfo body;
    body.setTag(5);
    body.setContents(reply);
    return body.RawContent().toStdString();
}

// The same wrapping around plain text. It gives a body that is well formed outside but holds no
// JSON, unlike the "not a body" case, which is broken as a whole.
std::string longKeyTextBody(const QString& text)
{
    TdcResponseContentInfo body;
    body.setTag(5);
    body.setContents(text);
    return body.RawContent().toStdString();
}

std::string shortKeyBody(const Json& reply)
{
    TdcJsonResponseContentInfo body;
    body.setAgentID(QStringLiteral("1"));
    body.setKey(QString::fromLatin1(vsvc::kTestShortKey));
    body.setContents(reply);
    return body.RawContent().toStdString();
}

TEST_F(ReqJobTest, FailuresReportTextAndLeaveClockAndSession)
{
    const QString conn = QStringLiteral("服务器连接失败，请检查本地网络连接！");
    const QString parse = QStringLiteral("数据解析失败，请检查软件是否是最新版本！");
    struct Case {
        const char* name;
        bool shortKey;
        int status;
        std::string body;
        QString err;
        bool asked;
    };
    // The refused replies that carry "st" and "s" hold values unlike the sentinel and "s1", so
    // taking either over would show. A numeric "e" is turned into a text by the client, while a
    // string "e" is reported as it stands. A short-key HTTP error is the one case here that does
    // not reach the hook.
    const std::vector<Case> cases = {
        {"long-key HTTP error", false, 500, "", conn, true},
        {"short-key HTTP error", true, 503, "", conn, false},
        {"long-key broken body", false, 200, "not a body", parse, true},
        {"short-key broken body", true, 200, "{\"v\":0,\"h\":\"00\",\"c\":\"\"}", parse, true},
        {"long-key body not JSON", false, 200, longKeyTextBody(QStringLiteral("<html>")), parse, true},
        {"long-key error", false, 200, longKeyBody({{"error", {{"t", "余额不足！"}}}, {"st", "2040-01-01 00:00:00"}, {"s", "zz"}}),
         QStringLiteral("余额不足！"), true},
        {"short-key code", true, 200, shortKeyBody({{"e", 1104}, {"st", "2040-01-01 00:00:00"}, {"s", "zz"}}),
         QStringLiteral("输入有误"), true},
        {"short-key text", true, 200, shortKeyBody({{"e", "余额不足！"}}), QStringLiteral("余额不足！"), true},
    };
    // None of these errors means "not signed in", so the hook only records the text and returns
    // true, and the request is not sent again.
    installHook(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        // Each case has its own peer on a port chosen at run time, so the client is pointed at the
        // new address every round.
        ScriptedPeer peer([&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "application/octet-stream");
        });
        pointClientAt(peer.baseUrl());
        SetSessionID(QStringLiteral("s1"));
        Recorder rec;
        rec.run(makeJob(c.shortKey, QStringLiteral("any"), Json(1), rec.event()));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_FALSE(rec.calls[0].done);
        EXPECT_EQ(rec.calls[0].err, c.err);
        EXPECT_EQ(rec.calls[0].id, Json(1));
        EXPECT_EQ(asked.size(), c.asked ? 1 : 0);
        EXPECT_EQ(GetServerTime(), kSentinel);
        EXPECT_EQ(GetSessionID(), QStringLiteral("s1"));
    }
}

// An accepted reply without "st" takes the local time; without "s" it empties the session id.
TEST_F(ReqJobTest, ReplyWithoutClockOrSession)
{
    for (const bool shortKey : {false, true}) {
        SCOPED_TRACE(shortKey);
        // The protocols name the result differently, "r" in short-key replies and "result" in
        // long-key ones; the end event delivers the bare value 1 for both.
        const std::string body = shortKey ? shortKeyBody({{"r", 1}}) : longKeyBody({{"result", 1}});
        ScriptedPeer peer([&](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
        pointClientAt(peer.baseUrl());
        SetSessionID(QStringLiteral("s1"));
        // The local time cannot be predicted exactly, so the clock the job sets is checked to lie
        // between this reading and one taken after the job.
        const QDateTime before = QDateTime::currentDateTime();
        Recorder rec;
        rec.run(makeJob(shortKey, QStringLiteral("any"), Json(), rec.event()));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_TRUE(rec.calls[0].done);
        EXPECT_EQ(rec.calls[0].value, Json(1));
        const QDateTime t = GetServerTime();
        EXPECT_GE(t, before);
        EXPECT_LE(t, QDateTime::currentDateTime());
        EXPECT_EQ(GetSessionID(), QString());
    }
}

TEST(EncodeBase64TextTest, LowBytesWithPaddingAndNoLineBreaks)
{
    const QString longUrl = QStringLiteral("http://www.example.com/passport/add/soft/100/fl?x=") + QString(40, QLatin1Char('a'));
    EXPECT_FALSE(EncodeBase64Text(longUrl).contains(QLatin1Char('\n')));
    // Each started group of three bytes gives four characters. The text has 50 + 40 = 90
    // characters, so (90 + 2) / 3 * 4 = 120, well past the 76 at which MIME encoders break lines.
    EXPECT_EQ(EncodeBase64Text(longUrl).size(), (longUrl.size() + 2) / 3 * 4);
    // One, two and three bytes cover both padding lengths and none. In the last case 0x4E41 keeps
    // only 0x41, the letter A, which encodes to "QQ==".
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("a"), QStringLiteral("YQ==")},
        {QStringLiteral("ab"), QStringLiteral("YWI=")},
        {QStringLiteral("abc"), QStringLiteral("YWJj")},
        {QStringLiteral("/?+"), QStringLiteral("Lz8r")},
        {QString(QChar(0x4E41)), QStringLiteral("QQ==")},   // only the low byte counts
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(EncodeBase64Text(text), expected) << text.toStdString();
}
}
