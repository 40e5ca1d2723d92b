// The HTTP transport against a loopback server.
#include "base/net/unt_http.h"
#include "platform/AnsiCodec.h"
#include "platform/RegistryStore.h"

#include "CountingProxy.h"
#include "ProxyEnvironment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

namespace {
// Key under which the proxy tests store ProxyEnable and ProxyServer. A TZcHttp picks the values up
// when it is constructed, so they have to be written first.
const QString kInet = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

// A cpp-httplib server on an ephemeral loopback port, recording the last request.
class Loopback {
public:
    Loopback()
    {
        // httplib tries handlers in the order they were added, so the exact paths must be
        // registered before the catch-all pattern at the end.
        srv.Get("/headers", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("ok", "text/plain");
        });
        srv.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(req.body, "application/octet-stream");
        });
        srv.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
        srv.Get("/new", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("moved here", "text/plain");
        });
        srv.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":{\"t\":\"broken\"}}", "application/json");
        });
        // No charset is declared, so the client has to fall back to the ANSI code page to get the
        // text right.
        srv.Get("/gbk", [](const httplib::Request&, httplib::Response& res) {
            const QByteArray gbk = ToAnsi(QStringLiteral("竞彩足球"));
            res.set_content(gbk.toStdString(), "text/plain");
        });
        // The delay gives a caller time to drop the request or destroy its context before an
        // answer exists.
        srv.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        srv.Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("胜平负", "text/plain; charset=utf-8");
        });
        // Anything else, including requests that reach us as a proxy.
        srv.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("proxied", "text/plain");
        });
        // Binding happens before the thread starts, so the port is already known when url() is
        // first used.
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
        // Without this wait, a stop() from a very short test could come before the listening loop
        // has begun.
        while (!srv.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Loopback() { stop(); }
    // May be called more than once: after the first join the thread is no longer joinable. Tests
    // call it to take the server away early, and the destructor calls it again. The join must come
    // before the members go, since handlers use them and destroying a joinable std::thread ends
    // the process.
    void stop()
    {
        srv.stop();
        if (thread.joinable())
            thread.join();
    }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    // Returns a copy made under the lock, because handlers write the record on the server's
    // threads.
    httplib::Headers headers()
    {
        std::lock_guard l(lock);
        return last.headers;
    }
    std::string target()
    {
        std::lock_guard l(lock);
        return last.target;
    }

    int port = 0;

private:
    // Called by /headers, /echo and the catch-all only. Requests to the other paths leave the
    // previous record in place, so a test has to read it before its next recorded request.
    void record(const httplib::Request& req)
    {
        std::lock_guard l(lock);
        last = req;
    }
    httplib::Server srv;
    std::thread thread;
    std::mutex lock;
    httplib::Request last;
};

// Every test starts with its own registry file: no proxy unless the test sets one.
class HttpTest : public ::testing::Test {
protected:
    // Points the store at a file in the temporary directory. TearDown() runs before the fixture's
    // members are destroyed, so the store has its old path back by the time the directory is
    // deleted.
    void SetUp() override
    {
        oldRegistry = RegistryStore::currentUser().filePath();
        RegistryStore::currentUser().setFilePath(dir.filePath(QStringLiteral("registry.ini")));
    }
    void TearDown() override { RegistryStore::currentUser().setFilePath(oldRegistry); }
    QTemporaryDir dir;
    QString oldRegistry;
};

// The body an asynchronous GET of url brings, waited for; "<not started>" when it did not start.
QByteArray AsyncGetBody(const QString& url)
{
    QByteArray body;
    // Declared after body and therefore destroyed before it. A request whose context is gone no
    // longer calls back, so on the early return the lambda cannot write into a dead body.
    QObject context;
    const QPointer<QNetworkReply> async =
        InetGetAsync(url, 5000, &context, [&](const TInetReply& r) { body = r.Body; });
    if (!async)
        return "<not started>";
    // Waits for the reply to be freed, not for a non-empty body, since an empty answer is valid
    // too. The 10 seconds leave room for the request's own limit of 5 seconds to strike first.
    if (!QTest::qWaitFor([&] { return async.isNull(); }, 10000))
        return "<no answer>";
    // Deferred deletions normally wait for an event loop; sending them here frees the manager
    // before the function returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // its manager
    return body;
}

