// Registration against the local service: the input checks, the form's rules and messages, a
// registration that succeeds (with the follow-up sign-in and what it reports), one the service
// refuses, the registration link of the log-in dialog, and the user agreement.
#include "SignInFixture.h"
#include "RouteTable.h"

#include "account/frmLogin.h"
#include "account/frmNewUser.h"
#include "account/frmRegProtocol.h"
#include "base/state/uInputCheck.h"
#include "ui/kit/fraHtml.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

// Several rows put a line break before or after an otherwise valid value. A pattern whose ^ and $
// match at line breaks, or whose $ tolerates a final newline, would accept those, so they fail as
// soon as a check stops anchoring to the whole text.
TEST(InputChecks, MatchTheWholeText)
{
    // The checks share one signature, so a plain function pointer lets one table serve them;
    // another check needs the same signature to join it.
    struct Case {
        bool (*check)(const QString&);
        const char* text;
        bool valid;
    };
    // Lengths are tested on both sides of their limits: a QQ number of 5 digits passes and one of
    // 4 fails, a bank card passes with 16 and 19 digits and fails with 15 and 20. The full-width
    // digits and the full-width letter guard against character classes that take more than the
    // ASCII forms.
    const Case cases[] = {
        {IsValidMobile, "13812345678", true},
        {IsValidMobile, "14012345678", true},
        {IsValidMobile, "15912345678", true},
        {IsValidMobile, "18812345678", true},
        {IsValidMobile, "12812345678", false},
        {IsValidMobile, "1381234567", false},
        {IsValidMobile, "138123456789", false},
        {IsValidMobile, "", false},
        {IsValidMobile, "hello\n13812345678", false},
        {IsValidMobile, "13812345678\n", false},
        {IsValidMobile, "13812345678\nhello", false},
        {IsValidMobile, "１３８１２３４５６７８", false},
        {IsValidQQ, "12345", true},
        {IsValidQQ, "123456789012", true},
        {IsValidQQ, "01234", false},
        {IsValidQQ, "1234", false},
        {IsValidQQ, "12345\n", false},
        {IsValidQQ, "x\n12345", false},
        {IsValidUserName, "ab", true},
        {IsValidUserName, "a.b", true},
        {IsValidUserName, "张三abc9", true},
        {IsValidUserName, "ABCdef", true},
        {IsValidUserName, "a b", false},
        {IsValidUserName, "a_b", false},
        {IsValidUserName, "_ab", false},
        {IsValidUserName, "a-b", false},
        {IsValidUserName, "ab\n", false},
        {IsValidUserName, "ab\ncd", false},
        {IsValidUserName, "ｅ", false},
        {IsValidUserName, "", false},
        {IsValidEmail, "a.b@example.com", true},
        {IsValidEmail, "a+b@mail.example.cn", true},
        {IsValidEmail, "a@b", false},
        {IsValidEmail, "x\na@b.com", false},
        {IsValidBankCard, "6222021234567890", true},
        {IsValidBankCard, "6222021234567890123", true},
        {IsValidBankCard, "622202123456789", false},
        {IsValidBankCard, "62220212345678901234", false},
        {IsValidBankCard, "0222021234567890", false},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the text is
    // printed to identify the row.
    for (const Case& c : cases)
        EXPECT_EQ(c.check(QString::fromUtf8(c.text)), c.valid) << c.text;
    // The shared matcher ignores case, and its ^ does not match after a line break. The checks for
    // ASCII letters can therefore name one case and still accept "ABCdef".
    EXPECT_TRUE(RegexIsMatch(QStringLiteral("^ab$"), QStringLiteral("AB")));
    EXPECT_FALSE(RegexIsMatch(QStringLiteral("^ab$"), QStringLiteral("x\nab")));
}

// The defaults pass the form's rules as they stand, including the empty QQ number, which is
// optional. A case therefore changes just the field it is about, and a refusal can be traced to
// that change.
struct Form {
    QString name = QStringLiteral("newbie1");
    QString pwd = QStringLiteral("secret1");
    QString rpwd = QStringLiteral("secret1");
    QString qq;
    QString mobile = QStringLiteral("13812345678");
    bool accept = true;
};

// Sets the whole form, so nothing a former case typed or trimmed is left over when one open dialog
// is filled again and again.
void fill(TfmNewUser* f, const Form& form)
{
    f->edtName->setText(form.name);
    f->edtPassword->setText(form.pwd);
    f->edtRPassWord->setText(form.rpwd);
    f->edtQQ->setText(form.qq);
    f->Mobile->setText(form.mobile);
    f->chkAccept->setChecked(form.accept);
}

class RegisterTest : public SignInFixture {
protected:
    // Opens the dialog through Execute; act runs on it while it is shown.
    bool execute(const std::function<int(TfmNewUser*)>& act)
    {
        // The answer has to be in place before Execute is called, because Execute runs the dialog
        // to its end. The number act returns is the dialog's result code.
        ui->answerDialog([act](QDialog* d) { return act(qobject_cast<TfmNewUser*>(d)); });
        // On success Execute writes the registered name and password into these members, where a
        // test can compare them with what was typed.
        return TfmNewUser::Execute(name, pwd);
    }
    // Asks the service's database directly, so a test can tell that nothing was registered even if
    // the dialog reported otherwise.
    int accounts() { return int(service->db().queryOne("SELECT COUNT(*) AS n FROM accounts")["n"].get<int64_t>()); }

    QString name, pwd;
};

// Each rule stops at the first failure with its message and focus, and nothing is sent. Cases
// that pass a rule fail a later one on purpose (an empty mobile number), so nothing registers.
TEST_F(RegisterTest, FormRulesStopAtTheFirstFailure)
{
    const QString nameBox =
        QStringLiteral("用户名输入格式不正确(不允许包含特殊字符)\n2-12个字符，可以使用汉字、数字、字母");
    const QString pwdBox = QStringLiteral("密码必须是6-15个字符(可以使用汉字、数字、字母)!");
    const QString mobileBox = QStringLiteral("手机号码不能为空或输入的号码格式不正确。");
    // change edits a fresh default Form, box is the exact text expected in the message, and focus
    // is the object name of the edit that must be left focused.
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
        QString box;
        const char* focus;
    };
    // This lambda hides the fixture's member of the same name within the test. Execute still
    // writes to the member.
    const auto name = [](const char* n) { return [n](Form& f) { f.name = QString::fromUtf8(n); }; };
    const auto nameOk = [](const char* n) {
        return [n](Form& f) {
            f.name = QString::fromUtf8(n);
            f.mobile.clear();
        };
    };
    // The length limits count an ideograph as two: one alone passes the minimum of 2, six make 12
    // and pass, seven make 14 and fail, though a single Latin letter is too short. Passwords count
    // the same way, so three ideographs reach the minimum of 6. In the case with blanks around,
    // the two passwords differ in their blanks alone and still pass as equal.
    const std::vector<Case> cases = {
        {"empty name", name("   "), QStringLiteral("对不起，您还没有填写用户名！"), "edtName"},
        {"one letter", name("a"), nameBox, "edtName"},
        {"seven ideographs", name("一二三四五六七"), nameBox, "edtName"},
        {"blank inside", name("ab cd"), nameBox, "edtName"},
        {"underscore", name("ab_cd"), nameBox, "edtName"},
        {"hyphen", name("ab-cd"), nameBox, "edtName"},
        {"two letters", nameOk("ab"), mobileBox, "Mobile"},
        {"one ideograph", nameOk("中"), mobileBox, "Mobile"},
        {"six ideographs", nameOk("一二三四五六"), mobileBox, "Mobile"},
        {"dot", nameOk("a.b"), mobileBox, "Mobile"},
        {"five letters", [](Form& f) { f.pwd = f.rpwd = QStringLiteral("abcde"); }, pwdBox, "edtPassword"},
        {"blanks only around", [](Form& f) { f.pwd = QStringLiteral("  abcdef  "); f.rpwd = QStringLiteral("abcdef "); f.mobile.clear(); },
         mobileBox, "Mobile"},
        {"three ideographs", [](Form& f) { f.pwd = f.rpwd = QStringLiteral("密码好"); f.mobile.clear(); }, mobileBox, "Mobile"},
        {"confirmation differs", [](Form& f) { f.rpwd = QStringLiteral("secret2"); },
         QStringLiteral("两次输入的密码不一致，请重新输入您的确认密码。"), "edtRPassWord"},
        {"QQ with leading 0", [](Form& f) { f.qq = QStringLiteral("01234"); }, QStringLiteral("QQ号码输入的号码格式不正确。"), "edtQQ"},
        {"QQ five digits", [](Form& f) { f.qq = QStringLiteral("12345"); f.mobile.clear(); }, mobileBox, "Mobile"},
        {"mobile 128", [](Form& f) { f.mobile = QStringLiteral("12812345678"); }, mobileBox, "Mobile"},
        {"mobile 10 digits", [](Form& f) { f.mobile = QStringLiteral("1381234567"); }, mobileBox, "Mobile"},
        {"mobile on a second line", [](Form& f) { f.mobile = QStringLiteral("hello\n13812345678"); }, mobileBox, "Mobile"},
        {"agreement not accepted", [](Form& f) { f.accept = false; },
         QStringLiteral("请选择接受会员服务条款，否则无法注册。"), "chkAccept"},
    };
    // Taken before the dialog opens, for the comparison after it has closed.
    const int before = accounts();
    execute([&](TfmNewUser* f) {
        // The cases run in one dialog, so a refusal must also leave it open and usable for the
        // next case.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Form form;
            c.change(form);
            fill(f, form);
            // The count before the click is also the index of the box the click should add. Growth
            // by exactly one shows that checking stopped at the first failure.
            const size_t shown = boxTexts().size();
            // Queued before the click, since click() does not return until the message box has
            // been answered.
            ui->answerDialog(mrOk);
            f->btnok->click();
            EXPECT_EQ(boxTexts().size(), shown + 1);
            EXPECT_EQ(boxTexts().value(int(shown)), c.box);
            // focusWidget() on the dialog gives the child that last received setFocus, even when
            // the window is not the active one, so the check does not depend on the desktop.
            EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QLatin1String(c.focus));
        }
        // Blanks around the name and password were removed in the edits.
        fill(f, Form{});
        f->edtName->setText(QStringLiteral("  ab  "));
        f->edtPassword->setText(QStringLiteral(" abcdef "));
        // The empty mobile number ends the click at a message, so the trimmed edits can be read
        // while the dialog is still open and no account is created.
        f->Mobile->clear();
        ui->answerDialog(mrOk);
        f->btnok->click();
        EXPECT_EQ(f->edtName->text(), QStringLiteral("ab"));
        EXPECT_EQ(f->edtPassword->text(), QStringLiteral("abcdef"));
        // The edits stop at 12 and 15 characters.
        f->edtName->clear();
        // Typed key by key, as a user would: of the 13 letters the last one is dropped. The
        // password below gets 16 and keeps 15.
        QTest::keyClicks(f->edtName, QStringLiteral("abcdefghijklm"));
        EXPECT_EQ(f->edtName->text(), QStringLiteral("abcdefghijkl"));
        f->edtPassword->clear();
        QTest::keyClicks(f->edtPassword, QStringLiteral("abcdefghijklmnop"));
        EXPECT_EQ(f->edtPassword->text().size(), 15);
        return int(mrCancel);
    });
    EXPECT_EQ(accounts(), before);
    EXPECT_FALSE(CurUser.IsLogin);
}

