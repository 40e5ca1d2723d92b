#include "platform/RegistryStore.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// QSettings treats "/" as the group separator; registry keys use "\\".
QString settingsKey(const QString& key, const QString& name)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    return k.isEmpty() ? name : k + QLatin1Char('/') + name;
}
}

RegistryStore::RegistryStore(QString path, bool writable)
    : m_path(std::move(path)), m_writable(writable)
{
}

RegistryStore& RegistryStore::currentUser()
{
    static RegistryStore store(Folders::Config() + QStringLiteral("/registry.ini"), true);
    return store;
}

RegistryStore& RegistryStore::localMachine()
{
    static RegistryStore store(Folders::CommonAppData() + QStringLiteral("/vornex/registry.ini"), false);
    return store;
}

RegistryStore& RegistryStore::classesRoot()
{
    static RegistryStore store(Folders::CommonAppData() + QStringLiteral("/vornex/classes.ini"), false);
    return store;
}

bool RegistryStore::keyExists(const QString& key) const
{
    QSettings ini(m_path, QSettings::IniFormat);
    QString group = settingsKey(key, QString());
    if (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    ini.beginGroup(group);
    return !ini.allKeys().isEmpty();
}

QVariant RegistryStore::value(const QString& key, const QString& name, const QVariant& fallback) const
{
    if (!QFileInfo::exists(m_path))
        return fallback;
    QSettings ini(m_path, QSettings::IniFormat);
    return ini.value(settingsKey(key, name), fallback);
}

QString RegistryStore::readString(const QString& key, const QString& name, const QString& fallback) const
{
    const QVariant v = value(key, name);
    return v.isValid() ? v.toString() : fallback;
}

bool RegistryStore::readBool(const QString& key, const QString& name, bool fallback) const
{
    const QVariant v = value(key, name);
    if (!v.isValid())
        return fallback;
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("1") || s == QLatin1String("true");
}

int RegistryStore::readInteger(const QString& key, const QString& name, int fallback) const
{
    bool ok = false;
    const int v = value(key, name).toString().toInt(&ok);
    return ok ? v : fallback;
}

bool RegistryStore::setValue(const QString& key, const QString& name, const QVariant& value)
{
    if (!m_writable)
        return false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(settingsKey(key, name), value);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool RegistryStore::deleteValue(const QString& key, const QString& name)
{
    if (!m_writable)
        return false;
    QSettings ini(m_path, QSettings::IniFormat);
    ini.remove(settingsKey(key, name));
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
