/*
 * Connects a local socket to the registry, sends one announce line for the window and then answers
 * the requests that come back. The constructor does the connecting and blocks meanwhile. Later
 * requests are handled from readyRead, so raise and close need a running event loop.
 */
#include "ui/kit/WindowAnnouncer.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QWidget>

WindowAnnouncer::WindowAnnouncer(QWidget* window, const QString& className, const QString& caption, QObject* parent)
    : QObject(parent), m_window(window), m_socket(new QLocalSocket(this))
{
    QString name = qEnvironmentVariable(WindowRegistry::EnvName);
    if (name.isEmpty())
        name = WindowRegistry::defaultName();
    connect(m_socket, &QLocalSocket::readyRead, this, &WindowAnnouncer::onReadyRead);
    m_socket->connectToServer(name);
    // Waits at most three seconds; on failure nothing is announced.
    if (!m_socket->waitForConnected(3000))
        return;
    m_socket->write(WindowRegistry::line({{QStringLiteral("op"), QStringLiteral("announce")},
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
    // One readyRead can bring several lines or part of one, so complete lines are drained and a
    // remainder waits for the next signal.
    while (m_socket->canReadLine()) {
        const QString op = WindowRegistry::parse(m_socket->readLine(64 * 1024)).value(QStringLiteral("op")).toString();
        if (op == QLatin1String("raise")) {
            // Read before showNormal, so the reply gives the state before the request; a destroyed
            // window counts as not visible.
            const bool wasVisible = m_window && m_window->isVisible();
            m_socket->write(WindowRegistry::line({{QStringLiteral("op"), QStringLiteral("raised")},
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
