/*
 * Keeps a table of helper windows, each standing for one local socket connection. Listening starts
 * with the first call of instance(); an announce line then gives the connection a handle, and its
 * disconnect drops the entry again. Lookups, raise and close requests work on that handle. Two
 * hashes, handle to entry and socket to handle, have to change together. The raise answer travels
 * through a dynamic property on the socket, set by the line reader and polled by restore().
 */
#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

// Compact JSON escapes line breaks inside strings, so the appended newline is the sole one and
// marks the end of the message for canReadLine().
QByteArray WindowRegistry::line(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// Malformed text or a JSON array gives an empty object, whose "op" reads as an empty string, so
// onReadyRead() passes over the line.
QJsonObject WindowRegistry::parse(const QByteArray& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.trimmed());
    return doc.isObject() ? doc.object() : QJsonObject();
}

QString WindowRegistry::defaultName()
{
    return QStringLiteral("vornex-windows-%1").arg(::getuid());
}

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry* registry = new WindowRegistry;   // lives as long as the process
    return *registry;
}

WindowRegistry::WindowRegistry()
{
    listen();
}

void WindowRegistry::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &WindowRegistry::onNewConnection);
    // The default name belongs to the copy that holds its lock file. A copy that ended without
    // closing its server (or crashed) leaves the socket file behind; only the lock holder removes
    // it, so two copies starting together never take the name from each other.
    const QString name = defaultName();
    m_nameLock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    m_nameLock->setStaleLockTime(0);   // stale only when its holder has gone
    // Does not wait: a running copy that holds the lock sends this one straight to the fallback
    // name. The lock is a member, so it stays held after this method returns.
    if (m_nameLock->tryLock(0)) {
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return;
    }
    // Reached when the lock is taken or the default name could not be listened on. User 1000 and
    // process 4242 give "vornex-windows-1000-4242".
    m_server->listen(name + QStringLiteral("-%1").arg(QCoreApplication::applicationPid()));
}

QString WindowRegistry::serverName() const
{
    return m_server->isListening() ? m_server->serverName() : QString();
}

void WindowRegistry::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // A connection that announced nothing yields handle 0 here; handles start at 1, so the
            // removal then does nothing.
            m_windows.remove(m_bySocket.take(socket));
            socket->deleteLater();
        });
        // Bytes that came in before the connect above may raise no further readyRead, so they are
        // read at once.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void WindowRegistry::onReadyRead(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QJsonObject msg = parse(socket->readLine(64 * 1024));
        const QString op = msg.value(QStringLiteral("op")).toString();
        // One connection stands for one window: a second announce on it is ignored.
        if (op == QLatin1String("announce") && !m_bySocket.contains(socket)) {
            Entry e;
            e.socket = socket;
            e.className = msg.value(QStringLiteral("class")).toString();
            e.caption = msg.value(QStringLiteral("caption")).toString();
            e.pid = msg.value(QStringLiteral("pid")).toInteger();
            const TWindowHandle handle = m_next++;
            m_windows.insert(handle, e);
            m_bySocket.insert(socket, handle);
            // Emitted after both tables are filled, so a slot can use the handle right away.
            emit windowAnnounced(handle);
        } else if (op == QLatin1String("raised")) {
            socket->setProperty("raisedAnswer", msg.value(QStringLiteral("visible")).toBool() ? 1 : 0);
        }
    }
    // A line without end that keeps growing is not one of our helpers.
    if (socket->bytesAvailable() > 64 * 1024)
        socket->abort();
}

TWindowHandle WindowRegistry::find(const QString& className, const QString& caption, qint64 pid) const
{
    // The hash has no order, so the lowest matching handle is kept, which is the earliest
    // announced: of 3 and 7, 3 is returned.
    TWindowHandle best = 0;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        const Entry& e = it.value();
        if (!e.socket || e.socket->state() != QLocalSocket::ConnectedState)
            continue;
        if (pid != 0 && e.pid != pid)
            continue;
        if ((className.isEmpty() || e.className == className) && (caption.isEmpty() || e.caption == caption))
            if (best == 0 || it.key() < best)
                best = it.key();
    }
    return best;
}

bool WindowRegistry::exists(TWindowHandle window) const
{
    const auto it = m_windows.constFind(window);
    return it != m_windows.cend() && it->socket && it->socket->state() == QLocalSocket::ConnectedState;
}

qint64 WindowRegistry::pidOf(TWindowHandle window) const
{
    return m_windows.value(window).pid;
}

bool WindowRegistry::restore(TWindowHandle window, int timeoutMs)
{
    if (!exists(window))
        return false;
    QPointer<QLocalSocket> socket = m_windows.value(window).socket;
    // An invalid value removes the property, so an answer to an earlier raise does not end the
    // wait below.
    socket->setProperty("raisedAnswer", QVariant());
    socket->write(line({{QStringLiteral("op"), QStringLiteral("raise")}}));
    socket->flush();
    QDeadlineTimer deadline(timeoutMs);
    while (socket && socket->state() == QLocalSocket::ConnectedState
           && !socket->property("raisedAnswer").isValid() && !deadline.hasExpired()) {
        if (!socket->waitForReadyRead(int(deadline.remainingTime())))
            break;
        if (socket)
            onReadyRead(socket);
    }
    // A missing property converts to 0, so a timeout and the answer "hidden" both give false.
    return socket && socket->property("raisedAnswer").toInt() == 1;
}

bool WindowRegistry::postClose(TWindowHandle window)
{
    if (!exists(window))
        return false;
    QLocalSocket* socket = m_windows.value(window).socket;
    socket->write(line({{QStringLiteral("op"), QStringLiteral("close")}}));
    socket->flush();
    return true;
}
