// api/ApiGet over real HTTP: a document read into a typed result, and every failure still
// reaching done.
#include "ApiRun.h"

#include "api/ApiGet.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

#include <QTcpServer>

namespace {
// Runs the document getter against the local service and against bare TCP servers, to show that a
// request ends in one callback path whether it succeeds or fails. A result type derives from
// TApiStatus, which carries ok and error, and a reader function fills in the rest from the parsed
// document. Most tests go through GetDocument, while the last two call Api::Get directly to see
// the raw reply and to control the owner's lifetime.
struct TTextResult : TApiStatus {
    QString text;
};

void ReadText(const Json& result, TTextResult& r)
{
    r.text = JsonRead::AsText(result);
}

class ApiGetTest : public ApiTest {};
}

TEST_F(ApiGetTest, DocumentIsReadIntoItsResult)
{
    auto r = Api::RunAndGet<TTextResult>([](auto done) {
        return Api::GetDocument<TTextResult>(nullptr, BaseUrl + QStringLiteral("/news/cfg/userregprotocol"),
                                             Api::DefaultGetTimeoutMs, ReadText, done);
    });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    EXPECT_FALSE(r->text.isEmpty());
}

TEST_F(ApiGetTest, FailuresStillReachDone)
{
    // An address the service does not serve, and a port nobody listens on.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port is read before close, because a QTcpServer that is not listening reports port 0.
    const QString deadUrl = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();
    // The first address gets an HTTP answer with an error status, the second no connection at all.
    // Both must give the same error text.
    for (const QString& url : {BaseUrl + QStringLiteral("/no/such/document"), deadUrl}) {
        auto r = Api::RunAndGet<TTextResult>([&](auto done) {
            return Api::GetDocument<TTextResult>(nullptr, url, 5000, ReadText, done);
        });
        ASSERT_TRUE(r) << url.toStdString();
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->error, ReqConnectFailedText);   // what every request says
    }
}

TEST_F(ApiGetTest, StatusAndElapsedReachResultsThatCarryThem)
{
    struct TStatusText : TApiStatus {
        QString text;
    };
    auto read = [](const Json& v, TStatusText& r) { r.text = JsonRead::AsText(v); };
    auto missing = Api::RunAndGet<TStatusText>([&](auto done) {
        return Api::GetDocument<TStatusText>(nullptr, BaseUrl + QStringLiteral("/no/such/document"), 5000, read, done);
    });
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->ok);
    // A failure carries the HTTP status, while success leaves errorCode at 0 and not 200.
    EXPECT_EQ(missing->errorCode, 404);
    EXPECT_FALSE(missing->elapsed.isEmpty());
    auto found = Api::RunAndGet<TStatusText>([&](auto done) {
        return Api::GetDocument<TStatusText>(nullptr, BaseUrl + QStringLiteral("/news/cfg/userregprotocol"), 5000,
                                             read, done);
    });
    ASSERT_TRUE(found && found->ok);
    EXPECT_EQ(found->errorCode, 0);
}

TEST_F(ApiGetTest, SilentServerTimesOut)
{
    // Accepts the connection and never answers.
    QTcpServer silent;
    // The system completes the connection for a listening socket, so the client connects and then
    // waits for bytes that never come.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort());
    std::optional<TApiGetReply> out;
    TReqThread* job = Api::Get(nullptr, url, 300, [&](const TApiGetReply& r) { out = r; });
    ASSERT_TRUE(RunRequestAndWait(job));
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    // The limit asked for is 300 ms. The wide bound leaves room for a slow machine and still
    // catches a timeout that was ignored.
    EXPECT_LT(out->elapsedMs, 5000);
}

TEST_F(ApiGetTest, DestroyedOwnerGetsNothing)
{
    auto* owner = new QObject;
    bool called = false;
    TReqThread* job = Api::Get(owner, BaseUrl + QStringLiteral("/news/cfg/userregprotocol"), 5000,
                               [&](const TApiGetReply&) { called = true; });
    // The owner goes before the job is waited for, and the job pointer is still used afterwards,
    // so the owner must not be what keeps the job alive.
    delete owner;
    RunRequestAndWait(job);
    EXPECT_FALSE(called);
}
