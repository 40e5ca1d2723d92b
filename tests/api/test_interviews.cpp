// api/Interviews over real HTTP (the interview window's tests cover paging and stale answers).
#include "ApiRun.h"

#include "api/Interviews.h"

namespace {
// Reads the demo interviews two to a page and checks the page arithmetic, the fields of the
// entries and that the second page starts with another interview than the first; without a session
// the same request has to end with an error text and no entries.
class InterviewsApi : public ApiTest {};
}

TEST_F(InterviewsApi, PagesOfTheDemoInterviews)
{
    ASSERT_TRUE(SignIn());
    auto first = Api::RunAndGet<TInterviewResult>([](auto done) { return Interviews::ListPage(nullptr, 2, 1, done); });
    ASSERT_TRUE(first && first->ok) << (first ? first->error.toStdString() : "no end event");
    // More than one full page is needed, or page 2 below would have nothing to show.
    ASSERT_GT(first->count, 2);
    // The division rounds up for a page size of 2: 5 interviews give (5 + 1) / 2 = 3 pages, 4 give
    // 5 / 2 = 2.
    EXPECT_EQ(first->pages, (first->count + 1) / 2);
    ASSERT_EQ(first->entries.size(), 2u);
    for (const TInterviewEntry& e : first->entries) {
        EXPECT_FALSE(e.title.isEmpty());
        EXPECT_FALSE(e.username.isEmpty());
        EXPECT_FALSE(e.value.isEmpty());
        EXPECT_EQ(e.totalbonus, e.data["totalbonus"].get<double>());
    }
    auto second = Api::RunAndGet<TInterviewResult>([](auto done) { return Interviews::ListPage(nullptr, 2, 2, done); });
    ASSERT_TRUE(second && second->ok);
    ASSERT_FALSE(second->entries.empty());
    EXPECT_NE(second->entries[0].data, first->entries[0].data);
}

TEST_F(InterviewsApi, SignedOutIsAFailure)
{
    SetSessionID(QString());
    auto r = Api::RunAndGet<TInterviewResult>([](auto done) { return Interviews::ListPage(nullptr, 2, 1, done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.isEmpty());
    EXPECT_TRUE(r->entries.empty());
}