// Gives "<absent>" for a missing header, so it can be told from one sent with an empty value.
std::string header(const httplib::Headers& h, const char* name)
{
    auto it = h.find(name);
    return it == h.end() ? std::string("<absent>") : it->second;
}
}

TEST_F(HttpTest, SendsBrowserHeadersAndPostsBodiesWithoutContentType)
{
    Loopback server;
    TZcHttp http;
    EXPECT_EQ(http.Text(server.url("/headers")), QStringLiteral("ok"));
    const auto h = server.headers();
    EXPECT_EQ(header(h, "User-Agent"), UserAgent.toStdString());
    EXPECT_EQ(header(h, "Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(header(h, "Accept-Language"), "en-us,en;q=0.5");
    EXPECT_EQ(header(h, "Accept-Charset"), "ISO-8859-1,utf-8;q=0.7,*;q=0.7");

    // The length is explicit because the second byte is zero and would end a C string. 12 counts
    // four leading bytes, the seven of " binary" and the literal's closing zero.
    QByteArray body("\x28\x00\x01\xff binary", 12);
    EXPECT_EQ(http.Post(server.url("/echo"), body), body);
    EXPECT_EQ(header(server.headers(), "Content-Type"), "<absent>");

    // The form post is a urlencoded form.
    QByteArray reply;
    // The "&" inside a value must become %26, or the receiver would see a further field. The space
    // becomes %20 and not "+", and the Chinese character its three UTF-8 bytes.
    ASSERT_TRUE(http.Post(server.url("/echo"), {QStringLiteral("name=张 三"), QStringLiteral("a=1&2")}, reply));
    EXPECT_EQ(reply, QByteArray("name=%E5%BC%A0%20%E4%B8%89&a=1%262"));
    EXPECT_EQ(header(server.headers(), "Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, UserAgentNamesTheSystemVersion)
{
    // The first two arguments are the major and minor system version; the flag adds the WOW64
    // part.
    EXPECT_EQ(BuildUserAgent(6, 1, true), QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64) Firefox/11.0"));
    EXPECT_EQ(BuildUserAgent(10, 0, false), QStringLiteral("Mozilla/5.0 (Windows NT 10.0) Firefox/11.0"));
    EXPECT_EQ(UserAgent, BuildUserAgent());
}

TEST_F(HttpTest, FollowsRedirects)
{
    Loopback server;
    TZcHttp http;
    EXPECT_EQ(http.Text(server.url("/old")), QStringLiteral("moved here"));
    // The code is that of the final answer, not of the redirect that led to it.
    EXPECT_EQ(http.ResponseCode, 200);
    EXPECT_EQ(InetGetText(server.url("/old")), QStringLiteral("moved here"));
}

TEST_F(HttpTest, ErrorStatusRaisesWithBodyAndInetHelpersKeepTheBody)
{
    Loopback server;
    TZcHttp http;
    // Get() throws on an error status, and the exception carries the status and the server's body,
    // so a caller can still read the error document.
    try {
        http.Get(server.url("/fail"));
        FAIL() << "no error raised";
    } catch (const EZcHttpError& e) {
        EXPECT_EQ(e.StatusCode, 500);
        EXPECT_EQ(e.Body, QByteArray("{\"error\":{\"t\":\"broken\"}}"));
    }
    // Starts with old text to show that a failed call clears the output instead of leaving it.
    QString text = QStringLiteral("stale");
    EXPECT_FALSE(TryHttpGet(server.url("/fail"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(HttpGetText(server.url("/fail"), 5).isEmpty());

    // The plain GET helpers read whatever the address answers.
    EXPECT_EQ(InetGetText(server.url("/fail")), QStringLiteral("{\"error\":{\"t\":\"broken\"}}"));
    EXPECT_TRUE(InetGetText(server.url("/fail"), true).startsWith(QStringLiteral("HTTP/1.1 500 ")));
    // InetDownload appends: what the buffer already holds stays in front of the received bytes. It
    // also returns true for a 500, because an answer did arrive.
    QByteArray bytes("prefix:");
    EXPECT_TRUE(InetDownload(server.url("/fail"), bytes));
    EXPECT_EQ(bytes, QByteArray("prefix:{\"error\":{\"t\":\"broken\"}}"));
}

TEST_F(HttpTest, DecodesAnsiAndDeclaredCharsets)
{
    Loopback server;
    EXPECT_EQ(InetGetText(server.url("/gbk")), QStringLiteral("竞彩足球"));
    EXPECT_EQ(HttpGetText(server.url("/utf8"), 5), QStringLiteral("胜平负"));
    QString text;
    EXPECT_TRUE(TryHttpGet(server.url("/utf8"), text));
    EXPECT_EQ(text, QStringLiteral("胜平负"));
    // With the second argument true, the status line and headers come first, then an empty line,
    // then the decoded body.
    const QString withHeaders = InetGetText(server.url("/gbk"), true);
    EXPECT_TRUE(withHeaders.startsWith(QStringLiteral("HTTP/1.1 200 ")));
    EXPECT_TRUE(withHeaders.endsWith(QStringLiteral("\r\n\r\n竞彩足球")));
}

TEST_F(HttpTest, InetGetTextFallsBackToTheKeptCopyWhenTheNetworkFails)
{
    // Lives outside the block so that the address, with its port, is still known once the server
    // is destroyed.
    QString url;
    {
        Loopback server;
        url = server.url("/gbk");
        ASSERT_EQ(InetGetText(url), QStringLiteral("竞彩足球"));
    }
    // The server is gone: the copy of the last fetch comes back; an address never fetched
    // gives nothing.
    EXPECT_EQ(InetGetText(url), QStringLiteral("竞彩足球"));
    // The copy belongs to the full address: another query string counts as an address never
    // fetched.
    EXPECT_TRUE(InetGetText(url + QStringLiteral("?other")).isEmpty());
    QByteArray bytes;
    // InetDownload has no such fallback. It fails even though a copy of this very address is kept.
    EXPECT_FALSE(InetDownload(url, bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(HttpTest, KeptOnlyAnswersFromThisRunsCopiesAndTheWatchSeesChanges)
{
    Loopback server;
    const QString gbk = server.url("/gbk");
    const QString never = server.url("/gbk?never");
    {
        // While this object lives, InetGetText answers from kept copies alone. The server is
        // running here, so the empty result shows that the network was not used.
        TInetKeptOnly keptOnly;
        EXPECT_TRUE(InetGetText(gbk).isEmpty());   // not fetched yet: no network either
        EXPECT_TRUE(keptOnly.Missed());
    }
    {
        TInetSameWatch watch;
        ASSERT_EQ(InetGetText(gbk), QStringLiteral("竞彩足球"));
        EXPECT_FALSE(watch.AllSame());   // nothing kept to compare with
    }
    struct Case {
        const char* what;
        QString url;
        bool same;
    };
    const Case cases[] = {
        {"the same document again", gbk, true},
        {"an answer with an error status", server.url("/fail"), false},
        {"an address fetched for the first time", server.url("/new"), false},
    };
    // Each row gets a fresh watch, so its answer concerns a single fetch. The first row relies on
    // /gbk having been fetched above.
    for (const Case& c : cases) {
        TInetSameWatch watch;
        InetGetText(c.url);
        EXPECT_EQ(watch.AllSame(), c.same) << c.what;
    }
    {
        TInetSameWatch watch;
        EXPECT_FALSE(watch.AllSame());   // nothing fetched
    }
    // From here on, text can only come from a kept copy.
    server.stop();
    {
        TInetKeptOnly keptOnly;
        EXPECT_EQ(InetGetText(gbk), QStringLiteral("竞彩足球"));
        EXPECT_FALSE(keptOnly.Missed());
        EXPECT_TRUE(InetGetText(never).isEmpty());
        EXPECT_TRUE(keptOnly.Missed());
    }
    // A failed fetch under the watch: the kept copy comes back, and it counts as a change.
    TInetSameWatch watch;
    EXPECT_EQ(InetGetText(gbk), QStringLiteral("竞彩足球"));
    EXPECT_FALSE(watch.AllSame());
}

TEST_F(HttpTest, SilentServerTimesOut)
{
    // Listening without ever reading: the kernel accepts the connection, nothing answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort());
    silent.pauseAccepting();

    TZcHttp http;
    // Both limits are in milliseconds. The connection itself succeeds, so it is the read limit
    // that has to end the call.
    http.ConnectTimeout = 300;
    http.ReadTimeout = 300;
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(http.Get(url), EZcHttpError);
    EXPECT_LT(clock.elapsed(), 5000);

    clock.restart();
    // This limit is in seconds, unlike the two above. The bounds are loose on purpose: 900 ms
    // allows for timer slack below one second, and 6000 ms for a slow machine.
    EXPECT_TRUE(HttpGetText(url, 1).isEmpty());
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 6000);
}

TEST_F(HttpTest, UnreachableAddressFails)
{
    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // should be refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();
    QString text;
    EXPECT_FALSE(TryHttpGet(url, text));
    EXPECT_TRUE(InetGetText(url).isEmpty());
    EXPECT_TRUE(HttpGetText(QStringLiteral("not an address"), 1).isEmpty());
}

TEST_F(HttpTest, WorksOnWorkerThreads)
{
    Loopback server;
    // Each string is written by one worker only and read after wait() has returned, so no lock is
    // needed. QThread::create runs just the function, without an event loop, so the helpers must
    // manage without one from their caller.
    QString a, b;
    QThread* t1 = QThread::create([&] { a = HttpGetText(server.url("/new"), 5); });
    QThread* t2 = QThread::create([&] { b = InetGetText(server.url("/gbk")); });
    t1->start();
    t2->start();
    ASSERT_TRUE(t1->wait(20000));
    ASSERT_TRUE(t2->wait(20000));
    delete t1;
    delete t2;
    EXPECT_EQ(a, QStringLiteral("moved here"));
    EXPECT_EQ(b, QStringLiteral("竞彩足球"));
}

// The asynchronous GET: answers on the calling thread with the client's agent, reports
// failures, and reaches nothing once its context is gone or it was dropped.
TEST_F(HttpTest, AsyncGetAnswersOnTheCallingThreadUnlessDropped)
{
    Loopback server;
    std::vector<TInetReply> replies;
    QObject context;
    // Shared by the requests below, so the size of replies tells how many were answered. The
    // thread check holds because callbacks arrive through the event loop that qWaitFor runs.
    const auto record = [&](const TInetReply& r) {
        EXPECT_EQ(QThread::currentThread(), context.thread());
        replies.push_back(r);
    };
    QNetworkReply* ok = InetGetAsync(server.url("/headers"), 5000, &context, record);
    ASSERT_TRUE(ok);
    // Taken before events are processed, while the reply surely still exists. It turns null later
    // without any delete here: a finished request frees itself.
    const QPointer<QNetworkReply> freed(ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.size() == 1; }, 10000));
    // Compared as an address only, since the reply may already have been freed.
    EXPECT_EQ(replies[0].Reply, ok);
    EXPECT_TRUE(replies[0].Ok);
    EXPECT_EQ(replies[0].StatusCode, 200);
    EXPECT_EQ(replies[0].Body, QByteArray("ok"));
    EXPECT_EQ(header(server.headers(), "User-Agent"), UserAgent.toStdString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return freed.isNull(); }, 5000));

    ASSERT_TRUE(InetGetAsync(server.url("/fail"), 5000, &context, record));
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.size() == 2; }, 10000));
    EXPECT_FALSE(replies[1].Ok);
    EXPECT_EQ(replies[1].StatusCode, 500);
    EXPECT_EQ(replies[1].Body, QByteArray("{\"error\":{\"t\":\"broken\"}}"));

    // Silence beyond the time-out ends the request as failed.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    silent.pauseAccepting();
    ASSERT_TRUE(InetGetAsync(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort()), 300, &context, record));
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.size() == 3; }, 10000));
    EXPECT_FALSE(replies[2].Ok);
    // No answer arrived, so there is no HTTP status and the code stays 0; the reason is in Error.
    EXPECT_EQ(replies[2].StatusCode, 0);
    EXPECT_FALSE(replies[2].Error.isEmpty());

    // Neither a destroyed context nor a dropped request is answered; a dropped one is freed.
    auto gone = std::make_unique<QObject>();
    ASSERT_TRUE(InetGetAsync(server.url("/slow"), 5000, gone.get(), record));
    gone.reset();
    QPointer<QNetworkReply> dropped(InetGetAsync(server.url("/slow"), 5000, &context, record));
    DropInetRequest(dropped);
    // Longer than the 300 ms that /slow sleeps, so an answer wrongly delivered would have raised
    // the count above 3 by now.
    QTest::qWait(800);
    EXPECT_EQ(replies.size(), 3u);
    EXPECT_TRUE(dropped.isNull());

    // An address that is not HTTP is refused at once: the result is null.
    EXPECT_EQ(InetGetAsync(QStringLiteral("file:///etc/passwd"), 5000, &context, record), nullptr);
}

