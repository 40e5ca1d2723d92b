/*
 * Turns termination signals and the session manager's request into a call of one stored routine. A
 * signal travels from OnSignal through the pipe to OnPipeReadable and RunQuit, while the session
 * request enters at RunQuit directly. Uninstall leaves g_requested as it was, so Requested still
 * answers afterwards.
 */
#include "app/QuitSignals.h"

#include "base/net/MainThreadCall.h"
#include "base/state/unt_ShareFunc.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_signalled = 0;   // a signal has asked to quit
bool g_requested = false;
std::function<void()> g_quit;
QSocketNotifier* g_notifier = nullptr;
QMetaObject::Connection g_commit;

void OnSignal(int sig)
{
    if (g_signalled) {
        // The program is already ending: the user or the system insists.
        signal(sig, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one takes the default
        // action once this handler returns.
        raise(sig);
        return;
    }
    g_signalled = 1;
    // write may change errno, which the interrupted code might be about to read.
    const int saved = errno;
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void RunQuit()
{
    g_requested = true;
    if (g_quit)
        g_quit();
}

void OnPipeReadable()
{
    // The pipe is non-blocking, so reading stops once it is empty; bytes left behind would wake
    // the notifier again.
    char bytes[16];
    while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    RunQuit();
}
}

namespace QuitSignals {

bool Install(std::function<void()> quit)
{
    Uninstall();
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    g_quit = std::move(quit);
    g_requested = false;
    g_signalled = 0;
    g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, [] { OnPipeReadable(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &action, nullptr);
    // The session manager asks before it ends the session: answered as a signal is.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        g_commit = QObject::connect(gui, &QGuiApplication::commitDataRequest, gui,
                                    [](QSessionManager&) { RunQuit(); });
    return true;
}

void Uninstall()
{
    // Handlers go first, so none writes into a closed pipe; the notifier goes before the
    // descriptor it watches.
    for (int sig : kSignals)
        signal(sig, SIG_DFL);
    QObject::disconnect(g_commit);
    delete g_notifier;
    g_notifier = nullptr;
    for (int& fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    g_quit = nullptr;
}

bool Requested()
{
    return g_requested;
}

void QuitApplication()
{
    // The flag comes first because the refresh reads it to drop waiting calls.
    SetAppTerminating(true);
    RefreshMainThreadCallClosing();
    QCoreApplication::exit(0);
}
}
