#pragma once
// api/ApiGet: the one GET of the service's documents (configuration texts, match data, code
// files, histories). Every api/ call that reads a document by its address goes through here.
//
// A TApiGetJob is a request job (base/net/uReq): it fetches its address on its own thread with
// a time-out, so the main thread never blocks on the network, and a window that must have the
// answer before it goes on waits for it with RunRequestAndWait (a nested event loop). Unlike a
// bare TKxBaseReq its end ALWAYS reaches done, on the main thread: with the body when a reply
// with a status of 200..299 arrived, else not ok with the request layer's text
// (ReqConnectFailedText, as every other request gives it). done is bound to owner when one is
// given and skipped once owner has been destroyed, and it is dropped when the job is abandoned
// or the application closes (the uReq rules).
//
// The calls return the job NOT started: connect to it if needed, then Run() it or hand it to
// RunRequestAndWait. It deletes itself after it has ended.
//
//   auto* job = Api::GetDocument<TMyResult>(this, url, 30000, readMine,
//                                           [this](const TMyResult& r) { ... });
//   RunRequestAndWait(job);
//
// GetDocument reads the body as the long-key reply envelope the service wraps its documents in
// ({"result": ...} or {"error": {"t": ...}}), decoded as GBK like every document; read fills
// the typed result from "result" on success, as ApiResult does for the POST exchanges.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

// What one GET brought.
struct TApiGetReply {
    bool ok = false;
    QString error;          // when it failed: ReqConnectFailedText ("无效的地址" for no web address)
    int status = 0;         // the HTTP status; 0 when no reply arrived
    QByteArray body;        // the reply's body (also of a failed status, when one came)
    qint64 elapsedMs = 0;   // from the start of the request to its end
};

class TApiGetJob : public TReqThread {
    Q_OBJECT
public:
    using TDone = std::function<void(const TApiGetReply&)>;
    TApiGetJob(QObject* owner, QString url, int timeoutMs, TDone done);

    const QString& Url() const { return m_url; }

protected:
    void Execute() override;

private:
    QString m_url;
    int m_timeoutMs;
    bool m_bound;
    QPointer<QObject> m_owner;
    TDone m_done;
};

namespace Api {

// The default time-out of a document GET (ms).
constexpr int DefaultGetTimeoutMs = 30000;

// A GET of url; done receives the raw reply. timeoutMs limits the wait for the connection and
// each silence while the reply arrives (0: the transport's own limits).
[[nodiscard]] TApiGetJob* Get(QObject* owner, const QString& url, int timeoutMs, TApiGetJob::TDone done);

// The text of a body as the documents are written (GBK).
QString BodyText(const QByteArray& body);

// The typed result of a document reply: ok and error filled, read(result, typed) on success
// only (result: the envelope's "result"). A failed GET gives the request layer's text; an
// envelope that says "error" gives its "t"; a body that is no envelope gives "数据格式错误". A
// result with the members of TApiStatus also gets the HTTP status of a failed GET as errorCode
// and the GET's milliseconds as elapsed.
template <typename Result, typename Read>
Result ReadDocument(const TApiGetReply& reply, const Read& read)
{
    const QString elapsed = QString::number(reply.elapsedMs);
    if (!reply.ok)
        return ApiResult<Result>(false, reply.error, Json(reply.status), read, elapsed);
    const TDcResult envelope(BodyText(reply.body));
    if (!envelope.IsValid())
        return ApiResult<Result>(false, QStringLiteral("数据格式错误"), Json(), read, elapsed);
    return ApiResult<Result>(envelope.IsOK(), envelope.ErrorMessage(), envelope.ResultObj(), read, elapsed);
}

// A GET of a document in the reply envelope, read into Result (see ReadDocument).
template <typename Result, typename Read>
[[nodiscard]] TApiGetJob* GetDocument(QObject* owner, const QString& url, int timeoutMs, Read read,
                        std::function<void(const Result&)> done)
{
    return Get(owner, url, timeoutMs,
               [read = std::move(read), done = std::move(done)](const TApiGetReply& reply) {
                   if (done)
                       done(ReadDocument<Result>(reply, read));
               });
}
}
