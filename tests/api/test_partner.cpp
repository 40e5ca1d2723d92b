// api/Partner over real HTTP: the bound partner-site user of a bound and an unbound account, and
// a binding stored with the address of the partner's page.
#include "ApiRun.h"

#include "api/Partner.h"
#include "base/net/unt_http.h"

namespace {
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
    const auto before = BoundUser(0);
    ASSERT_TRUE(before && before->ok);
    EXPECT_TRUE(before->siteUser.isEmpty());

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
    const auto other = Bind(QStringLiteral("demo"), QStringLiteral("taken_over"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->ok);
    EXPECT_FALSE(other->error.isEmpty());
    const auto empty = Bind(QStringLiteral("test"), QStringLiteral("  "));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->ok);
    // Neither changed a binding.
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(BoundUser(0)->siteUser, QStringLiteral("pelmora_demo"));
    ASSERT_TRUE(SignIn("test", "test123"));
    EXPECT_TRUE(BoundUser(0)->siteUser.isEmpty());
}