// A registration that succeeds: the account is kept with its numbers and agent, the new user is
// signed in before the box says so, the bet log and reminder settings start afresh, and the
// award-task link runs the main window's award tasks.
TEST_F(RegisterTest, SuccessfulRegistrationSignsIn)
{
    int awardTasks = 0;
    LoginWindowHooks.actawardtaskExecute = [&] { ++awardTasks; };
    // The bet log and both reminders start switched on, so their reset is visible. "w" and "x" are
    // unrelated entries that must come through unchanged.
    UserSettings = Json{{"TfmBetLog", {{"showbetlog", 1}, {"w", 3}}}, {"ir", true}, {"tr", true}, {"x", 1}};
    const bool ok = execute([this](TfmNewUser* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("注册新用户"));
        // fill() does not touch the agent edit. Its preset value is sent although the edit is
        // hidden, and the account's agent row is compared with it at the end.
        EXPECT_EQ(f->edtAgent->text(), QStringLiteral("vx520"));
        EXPECT_FALSE(f->edtAgent->isVisible());
        Form form;
        // The blanks around the name must be gone in the name Execute returns, in CurUser and in
        // the database.
        form.name = QStringLiteral(" 新用户abc ");
        form.qq = QStringLiteral("123456");
        fill(f, form);
        // This handler runs while the box is up, inside the click below, so it sees the state at
        // the moment the user is told of the success.
        ui->answerDialog([](QDialog* box) {
            // The award box comes once the sign-in has answered.
            EXPECT_TRUE(CurUser.IsLogin);
            EXPECT_TRUE(CurUser.registdate.isValid());
            auto* link = box->findChild<SkinLinkLabel*>(QStringLiteral("msg1"));
            EXPECT_NE(link, nullptr);
            // The handler returns a value, so ASSERT cannot be used here; the early return keeps
            // the click from running on a null label.
            if (!link)
                return int(mrOk);
            QTest::mouseClick(link, Qt::LeftButton);
            return box->result();
        });
        f->btnok->click();
        // Hands back the result the dialog set itself, so ok is true because the form accepted and
        // not because the test closed it that way.
        return f->result();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(name, QStringLiteral("新用户abc"));
    EXPECT_EQ(pwd, QStringLiteral("secret1"));
    EXPECT_EQ(awardTasks, 1);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("用户注册成功！")));
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("新用户abc 已登录成功!")));
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_EQ(CurUser.UserName, QStringLiteral("新用户abc"));
    EXPECT_EQ(CurUser.UserPass, QStringLiteral("secret1"));
    EXPECT_EQ(CurUser.FL, 0);
    EXPECT_FALSE(GetSessionID().isEmpty());
    EXPECT_EQ(UserSettings, (Json{{"TfmBetLog", {{"showbetlog", 0}, {"w", 3}}}, {"ir", false}, {"tr", false}, {"x", 1}}));
    // The registration leaves the remembered users alone.
    EXPECT_FALSE(reg().keyExists(LoginRegKey));

    // The inner join gives no row when the account has no agent, so the null check below covers
    // both the account and its agent.
    const Json row = service->db().queryOne(
        "SELECT a.qq, a.mobile, g.agent FROM accounts a JOIN account_agents g ON g.account_id = a.id WHERE a.name = ?",
        Json::array({"新用户abc"}));
    ASSERT_FALSE(row.is_null());
    EXPECT_EQ(row["qq"], "123456");
    EXPECT_EQ(row["mobile"], "13812345678");
    EXPECT_EQ(row["agent"], "vx520");
    // The hook refers to the local counter, which ends with this test, so it must not stay
    // installed.
    LoginWindowHooks = {};
}

