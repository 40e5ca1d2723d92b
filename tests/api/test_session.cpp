// api/Session over real HTTP: the balance and the password change (the windows' tests cover the
// windows around them).
#include "ApiRun.h"

#include "api/Session.h"

namespace {
class SessionApi : public ApiTest {};
}

TEST_F(SessionApi, Balance)
{
    ASSERT_TRUE(SignIn());
    auto r = RunApi<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    ASSERT_TRUE(r->fl.has_value());
    ASSERT_TRUE(r->rmb.has_value());
    EXPECT_GE(*r->fl, 0);
    EXPECT_GE(*r->rmb, 0);

    SetSessionID(QString());
    r = RunApi<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(IsNotSignedInError(r->error)) << r->error.toStdString();
    EXPECT_FALSE(r->fl.has_value());
}

TEST_F(SessionApi, ChangePassword)
{
    ASSERT_TRUE(SignIn());
    const auto change = [](const char* current, const char* next) {
        return RunApi<TPasswordResult>([&](auto done) {
            return Session::ChangePassword(nullptr, QString::fromUtf8(current), QString::fromUtf8(next), done);
        });
    };
    auto wrong = change("not-it", "new-pass-1");
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->ok);
    EXPECT_EQ(wrong->error, QStringLiteral("原始密码错误，请重新输入！"));
    EXPECT_TRUE(SignIn("demo", "demo123"));

    auto right = change("demo123", "new-pass-1");
    ASSERT_TRUE(right && right->ok) << (right ? right->error.toStdString() : "no end event");
    EXPECT_FALSE(SignIn("demo", "demo123"));
    ASSERT_TRUE(SignIn("demo", "new-pass-1"));
    auto back = change("new-pass-1", "demo123");
    ASSERT_TRUE(back && back->ok);
}
