#pragma once
// Helpers for the programs we start and watch: our helper tools' windows (through the
// WindowRegistry), their processes (through process file descriptors, so that a handle never
// names a recycled process id) and the count of running copies of this program.

#include "platform/WindowRegistry.h"

#include <QString>
#include <QStringList>

// An open handle on a process; -1 stands for none.
using TProcessHandle = int;
constexpr TProcessHandle NoProcess = -1;

// The announced window with that class name and caption (an empty text stands for any); 0 when
// there is none.
TWindowHandle FindWindowByName(const QString& className, const QString& caption);
// Terminates the process; true on success.
bool KillProcess(TProcessHandle process);
// Closes the handle; true on success.
bool CloseProcessHandle(TProcessHandle process);
// True when the process has ended (a wait of zero time).
bool ProcessHasEnded(TProcessHandle process);
// A handle on a running process by its id; NoProcess when it is not there.
TProcessHandle OpenProcessHandle(qint64 pid);

// Starts program with arguments (an argument list, no shell), detached, in the program's current
// folder and environment, to which the window registry's name (WindowRegistry::EnvName) is added
// so that the started tool announces its windows to this program, and the variables of
// environment ("NAME=value" each). True with an open handle on the process (and its id when pid
// is given); false when path is empty or nothing started.
bool StartProcess(const QString& path, const QStringList& arguments, TProcessHandle* process, qint64* pid = nullptr,
                  const QStringList& environment = {});
// StartProcess of path with no arguments.
bool RunProgram(const QString& path, TProcessHandle* process, qint64* pid = nullptr,
                const QStringList& environment = {});

// Starts one of our helper tools (StartProcess) and waits up to timeoutMs (the message loop running) until it
// has announced the window className/caption. True with the handles filled in; when the window
// does not appear in time the tool is terminated and its handle closed, so that no tool runs
// unregistered.
bool StartTool(const QString& program, const QStringList& arguments, const QString& className,
               const QString& caption, TProcessHandle* process, TWindowHandle* window, int timeoutMs = 10000);

// ---- running copies of the program --------------------------------------------------------------
// Registers this process as one running copy (a lock file in the private folder held while the
// process lives); the files of copies that ended without removing theirs (killed) go first.
// Repeated calls do nothing.
void RegisterRunningCopy();
// The running copies that registered, this one included when it did. Files of copies that
// ended are removed on the way.
int CountRunningCopies();
// The folder of those lock files.
QString RunningCopiesFolder();
