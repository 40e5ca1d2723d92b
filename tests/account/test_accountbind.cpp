// The account centre's mobile and e-mail bindings against the local service: the code the client
// made reaches the service's outbox for the number, the code button counts down on its timer and
// comes back, the confirmation's refusals in order, a failed bind that keeps the old number, the
// bind that turns the button into "修改", hiding the panel or closing the window during the
// countdown, and the e-mail's two clicks leaving the address pending with its verification mail;
// the partner binding page with a bound and an unbound user, and its binding.
#include "AccountWindow.h"
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "account/frmAccount.h"
#include "base/wire/JsonRead.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

class AccountBindTest : public MenuWindowsFixture {
protected:
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123"), TakeOverSignIn));
    }
    Json account(const char* columns) const
    {
        return service->db().queryOne(std::string("SELECT ") + columns + " FROM accounts WHERE name = 'test'");
    }
    Json lastOutbox() const
    {
        return service->db().queryOne("SELECT o.kind, o.address, o.body FROM outbox o JOIN accounts a ON a.id = o.account_id "
                                      "WHERE a.name = 'test' ORDER BY o.id DESC LIMIT 1");
    }
    // Clicks " 确认 " and returns the box it showed (empty when none).
    QString confirm(TfmAccount& w)
    {
        const size_t before = boxTexts().size();
        ui->answerDialog(mrOk);
        w.profile->btnconfirmmobile->click();
        const QStringList boxes = boxTexts();
        return size_t(boxes.size()) > before ? boxes.last() : QString();
    }
};

