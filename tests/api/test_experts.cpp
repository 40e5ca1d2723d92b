// api/Experts over real HTTP: today's picks and their matches, the records paged, ids that are
// no list of numbers refused before any request.
#include "ApiRun.h"

#include "ServiceDb.h"
#include "api/Experts.h"

namespace {
// Each test runs Experts::List or Experts::Matches through Api::RunAndGet, whose optional result
// is empty when no end event came, so it is asserted before any field is read. The ids given to
// Matches come from the list reply's mc, so List has to succeed first.
class ExpertsApi : public ApiTest {};
}

TEST_F(ExpertsApi, TodaysPicksAndTheirMatches)
{
    ASSERT_TRUE(SignIn());
    auto today = Api::RunAndGet<TExpertsResult>([](auto done) { return Experts::List(nullptr, Experts::Today, 1, done); });
    ASSERT_TRUE(today && today->ok) << (today ? today->error.toStdString() : "no end");
    ASSERT_EQ(today->records.size(), 1u);
    const TExpertRecord& rec = today->records[0];
    // mc and co are comma-separated lists that both split into rc entries.
    const QStringList ids = rec.mc.split(',');
    EXPECT_EQ(ids.size(), rec.rc);
    EXPECT_EQ(rec.co.split(',').size(), rec.rc);

    auto m = Api::RunAndGet<TExpertMatchesResult>([&](auto done) { return Experts::Matches(nullptr, rec.mc, done); });
    ASSERT_TRUE(m && m->ok) << (m ? m->error.toStdString() : "no end");
    ASSERT_EQ(int64_t(m->matches.size()), rec.rc);
    // The matches come back in the order of the ids asked for, at least for the first.
    EXPECT_EQ(m->matches[0].id, ids[0]);
    EXPECT_FALSE(m->matches[0].league.isEmpty());
    EXPECT_FALSE(m->matches[0].home.isEmpty());
    EXPECT_FALSE(m->matches[0].sp3.isEmpty());

    for (const QString& bad : {QStringLiteral("1,2a"), QStringLiteral("1/../x"), QString()}) {
        auto r = Api::RunAndGet<TExpertMatchesResult>([&](auto done) { return Experts::Matches(nullptr, bad, done); });
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << bad.toStdString();
    }
}

TEST_F(ExpertsApi, RecordsArePaged)
{
    ASSERT_TRUE(SignIn());
    auto first = Api::RunAndGet<TExpertsResult>([](auto done) { return Experts::List(nullptr, Experts::Full, 1, done); });
    ASSERT_TRUE(first && first->ok);
    EXPECT_GE(first->count, 30);   // forty days of picks, a few without enough matches
    // Ten records a page, rounded up: 31 records give (31 + 9) / 10 = 4 pages, 30 give 3.
    EXPECT_EQ(first->pages, (first->count + 9) / 10);
    ASSERT_EQ(first->records.size(), 10u);
    EXPECT_GT(first->records[0].dt, first->records[9].dt);
    EXPECT_GT(first->records[0].ac, 0);
    auto last = Api::RunAndGet<TExpertsResult>([&](auto done) { return Experts::List(nullptr, Experts::Full, int(first->pages), done); });
    ASSERT_TRUE(last && last->ok);
    // The last page holds what the full ones leave: 31 - 10 * 3 = 1, while 30 records leave 10,
    // not 0.
    EXPECT_EQ(int64_t(last->records.size()), first->count - 10 * (first->pages - 1));

    auto recent = Api::RunAndGet<TExpertsResult>([](auto done) { return Experts::List(nullptr, Experts::Recent, 1, done); });
    ASSERT_TRUE(recent && recent->ok);
    // ht is at least half of rc, tested without a division: for rc 5, ht 3 passes (6) and 2 fails
    // (4).
    for (const TExpertRecord& r : recent->records)
        EXPECT_GE(2 * r.ht, r.rc);
}

TEST_F(ExpertsApi, SignedOutIsRefused)
{
    // Without SignIn the refusal still arrives as a result, with ok false.
    auto r = Api::RunAndGet<TExpertsResult>([](auto done) { return Experts::List(nullptr, Experts::Today, 1, done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
}