TEST(IEProxy, Parse)
{
    // "changes" is the expected return value. False means host and port were left as they were;
    // true with an empty host and port 0 means a direct connection.
    struct Case {
        bool enabled;
        const char* server;
        bool changes;
        const char* host;
        int port;
    };
    // From a list by protocol only the http entry counts: the third row has three entries and
    // gives web.lan and 3128. A text without a usable port clears the earlier values instead of
    // keeping them.
    const Case cases[] = {
        {false, "proxy.lan:8080", true, "", 0},                            // disabled: direct
        {true, "Proxy.LAN:8080", true, "proxy.lan", 8080},                  // host:port, lower-cased
        {true, "ftp=f.lan:21;http=web.lan:3128;https=s.lan:443", true, "web.lan", 3128},
        {true, "http=web.lan:3128", true, "web.lan", 3128},
        {true, "a:1234", false, "keep", 7},                                 // six characters: unchanged
        {true, "proxy.lan", true, "", 0},                                   // no port
        {true, "proxy.lan:80x", true, "", 0},                               // port not a number
        {true, "http://proxy.lan:8080", true, "", 0},                       // "http" then "//proxy..."
    };
    for (const Case& c : cases) {
        // Starting values that no row sets, so an untouched output can be recognised.
        QString host = QStringLiteral("keep");
        int port = 7;
        EXPECT_EQ(ParseIEProxy(c.enabled, QString::fromLatin1(c.server), host, port), c.changes) << c.server;
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.server;
        EXPECT_EQ(port, c.port) << c.server;
    }
}

