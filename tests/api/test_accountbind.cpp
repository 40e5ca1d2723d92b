// The account's bindings over real HTTP: the SMS code ("21") kept for its number with the text
// in the service's outbox, "bindmobile" checking code, number and age, "bindemail" keeping the
// address pending until the mailed link is followed; "5" reads the bindings back.
#include "ApiRun.h"

#include "Accounts.h"
#include "ServiceDb.h"

#include "api/Account.h"
#include "api/Session.h"
#include "base/net/unt_http.h"

#include <QRegularExpression>

namespace {
// Checks binding a phone number and an email address from both ends: the client's calls in
// Account, and what the service then holds in its database and returns in the balance reply.
// NewUser has to run first, because it signs the account in and sets accountId, which LastOutbox
// and the SQL that ages a code both rely on. The other helpers each turn one asynchronous call
// into an optional, and an empty one means the request never reported an end. A test then goes
// from request to outbox to confirmation and reads the outcome through Balance.
class AccountBindApi : public ApiTest {
protected:
    void NewUser(const QString& name)
    {
        // The account is dated ten days back, so it is not one created at the service's current
        // time.
        vsvc::NewAccount a;
        a.name = name;
        a.password = QStringLiteral("pass1234");
        accountId = vsvc::createAccount(service->db(), a, service->now().addDays(-10));
        ASSERT_GT(accountId, 0);
        ASSERT_TRUE(SignIn(name, QStringLiteral("pass1234")));
    }
    static std::optional<TAccountChangeResult> SendCode(const TSmsCodeForm& f)
    {
        return Api::RunAndGet<TAccountChangeResult>([&](auto done) { return Account::SendSmsCode(nullptr, f, done); });
    }
    static std::optional<TAccountChangeResult> BindMobile(const TMobileBindForm& f)
    {
        return Api::RunAndGet<TAccountChangeResult>([&](auto done) { return Account::BindMobile(nullptr, f, done); });
    }
    static std::optional<TAccountChangeResult> BindEmail(const TEmailBindForm& f)
    {
        return Api::RunAndGet<TAccountChangeResult>([&](auto done) { return Account::BindEmail(nullptr, f, done); });
    }
    static std::optional<TBalanceResult> Balance()
    {
        return Api::RunAndGet<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
    }
    // The newest outbox entry of the account.
    Json LastOutbox() const
    {
        // The highest id is the latest message whatever its kind, so call this right after the
        // request whose message is wanted.
        return service->db().queryOne("SELECT kind, address, body FROM outbox WHERE account_id = ? ORDER BY id DESC LIMIT 1",
                                      {accountId});
    }
    int64_t accountId = 0;
};
}

TEST_F(AccountBindApi, BuildersSendTheServiceOrder)
{
    // The dumps are compared as text, so the order of the members counts as well as their values.
    // The form's last flag picks the type: true sends 7, false sends 6.
    EXPECT_EQ(Account::SmsCodeParams({QStringLiteral("13800138000"), QStringLiteral("0427"), true}).dump(),
              R"({"mobile":"13800138000","smsParam":"0427","smsTypeId":7})");
    EXPECT_EQ(Account::SmsCodeParams({QStringLiteral("13800138000"), QStringLiteral("0427"), false}).dump(),
              R"({"mobile":"13800138000","smsParam":"0427","smsTypeId":6})");
    // Here the flag goes out as "bind" itself, and the number travels as "mvalue" behind a fixed
    // "itype" of 1.
    EXPECT_EQ(Account::BindMobileParams({QStringLiteral("13800138000"), QStringLiteral("0427"), true}).dump(),
              R"({"itype":1,"mvalue":"13800138000","bind":true,"smsParam":"0427"})");
    EXPECT_EQ(Account::BindEmailParams({QStringLiteral("a@b.cn"), false, QStringLiteral("demo")}).dump(),
              R"({"id":0,"email":"a@b.cn","bind":false,"username":"demo"})");
}

