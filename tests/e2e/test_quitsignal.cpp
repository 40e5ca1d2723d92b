// The real program, started as a user or a desktop session starts it, against a local service
// on a real X server: a signal that ends it still stores the settings, and the files a killed
// run leaves behind are cleared at the next start.
#include "SuiteService.h"
#include "XvfbDisplay.h"

#include "base/state/uLotVar.h"
#include "base/wire/WireJson.h"
#include "session/dmMain.h"
#include "shell/frmMain.h"
#include "shell/frmMainPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class QuitSignalTest : public SuiteService {
protected:
    void SetUp() override
    {
        // Beside the test programs, so the program can be linked in without a copy; vornex.conf
        // is read next to the executable first.
        root = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + "/e2e-quit-XXXXXX");
        ASSERT_TRUE(root->isValid());
        const QString built = QCoreApplication::applicationDirPath() + "/vornex";
        ASSERT_TRUE(QFile::exists(built)) << "the program is not built: " << built.toStdString();
        QDir(root->path()).mkpath("bin");
        program = root->filePath("bin/vornex");
        if (link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(built, program));
        }
        ASSERT_TRUE(vsvc::writeClientConfig(root->filePath("bin/vornex.conf"), service->port(),
                                            service->updateKeys().publicKey));
        data = root->filePath("data/vornex");
    }
    void TearDown() override
    {
        if (vornex.state() != QProcess::NotRunning) {
            vornex.kill();
            vornex.waitForFinished(10000);
        }
    }

    void Start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(name, root->filePath(QString::fromLatin1(name).toLower()));
        env.insert("XDG_DATA_HOME", root->filePath("data"));
        // In the sanitizer build the program's leak check at exit would report the software GL
        // driver's blocks, which only the test programs keep reachable (tests/support/main.cpp):
        // this test is about how the program ends, so its own leak check is off.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        vornex.setProcessEnvironment(env);
        vornex.setProcessChannelMode(QProcess::MergedChannels);
        vornex.start(program, {});
        ASSERT_TRUE(vornex.waitForStarted(10000));
    }
    // The program's main window on the screen, once it shows; null rectangle when it never did.
    QRect MainWindow()
    {
        QRect found;
        (void)QTest::qWaitFor(
            [&] {
                QProcess search;
                search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(vornex.processId())});
                search.waitForFinished(5000);
                for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
                    if (id.isEmpty())
                        continue;
                    QProcess geometry;
                    geometry.start("xdotool", {"getwindowgeometry", "--shell", QString::fromLatin1(id)});
                    geometry.waitForFinished(5000);
                    QMap<QString, int> v;
                    for (const QByteArray& line : geometry.readAllStandardOutput().split('\n'))
                        if (const int eq = line.indexOf('='); eq > 0)
                            v[QString::fromLatin1(line.left(eq))] = line.mid(eq + 1).toInt();
                    const QRect r(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]);
                    if (r.height() > 557 + TfrmMain::BarTopLeft().y())
                        found = r;
                }
                return found.isValid();
            },
            60000);
        return found;
    }
    // What the screen shows where the bar of a window at topLeft sits.
    static QImage BarOnScreen(QPoint topLeft)
    {
        const QPoint at = topLeft + TfrmMain::BarTopLeft();
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), 40, 557)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    std::string Output() { return vornex.readAll().toStdString(); }

    std::unique_ptr<QTemporaryDir> root;
    QString program;
    QString data;
    QProcess vornex;
};

TEST_F(QuitSignalTest, SigtermStoresTheSettingsAndLeftoversGoAtTheNextStart)
{
    E2E_NEEDS_DISPLAY();
    // What a killed run leaves: a page in the temporary folder and its running-copy lock.
    ASSERT_TRUE(QDir().mkpath(data + "/temp"));
    ASSERT_TRUE(QDir().mkpath(data + "/private/running"));
    const QString page = data + "/temp/~Ab3dE9fZ.html";
    QFile(page).open(QIODevice::WriteOnly);
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    const QString staleLock = data + QString("/private/running/%1.lock").arg(dead);
    QFile lock(staleLock);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QString("%1\nvornex\n%2\n").arg(dead).arg(QSysInfo::machineHostName()).toUtf8());
    lock.close();

    // The single-match page the program opens on has been seen before: its first-run guide would
    // stand over the picture bar.
    ASSERT_TRUE(WriteSettingsFile(data + "/kxitemp", Json{{"TfaDcSpf", {{"HelpShowDC", 2}}}}));

    Start();
    const QRect window = MainWindow();
    ASSERT_TRUE(window.isValid()) << Output();
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_FALSE(QFile::exists(staleLock));
    const QString ownLock = data + QString("/private/running/%1.lock").arg(vornex.processId());
    EXPECT_TRUE(QFile::exists(ownLock));

    // The user switches to jingcai on the picture bar (the program starts on single-match).
    int top = -1, bottom = -1;
    for (int y = 0; y < 557; ++y) {
        if (TfrmMain::BarItemAt(y, LotKind::DcSpf, false) == 3) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0);
    const QPoint click = window.topLeft() + TfrmMain::BarTopLeft() + QPoint(20, (top + bottom) / 2);
    QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(click.x()), QString::number(click.y()),
                                  "click", "1"});
    const QImage jingcai = MainPictures::LotteryBar(3, 0).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BarOnScreen(window.topLeft()) == jingcai; }, 30000))
        << "the bar never showed jingcai";
    if (const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR"); !folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(), window.width(), window.height())
            .save(folder + "/quitsignal.png");

    // Ended by the system: the program leaves as if closed, settings stored, lock removed.
    vornex.terminate();
    ASSERT_TRUE(vornex.waitForFinished(60000)) << Output();
    EXPECT_EQ(vornex.exitStatus(), QProcess::NormalExit) << Output();
    EXPECT_EQ(vornex.exitCode(), 0) << Output();
    QFile kxi(data + "/kxi");
    ASSERT_TRUE(kxi.open(QIODevice::ReadOnly)) << "no settings file after SIGTERM\n" << Output();
    Json stored;
    ASSERT_TRUE(ParseJsonObject(kxi.readAll().toStdString(), stored));
    EXPECT_EQ(stored["clt"], LotKind::Jc);
    EXPECT_FALSE(QFile::exists(ownLock));
}

} // namespace