// Without a setting of the program's own, every request and download takes the system's proxy;
// this machine's own addresses are still reached directly.
TEST_F(HttpTest, WithoutItsOwnSettingTheSystemsProxyCarriesEveryRequest)
{
    Loopback server;
    CountingProxy proxy(quint16(server.port));
    ProxyEnvironment env(proxy.address(), {}, "elsewhere.example");

    TZcHttp http;
    EXPECT_TRUE(http.ProxyHost.isEmpty());
    // An empty ProxyHost has two meanings, and this flag tells them apart: true leaves the choice
    // to the system's proxy, false means direct.
    EXPECT_TRUE(http.ProxyFromSystem);
    // The .test domain is reserved and has no public address, so an answer can only have come
    // through the proxy.
    EXPECT_EQ(http.Text(QStringLiteral("http://vornex.test/doc")), QStringLiteral("proxied"));
    EXPECT_EQ(http.Post(QStringLiteral("http://vornex.test/echo"), QByteArray("body")), QByteArray("body"));
    QString text;
    ASSERT_TRUE(TryHttpGet(QStringLiteral("http://vornex.test/get"), text));
    QByteArray downloaded;
    ASSERT_TRUE(InetDownload(QStringLiteral("http://vornex.test/code"), downloaded));
    EXPECT_EQ(downloaded, QByteArray("proxied"));
    EXPECT_EQ(InetGetText(QStringLiteral("http://vornex.test/list")), QStringLiteral("proxied"));
    EXPECT_EQ(AsyncGetBody(QStringLiteral("http://vornex.test/async")), QByteArray("proxied"));
    // Six calls, one entry each, in call order. A proxy receives the whole address in the request
    // line and not just the path.
    EXPECT_EQ(proxy.targets(),
              (QStringList{"http://vornex.test/doc", "http://vornex.test/echo", "http://vornex.test/get",
                           "http://vornex.test/code", "http://vornex.test/list", "http://vornex.test/async"}));

    // The local service's address goes direct, whatever the environment says.
    EXPECT_EQ(http.Text(server.url("/headers")), QStringLiteral("ok"));
    EXPECT_EQ(HttpGetText(QStringLiteral("http://localhost:%1/headers").arg(server.port), 10), QStringLiteral("ok"));
    EXPECT_EQ(proxy.count(), 6);

    // The program's own setting, where there is one, comes first: disabled means direct.
    RegistryStore::currentUser().setValue(kInet, QStringLiteral("ProxyEnable"), 0);
    // A new client is needed, because the one above was built before the setting existed.
    TZcHttp direct;
    EXPECT_FALSE(direct.ProxyFromSystem);
    EXPECT_TRUE(direct.ProxyHost.isEmpty());
}

