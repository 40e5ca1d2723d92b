/*
 * Reads the machine id, host name and operating system afresh on each call, caching nothing.
 */
#include "platform/MachineFacts.h"

#include <QFile>
#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace MachineFacts {
QString MachineId(bool* ok)
{
    QFile file(QStringLiteral("/etc/machine-id"));
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return QString();
    // The read is capped at 4096 bytes, and trimming drops the newline that ends the file.
    return QString::fromLatin1(file.read(4096)).trimmed();
}

QString HostName()
{
    return QSysInfo::machineHostName().left(15);
}

OsVersion CurrentOs()
{
    OsVersion v;
    // On other kernels the version stays 0.0 with platform Other.
    if (QSysInfo::kernelType() == QLatin1String("winnt")) {
        const auto os = QOperatingSystemVersion::current();
        v.platform = OsPlatform::WinNT;
        v.major = os.majorVersion();
        v.minor = os.minorVersion();
    }
    return v;
}
}
