// Entry of every test program: a QApplication (offscreen unless told otherwise; tests of the
// GUI-free folders get a QCoreApplication; those of tests/e2e a private X server) with the
// standard folders redirected to test locations inside a home folder of the program's own, and
// no deployment file, then GoogleTest. No vornex.conf beside the programs or in the user's config
// folder reaches a test or a program it starts (VORNEX_CONF set empty, see
// platform/DeploySettings.h): a test that wants one loads it itself (Deploy::load) or names it
// in VORNEX_CONF of the program it starts.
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
#if defined(VORNEX_TEST_GUI) && defined(__SANITIZE_ADDRESS__)
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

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

#if defined(VORNEX_TEST_GUI) && defined(__SANITIZE_ADDRESS__)
// The software GL driver keeps a few blocks in its globals until the process ends, and is
// unloaded when the application closes its display, before the leak check at exit: the blocks
// then count as leaked, allocated from frames that can no longer be named (so no suppression
// can match them). Loaded drivers stay mapped to the end, their globals still reach the blocks.
void KeepGlDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            const size_t n = name ? std::strlen(name) : 0;
            if (n > 7 && std::strcmp(name + n - 7, "_dri.so") == 0)
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif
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
    ::setenv("VORNEX_CONF", "", 1);
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vornex-test"));
    Deploy::load(QString());
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(VORNEX_TEST_GUI) && defined(__SANITIZE_ADDRESS__)
    KeepGlDriversLoaded();
#endif
    return result;
}
