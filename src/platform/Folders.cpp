/*
 * Resolves the program's folders through QStandardPaths and the deployment settings. Data(),
 * Temp() and Private() create their folder when asked for it, while Documents(), CommonAppData()
 * and Config() just name a path.
 */
#include "platform/Folders.h"

#include "platform/DeploySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString ensure(const QString& path, QFileDevice::Permissions perms = {})
{
    QDir().mkpath(path);
    // Applied at each call, not just on creation, so a folder whose mode was widened is set back.
    if (perms)
        QFile::setPermissions(path, perms);
    return path;
}

QString dataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vornex");
}
}

namespace Folders {
QString Documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString CommonAppData()
{
    return Deploy::value(QStringLiteral("CommonDataDir"), QStringLiteral("/etc/xdg"));
}

QString Data()
{
    return ensure(dataRoot());
}

QString DataFile(const QString& name, const QString& formerPath)
{
    const QString path = QDir(Data()).filePath(name);
    // The copy is tried when the rename fails, and the former file is removed after a successful
    // copy, so a failed move leaves it in place.
    if (!QFileInfo::exists(path) && QFileInfo(formerPath).isFile()
        && !QFile::rename(formerPath, path) && QFile::copy(formerPath, path))
        QFile::remove(formerPath);
    return path;
}

QString Temp()
{
    return ensure(dataRoot() + QStringLiteral("/temp"));
}

QString Private()
{
    return ensure(dataRoot() + QStringLiteral("/private"),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// DeploySettings calls this with its mutex held; reading a setting in here would deadlock.
QString Config()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vornex");
}

bool MakeOwnerOnly(const QString& path)
{
    QFile file(path);
    // NewOnly fails when another process creates the file in between; the second exists() accepts
    // that case.
    if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !file.exists())
        return false;
    file.close();
    return QFile::setPermissions(path, OwnerOnly);
}
}
