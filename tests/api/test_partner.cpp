// api/Partner over real HTTP: the bound partner-site user of a bound and an unbound account, a
// binding stored with the address of the partner's page, and the partner project log by kind,
// period and page.
#include "ApiRun.h"

#include "api/Partner.h"
#include "base/net/unt_http.h"

namespace {
// Exercises the partner exchanges with accounts that differ in their binding: demo is bound on
// site 0, while test and vip are not. The helpers each run one exchange for whichever account
// signed in last, so a test changes accounts by signing in again. A binding is confirmed by
// reading it back through BoundUser, not just by the answer to Bind. The project log is compared
// with the known numbers of the demo data, and the same query for test has to come back empty.
class PartnerTest : public ApiTest {
protected:
    static std::optional<TBoundUserResult> BoundUser(int site)
    {
        return Api::RunAndGet<TBoundUserResult>([site](auto done) { return Partner::BoundUser(nullptr, site, done); });
    }
    static std::optional<TBindResult> Bind(const QString& user, const QString& siteUser)
    {
        return Api::RunAndGet<TBindResult>(
            [&](auto done) { return Partner::Bind(nullptr, user, siteUser, done); });
    }
};
}

TEST_F(PartnerTest, BoundUserNamesTheSignedInUsersBinding)
{
    struct Case {
        const char* name;
        const char* password;
        int site;
        const char* siteUser;
    };
    // No binding is a success with an empty name, not an error. demo shows that a binding belongs
    // to one site: it has a name on site 0 and none on site 2.
    const Case cases[] = {
        {"demo", "demo123", 0, "pelmora_demo"},
        {"demo", "demo123", 2, ""},
        {"test", "test123", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " site " + std::to_string(c.site));
        ASSERT_TRUE(SignIn(c.name, c.password));
        const auto r = BoundUser(c.site);
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
        EXPECT_EQ(r->siteUser, QString::fromUtf8(c.siteUser));
    }
}

TEST_F(PartnerTest, BoundUserFailsForAnUnknownSiteAndWithoutSignIn)
{
    ASSERT_TRUE(SignIn());
    // A site the service does not know gives 1104, the same code as the unsupported project kind
    // in the log test; a missing session gives 1102.
    const auto bad = BoundUser(3);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->ok);
    EXPECT_EQ(bad->errorCode, 1104);

    SetSessionID(QString());
    const auto out = BoundUser(0);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_EQ(out->errorCode, 1102);
}

TEST_F(PartnerTest, BindStoresTheNameAndAnswersThePartnersPage)
{
    ASSERT_TRUE(SignIn("vip", "vip12345"));
    // Makes sure vip starts without a binding, so that the name read at the end can only come from
    // the Bind in this test.
    const auto before = BoundUser(0);
    ASSERT_TRUE(before && before->ok);
    EXPECT_TRUE(before->siteUser.isEmpty());

    // The space, the & and the Chinese characters must come through the request unchanged. The
    // binding read back has a plain &, while the page has to show it as &amp;.
    const auto r = Bind(QStringLiteral("vip"), QStringLiteral("彩民 A&B"));
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    EXPECT_TRUE(r->dirUrl.startsWith(service->baseUrl() + QStringLiteral("/"))) << r->dirUrl.toStdString();
    // The service serves the page it names, the name shown as text.
    const QString page = HttpGetText(r->dirUrl, 10);
    EXPECT_TRUE(page.contains(QStringLiteral("彩民 A&amp;B"))) << page.toStdString();

    const auto after = BoundUser(0);
    ASSERT_TRUE(after && after->ok);
    EXPECT_EQ(after->siteUser, QStringLiteral("彩民 A&B"));
}

