// The update check, the update dialog and the package download against the local service.
#include "LocalService.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"
#include "UpdateDocs.h"

#include "BuildInfo.h"
#include "shell/fmUpdate.h"
#include "base/state/uAppVar.h"
#include "shell/uUpdater.h"
#include "platform/DeploySettings.h"
#include "platform/PackageSignature.h"
#include "ui/kit/UiServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// A document that answers only when released (or after 5 s): a download that stalls.
std::atomic<bool> g_releaseStall{false};

VORNEX_SERVICE_MODULE(registerStallRoute)
{
    // The handler sleeps in 50 ms steps, 100 at most, and rereads the flag before each one, so
    // setting the flag ends a running wait within about one step.
    vsvc::registerGetRoute("/test/stall", [](const vsvc::GetRequest&) {
        for (int i = 0; i < 100 && !g_releaseStall; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return vsvc::GetReply::bytes("late");
    });
}

// Polls through QTest::qWait, which runs the event loop, so timers, queued signals and deferred
// deletes go on while a test waits; a plain sleep would starve them. The last call of done()
// counts a condition met during the final wait. A timeout only returns false, so the caller has to
// check the result.
bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

// Serves one body over plain HTTP in pieces with pauses between them, as a slow line does, so a
// download sees its progress more than once whatever the machine's speed.
class TrickleServer : public QObject {
public:
    // listen() is given no port, so the system picks a free one and url() can be asked only after
    // construction. One newConnection signal may stand for several waiting sockets, hence the
    // loop.
    explicit TrickleServer(QByteArray body) : m_body(std::move(body))
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Orbalin.zip").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket* socket)
    {
        socket->setParent(this);
        // Shared because the request head may arrive over several readyRead signals, long after
        // serve() has returned; the handler's copy keeps the buffer alive.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            // Answers once, when the blank line that ends the request head has arrived. Without
            // the "answered" mark, further data on the socket would start a second timer and mix
            // two bodies.
            if (!request->contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            // The length is announced up front so that the client can turn the bytes received into
            // a percentage.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n"
                          "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n");
            // A child of the socket, so it cannot fire after the socket is gone.
            auto* pieces = new QTimer(socket);
            pieces->setInterval(20);
            auto sent = std::make_shared<qsizetype>(0);
            connect(pieces, &QTimer::timeout, socket, [this, socket, pieces, sent] {
                // The last piece is whatever remains, which keeps the read inside m_body. A body
                // of 3 MiB goes out as 12 pieces of 256 KiB, so it takes about 240 ms.
                const qsizetype n = std::min<qsizetype>(256 * 1024, m_body.size() - *sent);
                socket->write(m_body.constData() + *sent, n);
                *sent += n;
                if (*sent == m_body.size()) {
                    pieces->stop();
                    // Closes only after the bytes still buffered have been written, so the last
                    // piece is not cut off.
                    socket->disconnectFromHost();
                }
            });
            pieces->start();
        });
    }

    QByteArray m_body;
    QTcpServer m_server;
};

// Starts from an array, so an empty list gives [] and not null, which would compare as different
// from Json::array().
Json Texts(std::initializer_list<const char*> items)
{
    Json list = Json::array();
    for (const char* s : items)
        list.push_back(s);
    return list;
}

// The program's link time at UTC+8 in milliseconds: the key the service sees.
constexpr qint64 kLinkMs = (BuildInfo::LinkTimeUtc + 8 * 3600) * 1000LL;

// Counters instead of flags: a callback that runs twice shows up as 2, and a check that ends
// without reporting leaves both at 0.
struct CheckResult {
    int newVersion = 0;
    int noUpdate = 0;
    QString ver, url, info;
};