TEST_F(AccountBindApi, MobileBindsWithTheCodeSentForItsNumberWithinFiveMinutes)
{
    NewUser(QStringLiteral("bindm1"));
    const QString number = QStringLiteral("13912345678");
    // The client supplies the code and the service only forwards it. It stays a string throughout,
    // since as a number "0815" would lose its leading zero.
    auto sent = SendCode({number, QStringLiteral("0815"), true});
    ASSERT_TRUE(sent && sent->ok) << (sent ? sent->error.toStdString() : "no end");
    const Json sms = LastOutbox();
    EXPECT_EQ(JsonRead::Text(sms, "kind"), QStringLiteral("sms"));
    EXPECT_EQ(JsonRead::Text(sms, "address"), number);
    EXPECT_TRUE(JsonRead::Text(sms, "body").contains(QStringLiteral("0815")));

    struct Case {
        const char* what;
        QString number, code;
        int64_t ageSeconds;
    };
    // Each case departs from the valid request in one respect only, so a refusal can have just
    // that cause. The first two use age 0 to rule out expiry.
    const Case refused[] = {
        {"wrong code", number, QStringLiteral("0816"), 0},
        {"other number", QStringLiteral("13912345679"), QStringLiteral("0815"), 0},
        {"expired", number, QStringLiteral("0815"), 301},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Moves the sending time instead of waiting: with age 301 the stored code counts as sent
        // 301 seconds ago, just past the 300 allowed.
        service->db().exec("UPDATE sms_codes SET sent = ? WHERE account_id = ?",
                           {service->now().toSecsSinceEpoch() - c.ageSeconds, accountId});
        const auto r = BindMobile({c.number, c.code, true});
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_FALSE(r->error.isEmpty());
    }
    // One second inside the limit. The same code passing now also shows that the three refusals
    // before did not use it up.
    service->db().exec("UPDATE sms_codes SET sent = ? WHERE account_id = ?",
                       {service->now().toSecsSinceEpoch() - 299, accountId});
    const auto ok = BindMobile({number, QStringLiteral("0815"), true});
    ASSERT_TRUE(ok && ok->ok) << (ok ? ok->error.toStdString() : "no end");
    const auto info = Balance();
    ASSERT_TRUE(info && info->ok);
    EXPECT_EQ(info->mobile, number);
    // The task flag turns true together with the bound number.
    EXPECT_TRUE(info->task1);
    // The code is used up.
    const auto again = BindMobile({number, QStringLiteral("0815"), false});
    // This attempt asks to unbind, with the number and code that have just worked.
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok);

    const auto bad = SendCode({QStringLiteral("12345"), QStringLiteral("0815"), true});
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->ok);
}

TEST_F(AccountBindApi, EmailStaysPendingUntilTheMailedLinkIsFollowed)
{
    NewUser(QStringLiteral("binde1"));
    // The form names "demo" while "binde1" is signed in, and the service refuses to bind for
    // another user name.
    const auto other = BindEmail({QStringLiteral("x@y.cn"), true, QStringLiteral("demo")});
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->ok);

    const auto r = BindEmail({QStringLiteral("me@example.cn"), true, QStringLiteral("binde1")});
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
    auto info = Balance();
    ASSERT_TRUE(info && info->ok);
    // The request was accepted, yet neither the address nor its task flag may show before the link
    // is opened.
    EXPECT_TRUE(info->mail.isEmpty());
    EXPECT_FALSE(info->task2);

    const Json mail = LastOutbox();
    EXPECT_EQ(JsonRead::Text(mail, "kind"), QStringLiteral("mail"));
    EXPECT_EQ(JsonRead::Text(mail, "address"), QStringLiteral("me@example.cn"));
    // Group 1 captures the complete address with its hexadecimal token, so it can be requested
    // exactly as mailed.
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral("(http://\\S+/passport/verifyemail\\?token=[0-9a-f]+)")).match(JsonRead::Text(mail, "body"));
    ASSERT_TRUE(link.hasMatch()) << JsonRead::Text(mail, "body").toStdString();
    // Opening the link is what completes the binding, so it has to come before the second Balance.
    // The page must contain the words for "verification succeeded".
    EXPECT_TRUE(HttpGetText(link.captured(1), 10).contains(QStringLiteral("验证成功")));

    info = Balance();
    ASSERT_TRUE(info && info->ok);
    EXPECT_EQ(info->mail, QStringLiteral("me@example.cn"));
    EXPECT_TRUE(info->task2);
}
