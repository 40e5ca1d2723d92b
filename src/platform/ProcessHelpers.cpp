/*
 * Starts other programs, follows them through Linux process descriptors, and counts the running
 * copies of this program. StartTool builds on StartProcess and then waits until WindowRegistry
 * knows the tool's window; the started program learns the registry's server name from its
 * environment. Copies are counted through one lock file per process in a shared folder, where a
 * lock whose owner has ended is cleared away.
 */
#include "platform/ProcessHelpers.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLockFile>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

TWindowHandle FindWindowByName(const QString& className, const QString& caption)
{
    return WindowRegistry::instance().find(className, caption);
}

// The descriptor stays bound to this one process even if its number is reused later. The caller
// owns it and must close it with CloseProcessHandle.
TProcessHandle OpenProcessHandle(qint64 pid)
{
    if (pid <= 0)
        return NoProcess;
    const long fd = ::syscall(SYS_pidfd_open, pid_t(pid), 0u);
    return fd < 0 ? NoProcess : TProcessHandle(fd);
}

// True means the signal was sent, not that the process is already gone; ProcessHasEnded tells
// that.
bool KillProcess(TProcessHandle process)
{
    if (process < 0)
        return false;
    return ::syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0u) == 0;
}

bool CloseProcessHandle(TProcessHandle process)
{
    return process >= 0 && ::close(process) == 0;
}

// A process descriptor becomes readable when its process ends; the zero timeout makes this a query
// that does not wait. An invalid handle counts as ended, so wait loops stop.
bool ProcessHasEnded(TProcessHandle process)
{
    if (process < 0)
        return true;
    pollfd p{process, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// On success the caller owns the handle in process, which must not be null; pid may be. On failure
// neither is written.
bool StartProcess(const QString& path, const QStringList& arguments, TProcessHandle* process, qint64* pid,
                  const QStringList& environment)
{
    if (path.isEmpty())
        return false;
    QProcess starter;
    starter.setProgram(path);
    starter.setArguments(arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString registry = WindowRegistry::instance().serverName();
    if (!registry.isEmpty())
        env.insert(QString::fromLatin1(WindowRegistry::EnvName), registry);
    // Splits at the first "=", so "A=b=c" sets A to "b=c"; entries without a name or without "="
    // are skipped. Coming last, these entries override inherited ones of the same name.
    for (const QString& entry : environment) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq > 0)
            env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    starter.setProcessEnvironment(env);
    qint64 id = 0;
    if (!starter.startDetached(&id))
        return false;
    const TProcessHandle handle = OpenProcessHandle(id);
    if (handle == NoProcess)
        return false;
    *process = handle;
    if (pid)
        *pid = id;
    return true;
}

bool RunProgram(const QString& path, TProcessHandle* process, qint64* pid, const QStringList& environment)
{
    return StartProcess(path, {}, process, pid, environment);
}

bool StartTool(const QString& program, const QStringList& arguments, const QString& className,
               const QString& caption, TProcessHandle* process, TWindowHandle* window, int timeoutMs)
{
    WindowRegistry& registry = WindowRegistry::instance();
    // Without a registry server the tool could not announce its window, so it is not started at
    // all.
    if (registry.serverName().isEmpty())
        return false;
    TProcessHandle handle = NoProcess;
    qint64 pid = 0;
    if (!StartProcess(program, arguments, &handle, &pid))
        return false;

    // Wait for the announcement with the message loop running; give up early when the tool ends.
    QDeadlineTimer deadline(timeoutMs);
    TWindowHandle found = 0;
    auto lookup = [&] { found = registry.find(className, caption, pid); };   // not an older tool's
    // Looks once before waiting, since the window may already be registered and its signal would
    // then not come again.
    lookup();
    while (!found && !deadline.hasExpired() && !ProcessHasEnded(handle)) {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&registry, &WindowRegistry::windowAnnounced, &loop, &QEventLoop::quit);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        // The tick wakes the loop every 50 ms even without an announcement, so that the deadline
        // and the tool's end are noticed.
        tick.start(50);
        loop.exec();
        lookup();
    }
    if (!found) {
        // The caller gets no handle on failure, so the tool is ended and its descriptor closed
        // here.
        KillProcess(handle);
        CloseProcessHandle(handle);
        return false;
    }
    *process = handle;
    *window = found;
    return true;
}

// ---- running copies ---------------------------------------------------------------------------

QString RunningCopiesFolder()
{
    const QString folder = Folders::Private() + QStringLiteral("/running");
    QDir().mkpath(folder);
    return folder;
}

namespace {
// Holds this process's lock until exit; destroying the QLockFile releases it and removes the file.
std::unique_ptr<QLockFile>& ownCopy()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString& ownCopyPath()
{
    static QString path;
    return path;
}
}

void RegisterRunningCopy()
{
    auto& lock = ownCopy();
    if (lock)
        return;
    CountRunningCopies();   // removes the files of ended copies
    ownCopyPath() = RunningCopiesFolder() + QStringLiteral("/%1.lock").arg(QCoreApplication::applicationPid());
    lock = std::make_unique<QLockFile>(ownCopyPath());
    // Zero turns off expiry by age, so a copy running for hours keeps its lock; a lock whose
    // process has ended can still be taken over.
    lock->setStaleLockTime(0);
    // After a failure the pointer is cleared, so a later call tries again.
    if (!lock->tryLock(0))
        lock.reset();
}

int CountRunningCopies()
{
    const QString folder = RunningCopiesFolder();
    int count = 0;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
    for (const QString& name : files) {
        const QString path = folder + QLatin1Char('/') + name;
        // This process's own file is counted without a probe. The comparison works because both
        // paths are built from the same folder text.
        if (ownCopy() && ownCopy()->isLocked() && path == ownCopyPath()) {
            ++count;
            continue;
        }
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        // Getting the lock proves that no live copy holds it. Errors other than a held lock, such
        // as missing permission, are not counted as a copy.
        if (probe.tryLock(0))
            probe.unlock();   // the copy has ended: its file goes
        else if (probe.error() == QLockFile::LockFailedError)
            ++count;
    }
    return count;
}
