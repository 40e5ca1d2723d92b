// api/Startup over real HTTP: the start-up report and its answer (TLogIDReq's own tests are in
// tests/base/test_identity.cpp).
#include "ApiRun.h"

#include "api/Startup.h"
#include "ServiceDb.h"
#include "base/state/uAppVar.h"

#include <QHostAddress>
#include <QTcpServer>

namespace {
// The helper's result is empty when no end event came, so the tests check it before ok; a failed
// exchange still gives a result, with its error.
class StartupApi : public ApiTest {
protected:
    static std::optional<TStartupResult> Report(const TStartupFacts& facts)
    {
        return Api::RunAndGet<TStartupResult>([&](auto done) { return Startup::Report(nullptr, facts, done); });
    }
};
const TStartupFacts kFacts{QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), QStringLiteral("WINDOWS 7"),
                           QStringLiteral("32"), QStringLiteral("1920x1080"), QStringLiteral("2.6.0.1"),
                           QStringLiteral("A01")};
}

TEST_F(StartupApi, ReportAnswersLogIdAndServiceTime)
{
    auto r = Report(kFacts);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_GT(r->logId, 0);
    ASSERT_TRUE(r->serverTime.isValid());
    // secsTo is signed, hence abs: the service stamped its time a little before this check reads
    // its clock.
    EXPECT_LE(std::abs(r->serverTime.secsTo(service->now())), 5);

    const Json row = service->db().queryOne("SELECT * FROM startup_reports WHERE id = ?", {int64_t(r->logId)});
    ASSERT_FALSE(row.is_null());
    EXPECT_EQ(row["machine_key"], "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(row["sys"], "WINDOWS 7");
    EXPECT_EQ(row["bits"], "32");
    EXPECT_EQ(row["vh"], "1920x1080");
    EXPECT_EQ(row["ver"], "2.6.0.1");
    EXPECT_EQ(row["agent"], "A01");

    // The same facts sent again get a higher id, so a repeated report is not answered with the
    // first one's.
    auto next = Report(kFacts);
    ASSERT_TRUE(next && next->ok);
    EXPECT_GT(next->logId, r->logId);
}

TEST_F(StartupApi, UnreachableServiceIsAFailure)
{
    // Listening lets the system pick a free port, and closing leaves it without a listener. The
    // port is read before close(), since serverPort() gives 0 afterwards.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    BaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    InitServiceUrls();
    auto r = Report(kFacts);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.isEmpty());
    EXPECT_EQ(r->logId, 0);
    EXPECT_FALSE(r->serverTime.isValid());
}
