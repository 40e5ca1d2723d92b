// api/Winning: the winning query's and the ranking's addresses, and both documents read over
// real HTTP from the local service's demo winners; an empty reply still ends, as a failure.
#include "ApiRun.h"

#include "api/Winning.h"

#include <QSet>

namespace {

// The answer is a reply that arrives but holds zero bytes. The /silent prefix keeps the route
// apart from the demo documents: a test reaches it by putting that prefix into BaseUrl, and the wl
// paths built from it then match here.
VORNEX_SERVICE_MODULE(registerEmptyWinningDocs)
{
    // A service that answers the winning documents with nothing at all.
    vsvc::registerGetRoute("/silent/wl.*", [](const vsvc::GetRequest&) { return vsvc::GetReply::bytes(std::string()); });
}

// Turns the callback style of Winning into plain return values. An empty optional means that no
// end event came, which the tests keep apart from a result that did arrive with ok false.
class WinningApi : public ApiTest {
protected:
    static std::optional<TWinningResult> Query(const TWinningQuery& q)
    {
        return Api::RunAndGet<TWinningResult>([&](auto done) { return Winning::Query(nullptr, q, done, 10000); });
    }
    static std::optional<TRankingResult> Ranking(uint8_t kind, bool dg, TRankPeriod period, int page)
    {
        return Api::RunAndGet<TRankingResult>(
            [&](auto done) { return Winning::Ranking(nullptr, kind, dg, period, page, done, 10000); });
    }
};

// Compares address strings and sends no request, so it does without the fixture and its service;
// the host in BaseUrl need not exist.
TEST(WinningAddress, QueryAndRankingAddresses)
{
    BaseUrl = QStringLiteral("http://host");
    auto query = [](uint8_t kind, bool dg, bool test, const char* issue, int page, const QString& user, int c, int m,
                    int s) {
        TWinningQuery q;
        q.kind = kind;
        q.dg = dg;
        q.test = test;
        q.issue = QString::fromUtf8(issue);
        q.page = page;
        q.user = user;
        q.chosemode = c;
        q.maketype = m;
        q.syscusttype = s;
        return Winning::QueryAddress(q);
    };
    const QString fan = QStringLiteral("球迷");
    // Kind 10 puts its day into the path as seconds since 1970: 1970-01-02 gives 86400, and
    // 1969-12-30 gives -172800, whose minus follows the separator and so makes two dashes. Kinds
    // 1, 2 and 20 carry the issue as percent-escaped text, 26/1 becoming 26%2F1. Page 0 is written
    // as page 1. The tail of chosemode, maketype and syscusttype is left out when the three are 0,
    // as in the row that ends with the user a%20b.
    const std::pair<QString, const char*> cases[] = {
        // Jingcai test plans of the second day of 1970, page 1, a user, 3串1.
        {query(10, false, true, "1970-01-02", 1, fan, 3, 0, 0), "/wl/jc/spf/t-86400-1/%E7%90%83%E8%BF%B7/3/0/&.0"},
        {query(10, true, false, "1969-12-30", 2, QString(), 0, 0, 0), "/wl/jc/dg/spf/s--172800-2"},
        // A text that is no date counts 1899-12-30.
        {query(10, false, false, "第12期", 1, QString(), 0, 0, 0), "/wl/jc/spf/s--2209161600-1"},
        {query(1, false, false, "26123", 3, QString(), 0, 2, 1), "/wl/spf/s-26123-3/0/2/&.1"},
        {query(2, false, false, "26123", 0, QStringLiteral("a b"), 0, 0, 0), "/wl/dcsf/spf/s-26123-1/a%20b"},
        {query(20, false, false, "26/1", 1, QString(), 0, 0, 0), "/wl/r9/spf/s-26%2F1-1"},
        // Without an issue nothing else goes.
        {query(20, false, true, "", 4, fan, 5, 1, 1), "/wl/r9/spf/t"},
        {Winning::RankingAddress(1, false, TRankPeriod::All, 1), "/wl/spf/s-a"},
        {Winning::RankingAddress(10, true, TRankPeriod::Week, 3), "/wl/jc/dg/spf/s-w-3"},
        {Winning::RankingAddress(20, false, TRankPeriod::Month, 2), "/wl/r9/spf/s-m-2"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(address, QStringLiteral("http://host") + QString::fromUtf8(expected));
}

TEST_F(WinningApi, QueryReadsAPageOfOtherUsersPlans)
{
    TWinningQuery q;
    // The query names no issue, so the answer brings the list of issues along with the plans of
    // the first one in it; the repeat by name below depends on that order.
    auto newest = Query(q);
    ASSERT_TRUE(newest && newest->ok) << (newest ? newest->error.toStdString() : "no end event");
    ASSERT_TRUE(newest->hasIssues);
    ASSERT_FALSE(newest->issues.isEmpty());
    ASSERT_GT(newest->count, 20);
    // Rounds up to pages of 20: 41 plans give (41 + 19) / 20 = 3 pages, 40 give 2. As the count
    // was just found to be above 20, the first page must hold a full 20 records.
    EXPECT_EQ(newest->pages, (newest->count + 19) / 20);
    ASSERT_EQ(newest->records.size(), 20u);
    EXPECT_FALSE(newest->updatetime.isEmpty());
    QSet<QString> users;
    for (const TWinningRecord& r : newest->records) {
        users.insert(r.unall);
        EXPECT_FALSE(r.m.isEmpty());
        // Holds in both directions: h is empty when p is 1 and filled for any other p. Those other
        // records must also have hc above 0.
        EXPECT_EQ(r.h.isEmpty(), r.p == 1) << r.unall.toStdString();
        EXPECT_TRUE(r.p == 1 || r.hc > 0);
    }
    EXPECT_GT(users.size(), 1);

    // The same issue asked by name: the first page again; then one user's plans, page 2 of them.
    q.issue = newest->issues.first();
    auto same = Query(q);
    ASSERT_TRUE(same && same->ok);
    EXPECT_EQ(same->count, newest->count);
    const QString name = QStringLiteral("球迷老王");
    q.user = name;
    auto one = Query(q);
    ASSERT_TRUE(one && one->ok);
    ASSERT_GT(one->count, 0);
    // Strictly fewer than before, so a user filter that had no effect would be noticed even if the
    // page happened to show one user.
    EXPECT_LT(one->count, newest->count);
    for (const TWinningRecord& r : one->records)
        EXPECT_EQ(r.unall, name);

    // Jingcai by sale day, and choose 9 with its combination plans.
    TWinningQuery jc;
    jc.kind = 10;
    auto days = Query(jc);
    ASSERT_TRUE(days && days->ok && !days->issues.isEmpty());
    // For kind 10 the issues are days. They must parse as yyyy-MM-dd, because the same text goes
    // back as q.issue and is turned into seconds for the address.
    EXPECT_TRUE(QDate::fromString(days->issues.first(), QStringLiteral("yyyy-MM-dd")).isValid());
    jc.issue = days->issues.last();
    auto day = Query(jc);
    ASSERT_TRUE(day && day->ok);
    EXPECT_GT(day->count, 0);
    TWinningQuery r9;
    r9.kind = 20;
    // An issue that nobody has plans for is a good answer with a count of 0, not an error.
    r9.issue = QStringLiteral("x");
    auto none = Query(r9);
    ASSERT_TRUE(none && none->ok);
    EXPECT_EQ(none->count, 0);
    EXPECT_TRUE(none->records.empty());
}

TEST_F(WinningApi, RankingReadsTheBiggestWinnersFirst)
{
    auto r = Ranking(1, false, TRankPeriod::All, 1);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    ASSERT_GT(r->records.size(), 1u);
    // The demo ranking fits on one page, so the total and the number of records on it must agree.
    EXPECT_EQ(r->count, int64_t(r->records.size()));
    EXPECT_EQ(r->pages, 1);
    for (size_t k = 0; k < r->records.size(); ++k) {
        const TWinnerRank& w = r->records[k];
        EXPECT_FALSE(w.u.isEmpty());
        EXPECT_GT(w.s2, 0.0);
        // The cast shows s1 to be of another number type than s2. The tolerance allows for a last
        // decimal that was rounded: with s2 = 123.45 and s1 = 100, an s3 of 23.44 or 23.46 still
        // passes.
        EXPECT_NEAR(w.s3, w.s2 - double(w.s1), 0.011);
        // The first record has no predecessor. Equal neighbours are allowed, so ties do not break
        // the order.
        if (k > 0)
            EXPECT_LE(w.s2, r->records[k - 1].s2);
    }
    // A page past the last is empty, not a failure.
    auto past = Ranking(20, false, TRankPeriod::Month, 9);
    ASSERT_TRUE(past && past->ok);
    EXPECT_TRUE(past->records.empty());
}

TEST_F(WinningApi, AnEmptyReplyEndsAsAFailure)
{
    // Has to be set before the calls, since the addresses are built from BaseUrl. Both documents
    // are then asked from the route that answers with no bytes.
    BaseUrl = service->baseUrl() + QStringLiteral("/silent");
    auto q = Query(TWinningQuery{});
    ASSERT_TRUE(q.has_value());
    EXPECT_FALSE(q->ok);
    EXPECT_FALSE(q->error.isEmpty());
    auto r = Ranking(10, true, TRankPeriod::Week, 1);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
}
}
