/*
 * Fetches a document on the job's thread and delivers one reply record to done on the main thread.
 * Fetch turns an EZcHttpError into a reply that is not ok, so such failures reach done the same
 * way as successes.
 */
#include "api/ApiGet.h"

#include "base/net/unt_http.h"
#include "platform/AnsiCodec.h"

#include <QElapsedTimer>
#include <QUrl>

TApiGetJob::TApiGetJob(QObject* owner, QString url, int timeoutMs, TDone done)
    : m_url(std::move(url))
    , m_timeoutMs(timeoutMs)
    , m_bound(owner != nullptr)
    , m_owner(owner)
    , m_done(std::move(done))
{
}

namespace {
TApiGetReply Fetch(const QString& address, int timeoutMs)
{
    TApiGetReply reply;
    const QUrl url(address);
    // Refused before any connection is tried, so status and elapsedMs stay 0 for such an address.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        reply.error = QStringLiteral("无效的地址");
        return reply;
    }
    QElapsedTimer clock;
    clock.start();
    TZcHttp http;   // the user's proxy, as every request takes it
    // At 0 or below, the limits TZcHttp was made with stay in force.
    if (timeoutMs > 0) {
        http.ConnectTimeout = timeoutMs;
        http.ReadTimeout = timeoutMs;
    }
    try {
        reply.body = http.Get(address);
        reply.ok = true;
        reply.status = http.ResponseCode;
    } catch (const EZcHttpError& e) {
        // What every request says when the service cannot be reached; the transport's own words
        // are no message for the user.
        reply.error = ReqConnectFailedText;
        reply.status = e.StatusCode;
        reply.body = e.Body;
    }
    reply.elapsedMs = clock.elapsed();
    return reply;
}
}

void TApiGetJob::Execute()
{
    const TApiGetReply reply = Fetch(m_url, m_timeoutMs);
    if (!m_done)
        return;
    HandBack([&] {
        // m_owner is null both when no owner was given and when the owner has been destroyed;
        // m_bound tells the two apart, so only the second case skips done.
        if (!m_bound || m_owner)
            m_done(reply);
    });
}

namespace Api {

TApiGetJob* Get(QObject* owner, const QString& url, int timeoutMs, TApiGetJob::TDone done)
{
    return new TApiGetJob(owner, url, timeoutMs, std::move(done));
}

QString BodyText(const QByteArray& body)
{
    return FromAnsi(body);
}
}
