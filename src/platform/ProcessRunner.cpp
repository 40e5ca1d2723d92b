/*
 * Starts other programs through QProcess in three ways: detached, waited for, and detached through
 * an elevation helper. The three share one rule for the working folder, and the elevated start
 * ends in the detached one, with the helper as the program and the real target as its first
 * argument. The helper's path can be replaced at run time, and a mutex guards that shared text.
 */
#include "platform/ProcessRunner.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>

namespace {
QMutex helperLock;
QString helperOverride;

QString folderOf(const QString& program, const QString& workDir)
{
    if (!workDir.isEmpty())
        return workDir;
    // "bin/tool" gives the absolute path of bin. A bare "tool" is looked up on PATH, so its folder
    // is not known here; the empty result leaves the child in this process's current folder.
    const QFileInfo info(program);
    return info.isAbsolute() || program.contains(QLatin1Char('/')) ? info.absolutePath() : QString();
}

void prepare(QProcess& process, const QString& program, const QStringList& arguments, const QString& workDir)
{
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folderOf(program, workDir));
}
}

namespace ProcessRunner {
bool startDetached(const QString& program, const QStringList& arguments, const QString& workDir, qint64* pid)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    prepare(process, program, arguments, workDir);
    return process.startDetached(pid);
}

int runAndWait(const QString& program, const QStringList& arguments, const QString& workDir)
{
    if (program.isEmpty())
        return NotStarted;
    QProcess process;
    prepare(process, program, arguments, workDir);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return NotStarted;
    // The child sees end of file on its standard input; one that reads it could otherwise keep the
    // unlimited wait below from ending.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return -1;
    return process.exitCode();
}

bool startElevated(const QString& program, const QStringList& arguments, const QString& workDir)
{
    const QString helper = elevationHelper();
    if (helper.isEmpty() || program.isEmpty())
        return false;
    // pkexec wants an absolute program path; it looks nothing up in PATH for us.
    QString target = program;
    if (!QFileInfo(target).isAbsolute()) {
        const QString found = QStandardPaths::findExecutable(program);
        target = found.isEmpty() ? QFileInfo(program).absoluteFilePath() : found;
    }
    // The target's folder is passed along because an empty one could make startDetached take the
    // folder of the helper instead.
    return startDetached(helper, QStringList{target} + arguments, folderOf(target, workDir));
}

QString elevationHelper()
{
    {
        QMutexLocker lock(&helperLock);
        if (!helperOverride.isEmpty())
            return helperOverride;
    }
    return QStandardPaths::findExecutable(QStringLiteral("pkexec"));
}

void setElevationHelper(const QString& path)
{
    QMutexLocker lock(&helperLock);
    helperOverride = path;
}
}