// Gives each test its own service, database and settings, and replaces the dialogs with scripted
// answers. check() and download() start an object that deletes itself, then run the event loop
// until it is gone, so a test reads finished results. Much of the state set here is global, so a
// test that changes more of it must see that it is reset.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown leaves the flag set; without this, the stall route would answer at once in the
        // next test.
        g_releaseStall = false;
        ResetAppVars();
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        opt.demo = false;
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
        BaseUrl = service->baseUrl();
        // Comes after BaseUrl is set to this run's service.
        InitServiceUrls();
        LocalSettings = Json::object();
        OfferedVersions = Json::array();
        // The client gets the public half of this service's own key pair, so packages signed with
        // its private key pass the check.
        Deploy::setValue(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(service->updateKeys().publicKey.toBase64()));
        // A static default that FailedDownloadReportsAndAllowsRetry lowers to 300 ms; set again
        // here so that later tests don't inherit the short limit.
        TFileDownLoadThread::DefaultStallTimeoutMs = 5000;
        ui = new ScriptedUiServices;
        // Ownership goes to UiServices here; ui stays as a borrowed pointer for queuing answers
        // and must not be deleted.
        UiServices::install(std::unique_ptr<UiServices>(ui));
    }

    void TearDown() override
    {
        // Set before the service is stopped, so a stall handler still sleeping returns soon
        // instead of running out its 5 s.
        g_releaseStall = true;
        UiServices::install(nullptr);
        service->stop();
        Deploy::reset();
    }

    CheckResult check(bool opendown)
    {
        CheckResult r;
        // The updater deletes itself when the check is over, and the QPointer turning null is the
        // sign of that. The callbacks hold r by reference, so the function must not return while
        // they can still be called.
        QPointer<TUpdater> updater = TUpdater::Create(
            [&r](const QString& v, const QString& u, const QString& i) {
                ++r.newVersion;
                r.ver = v;
                r.url = u;
                r.info = i;
            },
            [&r] { ++r.noUpdate; }, opendown);
        EXPECT_TRUE(WaitFor([&] { return updater.isNull(); }));
        return r;
    }

    // Enters only the version record; no package is stored under the path. "2.7.0" gets
    // "/downloads/2.7.0.zip", and releasedMs, not the date text d, is set against the client's
    // link time.
    void publish(const QString& v, const QString& d, const QString& notes, qint64 releasedMs)
    {
        vsvc::publishVersion(service->db(), v, d, notes, QStringLiteral("/downloads/") + v + QStringLiteral(".zip"),
                             releasedMs);
    }

    // Downloads url into file with TUpdaterDown; the result code (0 on success).
    int download(const QString& url, const QString& file)
    {
        bool ended = false;
        // Stays at -999 if neither handler runs, so a download that never ended cannot pass for a
        // success.
        int rc = -999;
        auto* down = new TUpdaterDown(true);
        down->URl = url;
        down->zipfile = file;
        // The downloader frees itself once it has ended: read its result in the handlers.
        down->onOk = [&] { ended = true; rc = down->ResultCode(); };
        down->onError = [&] { ended = true; rc = down->ResultCode(); };
        QPointer<TUpdaterDown> guard(down);
        down->Start();
        EXPECT_TRUE(WaitFor([&] { return ended; }));
        // Also keeps the locals the handlers refer to alive until the downloader can no longer
        // call them.
        EXPECT_TRUE(WaitFor([&] { return guard.isNull(); }));   // frees itself
        return rc;
    }

    // Declared before service, so it is destroyed after it: the database file lies in this
    // directory.
    QTemporaryDir dir;
    std::unique_ptr<vsvc::LocalService> service;
    ScriptedUiServices* ui = nullptr;
};

TEST_F(UpdaterTest, EmptyListReportsNoUpdate)
{
    // A leftover from an earlier check: the first pass shows that an empty answer clears it.
    OfferedVersions = Texts({"2.5"});
    for (bool opendown : {false, true}) {
        const CheckResult r = check(opendown);
        EXPECT_EQ(r.noUpdate, 1);
        EXPECT_EQ(r.newVersion, 0);
        EXPECT_EQ(OfferedVersions, Json::array());
    }
}

TEST_F(UpdaterTest, ListIsAskedWithLinkTimeInMilliseconds)
{
    // For a link time of 1,000,000 s the key is (1,000,000 + 28,800) * 1000 = 1,028,800,000.
    EXPECT_EQ(TUpdater::VersionKey(), QString::number(kLinkMs));
    // Released a minute before this build: the client has it. A key in seconds, in minutes or
    // without the eight hours would list it as well.
    publish(QStringLiteral("2.5.0"), QStringLiteral("2026-01-01"), QStringLiteral("旧版"), kLinkMs - 60000);
    publish(QStringLiteral("2.7.0"), QStringLiteral("2026-12-20"), QStringLiteral("新版"), kLinkMs + 60000);

    const CheckResult r = check(false);
    EXPECT_EQ(r.newVersion, 1);
    EXPECT_EQ(r.ver, QStringLiteral("2.7.0"));
    EXPECT_EQ(r.url, service->baseUrl() + QStringLiteral("/downloads/2.7.0.zip"));
    EXPECT_EQ(OfferedVersions, Texts({"2.7.0"}));
}

