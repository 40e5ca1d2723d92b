/*
 * Starts Xvfb as a child process and learns its display number through a pipe, then points the
 * environment at it. The process id and the reason text are the shared state: a positive id means
 * a display is ready, and otherwise the reason says why not. Since the environment is read when
 * the application object is built, Start has to come before that.
 */
#include "XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace XvfbDisplay {
namespace {
pid_t g_server = -1;
QString g_reason = QStringLiteral("not started");

void StopServer()
{
    // Besides skipping a server that never started, this keeps -1 away from kill, where it would
    // signal every process the user may signal.
    if (g_server <= 0)
        return;
    ::kill(g_server, SIGTERM);
    ::waitpid(g_server, nullptr, 0);
    g_server = -1;
}

bool FindXvfb()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "<=" a last entry without a colon after it is still looked at, and an empty PATH ends
    // after one pass.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/Xvfb").c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}
}

void Start()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform is already set here, so each early return below leaves a usable
    // setting.
    if (!FindXvfb()) {
        g_reason = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        g_reason = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);   // no server left behind by a test that crashed
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's copy of the write end is closed by now; otherwise a failed exec would not show
    // as end of file in the read below.
    if (pid < 0) {
        ::close(fds[0]);
        g_reason = QStringLiteral("cannot start Xvfb");
        return;
    }
    g_server = pid;
    // Xvfb writes the display number it took, then a newline, once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline; the 20 seconds apply to
    // each wait, not to the whole.
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        number.append(buf, size_t(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        StopServer();
        g_reason = QStringLiteral("Xvfb did not report a display");
        return;
    }
    // "99\n" becomes "99", and DISPLAY ":99".
    number.resize(number.find('\n'));
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::atexit(StopServer);
    g_reason.clear();
}

bool Running()
{
    return g_server > 0;
}

QString Reason()
{
    return g_reason;
}
}
