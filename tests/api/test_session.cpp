// api/Session over real HTTP: the balance and the password change (the windows' tests cover the
// windows around them).
#include "ApiRun.h"

#include "ServiceDb.h"

#include "api/Session.h"

namespace {
// Gives these tests their own suite name while the setup and helpers come from ApiTest. Each test
// makes its requests through Api::RunAndGet, which hands `done` to the Session call and returns
// the delivered result, or an empty value when no end event came. That is why every test checks
// the result itself before reading its fields.
class SessionApi : public ApiTest {};
}

TEST_F(SessionApi, Balance)
{
    ASSERT_TRUE(SignIn());
    auto r = Api::RunAndGet<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    // fl and rmb are optionals, so their presence is asserted first; the dereferences below would
    // be undefined on an empty one.
    ASSERT_TRUE(r->fl.has_value());
    ASSERT_TRUE(r->rmb.has_value());
    EXPECT_GE(*r->fl, 0);
    EXPECT_GE(*r->rmb, 0);
    EXPECT_EQ(r->cjb, 20);   // the demo account's prize vouchers
    EXPECT_EQ(r->levelVip, 2);
    EXPECT_EQ(r->jyz, 3500);

    // The profile members the account centre reads.
    service->db().exec("UPDATE accounts SET qq = '12345678901', email = 'a@b.cn', mobile = '', rname = '张三',"
                       " icard = '110101199001011234', bname = 'CMB', baddress = '北京分行', baccount = '6225880112345678'"
                       " WHERE name = 'demo'");
    // Asks again in the same session, so the values written straight to the accounts row must show
    // up without a new sign-in.
    r = Api::RunAndGet<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(r->qq, QStringLiteral("12345678901"));
    EXPECT_EQ(r->mail, QStringLiteral("a@b.cn"));
    // The task flags follow the contact columns: email is filled, so task2 is true, while mobile
    // is '' and task1 stays false.
    EXPECT_TRUE(r->task2);
    EXPECT_TRUE(r->mobile.isEmpty());
    EXPECT_FALSE(r->task1);
    EXPECT_EQ(r->rname, QStringLiteral("张三"));
    EXPECT_EQ(r->icard, QStringLiteral("110101199001011234"));
    EXPECT_EQ(r->bname, QStringLiteral("CMB"));
    EXPECT_EQ(r->baddress, QStringLiteral("北京分行"));
    EXPECT_EQ(r->baccount, QStringLiteral("6225880112345678"));
    // Blanks the seven columns filled above; mobile is already ''.
    service->db().exec("UPDATE accounts SET qq = '', email = '', rname = '', icard = '', bname = '', baddress = '',"
                       " baccount = '' WHERE name = 'demo'");

    // With the session ID emptied, a result must still arrive, but as a not-signed-in error with
    // fl left unset rather than zero.
    SetSessionID(QString());
    r = Api::RunAndGet<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(IsNotSignedInError(r->error)) << r->error.toStdString();
    EXPECT_FALSE(r->fl.has_value());
}

TEST_F(SessionApi, ChangePassword)
{
    ASSERT_TRUE(SignIn());
    const auto change = [](const char* current, const char* next) {
        return Api::RunAndGet<TPasswordResult>([&](auto done) {
            return Session::ChangePassword(nullptr, QString::fromUtf8(current), QString::fromUtf8(next), done);
        });
    };
    auto wrong = change("not-it", "new-pass-1");
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->ok);
    EXPECT_EQ(wrong->error, QStringLiteral("原始密码错误，请重新输入！"));
    // The refused change must leave the old password working.
    EXPECT_TRUE(SignIn("demo", "demo123"));

    auto right = change("demo123", "new-pass-1");
    ASSERT_TRUE(right && right->ok) << (right ? right->error.toStdString() : "no end event");
    // Both directions count: the old password has to be refused and the new one accepted. The
    // second check is an ASSERT because changing back relies on new-pass-1 being in force.
    EXPECT_FALSE(SignIn("demo", "demo123"));
    ASSERT_TRUE(SignIn("demo", "new-pass-1"));
    // Puts demo123 back, which SignInAndSignOut also uses for the demo account.
    auto back = change("new-pass-1", "demo123");
    ASSERT_TRUE(back && back->ok);
}

TEST_F(SessionApi, SignInAndSignOut)
{
    const auto signIn = [](const char* name, const char* password) {
        return Api::RunAndGet<TSignInResult>([&](auto done) {
            return Session::SignIn(nullptr, QString::fromUtf8(name), QString::fromUtf8(password), done);
        });
    };
    const auto signOut = [](const Json& settings) {
        return Api::RunAndGet<TSignOutResult>([&](auto done) { return Session::SignOut(nullptr, settings, done); });
    };

    auto wrong = signIn("demo", "not-it");
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->ok);
    EXPECT_EQ(wrong->error, QStringLiteral("用户名或密码错误！"));
    EXPECT_FALSE(wrong->registdate.isValid());

    auto r = signIn("demo", "demo123");
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(r->fl, 5000);
    // 1280.5 has an exact binary form, so comparing for equality needs no tolerance.
    EXPECT_EQ(r->rmb, 1280.5);
    EXPECT_EQ(r->cjb, 20);
    EXPECT_EQ(r->vipLevel, 2);
    EXPECT_TRUE(r->registdate.isValid());
    EXPECT_FALSE(r->settings.has_value());   // nothing stored yet: {} keeps the current settings

    // The settings sent with the sign-out come back with the next sign-in; the session is gone.
    const Json settings{{"clt", 7}, {"TfmBetLog", {{"showbetlog", 1}}}};
    auto out = signOut(settings);
    ASSERT_TRUE(out && out->ok) << (out ? out->error.toStdString() : "no end event");
    // Repeats the call with the same settings, so the ended session is the only difference and
    // must be what turns success into a not-signed-in error.
    auto again = signOut(settings);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok);
    EXPECT_TRUE(IsNotSignedInError(again->error)) << again->error.toStdString();

    r = signIn("demo", "demo123");
    ASSERT_TRUE(r && r->ok);
    ASSERT_TRUE(r->settings.has_value());
    // Compares by value, nested object included: both clt = 7 and showbetlog = 1 inside TfmBetLog
    // must survive the round trip.
    EXPECT_EQ(*r->settings, settings);
    ASSERT_TRUE(signOut(Json::object()));
}

TEST_F(SessionApi, Register)
{
    // Only the name varies; the password and the other arguments are fixed, so pass123 is the
    // password to sign in with afterwards.
    const auto reg = [](const char* name) {
        return Api::RunAndGet<TRegisterResult>([&](auto done) {
            return Session::Register(nullptr, QString::fromUtf8(name), QStringLiteral("pass123"),
                                     QStringLiteral("12345678"), QStringLiteral("13800138000"),
                                     QStringLiteral("A01"), done);
        });
    };
    auto r = reg("newcomer");
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_TRUE(SignIn("newcomer", "pass123"));

    // The same name a second time must be refused, with the name quoted in the message.
    auto twice = reg("newcomer");
    ASSERT_TRUE(twice);
    EXPECT_FALSE(twice->ok);
    EXPECT_EQ(twice->error, QStringLiteral("用户名“newcomer”已被注册，请换一个用户名。"));
}
