// api/Recommend over real HTTP: the match data by ids and by issue, and the recommended tickets
// with the service's special error.
#include "lottery/uPlanProtocol.h"
#include "ApiRun.h"

#include "ConfigDocs.h"
#include "MatchDocs.h"
#include "api/Recommend.h"

namespace {
// Runs the recommendation calls against the local service: match data asked for by ids or by a
// day's issue, and tickets computed for chosen matches. The fixture takes its ids from the same
// match document the service works from, so they are on sale at the service's date. The ticket
// test changes the service's stored parameters to force the no-tickets error and then puts working
// ones back. The line check runs on its own, without a server.
class RecommendApi : public ApiTest {
protected:
    // Ids of the first n jingcai matches on sale in both plays (every third is handicap-only,
    // its plain SPs 0).
    static QString OnSaleIds(int n)
    {
        const Json doc = MatchDocs::JcResult(false, QString(), service->now().date());
        QStringList ids;
        for (const Json& m : doc["matchs"]["C"]["list"])
            if (ids.size() < n && m["spf_flag"] == 2)
                ids << QString::number(m["i"].get<int64_t>());
        return ids.join(',');
    }
};
}

TEST_F(RecommendApi, MatchDataByIdsAndByIssue)
{
    const QString ids = OnSaleIds(3);
    auto r = Api::RunAndGet<TJcMatchDataResult>([&](auto done) { return Recommend::MatchData(nullptr, ids, 5000, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    ASSERT_EQ(r->matches.size(), 3u);
    EXPECT_EQ(QString::number(r->matches[0].id), ids.section(',', 0, 0));
    for (const TJcMatchData& m : r->matches)
        EXPECT_TRUE(m.sp3 > 0 && m.sp1 > 0 && m.sp0 > 0 && m.oh > 0 && m.od > 0 && m.oa > 0);

    const QString issue = service->now().date().toString(QStringLiteral("yyMMdd"));
    auto day = Api::RunAndGet<TJcMatchDataResult>([&](auto done) { return Recommend::MatchData(nullptr, issue, 5000, done); });
    ASSERT_TRUE(day && day->ok);
    // The ids above gave exactly 3 matches, so more than 3 shows that the six digits were taken as
    // a day and not as an id.
    EXPECT_GT(day->matches.size(), 3u);

    // Anything but digits and commas never becomes an address.
    auto bad = Api::RunAndGet<TJcMatchDataResult>([](auto done) { return Recommend::MatchData(nullptr, "1,2/../x", 5000, done); });
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->ok);
}

TEST_F(RecommendApi, TicketsAndTheSpecialError)
{
    ASSERT_TRUE(SignIn());
    const QString ids = OnSaleIds(4);
    auto r = Api::RunAndGet<TRateSetMultiResult>([&](auto done) { return Recommend::RateSetMulti(nullptr, 0, ids, 10000, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    ASSERT_FALSE(r->codes.isEmpty());
    EXPECT_LE(r->codes.size(), 9 * 6);
    // The part before the colon has one character per match, and four ids were sent.
    for (const QString& line : r->codes)
        EXPECT_EQ(line.section(':', 0, 0).size(), 4) << line.toStdString();

    vsvc::setServiceCfg(service->db(), "jc_calcparams",
                        R"({"mzlr":100,"smzlr":0.1,"smzlr2":100})");
    for (int play : {0, 2}) {
        auto none = Api::RunAndGet<TRateSetMultiResult>([&](auto done) { return Recommend::RateSetMulti(nullptr, play, ids, 10000, done); });
        ASSERT_TRUE(none);
        EXPECT_FALSE(none->ok);
        EXPECT_EQ(none->error, PlanProtocol::NoTicketsText());
        EXPECT_TRUE(none->noTickets);
    }
    // The service is static and its settings outlive this test, so working parameters must be
    // stored again.
    vsvc::setServiceCfg(service->db(), "jc_calcparams",
                        R"({"tjqwlr":0.94,"mzlr":0.87,"qwlr":0.87,"sbftj":0.88,"sbftj2":0.89,"smzlr":1.1,"smzlr2":0.93,"sqwlr":0.87})");
}

TEST(RecommendLines, ServiceTicketsAreCheckedAsOutsideInput)
{
    // For 3 matches a line needs three selection characters: "3x#:1" fails on the x, "33:4" on its
    // length and "31#:" on its empty multiple, while "#47" passes without any multiple.
    EXPECT_EQ(Recommend::ValidTicketLines("33#:2\r\n3x#:1\r\n33:4\r\n#47\n31#:\n", 3), (QStringList{"33#:2", "#47"}));
}
