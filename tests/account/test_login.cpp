// The log-in dialog against the local service: remembered users, the mask of a remembered
// password, threaded and blocking sign-in, what a sign-in takes over, and the resource routines.
#include "DialogLayoutCheck.h"
#include "SignInFixture.h"

#include "base/wire/WireJson.h"
#include "base/wire/dcJson.h"
#include "account/frmLogin.h"
#include "account/frmNewUser.h"
#include "session/dmMain.h"
#include "SignIn.h"
#include "ui/kit/SkinKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <functional>

namespace {

Json usersdata(RegistryStore& reg)
{
    Json users;
    EXPECT_TRUE(ParseJson(reg.readString(LoginRegKey, QStringLiteral("usersdata")).toStdString(), users));
    return users;
}

class LoginTest : public SignInFixture {
protected:
    // Opens the dialog through DoLogin (0: signed in, 4: not); act runs on it while it is shown and
    // returns the dialog's result.
    int login(bool thread, const std::function<int(Tfmlogin*)>& act)
    {
        ui->answerDialog([act](QDialog* d) { return act(qobject_cast<Tfmlogin*>(d)); });
        return Tfmlogin::DoLogin(QString(), QString(), thread);
    }
    // Clicks OK and waits for the threaded answer; returns the dialog's result.
    static int pressOk(Tfmlogin* f)
    {
        f->btnok->click();
        WaitThreadWithMessages(f->LoginJob());
        return f->result();
    }
    // Types a name and a password and signs in on a thread.
    int signIn(const QString& name, const QString& pwd, bool remember)
    {
        return login(true, [&](Tfmlogin* f) {
            f->cbbUserName->setEditText(name);
            f->edtPassword->setText(pwd);
            f->rzchckbxSavePswd->setChecked(remember);
            return pressOk(f);
        });
    }
};

TEST_F(LoginTest, FirstStartOpensEmpty)
{
    login(true, [](Tfmlogin* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("用户登录"));
        EXPECT_EQ(f->clientSize(), QSize(418, 221));
        EXPECT_EQ(f->cbbUserName->currentText(), QString());
        EXPECT_EQ(f->cbbUserName->count(), 0);
        EXPECT_EQ(f->edtPassword->text(), QString());
        EXPECT_FALSE(f->rzchckbxSavePswd->isChecked());
        EXPECT_TRUE(f->FUsersdata.empty());
        return int(mrCancel);
    });
    EXPECT_FALSE(reg().keyExists(LoginRegKey));
}

// A threaded sign-in with "记住密码" remembers the user; the next dialog shows the mask, and OK
// sends the remembered password, not the eight asterisks.
TEST_F(LoginTest, RememberedPasswordIsSentInsteadOfMask)
{
    ASSERT_EQ(signIn(QStringLiteral("demo"), QStringLiteral("demo123"), true), 0);
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_EQ(reg().readInteger(LoginRegKey, QStringLiteral("RecPswd"), -1), 1);
    EXPECT_EQ(reg().readString(LoginRegKey, QStringLiteral("LastUser")), QStringLiteral("demo"));
    const QString stored = reg().readString(LoginRegKey, QStringLiteral("UserPswd"));
    EXPECT_FALSE(stored.contains(QStringLiteral("demo123")));
    EXPECT_EQ(ProtectedStore::unprotect(stored).value_or(QString()), QStringLiteral("demo123"));
    const Json users = usersdata(reg());
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["name"], "demo");
    EXPECT_EQ(users[0]["chf"], true);
    EXPECT_EQ(ProtectedStore::unprotect(JsonMemberText(users[0], "pwd")).value_or(QString()), QStringLiteral("demo123"));

    CurUser = TCurUserInfo{};
    const int result = login(true, [](Tfmlogin* f) {
        EXPECT_EQ(f->cbbUserName->currentText(), QStringLiteral("demo"));
        EXPECT_EQ(f->edtPassword->text(), RememberedPasswordMask);
        EXPECT_TRUE(f->rzchckbxSavePswd->isChecked());
        EXPECT_EQ(f->cbbUserName->count(), 1);
        return pressOk(f);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_EQ(CurUser.UserPass, QStringLiteral("demo123"));

    // Anything typed over the mask is sent as typed: a wrong password fails and the dialog stays.
    CurUser = TCurUserInfo{};
    login(true, [this](Tfmlogin* f) {
        ui->answerDialog(mrOk);   // the error box
        f->edtPassword->setText(QStringLiteral("wrong-one"));
        EXPECT_EQ(pressOk(f), 0);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->btnok->isEnabled());
        return int(mrCancel);
    });
    EXPECT_FALSE(CurUser.IsLogin);
    EXPECT_EQ(CurUser.UserPass, QStringLiteral("wrong-one"));
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("用户名或密码错误！")));
}

