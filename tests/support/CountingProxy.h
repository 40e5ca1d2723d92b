#pragma once
// A small HTTP proxy on 127.0.0.1 for the tests: it takes requests in proxy form
// ("GET http://any.host/path HTTP/1.1"), counts them, records their targets and forwards each to
// one upstream server on 127.0.0.1 (whatever host the request names), so that all traffic stays
// on this machine. It runs in a thread of its own, so blocking requests of the test's thread
// reach it. Every forwarded request is sent with "Connection: close".

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

class CountingProxy {
public:
    explicit CountingProxy(quint16 upstreamPort) : m_upstreamPort(upstreamPort)
    {
        m_context->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_server = new QTcpServer(m_context);
                m_server->setProxy(QNetworkProxy::NoProxy);
                m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::newConnection, m_context, [this] {
                    while (QTcpSocket* client = m_server->nextPendingConnection())
                        serve(client);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~CountingProxy()
    {
        m_thread.quit();
        m_thread.wait();
    }
    CountingProxy(const CountingProxy&) = delete;
    CountingProxy& operator=(const CountingProxy&) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>", for http_proxy.
    QByteArray address() const { return "http://127.0.0.1:" + QByteArray::number(m_port); }
    int count() const { return m_count.load(); }
    // The request targets as they reached the proxy ("http://vornex.test/doc").
    QStringList targets() const
    {
        QMutexLocker lock(&m_lock);
        return m_targets;
    }

private:
    void serve(QTcpSocket* client)
    {
        auto* buffer = new QByteArray;
        QObject::connect(client, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, buffer] {
            buffer->append(client->readAll());
            if (client->property("upstream").isValid())
                return forward(client, buffer);
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QList<QByteArray> lines = buffer->left(end).split('\n');
            QList<QByteArray> request = lines.value(0).trimmed().split(' ');
            if (request.size() != 3 || !request[1].startsWith("http://")) {
                client->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            {
                QMutexLocker lock(&m_lock);
                m_targets << QString::fromLatin1(request[1]);
            }
            ++m_count;
            const qsizetype path = request[1].indexOf('/', 7);
            QByteArray head = request[0] + ' ' + (path < 0 ? QByteArray("/") : request[1].mid(path)) + ' ' + request[2]
                              + "\r\n";
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const QByteArray name = line.left(line.indexOf(':')).toLower();
                if (!line.isEmpty() && name != "connection" && name != "proxy-connection"
                    && name != "proxy-authorization")
                    head += line + "\r\n";
            }
            head += "Connection: close\r\n\r\n";
            QByteArray rest = buffer->mid(end + 4);
            *buffer = head + rest;
            auto* upstream = new QTcpSocket(client);
            upstream->setProxy(QNetworkProxy::NoProxy);
            client->setProperty("upstream", QVariant::fromValue<QObject*>(upstream));
            QObject::connect(upstream, &QTcpSocket::connected, client, [client, buffer] { forward(client, buffer); });
            QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
            QObject::connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
                client->write(upstream->readAll());
                client->disconnectFromHost();
            });
            upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
        });
    }

    // Sends what the client has sent so far upstream once the upstream connection is open.
    static void forward(QTcpSocket* client, QByteArray* buffer)
    {
        auto* upstream = qobject_cast<QTcpSocket*>(client->property("upstream").value<QObject*>());
        if (!upstream || upstream->state() != QAbstractSocket::ConnectedState)
            return;
        upstream->write(*buffer);
        buffer->clear();
    }

    quint16 m_upstreamPort;
    QThread m_thread;
    QObject* m_context = new QObject;   // lives in m_thread, freed when it ends
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<int> m_count{0};
    mutable QMutex m_lock;
    QStringList m_targets;
};
