#pragma once
// A web site stand-in on 127.0.0.1: records every request path and answers with the queued
// bodies, or holds the requests until the test answers them (onHeld runs as each is held).
// Main thread.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

class ScriptedSite : public QTcpServer {
public:
    ScriptedSite()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    bool hold = false;
    QList<QByteArray> replies;         // answered in order while not holding
    QStringList paths;                 // request targets, in arrival order
    QList<QPointer<QTcpSocket>> held;  // requests waiting for an answer
    std::function<void(QTcpSocket*)> onHeld;

    static void Answer(QTcpSocket* s, const QByteArray& body)
    {
        if (!s || s->state() != QAbstractSocket::ConnectedState)
            return;
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

private:
    void Read(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        paths << QString::fromLatin1(buf.split(' ').value(1));
        m_buffers.remove(s);
        if (hold) {
            held << s;
            if (onHeld)
                onHeld(s);
        } else {
            Answer(s, replies.isEmpty() ? QByteArray("{}") : replies.takeFirst());
        }
    }
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