// Settings without the bet log or the reminders get none of them.
TEST_F(RegisterTest, RegistrationAddsNoSettings)
{
    UserSettings = Json{{"x", 1}};
    // The untouched default Form registers here, which also shows that an empty QQ number is
    // accepted.
    ASSERT_TRUE(execute([this](TfmNewUser* f) {
        fill(f, Form{});
        ui->answerDialog(mrOk);
        f->btnok->click();
        return f->result();
    }));
    EXPECT_EQ(UserSettings, (Json{{"x", 1}}));
}

// The service refuses a name that is taken: its text in a box, the dialog stays open, nothing
// is signed in. The register button is disabled while the answer is awaited.
TEST_F(RegisterTest, RefusedRegistrationKeepsTheDialogOpen)
{
    const bool ok = execute([this](TfmNewUser* f) {
        Form form;
        // The taken account is "demo", so the service compares names without regard to case, while
        // its message quotes the name as it was typed.
        form.name = QStringLiteral("DEMO");
        fill(f, form);
        // Looks at the button from inside the refusal box: it is still disabled there and is
        // enabled again by the time click() returns.
        ui->answerDialog([f](QDialog*) {
            EXPECT_FALSE(f->btnok->isEnabled());
            return int(mrOk);
        });
        f->btnok->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->btnok->isEnabled());
        return int(mrCancel);
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(CurUser.IsLogin);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0], QStringLiteral("用户名“DEMO”已被注册，请换一个用户名。"));
}

