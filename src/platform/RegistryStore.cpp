/*
 * Maps registry-style keys and value names onto the groups and keys of ini files, with one store
 * object per root. Each access opens its own QSettings on the file, so the object itself holds no
 * values. A value lookup first normalises the path and then seeks the spelling already stored, so
 * that case does not matter. Writes pass an access check that depends on the root, and the typed
 * reads build on the plain one.
 */
#include "platform/RegistryStore.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// QSettings separates groups with "/"; registry keys use "\\". Empty parts (a leading or doubled
// separator) are dropped, as the registry ignores them.
QString settingsKey(const QString& key, const QString& name)
{
    // Key "\Software\\Orbalin\" with the name "LastUser" becomes "Software/Orbalin/LastUser". An
    // empty name leaves the group path alone.
    QStringList parts;
    for (const QString& part : QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/')))
        if (!part.isEmpty())
            parts << part;
    if (!name.isEmpty())
        parts << name;
    return parts.join(QLatin1Char('/'));
}

// Registry names are not case sensitive: the stored spelling of a key that matches apart from
// case, else the key as asked.
QString storedKey(const QSettings& ini, const QString& wanted)
{
    // The exact spelling wins over one that differs in case. Writing through the stored spelling
    // updates that entry instead of adding a second one beside it.
    if (ini.contains(wanted))
        return wanted;
    const QStringList keys = ini.allKeys();
    for (const QString& k : keys)
        if (k.compare(wanted, Qt::CaseInsensitive) == 0)
            return k;
    return wanted;
}
}

RegistryStore::RegistryStore(QString path, TAccess access)
    : m_path(std::move(path)), m_access(access)
{
}

RegistryStore& RegistryStore::currentUser()
{
    static RegistryStore store(Folders::Config() + QStringLiteral("/registry.ini"), TAccess::OwnerOnly);
    return store;
}

RegistryStore& RegistryStore::localMachine()
{
    static RegistryStore store(Folders::CommonAppData() + QStringLiteral("/vornex/registry.ini"), TAccess::Shared);
    return store;
}

RegistryStore& RegistryStore::classesRoot()
{
    static RegistryStore store(Folders::CommonAppData() + QStringLiteral("/vornex/classes.ini"), TAccess::ReadOnly);
    return store;
}

bool RegistryStore::readyToWrite() const
{
    // An owner-only file is checked before every write, and a failure there stops the write; a
    // shared file is left with the mode it has.
    if (m_access == TAccess::ReadOnly)
        return false;
    // The user's values hold the remembered password: QSettings keeps the file's mode.
    return m_access != TAccess::OwnerOnly || Folders::MakeOwnerOnly(m_path);
}

bool RegistryStore::keyExists(const QString& key) const
{
    if (!QFileInfo::exists(m_path))
        return false;
    QSettings ini(m_path, QSettings::IniFormat);
    const QString group = settingsKey(key, QString());
    const QStringList keys = ini.allKeys();
    // An empty key means the root, which exists once the file holds a value.
    if (group.isEmpty())
        return !keys.isEmpty();
    // The closing slash keeps "Software/Orb" from matching "Software/Orbalin/LastUser".
    const QString prefix = group + QLatin1Char('/');
    for (const QString& k : keys)
        if (k.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

QVariant RegistryStore::value(const QString& key, const QString& name, const QVariant& fallback) const
{
    if (!QFileInfo::exists(m_path))
        return fallback;
    QSettings ini(m_path, QSettings::IniFormat);
    return ini.value(storedKey(ini, settingsKey(key, name)), fallback);
}

QString RegistryStore::readString(const QString& key, const QString& name, const QString& fallback) const
{
    // Read without a fallback, so an invalid variant marks a missing value and a stored empty text
    // is returned as it is.
    const QVariant v = value(key, name);
    if (!v.isValid())
        return fallback;
    // An unquoted value with commas in a hand-written file reads as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool RegistryStore::readBool(const QString& key, const QString& name, bool fallback) const
{
    const QVariant v = value(key, name);
    if (!v.isValid())
        return fallback;
    const QString s = v.toString().trimmed().toLower();
    // The fallback serves missing values only: a stored "yes" or "2" reads as false.
    return s == QLatin1String("1") || s == QLatin1String("true");
}

int RegistryStore::readInteger(const QString& key, const QString& name, int fallback) const
{
    bool ok = false;
    // A missing value, a text such as "12a" and a number beyond int all fail to convert and give
    // the fallback.
    const int v = value(key, name).toString().toInt(&ok);
    return ok ? v : fallback;
}

bool RegistryStore::setValue(const QString& key, const QString& name, const QVariant& value)
{
    // The read-only test comes first so that no folder is made for such a store; the folder must
    // then exist before the file in it can be prepared.
    if (m_access == TAccess::ReadOnly || !QDir().mkpath(QFileInfo(m_path).absolutePath()) || !readyToWrite())
        return false;
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(storedKey(ini, settingsKey(key, name)), value);
    // Writes the change out now, so that the status below tells how this write went; otherwise it
    // would happen only when ini is destroyed.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool RegistryStore::deleteValue(const QString& key, const QString& name)
{
    if (m_access == TAccess::ReadOnly)
        return false;
    // Nothing to delete counts as success.
    if (!QFileInfo::exists(m_path))
        return true;
    if (!readyToWrite())
        return false;
    QSettings ini(m_path, QSettings::IniFormat);
    // QSettings also removes everything below the given path: with an empty name the whole group
    // goes, subkeys included.
    ini.remove(storedKey(ini, settingsKey(key, name)));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString RegistryStore::filePath() const
{
    return m_path;
}

void RegistryStore::setFilePath(const QString& path)
{
    m_path = path;
}
