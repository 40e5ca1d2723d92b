// The window registry and process helpers against the real instant-parlay tool program.

#include "platform/ProcessHelpers.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {
QString toolPath()
{
    // The tool is looked up beside the test executable, so the working directory does not matter.
    // Qt needs the application object to exist before it can give this path.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-parlay");
}

bool pidAlive(qint64 pid)
{
    // Signal 0 delivers nothing and only checks that the process can be signalled. An ended child
    // that has not been reaped yet still passes this check.
    return ::kill(pid_t(pid), 0) == 0;
}

// Owns one started tool for the length of a test. An ASSERT returns early from the test, so the
// destructor does the stopping and closing.
struct Tool {
    TProcessHandle process = NoProcess;
    TWindowHandle window = 0;
    bool start(const QString& cls, const QString& caption, QStringList extra = {})
    {
        // The same class and caption go to the program and to StartTool, which waits for that
        // window. If they differed, the start could only fail.
        extra << QStringLiteral("--class") << cls << QStringLiteral("--caption") << caption;
        return StartTool(toolPath(), extra, cls, caption, &process, &window);
    }
    ~Tool()
    {
        // NoProcess covers a start that failed and a test that closed the handle itself.
        if (process != NoProcess) {
            KillProcess(process);
            CloseProcessHandle(process);
        }
    }
};
}

TEST(WindowRegistry, ToolAnnouncesRaisesAndCloses)
{
    ASSERT_TRUE(QFileInfo(toolPath()).isExecutable()) << "build the vornex-parlay target";
    Tool shown, hidden;
    const QString caption = QStringLiteral("北单比分即时过关(订单号：77)");
    ASSERT_TRUE(shown.start(QStringLiteral("TfmDcBfJSGuog"), caption));
    // Both tools share a class, so the lookups below have to tell them apart by caption.
    ASSERT_TRUE(hidden.start(QStringLiteral("TfmDcBfJSGuog"), QStringLiteral("hidden"), {QStringLiteral("--hidden")}));

    EXPECT_EQ(FindWindowByName(QStringLiteral("TfmDcBfJSGuog"), caption), shown.window);
    EXPECT_EQ(FindWindowByName(QString(), caption), shown.window);   // empty class: any
    EXPECT_EQ(FindWindowByName(QStringLiteral("TfmDcBfJSGuog"), QStringLiteral("other")), 0u);

    // Visible window: answered true; hidden window: false (and it shows itself now).
    EXPECT_TRUE(WindowRegistry::instance().restore(shown.window));
    // The order of these two calls matters: the first finds the window hidden and makes it show
    // itself, which is why the second answers true.
    EXPECT_FALSE(WindowRegistry::instance().restore(hidden.window));
    EXPECT_TRUE(WindowRegistry::instance().restore(hidden.window));

    ASSERT_TRUE(WindowRegistry::instance().postClose(shown.window));
    QDeadlineTimer deadline(10000);
    // The close is only posted, so the process ends in its own time. qWait keeps events running
    // between checks, and the deadline stops a stuck tool from hanging the test.
    while (!ProcessHasEnded(shown.process) && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_TRUE(ProcessHasEnded(shown.process));
    ASSERT_EVENTUALLY(FindWindowByName(QString(), caption) == 0u, 5000);
    EXPECT_TRUE(hidden.window && WindowRegistry::instance().exists(hidden.window));
}

TEST(WindowRegistry, ToolThatNeverAnnouncesIsNotLeftRunning)
{
    TProcessHandle process = NoProcess;
    TWindowHandle window = 0;
    // A program that starts but never announces the window.
    EXPECT_FALSE(StartTool(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, QStringLiteral("TfmX"),
                           QStringLiteral("x"), &process, &window, 500));
    // A failed start hands back neither handle nor window, so the caller has nothing to kill or
    // close.
    EXPECT_EQ(process, NoProcess);
    EXPECT_EQ(window, 0u);
    // No sleep 60 of ours is left: a fresh tool of the same kind is not found either.
    EXPECT_EQ(FindWindowByName(QStringLiteral("TfmX"), QStringLiteral("x")), 0u);
    EXPECT_FALSE(StartTool(QStringLiteral("/no/such/program"), {}, QStringLiteral("TfmX"), QStringLiteral("x"),
                           &process, &window, 500));
}

TEST(ProcessHelpers, KillAndCloseHandles)
{
    Tool tool;
    ASSERT_TRUE(tool.start(QStringLiteral("TfmGuog"), QStringLiteral("kill me"), {QStringLiteral("--ignore-close")}));
    const qint64 pid = WindowRegistry::instance().pidOf(tool.window);
    EXPECT_TRUE(pidAlive(pid));
    EXPECT_FALSE(ProcessHasEnded(tool.process));
    EXPECT_TRUE(KillProcess(tool.process));
    ASSERT_EVENTUALLY(ProcessHasEnded(tool.process), 5000);
    EXPECT_TRUE(CloseProcessHandle(tool.process));
    EXPECT_FALSE(CloseProcessHandle(NoProcess));
    EXPECT_FALSE(KillProcess(NoProcess));
    // The handle is closed by now. Without this reset the destructor would kill and close it a
    // second time.
    tool.process = NoProcess;
}

TEST(ProcessHelpers, RunningCopiesCountLiveHolders)
{
    RegisterRunningCopy();
    // Other copies may be running on the machine, so later counts are compared with this one and
    // not with a fixed number.
    const int before = CountRunningCopies();
    EXPECT_GE(before, 1);
    {
        // Another copy's lock file.
        QLockFile other(RunningCopiesFolder() + QStringLiteral("/other.lock"));
        // A timeout of 0 means one attempt without waiting. The lock is released when the block
        // ends, which brings the count back down.
        ASSERT_TRUE(other.tryLock(0));
        // Held by this process too, so it counts as live.
        EXPECT_EQ(CountRunningCopies(), before + 1);
    }
    EXPECT_EQ(CountRunningCopies(), before);
}