// Picking a name fills the password only for a user whose "chf" is set and whose password can be
// read back; an unknown name leaves the box ticked and the password empty. A remembered
// password of the last user that does not unprotect counts as not remembered.
TEST_F(LoginTest, ChoosingRememberedNames)
{
    const Json users = Json::array({
        Json{{"name", "alice"}, {"pwd", ProtectedStore::protect(QStringLiteral("alice-pw")).toStdString()}, {"chf", true}},
        Json{{"name", "bob"}, {"pwd", ProtectedStore::protect(QStringLiteral("bob-pw")).toStdString()}, {"chf", false}},
        Json{{"name", "carol"}, {"pwd", "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0="}, {"chf", true}},
        Json{{"name", "张三"}, {"pwd", ProtectedStore::protect(QStringLiteral("zs-pw")).toStdString()}, {"chf", true}},
    });
    reg().setValue(LoginRegKey, QStringLiteral("usersdata"), WriteJsonText(users));
    reg().setValue(LoginRegKey, QStringLiteral("RecPswd"), 1);
    reg().setValue(LoginRegKey, QStringLiteral("LastUser"), QStringLiteral("carol"));
    reg().setValue(LoginRegKey, QStringLiteral("UserPswd"), QStringLiteral("garbage"));

    login(true, [](Tfmlogin* f) {
        EXPECT_EQ(f->cbbUserName->currentText(), QStringLiteral("carol"));
        EXPECT_EQ(f->edtPassword->text(), QString());
        EXPECT_FALSE(f->rzchckbxSavePswd->isChecked());
        EXPECT_EQ(f->cbbUserName->count(), 4);
        EXPECT_EQ(f->cbbUserName->itemText(3), QStringLiteral("张三"));

        struct Case {
            const char* name;
            QString password;
            bool ticked;
        };
        for (const Case& c : {Case{"bob", QString(), false}, Case{"alice", QStringLiteral("alice-pw"), true},
                              Case{"carol", QString(), false}, Case{"张三", QStringLiteral("zs-pw"), true},
                              Case{"stranger", QString(), true}, Case{"Alice", QString(), true}}) {
            SCOPED_TRACE(c.name);
            f->edtPassword->setText(QStringLiteral("typed"));
            f->cbbUserName->setEditText(QString::fromUtf8(c.name));
            EXPECT_EQ(f->edtPassword->text(), c.password);
            EXPECT_EQ(f->rzchckbxSavePswd->isChecked(), c.ticked);
        }
        return int(mrCancel);
    });
}

