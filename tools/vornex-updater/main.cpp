// The updater: unpacks an update package into the program's folder and starts the program
// again.
//
//   vornex-updater <package.zip> <program path>

#include "platform/ProcessRunner.h"
#include "platform/ZipExtract.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vornex-updater <package.zip> <program path>\n");
        return 2;
    }
    const QString package = args.at(1);
    const QString program = QFileInfo(args.at(2)).absoluteFilePath();
    // The program ends itself right after starting us; give it a moment to let go of its files.
    QThread::msleep(500);
    QString error;
    const bool ok = ExtractZip(package, QFileInfo(program).absolutePath(), &error);
    QFile::remove(package);
    if (!ok)
        std::fprintf(stderr, "vornex-updater: %s\n", qPrintable(error));
    // Started through pkexec we run as root: the program is not started again with those rights;
    // the user starts it.
    if (qEnvironmentVariableIsEmpty("PKEXEC_UID"))
        ProcessRunner::startDetached(program, {});
    return ok ? 0 : 1;
}