// When the sign-in after the registration fails, the box says so instead of "已登录成功".
TEST_F(RegisterTest, FailedFollowUpSignInIsReported)
{
    // Keeps the service's own sign-in method, both to pass other calls on to it and to put it back
    // afterwards.
    const auto original = vsvc::detail::findMethod(vsvc::Protocol::LongKey, QStringLiteral("1"));
    ASSERT_TRUE(original.has_value());
    vsvc::registerLongKeyMethod(
        QStringLiteral("1"),
        [handler = original->handler](vsvc::MethodCall& call) {
            if (JsonMemberText(call.params, "Username") == QLatin1String("unlucky"))
                return vsvc::MethodResult::failure(QStringLiteral("暂停登录"));
            return handler(call);
        },
        original->access);
    const bool ok = execute([this](TfmNewUser* f) {
        Form form;
        form.name = QStringLiteral("unlucky");
        fill(f, form);
        ui->answerDialog(mrOk);
        f->btnok->click();
        return f->result();
    });
    // Restored before the ASSERT below, which could leave the test early and let the replaced
    // sign-in reach later tests.
    vsvc::registerLongKeyMethod(QStringLiteral("1"), original->handler, original->access);
    // The account exists by now, so the dialog still counts as accepted although the sign-in was
    // refused.
    EXPECT_TRUE(ok);
    EXPECT_FALSE(CurUser.IsLogin);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_FALSE(boxTexts()[0].contains(QStringLiteral("已登录成功")));
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("用户注册成功！")));
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("登录失败")));
}

