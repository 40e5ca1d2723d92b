// Entry of every test program: a QApplication (offscreen unless told otherwise; tests of the
// GUI-free folders get a QCoreApplication; those of tests/e2e a private X server) with the
// standard folders redirected to test locations inside a home folder of the program's own, and
// no deployment file (a vornex.conf the local service left beside the programs must not reach
// the tests), then GoogleTest.
#include "platform/DeploySettings.h"
#ifdef VORNEX_TEST_XVFB
#include "XvfbDisplay.h"
#endif

#ifdef VORNEX_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <execinfo.h>
#include <unistd.h>

namespace {
// A crash prints the stack of the crashing thread before the program dies as it would have, so
// a test log shows where it happened.
void PrintStackAndDie(int sig)
{
    static const char head[] = "\n*** fatal signal; stack of the crashing thread:\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, head, sizeof head - 1);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
}

int main(int argc, char* argv[])
{
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, PrintStackAndDie);
#ifdef VORNEX_TEST_XVFB
    XvfbDisplay::Start();   // real window-system events on a private X server
#endif
    // Each test program lives in folders of its own: under ctest -j programs run side by side
    // and must not see each other's settings files, temporary pages or running-copy locks.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vornex-test-XXXXXX"));
    if (home.isValid()) {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/.cache")));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vornex-test"));
    Deploy::load(QString());
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