TEST_F(AccountBindTest, MobileCodeCountdownRefusalsAndBind)
{
    auto w = OpenAccountWindow();
    EXPECT_EQ(w->profile->spsknbtnmobile->text(), QStringLiteral("绑定"));
    EXPECT_EQ(w->profile->MobileTag, 1);
    EXPECT_TRUE(w->profile->pnlmobile->isHidden());
    w->profile->spsknbtnmobile->click();
    ASSERT_TRUE(w->profile->pnlmobile->isVisible());

    // An invalid number sends nothing.
    ui->answerDialog(mrOk);
    w->profile->edtmobile->setText(QStringLiteral("1380013800"));
    w->profile->btngetcode->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral(" 请输入有效手机号码！"));
    EXPECT_TRUE(lastOutbox().is_null());

    const QString number = QStringLiteral("13800138000");
    w->profile->edtmobile->setText(number);
    ui->answerDialog(mrOk);
    w->profile->btngetcode->click();
    QTimer& countdown = w->profile->Countdown;
    ASSERT_EVENTUALLY(countdown.isActive(), 20000);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("验证码已发送到您的手机，请查收！"));
    EXPECT_EQ(countdown.interval(), 1000);
    // Its first second went at once; the timer's ticks count down the rest, the caption each
    // second, the button given back one second after "(0秒)".
    const int left = w->profile->SecondsLeft();
    ASSERT_TRUE(left > 0 && left <= 24) << left;
    EXPECT_EQ(w->profile->btngetcode->text(), QStringLiteral("(%1秒)重新获取").arg(left));
    for (int i = left - 1; i >= 0; --i) {
        QMetaObject::invokeMethod(&countdown, "timeout");
        ASSERT_EQ(w->profile->btngetcode->text(), QStringLiteral("(%1秒)重新获取").arg(i));
        ASSERT_FALSE(w->profile->btngetcode->isEnabled());
    }
    QMetaObject::invokeMethod(&countdown, "timeout");
    EXPECT_TRUE(w->profile->btngetcode->isEnabled());
    EXPECT_FALSE(countdown.isActive());
    EXPECT_EQ(w->profile->btngetcode->text(), QStringLiteral("(0秒)重新获取"));
    // The service's outbox holds the code the client made, for that number.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(w->profile->Fvercode).hasMatch());
    const Json sms = lastOutbox();
    EXPECT_EQ(JsonRead::Text(sms, "address"), number);
    EXPECT_TRUE(JsonRead::Text(sms, "body").contains(w->profile->Fvercode));

    const QString code = w->profile->Fvercode;
    struct Case {
        const char* what;
        QString code, number;
        int age;
        QString box;
    };
    const Case refused[] = {
        {"empty", QString(), number, 0, QStringLiteral("验证码不能为空，请输入4位有效数字！")},
        {"wrong", code == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000"), number, 0,
         QStringLiteral("您的验证码输入不正确，请重新输入！")},
        {"expired", code, number, 301, QStringLiteral("您的验证码已失效(超过5分钟)，请重新获取新的验证码！")},
        {"other number", code, QStringLiteral("13800138001"), 0, QStringLiteral("您输入的验证码与手机号码不匹配，请重新输入！")},
    };
    const QDateTime sent = w->profile->Fverdatetime;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        w->profile->edtcode->setText(c.code);
        w->profile->edtmobile->setText(c.number);
        w->profile->Fverdatetime = sent.addSecs(-c.age);
        EXPECT_EQ(confirm(*w), c.box);
    }
    w->profile->Fverdatetime = sent;
    w->profile->edtmobile->setText(number);
    w->profile->edtcode->setText(code);

    // The service refuses (its code differs): the label keeps the old number, the panel stays.
    service->db().exec("UPDATE sms_codes SET code = 'zzzz'");
    const QString failed = confirm(*w);
    EXPECT_TRUE(failed.startsWith(QStringLiteral("您的手机号码绑定失败！"))) << failed.toStdString();
    EXPECT_TRUE(w->profile->lblmobile->text().isEmpty());
    EXPECT_TRUE(w->profile->pnlmobile->isVisible());
    EXPECT_EQ(w->profile->spsknbtnmobile->text(), QStringLiteral("绑定"));

    service->db().exec("UPDATE sms_codes SET code = ?", {code.toStdString()});
    EXPECT_EQ(confirm(*w), QStringLiteral("您的手机号码绑定成功！"));
    EXPECT_EQ(w->profile->lblmobile->text(), number);
    EXPECT_TRUE(w->profile->pnlmobile->isHidden());
    EXPECT_EQ(w->profile->spsknbtnmobile->text(), QStringLiteral("修改"));
    EXPECT_EQ(w->profile->MobileTag, 0);
    EXPECT_EQ(JsonRead::Text(account("mobile"), "mobile"), number);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(AccountBindTest, HidingThePanelOrClosingTheWindowEndsTheCountdown)
{
    auto w = OpenAccountWindow();
    TAccProfileTab& p = *w->profile;
    // " 取消 " during the countdown: the next tick gives the button back, its caption kept.
    p.spsknbtnmobile->click();
    p.StartCountdown(TAccProfileTab::CountdownSeconds);
    EXPECT_EQ(p.btngetcode->text(), QStringLiteral("(24秒)重新获取"));
    p.btncancelmobile->click();
    QMetaObject::invokeMethod(&p.Countdown, "timeout");
    EXPECT_FALSE(p.Countdown.isActive());
    EXPECT_TRUE(p.btngetcode->isEnabled());
    EXPECT_EQ(p.btngetcode->text(), QStringLiteral("(24秒)重新获取"));

    // Opening the panel during a countdown ends it and offers a new code.
    p.spsknbtnmobile->click();
    p.StartCountdown(TAccProfileTab::CountdownSeconds);
    p.btncancelmobile->click();
    p.spsknbtnmobile->click();
    EXPECT_FALSE(p.Countdown.isActive());
    EXPECT_TRUE(p.btngetcode->isEnabled());
    EXPECT_EQ(p.btngetcode->text(), QStringLiteral("点击获取验证码"));

    // The window is closed as soon as the countdown runs: it stops, the button is not given back.
    p.edtmobile->setText(QStringLiteral("13800138000"));
    ui->answerDialog([&](QDialog*) {
        QMetaObject::invokeMethod(w.get(), [&] { w->reject(); }, Qt::QueuedConnection);
        return int(mrOk);
    });
    p.btngetcode->click();
    ASSERT_EVENTUALLY(!w->isVisible(), 20000);
    EXPECT_FALSE(p.Countdown.isActive());
    EXPECT_FALSE(p.btngetcode->isEnabled());
    EXPECT_NE(p.btngetcode->text(), QStringLiteral("(0秒)重新获取"));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(AccountBindTest, EmailFirstClickEditsSecondLeavesTheAddressPending)
{
    auto w = OpenAccountWindow();
    EXPECT_EQ(w->profile->spsknbtnemail->text(), QStringLiteral("绑定"));
    w->profile->spsknbtnemail->click();
    EXPECT_TRUE(w->profile->edtemail->isVisible());
    EXPECT_FALSE(w->profile->lblemail->isVisible());
    EXPECT_EQ(w->profile->spsknbtnemail->text(), QStringLiteral("确定"));
    EXPECT_EQ(w->profile->EmailTag, 3);

    const std::pair<QString, QString> refused[] = {
        {QString(), QStringLiteral("邮箱地址不能为空，请输入邮箱地址！")},
        {QStringLiteral("me@"), QStringLiteral("您输入的邮箱格式不正确，请重新输入！")},
    };
    for (const auto& [text, box] : refused) {
        w->profile->edtemail->setText(text);
        ui->answerDialog(mrOk);
        w->profile->spsknbtnemail->click();
        EXPECT_EQ(boxTexts().last(), box);
    }
    w->profile->edtemail->setText(QStringLiteral("test@example.cn"));
    ui->answerDialog(mrOk);
    w->profile->spsknbtnemail->click();
    ASSERT_EVENTUALLY(!w->Waiting(), 20000);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("已经发送验证邮件去您的邮箱\n请去邮箱点击验证！"));
    EXPECT_EQ(w->profile->lblemail->text(), QStringLiteral("test@example.cn"));
    EXPECT_TRUE(w->profile->lblemail->isVisible());
    EXPECT_EQ(w->profile->spsknbtnemail->text(), QStringLiteral("修改"));
    EXPECT_EQ(w->profile->EmailTag, 0);
    // Pending at the service, its verification mail in the outbox; not yet the account's.
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT email FROM email_pending"), "email"), QStringLiteral("test@example.cn"));
    const Json mail = lastOutbox();
    EXPECT_EQ(JsonRead::Text(mail, "kind"), QStringLiteral("mail"));
    EXPECT_TRUE(JsonRead::Text(mail, "body").contains(QStringLiteral("/passport/verifyemail?token=")));
    EXPECT_TRUE(JsonRead::Text(account("email"), "email").isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

class PartnerPageTest : public AccountBindTest {
protected:
    // The account centre of user on its partner binding page.
    std::unique_ptr<TfmAccount> openPartnerPage(const char* user, const char* password)
    {
        EXPECT_TRUE(SignIn(QString::fromUtf8(user), QString::fromUtf8(password), TakeOverSignIn));
        auto w = OpenAccountWindow();
        w->pg1->setCurrentIndex(TfmAccount::pgPartner);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Waiting(); }, 20000));
        EXPECT_EQ(w->partner->lblsiteuser->text(), QStringLiteral("Pelmora用户名："));
        return w;
    }
};