TEST_F(UpdaterTest, DeclinedVersionsAreSkippedAtStartUpButOfferedOnDemand)
{
    LocalSettings["UnDownVersion"] = Texts({"2.6"});
    // Released a second after 2.5.9, which makes it the first entry; the notes below are expected
    // in the same newest-first order.
    publish(QStringLiteral("2.6.0"), QStringLiteral("2026-12-10"), QStringLiteral("修复投注记录"), kLinkMs + 2000);
    publish(QStringLiteral("2.5.9"), QStringLiteral("2026-12-01"), QStringLiteral("新增比分直播"), kLinkMs + 1000);
    const QString v259 = QStringLiteral("\r\nVersion 2.5.9 (2026-12-01):\r\n新增比分直播");

    // 2.6 skips 2.6.0; the package offered is that of the version offered, not the first entry's.
    CheckResult r = check(false);
    EXPECT_EQ(r.ver, QStringLiteral("2.5.9"));
    EXPECT_EQ(r.url, service->baseUrl() + QStringLiteral("/downloads/2.5.9.zip"));
    EXPECT_EQ(r.info, v259);
    EXPECT_EQ(OfferedVersions, Texts({"2.5.9"}));

    // On demand the declined list is ignored: the newest version is offered, and the notes and
    // OfferedVersions cover both.
    r = check(true);
    EXPECT_EQ(r.ver, QStringLiteral("2.6.0"));
    EXPECT_EQ(r.url, service->baseUrl() + QStringLiteral("/downloads/2.6.0.zip"));
    EXPECT_EQ(r.info, QStringLiteral("\r\nVersion 2.6.0 (2026-12-10):\r\n修复投注记录") + v259);
    EXPECT_EQ(OfferedVersions, Texts({"2.6.0", "2.5.9"}));

    // Every version declined: nothing at all at start-up.
    LocalSettings["UnDownVersion"] = Texts({"2.6", "2.5.9"});
    r = check(false);
    // Neither counter can go below 0, so a sum of 0 means that neither callback ran.
    EXPECT_EQ(r.newVersion + r.noUpdate, 0);
    EXPECT_EQ(OfferedVersions, Json::array());
}

// The number "2..7" has an empty middle part. Neither callback may run, yet the updater still has
// to delete itself, or the wait in check() fails.
TEST_F(UpdaterTest, UnreadableVersionEndsTheCheckSilently)
{
    LocalSettings["UnDownVersion"] = Texts({"2.6"});
    publish(QStringLiteral("2..7"), QStringLiteral("2026-12-10"), QStringLiteral("x"), kLinkMs + 1000);
    const CheckResult r = check(false);
    EXPECT_EQ(r.newVersion + r.noUpdate, 0);
}