// The log-in dialog's link opens the registration; afterwards the log-in dialog closes with
// cancel while the new user is signed in.
TEST_F(RegisterTest, LoginLinkRegistersAndCloses)
{
    // Three dialogs open inside one another: log-in, registration, message box. An answer is set
    // right before the click that opens its dialog, so the handlers nest in the same way.
    ui->answerDialog([this](QDialog* d) {
        auto* login = qobject_cast<Tfmlogin*>(d);
        ui->answerDialog([this](QDialog* r) {
            auto* f = qobject_cast<TfmNewUser*>(r);
            Form form;
            form.name = QStringLiteral("linked1");
            fill(f, form);
            ui->answerDialog(mrOk);
            f->btnok->click();
            return f->result();
        });
        // The click returns after the whole registration has ended, so the log-in edits already
        // hold the new name and password.
        QTest::mouseClick(login->splbl3, Qt::LeftButton);
        EXPECT_EQ(login->cbbUserName->currentText(), QStringLiteral("linked1"));
        EXPECT_EQ(login->edtPassword->text(), QStringLiteral("secret1"));
        return login->result();
    });
    // The return value does not tell that somebody is signed in here; CurUser does.
    EXPECT_EQ(Tfmlogin::DoLogin(QString(), QString(), true), 4);
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_EQ(CurUser.UserName, QStringLiteral("linked1"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// The agreement is fetched from the service and shown; without a service the page stays empty.
TEST_F(RegisterTest, AgreementIsFetched)
{
    execute([this](TfmNewUser* f) {
        // Set before the click on the agreement button, which opens the dialog this handler
        // inspects.
        ui->answerDialog([](QDialog* d) {
            auto* p = qobject_cast<TfmRegProtocol*>(d);
            EXPECT_TRUE(p->Loaded());
            EXPECT_EQ(p->fhtml1->TempFile().size(), 1);
            EXPECT_EQ(p->windowTitle(), QStringLiteral("  用户管理条例"));
            return int(mrCancel);
        });
        QTest::mouseClick(f->btnViewProtocol, Qt::LeftButton);
        return int(mrCancel);
    });
    BaseUrl = QStringLiteral("http://127.0.0.1:1");   // nothing listens there
    // Not shown at all: whether the text was loaded is already settled once the dialog has been
    // constructed.
    TfmRegProtocol offline;
    EXPECT_FALSE(offline.Loaded());
    EXPECT_TRUE(offline.fhtml1->TempFile().isEmpty());
}
}
