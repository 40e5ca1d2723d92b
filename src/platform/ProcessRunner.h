#pragma once
// Starting other programs. Every start hands the program and its arguments over as a list;
// nothing goes through a shell, so no argument can change what is run. Elevated starts go
// through pkexec.

#include <QString>
#include <QStringList>

namespace ProcessRunner {
// Exit code reported when a program could not be started at all.
constexpr int NotStarted = 2;

// Starts the program detached from this process. workDir empty: the program's own folder.
// True when the process was created; pid receives its id when given.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workDir = QString(),
                   qint64* pid = nullptr);

// Runs the program and waits for it without limit. The exit code of the program;
// NotStarted when it could not be started, -1 when it crashed.
int runAndWait(const QString& program, const QStringList& arguments, const QString& workDir = QString());

// Starts the program with administrator rights through pkexec, detached. True when pkexec was
// started; false when pkexec is not installed or could not be started. pkexec asks for the
// password itself (a refusal there is not seen here), starts the program in the home folder of
// the target user with a minimal environment, so hand it absolute paths.
bool startElevated(const QString& program, const QStringList& arguments, const QString& workDir = QString());

// The elevation helper in use (pkexec found on PATH); empty when there is none. Tests may
// replace it with setElevationHelper (an empty text restores the search).
QString elevationHelper();
void setElevationHelper(const QString& path);
}