TEST_F(PartnerPageTest, BoundNameIsReadOnlyAnUnboundOneIsEntered)
{
    struct Case {
        const char* user;
        const char* password;
        QString name;
    };
    const Case cases[] = {{"demo", "demo123", QStringLiteral("pelmora_demo")}, {"test", "test123", QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        auto w = openPartnerPage(c.user, c.password);
        EXPECT_EQ(w->partner->edtsiteuser->text(), c.name);
        EXPECT_EQ(w->partner->edtsiteuser->isReadOnly(), !c.name.isEmpty());
        EXPECT_EQ(w->partner->btnbind->isEnabled(), c.name.isEmpty());
    }
}

TEST_F(PartnerPageTest, BindRefusesAnEmptyNameThenBindsClosesAndOpensThePartnersPage)
{
    auto w = openPartnerPage("test", "test123");
    const auto bound = [&] {
        return service->db().queryOne("SELECT p.siteuser FROM partner_users p JOIN accounts a ON a.id = p.account_id "
                                      "WHERE a.name = 'test'");
    };
    w->partner->edtsiteuser->setText(QStringLiteral("   "));
    ui->answerDialog(mrOk);
    w->partner->btnbind->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("绑定用户名不能为空，请输入！"));
    EXPECT_TRUE(bound().is_null());
    EXPECT_TRUE(w->isVisible());

    w->partner->edtsiteuser->setText(QStringLiteral(" 彩民甲 "));
    w->partner->btnbind->click();
    ASSERT_EVENTUALLY(!w->isVisible(), 20000);
    EXPECT_EQ(w->result(), int(mrCancel));
    EXPECT_EQ(JsonRead::Text(bound(), "siteuser"), QStringLiteral("彩民甲"));
    ASSERT_EQ(ui->openedUrls().size(), 1);
    EXPECT_TRUE(ui->openedUrls()[0].startsWith(service->baseUrl() + QStringLiteral("/pelmora/bind?"))) << ui->openedUrls()[0].toStdString();
    EXPECT_EQ(ui->unexpected(), 0);
}
}
