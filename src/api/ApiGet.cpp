#include "api/ApiGet.h"

#include "base/net/unt_http.h"
#include "platform/AnsiCodec.h"

#include <QElapsedTimer>

TApiGetJob::TApiGetJob(QObject* owner, QString url, int timeoutMs, TDone done)
    : m_url(std::move(url))
    , m_timeoutMs(timeoutMs)
    , m_bound(owner != nullptr)
    , m_owner(owner)
    , m_done(std::move(done))
{
}

void TApiGetJob::Execute()
{
    TApiGetReply reply;
    QElapsedTimer clock;
    clock.start();
    TZcHttp http;
    LoadIEProxy(http);
    if (m_timeoutMs > 0) {
        http.ConnectTimeout = m_timeoutMs;
        http.ReadTimeout = m_timeoutMs;
    }
    try {
        reply.body = http.Get(m_url);
        reply.ok = true;
        reply.status = http.ResponseCode;
    } catch (const EZcHttpError& e) {
        reply.error = e.Message;
        reply.status = e.StatusCode;
        reply.body = e.Body;
    }
    reply.elapsedMs = clock.elapsed();
    if (!m_done)
        return;
    HandBack([&] {
        if (m_bound && !m_owner)
            return;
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