// Unticked: "UserPswd" and the user's "pwd" are empty, "chf" false, the entry updated in place.
TEST_F(LoginTest, UntickedSignInKeepsNoPassword)
{
    ASSERT_EQ(signIn(QStringLiteral("test"), QStringLiteral("test123"), true), 0);
    ASSERT_EQ(signIn(QStringLiteral("demo"), QStringLiteral("demo123"), true), 0);
    ASSERT_EQ(signIn(QStringLiteral("demo"), QStringLiteral("demo123"), false), 0);

    EXPECT_EQ(reg().readInteger(LoginRegKey, QStringLiteral("RecPswd"), -1), 0);
    EXPECT_EQ(reg().readString(LoginRegKey, QStringLiteral("UserPswd"), QStringLiteral("x")), QString());
    const Json users = usersdata(reg());
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]["name"], "test");
    EXPECT_EQ(users[0]["chf"], true);
    EXPECT_EQ(users[1]["name"], "demo");
    EXPECT_EQ(users[1]["chf"], false);
    EXPECT_EQ(users[1]["pwd"], "");
    // The stored list is ASCII JSON.
    const QString raw = reg().readString(LoginRegKey, QStringLiteral("usersdata"));
    EXPECT_EQ(raw, QString::fromLatin1(raw.toLatin1()));
}

// A threaded sign-in takes over balances, VIP level, registration date and a non-empty "set";
// the name is sent as typed while CurUser.UserName is trimmed.
TEST_F(LoginTest, ThreadedSignInTakesOverTheAnswer)
{
    service->db().exec("UPDATE accounts SET settings = ? WHERE name = 'vip'", Json::array({R"({"TfaJcSpf":{"k":1}})"}));
    int refreshed = 0, marquee = 0;
    LoginWindowHooks.refreshBalance = [&] { ++refreshed; };
    LoginWindowHooks.RefreshMarquee = [&] { ++marquee; };
    UserSettings = Json{{"keep", 1}};

    ASSERT_EQ(signIn(QStringLiteral(" demo "), QStringLiteral("demo123"), true), 0);
    EXPECT_EQ(CurUser.UserName, QStringLiteral("demo"));
    EXPECT_EQ(reg().readString(LoginRegKey, QStringLiteral("LastUser")), QStringLiteral("demo"));
    EXPECT_EQ(CurUser.FL, 5000);
    EXPECT_EQ(CurUser.RMB, 1280.5);
    EXPECT_EQ(CurUser.CJB, 20);
    EXPECT_EQ(CurUser.VipLevel, 2);
    EXPECT_TRUE(CurUser.registdate.isValid());
    EXPECT_FALSE(GetSessionID().isEmpty());
    EXPECT_EQ(UserSettings, (Json{{"keep", 1}}));   // the account's "set" is {}
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(marquee, 1);

    ASSERT_EQ(signIn(QStringLiteral("vip"), QStringLiteral("vip12345"), true), 0);
    EXPECT_EQ(UserSettings, (Json{{"TfaJcSpf", {{"k", 1}}}}));
    EXPECT_EQ(CurUser.VipLevel, 6);
    LoginWindowHooks = {};
}