TEST_F(PartnerTest, BindRefusesAnotherUserAndAnEmptyName)
{
    ASSERT_TRUE(SignIn("test", "test123"));
    // The session is test's but the request names demo. The refusal shows that the name sent
    // cannot choose an account other than the signed-in one.
    const auto other = Bind(QStringLiteral("demo"), QStringLiteral("taken_over"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->ok);
    EXPECT_FALSE(other->error.isEmpty());
    // A name of nothing but spaces counts as empty.
    const auto empty = Bind(QStringLiteral("test"), QStringLiteral("  "));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->ok);
    // Neither changed a binding.
    ASSERT_TRUE(SignIn());
    // BoundUser answers for the signed-in account only, so each binding is read under its own
    // sign-in.
    EXPECT_EQ(BoundUser(0)->siteUser, QStringLiteral("pelmora_demo"));
    ASSERT_TRUE(SignIn("test", "test123"));
    EXPECT_TRUE(BoundUser(0)->siteUser.isEmpty());
}

TEST_F(PartnerTest, ProjectLogPagesTheUsersProjectsByKindAndPeriod)
{
    TProjectLogQuery q;
    // The default query asks for page 1 of kind 1 on site 0 with period 0, which is sent as dtlen.
    // Comparing the dumped text fixes the order of the keys too.
    EXPECT_EQ(Partner::ProjectLogParams(q).dump(), R"({"id":5,"p":1,"clot":1,"site":0,"dtlen":0})");
    ASSERT_TRUE(SignIn());
    const auto run = [](const TProjectLogQuery& query) {
        return Api::RunAndGet<TProjectLogResult>([&](auto done) { return Partner::ProjectLog(nullptr, query, done); });
    };
    // Pages hold 20 projects and their number is rounded up: 45 projects make 3 pages, the last
    // with 45 - 40 = 5, and 25 make 2, the second with 5. Period 0 is the week and 3 takes in all
    // of the demo projects. Page 9 lies past the end and still succeeds, with the same count and
    // pages but no items.
    struct Case {
        int clot, period, page;
        int64_t count, pages;
        size_t items;
    };
    // The demo account: 45 single-match projects, 25 within the week; 15 jingcai, 3 within the week.
    const Case cases[] = {
        {1, 0, 1, 25, 2, 20}, {1, 0, 2, 25, 2, 5}, {1, 3, 3, 45, 3, 5}, {10, 0, 1, 3, 1, 3}, {10, 3, 1, 15, 1, 15},
        {1, 0, 9, 25, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clot << " " << c.period << " " << c.page);
        // The query is filled by position as page, kind, site, period, which is not the order of
        // the fields in Case.
        const auto r = run({c.page, c.clot, 0, c.period});
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
        EXPECT_EQ(r->count, c.count);
        EXPECT_EQ(r->pages, c.pages);
        EXPECT_EQ(r->items.size(), c.items);
    }
    // Newest first, every member read.
    const auto first = run({1, 1, 0, 3});
    // The size is asserted together with ok because front() and back() below need a list that is
    // not empty.
    ASSERT_TRUE(first && first->ok && first->items.size() == 20);
    const TPartnerProjectRow& top = first->items.front();
    EXPECT_EQ(top.userName, QStringLiteral("pelmora_demo"));
    EXPECT_FALSE(top.lotIssue.isEmpty());
    EXPECT_FALSE(top.betId.isEmpty());
    EXPECT_FALSE(top.lotDate.isEmpty());
    EXPECT_FALSE(top.projectId.isEmpty());
    // Compares the two ends of the page; equal dates pass.
    EXPECT_GE(top.sendDate, first->items.back().sendDate);
    EXPECT_TRUE(top.projectType >= 0 && top.projectType <= 3);
    EXPECT_TRUE(top.projectStatus >= 0 && top.projectStatus <= 4);

    const auto bad = run({1, 2, 0, 0});
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->ok);
    EXPECT_EQ(bad->errorCode, 1104);
    // Another user has none.
    ASSERT_TRUE(SignIn("test", "test123"));
    // Uses period 3, which showed all 45 projects for demo, so the zero comes from the account and
    // not from the date limit.
    const auto none = run({1, 1, 0, 3});
    ASSERT_TRUE(none && none->ok);
    EXPECT_EQ(none->count, 0);
    EXPECT_TRUE(none->items.empty());
}