TEST_F(HttpTest, ProxyFromTheUserSettingsCarriesTheRequest)
{
    // Here the loopback server plays the proxy itself. Requests for foreign hosts arrive with a
    // full address as target and end in its catch-all handler, which records them.
    Loopback proxy;
    auto& reg = RegistryStore::currentUser();
    reg.setValue(kInet, QStringLiteral("ProxyServer"), QStringLiteral("http=127.0.0.1:%1;https=x:1").arg(proxy.port));

    // The server text is already stored, but with the switch at 0 it must be ignored.
    reg.setValue(kInet, QStringLiteral("ProxyEnable"), 0);
    TZcHttp direct;
    EXPECT_TRUE(direct.ProxyHost.isEmpty());
    EXPECT_EQ(direct.ProxyPort, 0);

    reg.setValue(kInet, QStringLiteral("ProxyEnable"), 1);
    TZcHttp viaProxy;
    EXPECT_EQ(viaProxy.ProxyHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(viaProxy.ProxyPort, proxy.port);
    QString text;
    // The .invalid domain never resolves, so success proves that the request went to the proxy.
    ASSERT_TRUE(TryHttpGet(QStringLiteral("http://vornex.invalid/doc"), text));
    EXPECT_EQ(text, QStringLiteral("proxied"));
    EXPECT_EQ(proxy.target(), "http://vornex.invalid/doc");

    // The asynchronous GET takes the same proxy.
    EXPECT_EQ(AsyncGetBody(QStringLiteral("http://vornex.invalid/async")), QByteArray("proxied"));
    EXPECT_EQ(proxy.target(), "http://vornex.invalid/async");
}