TEST_F(LoginTest, AnswerTakeOverRules)
{
    struct Case {
        const char* answer;
        Json settings;
    };
    const Json current = Json{{"keep", 1}};
    for (const Case& c : {Case{R"({"ba":1})", current}, Case{R"({"set":null})", current},
                          Case{R"({"set":{}})", current}, Case{R"({"set":"text"})", current},
                          Case{R"({"set":{"a":2}})", Json{{"a", 2}}}}) {
        SCOPED_TRACE(c.answer);
        UserSettings = current;
        Json answer;
        ASSERT_TRUE(ParseJson(c.answer, answer));
        TakeOverLoginReply(answer);
        EXPECT_EQ(UserSettings, c.settings);
        EXPECT_TRUE(CurUser.IsLogin);
    }
    // An answer without stored settings keeps the current ones only when they are nobody's yet
    // or the same account's (names compare without case); another account's, and those of an
    // account the client cannot name, give way to an empty document. The settings belong to the
    // user who signed in afterwards.
    CurUser.UserName = QStringLiteral("demo");
    const TSettingsOwner unnamed{TSettingsOwner::TKind::Unnamed, {}};
    const struct {
        TSettingsOwner owner;
        const char* answer;
        Json settings;
    } owners[] = {
        {{}, R"({"set":{}})", current},
        {TSettingsOwner::Of("demo"), R"({"set":{}})", current},
        {TSettingsOwner::Of("DEMO"), R"({"set":null})", current},
        {TSettingsOwner::Of("test"), R"({"set":{}})", Json::object()},
        {TSettingsOwner::Of("test"), R"({"ba":1})", Json::object()},
        {TSettingsOwner::Of("test"), R"({"set":{"a":2}})", Json{{"a", 2}}},
        {unnamed, R"({"set":{}})", Json::object()},
        {unnamed, R"({"set":{"a":2}})", Json{{"a", 2}}},
    };
    for (const auto& c : owners) {
        SCOPED_TRACE(c.owner.name.toStdString() + " " + std::to_string(int(c.owner.kind)) + " " + c.answer);
        UserSettingsOwner = c.owner;
        UserSettings = current;
        Json answer;
        ASSERT_TRUE(ParseJson(c.answer, answer));
        TakeOverLoginReply(answer);
        EXPECT_EQ(UserSettings, c.settings);
        EXPECT_EQ(UserSettingsOwner.kind, TSettingsOwner::TKind::Account);
        EXPECT_EQ(UserSettingsOwner.name, QStringLiteral("demo"));
    }

    TakeOverLoginReply(Json{{"ba", "12.5"}, {"rmb", 3}, {"viplevel", 4}, {"sdj", "not a date"}});
    EXPECT_EQ(CurUser.FL, 12.5);
    EXPECT_EQ(CurUser.RMB, 3);
    EXPECT_EQ(CurUser.CJB, 0);
    EXPECT_EQ(CurUser.VipLevel, 4);
    EXPECT_FALSE(CurUser.registdate.isValid());
    TakeOverLoginReply(Json{{"sdj", "2024-03-05 06:07:08"}});
    EXPECT_EQ(CurUser.registdate, QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)));

    TDcJson req;
    FillLoginRequest(req, QStringLiteral(" user "), QStringLiteral("pw"));
    EXPECT_EQ(req.method(), QStringLiteral("1"));
    EXPECT_EQ(req.Id(), Json("1"));
    EXPECT_EQ(WriteJson(req.params()),
              R"({"Username":" user ","Password":"pw","Version":")"
                  + TShareFunc::GetFileVersion(QString(), true).toStdString() + R"(","logid":0})");
}

// The settings cached at exit stay their account's across a restart: after it that account
// keeps them (here the service holds none for it, as after a sign-out that never arrived),
// another account starts from an empty document and stores none of them under its name. A
// cache an older version wrote names nobody, so no account takes it over.
TEST_F(LoginTest, SettingsCacheKeepsItsAccountAcrossARestart)
{
    Deploy::setValue(QStringLiteral("BaseUrl"), service->baseUrl());
    QFile::remove(UserSettingsFileName());
    const auto start = [] {
        ResetAppVars();   // what a new process starts from; the data module reads the cache
        dm = new Tdm;
        WaitThreadWithMessages(dm->CfgReq);
        WaitThreadWithMessages(dm->LogIdReq);
    };
    const auto exit = [] {
        delete dm;   // signs out with the settings and writes the cache
        dm = nullptr;
    };
    const auto signIn = [](const char* name, const char* password) {
        return SignIn(QString::fromLatin1(name), QString::fromLatin1(password), TakeOverSignIn);
    };
    const auto stored = [this](const char* name) {
        Json set;
        ParseJsonObject(service->db()
                            .queryOne("SELECT settings FROM accounts WHERE name = ?", Json::array({name}))["settings"]
                            .get<std::string>(),
                        set);
        return set;
    };
    const auto serviceForgets = [this](const char* name) {
        service->db().exec("UPDATE accounts SET settings = '{}' WHERE name = ?", {name});
    };
    const Json picks = {{"picks", "1001=3,1002=1"}, {"bank", "2"}};

    start();
    ASSERT_TRUE(signIn("demo", "demo123"));
    UserSettings["TfaJcSpf"] = picks;
    UserSettings["ir"] = true;
    exit();
    serviceForgets("demo");

    start();
    EXPECT_EQ(UserSettings["TfaJcSpf"], picks);   // shown before anyone signs in
    ASSERT_TRUE(signIn("demo", "demo123"));
    EXPECT_EQ(UserSettings["TfaJcSpf"], picks);
    EXPECT_EQ(UserSettings["ir"], true);
    exit();
    serviceForgets("demo");

    start();
    ASSERT_TRUE(signIn("test", "test123"));
    EXPECT_FALSE(UserSettings.contains("TfaJcSpf"));
    EXPECT_FALSE(UserSettings.contains("ir"));
    exit();
    EXPECT_FALSE(stored("test").contains("TfaJcSpf"));
    EXPECT_FALSE(stored("test").contains("ir"));

    // The cache of an older version: settings without their account.
    ASSERT_TRUE(WriteSettingsFile(UserSettingsFileName(), Json{{"TfaJcSpf", picks}, {"clt", 10}}));
    start();
    EXPECT_EQ(SelLotType, 10);   // the kind is restored all the same
    ASSERT_TRUE(signIn("demo", "demo123"));
    EXPECT_FALSE(UserSettings.contains("TfaJcSpf"));
    exit();
    EXPECT_FALSE(stored("demo").contains("TfaJcSpf"));
    Deploy::setValue(QStringLiteral("BaseUrl"), QString());
}

