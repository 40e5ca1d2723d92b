/*
 * Keeps the deployment settings in one process-wide table behind a mutex. The first value() loads
 * the file that defaultPath() chooses, unless load() ran before it. Values already in the table
 * win over those of a file. reset() empties the table and clears the loaded flag, so the next
 * value() searches again.
 */
#include "platform/DeploySettings.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {
struct State {
    QMutex lock;
    bool loaded = false;
    QString path;
    QHash<QString, QString> values;
};

State& state()
{
    static State s;
    return s;
}

// The caller holds the lock. loaded is set before the file is looked for, so a missing file is not
// searched for again at each value().
void loadLocked(State& s, const QString& path)
{
    s.loaded = true;
    s.path.clear();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) {
        if (!s.values.contains(key))
            s.values.insert(key, ini.value(key).toString());
    }
    s.path = path;
}

// $VORNEX_CONF names the file in place of the two places (set but empty: none), so that a
// program started with it reads only what its starter chose.
QString defaultPath()
{
    if (qEnvironmentVariableIsSet("VORNEX_CONF"))
        return qEnvironmentVariable("VORNEX_CONF");
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/vornex.conf");
        if (QFileInfo::exists(beside))
            return beside;
    }
    const QString user = Folders::Config() + QStringLiteral("/vornex.conf");
    return QFileInfo::exists(user) ? user : QString();
}
}

namespace Deploy {
QString value(const QString& key, const QString& fallback)
{
    State& s = state();
    QMutexLocker lock(&s.lock);
    // defaultPath() also runs under the lock. QMutex is not recursive, so nothing it calls may
    // come back to value().
    if (!s.loaded)
        loadLocked(s, defaultPath());
    auto it = s.values.constFind(key);
    // An entry with empty text counts as absent and gives the fallback.
    return it == s.values.constEnd() || it->isEmpty() ? fallback : *it;
}

void setValue(const QString& key, const QString& value)
{
    State& s = state();
    QMutexLocker lock(&s.lock);
    s.values.insert(key, value);
}

void load(const QString& path)
{
    State& s = state();
    QMutexLocker lock(&s.lock);
    loadLocked(s, path);
}

QString sourcePath()
{
    State& s = state();
    QMutexLocker lock(&s.lock);
    return s.path;
}

void reset()
{
    State& s = state();
    QMutexLocker lock(&s.lock);
    s.values.clear();
    s.path.clear();
    s.loaded = false;
}
}