TEST_F(UpdaterTest, DecliningRemembersTheOfferedVersions)
{
    struct Case {
        const char* name;
        Json before;   // null: no "UnDownVersion" yet
        Json offered;
        bool checked;
        Json after;
    };
    // Entries are merged by their text: "2.6" and "2.6.0" both stay in the list, although the
    // start-up check lets "2.6" skip 2.6.0. Only an identical text is not added again.
    const Case cases[] = {
        {"appends by text", Texts({"2.6"}), Texts({"2.6.0", "2.5.9"}), true, Texts({"2.6", "2.6.0", "2.5.9"})},
        {"keeps known ones once", Texts({"2.6.0"}), Texts({"2.6.0", "2.7"}), true, Texts({"2.6.0", "2.7"})},
        {"missing list", Json(), Texts({"2.7"}), true, Texts({"2.7"})},
        {"list of another kind", Json("2.6"), Texts({"2.7"}), true, Texts({"2.7"})},
        {"box not checked", Texts({"2.6"}), Texts({"2.7"}), false, Texts({"2.6"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettings = Json::object();
        // A null "before" leaves the key out altogether, which differs from storing a null under
        // it.
        if (!c.before.is_null())
            LocalSettings["UnDownVersion"] = c.before;
        OfferedVersions = c.offered;
        TfmUpdate fm;
        // Only queues the answer; it runs inside execDialog below, with the dialog passed in, so
        // the cast to TfmUpdate holds.
        ui->answerDialog([&c](QDialog* d) {
            auto* f = static_cast<TfmUpdate*>(d);
            if (c.checked) {
                f->chkNnDownVersion->click();
                // Ticking the box rules out accepting the update, so cancel is the way on.
                EXPECT_FALSE(f->btnok->isEnabled());
            }
            f->btncancel->click();
            return d->result();
        });
        EXPECT_EQ(UiServices::instance().execDialog(&fm), mrCancel);
        EXPECT_EQ(LocalSettings["UnDownVersion"], c.after);
    }
}

TEST_F(UpdaterTest, DownloadsThePackageWithProgress)
{
    // The size is a multiple of 4, so the 786,432 random words written below cover each byte of
    // the uninitialized buffer.
    QByteArray package(3 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same package on every run.
    QRandomGenerator gen(7);
    gen.fillRange(reinterpret_cast<quint32*>(package.data()), package.size() / 4);
    TrickleServer server(package);
    // Filled beforehand so that the emptying of the list on accepting the update can be seen.
    LocalSettings["UnDownVersion"] = Texts({"2.6"});

    TfmUpdate fm;
    fm.downurl = server.url();
    fm.zipfile = dir.filePath(QStringLiteral("~kx1.zip"));
    std::vector<int> steps;
    QObject::connect(fm.pb1, &QProgressBar::valueChanged, [&](int v) { steps.push_back(v); });
    ui->answerDialog([](QDialog* d) {
        auto* f = static_cast<TfmUpdate*>(d);
        f->btnok->click();
        // The click returns while the download is still running, so these checks see the dialog in
        // its busy state.
        EXPECT_FALSE(f->btnok->isEnabled());
        EXPECT_FALSE(f->chkNnDownVersion->isEnabled());
        EXPECT_EQ(LocalSettings["UnDownVersion"], Json::array());
        // Nothing presses a button here: the dialog has to close by itself once the package is
        // complete.
        EXPECT_TRUE(WaitFor([d] { return !d->isVisible(); }));
        return d->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(&fm), mrOk);

    QFile file(fm.zipfile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print 3 MiB of binary data.
    EXPECT_TRUE(file.readAll() == package);
    file.close();
    ASSERT_GE(steps.size(), 2u) << "the bar moves while the package arrives";
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), 100);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(UpdaterTest, FailedDownloadReportsAndAllowsRetry)
{
    struct Case {
        const char* path;
        int stallMs;
    };
    // A missing package, and a service that stops sending: both end instead of hanging.
    for (const Case& c : {Case{"/downloads/missing.zip", 5000}, Case{"/test/stall", 300}}) {
        SCOPED_TRACE(c.path);
        // With 300 ms the stall limit is reached long before the route's own 5 s run out, so the
        // failure comes from the limit and not from the late answer.
        TFileDownLoadThread::DefaultStallTimeoutMs = c.stallMs;
        LocalSettings["UnDownVersion"] = Texts({"2.6"});
        TfmUpdate fm;
        fm.downurl = service->baseUrl() + QString::fromLatin1(c.path);
        fm.zipfile = dir.filePath(QStringLiteral("~kx2.zip"));
        // ui serves both passes, so the dialogs are counted from here: two more are expected, the
        // update dialog and the error box.
        const size_t askedBefore = ui->asked().size();
        ui->answerDialog([](QDialog* d) {
            auto* f = static_cast<TfmUpdate*>(d);
            f->btnok->click();
            // The button becoming usable again marks the end of the failed attempt and is what
            // allows a retry.
            EXPECT_TRUE(WaitFor([f] { return f->btnok->isEnabled(); }));
            EXPECT_FALSE(f->chkNnDownVersion->isEnabled());
            return int(mrCancel);
        });
        // Queued second because the error box opens while the update dialog's answer is still
        // waiting.
        ui->answerDialog(mrOk);   // the error box
        EXPECT_EQ(UiServices::instance().execDialog(&fm), mrCancel);
        ASSERT_EQ(ui->asked().size(), askedBefore + 2);
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("升级包下载失败!")));
        EXPECT_EQ(LocalSettings["UnDownVersion"], Json::array());
        EXPECT_FALSE(QFile::exists(fm.zipfile));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(UpdaterTest, CancelStopsARunningDownload)
{
    TfmUpdate fm;
    fm.downurl = service->baseUrl() + QStringLiteral("/test/stall");
    fm.zipfile = dir.filePath(QStringLiteral("~kx3.zip"));
    QPointer<TUpdaterDown> down;
    ui->answerDialog([&down](QDialog* d) {
        auto* f = static_cast<TfmUpdate*>(d);
        f->btnok->click();
        // Taken right after the click, while the download is running; the QPointer then shows when
        // the cancelled downloader has deleted itself.
        down = f->Downloader();
        EXPECT_FALSE(down.isNull());
        f->btncancel->click();
        return d->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(&fm), mrCancel);
    // The download ends well before the stall limit, and no result reaches the closed dialog.
    EXPECT_TRUE(WaitFor([&] { return down.isNull(); }, 2000));
    // Gives signals still queued a chance to arrive before the count; an error box would make it
    // 2.
    QTest::qWait(50);
    EXPECT_EQ(ui->asked().size(), 1u);
    EXPECT_FALSE(QFile::exists(fm.zipfile));
}

TEST_F(UpdaterTest, OnlyAPackageWithItsOwnValidSignatureIsAccepted)
{
    const QByteArray package = QByteArray("PK\x03\x04 update package ").repeated(200);
    const QByteArray testKey = service->updateKeys().privateKey;
    const QByteArray goodSig = SignPackage(package, testKey);
    ASSERT_FALSE(goodSig.isEmpty());
    QByteArray changed = package;
    // The text is 20 bytes long, so byte 100 is the "P" that opens the sixth copy, and it becomes
    // "Q": one bit differs and the size stays the same.
    changed[100] = char(changed[100] ^ 1);
    // Changed in its decoded form and encoded again below, so this case is still proper Base64 and
    // differs from the text that is not Base64 at all.
    QByteArray rawSig = QByteArray::fromBase64(goodSig);
    rawSig[10] = char(rawSig[10] ^ 0x40);
    const QByteArray otherKey(32, '\x11');

    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray signature;
        QString publicKey;
        bool accepted;
    };
    const QString key = QString::fromLatin1(service->updateKeys().publicKey.toBase64());
    const Case cases[] = {
        {"good", package, goodSig, key, true},
        {"bytes changed", changed, goodSig, key, false},
        {"signature changed", package, rawSig.toBase64(), key, false},
        {"signed with another key", package, SignPackage(package, otherKey), key, false},
        {"signature not Base64", package, "not a signature", key, false},
        {"no key configured", package, goodSig, QString(), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deploy::setValue(QStringLiteral("UpdatePublicKey"), c.publicKey);
        // Each case has its own path and file (p1/Orbalin.zip with ~kx1.zip, then p2 and ~kx2), so
        // no result can come from an earlier case's package or signature.
        const QString name = QStringLiteral("p%1/Orbalin.zip").arg(++n);
        const QString url = service->baseUrl() + vsvc::storePackage(service->db(), name, c.bytes, c.signature);
        const QString file = dir.filePath(QStringLiteral("~kx%1.zip").arg(n));
        // The download succeeds in the refused cases too: the signature is judged by
        // CheckUpdatePackage, not by the downloader.
        ASSERT_EQ(download(url, file), 0);
        QString error;
        EXPECT_EQ(CheckUpdatePackage(url, file, &error), c.accepted) << error.toStdString();
        // A refused package is not kept.
        EXPECT_EQ(QFile::exists(file), c.accepted);
    }

    // No signature published at all.
    const QString file = dir.filePath(QStringLiteral("~kx0.zip"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(package);
    f.close();
    Deploy::setValue(QStringLiteral("UpdatePublicKey"), key);
    EXPECT_FALSE(CheckUpdatePackage(service->baseUrl() + QStringLiteral("/downloads/none.zip"), file));
}

TEST_F(UpdaterTest, DialogSnapshot)
{
    // Skipped unless the variable names a directory; it must already exist, since saving the
    // picture doesn't create it.
    const QString out = qEnvironmentVariable("VORNEX_SNAPSHOT_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "set VORNEX_SNAPSHOT_DIR to save a picture of the dialog";
    TfmUpdate fm;
    fm.spsknlbl1->setText(QStringLiteral("新版本更新信息：2.6.1"));
    fm.spsknmmo1->setPlainText(QStringLiteral("\r\nVersion 2.6.1 (2026-12-10):\r\n1. 修复投注记录的排序\r\n2. 新增比分直播"
                                              "\r\nVersion 2.6.0 (2026-12-01):\r\n竞彩混合过关支持自由过关"));
    fm.pb1->setValue(40);
    // Shown directly and not through execDialog, so no scripted answer is needed; the short wait
    // lets it paint before the grab.
    fm.show();
    QTest::qWait(50);
    EXPECT_TRUE(fm.grab().save(QDir(out).filePath(QStringLiteral("fmUpdate.png"))));
}
}