// The blocking form (not-signed-in hook) only signs in: balances, VIP level, settings and the
// remembered users stay as they were. A failure leaves the signed-in flag unchanged.
TEST_F(LoginTest, BlockingSignInChangesOnlyTheFlag)
{
    CurUser.FL = 7;
    CurUser.RMB = 8;
    CurUser.VipLevel = 3;
    UserSettings = Json{{"keep", 1}};
    const int result = login(false, [](Tfmlogin* f) {
        f->cbbUserName->setEditText(QStringLiteral("demo"));
        f->edtPassword->setText(QStringLiteral("demo123"));
        f->rzchckbxSavePswd->setChecked(true);
        f->btnok->click();
        return f->result();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_FALSE(GetSessionID().isEmpty());
    EXPECT_EQ(CurUser.FL, 7);
    EXPECT_EQ(CurUser.RMB, 8);
    EXPECT_EQ(CurUser.VipLevel, 3);
    EXPECT_EQ(UserSettings, (Json{{"keep", 1}}));
    EXPECT_FALSE(reg().keyExists(LoginRegKey));

    // Another account signing in there does not inherit demo's settings: it gets its own
    // stored ones (vip's), or an empty document when the service keeps none (test's).
    service->db().exec("UPDATE accounts SET settings = ? WHERE name = 'vip'", Json::array({R"({"TfaJcSpf":{"k":1}})"}));
    for (const auto& [name, pwd, settings] : {std::tuple{"vip", "vip12345", Json{{"TfaJcSpf", {{"k", 1}}}}},
                                              std::tuple{"test", "test123", Json::object()}}) {
        SCOPED_TRACE(name);
        UserSettings = Json{{"keep", 1}};
        ASSERT_EQ(login(false,
                        [name = QString::fromLatin1(name), pwd = QString::fromLatin1(pwd)](Tfmlogin* f) {
                            f->cbbUserName->setEditText(name);
                            f->edtPassword->setText(pwd);
                            f->btnok->click();
                            return f->result();
                        }),
                  0);
        EXPECT_EQ(UserSettings, settings);
        EXPECT_EQ(CurUser.VipLevel, 3);
    }

    CurUser.IsLogin = true;
    ui->answerDialog([](QDialog* d) {
        auto* f = qobject_cast<Tfmlogin*>(d);
        f->cbbUserName->setEditText(QStringLiteral("demo"));
        f->edtPassword->setText(QStringLiteral("nope-nope"));
        f->btnok->click();
        EXPECT_TRUE(f->isVisible());
        return int(mrCancel);
    });
    ui->answerDialog(mrOk);
    EXPECT_EQ(Tfmlogin::DoLogin(QString(), QString(), false), 4);
    EXPECT_TRUE(CurUser.IsLogin);
}

// Empty name or password: a box, the focus on the field, nothing sent. A second OK during a
// threaded sign-in sends nothing more.
TEST_F(LoginTest, InputChecksAndSingleRequest)
{
    login(true, [this](Tfmlogin* f) {
        ui->answerDialog(mrOk);
        ui->answerDialog(mrOk);
        f->cbbUserName->setEditText(QStringLiteral("   "));
        f->edtPassword->setText(QStringLiteral("x"));
        f->btnok->click();
        f->cbbUserName->setEditText(QStringLiteral("demo"));
        f->edtPassword->setText(QStringLiteral("  "));
        f->btnok->click();
        EXPECT_EQ(f->LoginJob(), nullptr);
        return int(mrCancel);
    });
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请输入用户名!"), QStringLiteral("请输入密码!")}));

    const int result = login(true, [](Tfmlogin* f) {
        f->cbbUserName->setEditText(QStringLiteral("demo"));
        f->edtPassword->setText(QStringLiteral("demo123"));
        f->btnok->click();
        QThread* first = f->LoginJob();
        EXPECT_NE(first, nullptr);
        EXPECT_FALSE(f->btnok->isEnabled());
        EXPECT_TRUE(f->SigningIn());
        emit f->edtPassword->returnPressed();
        f->btnokClick();
        EXPECT_EQ(f->LoginJob(), first);
        WaitThreadWithMessages(first);
        return f->result();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ui->unexpected(), 0);
    const Json sessions = service->db().queryOne("SELECT COUNT(*) AS n FROM sessions");
    EXPECT_EQ(sessions["n"], 1);
}

TEST_F(LoginTest, PasswordRecoveryOpensTheSitePage)
{
    login(true, [](Tfmlogin* f) {
        f->cbbUserName->setEditText(QStringLiteral("张 三&x"));
        f->splbl1Click();
        return int(mrCancel);
    });
    ASSERT_EQ(ui->openedUrls().size(), 1);
    const QString url = ui->openedUrls()[0];
    EXPECT_EQ(QUrl(url).toString(QUrl::FullyEncoded),
              service->baseUrl() + QStringLiteral("/user/getpwd?name=%E5%BC%A0+%E4%B8%89%26x"));
    TZcHttp http;
    const QString page = http.Text(url);
    EXPECT_TRUE(page.contains(QStringLiteral("张 三&amp;x")));
}

TEST(LoginResources, RoutinesReadQtResources)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("side.png"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_TRUE(ExtractResourceFile(target, QStringLiteral("side.png"), QStringLiteral("login")));
    QFile res(QStringLiteral(":/login/side.png"));
    QFile out(target);
    ASSERT_TRUE(res.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), res.readAll());

    EXPECT_THROW(GetResourceAsGif(QStringLiteral("nothing")), EResNotFound);
    EXPECT_THROW(GetResourceAsJpg(QStringLiteral("nothing")), EResNotFound);
    EXPECT_THROW(ExtractResourceFile(dir.filePath(QStringLiteral("x")), QStringLiteral("nothing"), QStringLiteral("EXE")),
                 EResNotFound);
}
// Both dialogs as the user sees them: every visible control inside the client area and none
// covering another. With VORNEX_RENDER_DIR set the pictures are saved there.
TEST_F(LoginTest, DialogsLayOutCleanly)
{
    ApplySkin(*qApp);
    reg().setValue(LoginRegKey, QStringLiteral("LastUser"), QStringLiteral("demo"));
    Tfmlogin login;
    TfmNewUser reg;
    for (TfrmBase* dlg : std::initializer_list<TfrmBase*>{&login, &reg}) {
        ExpectCleanLayout(dlg, dlg, dlg->objectName());
        dlg->hide();
    }
}
}
