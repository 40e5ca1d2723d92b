#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace {
QByteArray line(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject parse(const QByteArray& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.trimmed());
    return doc.isObject() ? doc.object() : QJsonObject();
}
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
    const QString name = defaultName();
    if (m_server->listen(name))
        return;
    // Another copy of the program holds the default name, or a copy that crashed left its
    // socket file behind.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (!probe.waitForConnected(200)) {
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return;
    }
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
            m_windows.remove(m_bySocket.take(socket));
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void WindowRegistry::onReadyRead(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QJsonObject msg = parse(socket->readLine(64 * 1024));
        const QString op = msg.value(QStringLiteral("op")).toString();
        if (op == QLatin1String("announce") && !m_bySocket.contains(socket)) {
            Entry e;
            e.socket = socket;
            e.className = msg.value(QStringLiteral("class")).toString();
            e.caption = msg.value(QStringLiteral("caption")).toString();
            e.pid = msg.value(QStringLiteral("pid")).toInteger();
            const TWindowHandle handle = m_next++;
            m_windows.insert(handle, e);
            m_bySocket.insert(socket, handle);
            emit windowAnnounced(handle);
        } else if (op == QLatin1String("raised")) {
            socket->setProperty("raisedAnswer", msg.value(QStringLiteral("visible")).toBool() ? 1 : 0);
        }
    }
    // A line without end that keeps growing is not one of our helpers.
    if (socket->bytesAvailable() > 64 * 1024)
        socket->abort();
}

TWindowHandle WindowRegistry::find(const QString& className, const QString& caption) const
{
    TWindowHandle best = 0;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        const Entry& e = it.value();
        if (!e.socket || e.socket->state() != QLocalSocket::ConnectedState)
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

// ---- helper side ------------------------------------------------------------------------------

WindowAnnouncer::WindowAnnouncer(QWidget* window, const QString& className, const QString& caption, QObject* parent)
    : QObject(parent), m_window(window), m_socket(new QLocalSocket(this))
{
    QString name = qEnvironmentVariable(WindowRegistry::EnvName);
    if (name.isEmpty())
        name = WindowRegistry::defaultName();
    connect(m_socket, &QLocalSocket::readyRead, this, &WindowAnnouncer::onReadyRead);
    m_socket->connectToServer(name);
    if (!m_socket->waitForConnected(3000))
        return;
    m_socket->write(line({{QStringLiteral("op"), QStringLiteral("announce")},
                          {QStringLiteral("class"), className},
                          {QStringLiteral("caption"), caption},
                          {QStringLiteral("pid"), QCoreApplication::applicationPid()}}));
    m_socket->flush();
}

bool WindowAnnouncer::connected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

void WindowAnnouncer::onReadyRead()
{
    while (m_socket->canReadLine()) {
        const QString op = parse(m_socket->readLine(64 * 1024)).value(QStringLiteral("op")).toString();
        if (op == QLatin1String("raise")) {
            const bool wasVisible = m_window && m_window->isVisible();
            m_socket->write(line({{QStringLiteral("op"), QStringLiteral("raised")},
                                  {QStringLiteral("visible"), wasVisible}}));
            m_socket->flush();
            if (m_window) {
                m_window->showNormal();
                m_window->raise();
                m_window->activateWindow();
            }
        } else if (op == QLatin1String("close") && !ignoreClose && m_window) {
            m_window->close();
        }
    }
}
