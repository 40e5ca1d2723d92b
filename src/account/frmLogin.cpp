/*
 * Signs a user in through a dialog and keeps the names and passwords to be remembered in the
 * registry; resource helpers that the dialog does not use follow at the end. FormCreate fills the
 * dialog from the registry; btnokClick checks the input, fills CurUser and takes one of two ways.
 * With ReqInThread set, LoginInThread starts a job, and OnLoginDone takes over the whole answer
 * and stores the user through RememberUser. Otherwise LoginBlocking waits for the answer and takes
 * over only the sign-in state and, for another user, the settings. Either way a failure leaves the
 * dialog open.
 */
#include "account/frmLogin.h"

#include "api/Session.h"
#include "session/uBalances.h"
#include "session/uUserState.h"

#include "ui/kit/OpenInBrowser.h"
#include "base/wire/JsonRead.h"
#include "base/wire/dcJson.h"
#include "ui/kit/frmMessageBox.h"
#include "account/frmNewUser.h"
#include "base/net/uReq.h"
#include "base/net/uWebReq.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"
#include "platform/ProtectedStore.h"
#include "platform/RegistryStore.h"
#include "ui/kit/UiServices.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QSignalBlocker>

const QString LoginRegKey = QStringLiteral("\\Software\\Orbalin");
// Shown in the password box in place of a remembered password, so neither the text nor its length
// appears; GetPassword turns it back into FRememberedPwd.
const QString RememberedPasswordMask = QStringLiteral("********");
TLoginWindowHooks LoginWindowHooks;

namespace {
const QString kRecPswd = QStringLiteral("RecPswd");
const QString kLastUser = QStringLiteral("LastUser");
const QString kUserPswd = QStringLiteral("UserPswd");
// A JSON array with one object per user: name, pwd (the protected text, empty when not remembered)
// and chf (whether to remember).
const QString kUsersdata = QStringLiteral("usersdata");

// Hooks are optional; calling an empty std::function would throw.
void callHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The remembered password of a stored protected text; empty when it does not unprotect.
std::optional<QString> unprotectPassword(const QString& stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    return ProtectedStore::unprotect(stored);
}

QLabel* newLabel(const QString& text, QWidget* parent, const char* name, const QRect& geometry, bool right = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    SetSkin(l, QStringLiteral("label"));
    l->setGeometry(geometry);
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}
}

// ---- the sign-in request and its answer -----------------------------------------------------

void FillLoginRequest(TDcJson& request, const QString& userName, const QString& password)
{
    Session::FillSignIn(request, userName, password);
}

// CurUser.UserName must already hold the new name, since the settings and the sign-in are booked
// under it; btnokClick sets it before any request goes out.
void TakeOverSignIn(const TSignInResult& result)
{
    TUserState::instance().TakeSettings(CurUser.UserName, result.settings);
    CurUser.IsLogin = true;
    TBalances::Get().Reset(result.fl, result.rmb, result.cjb);
    CurUser.VipLevel = result.vipLevel;
    CurUser.registdate = result.registdate;
    // The partner-site names belonged to whoever was signed in before.
    BoundSiteUsers = {};
    TUserState::instance().UserSignedIn(CurUser.UserName);
}

void TakeOverLoginReply(const Json& value)
{
    TakeOverSignIn(Session::ReadSignIn(true, QString(), value));
}

// ---- the dialog -----------------------------------------------------------------------------

Tfmlogin::Tfmlogin(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmlogin"));
    setWindowTitle(QStringLiteral("用户登录"));
    captionBar()->setCloseVisible(true);
    setClientSize(418, 221);
    QWidget* client = clientArea();

    auto* side = new QLabel(client);
    side->setObjectName(QStringLiteral("imgLogin"));
    side->setGeometry(0, 0, 150, 221);
    side->setPixmap(QPixmap(QStringLiteral(":/login/side.png")));
    side->setScaledContents(true);

    spsknlbl1 = newLabel(QStringLiteral("用户名："), client, "spsknlbl1", QRect(160, 26, 66, 28), true);
    spsknlbl3 = newLabel(QStringLiteral("您的密码："), client, "spsknlbl3", QRect(160, 66, 66, 28), true);

    cbbUserName = new QComboBox(client);
    cbbUserName->setObjectName(QStringLiteral("cbbUserName"));
    cbbUserName->setEditable(true);
    cbbUserName->setInsertPolicy(QComboBox::NoInsert);
    cbbUserName->setMaxVisibleItems(8);
    // Names that differ only in case count as different: cbbUserNameChange compares exactly, so
    // the completion must not turn a typed "a" into a stored "A".
    cbbUserName->completer()->setCaseSensitivity(Qt::CaseSensitive);
    cbbUserName->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cbbUserName->setGeometry(230, 26, 172, 28);
    cbbUserName->lineEdit()->addAction(QIcon(QStringLiteral(":/login/user.png")), QLineEdit::LeadingPosition);

    edtPassword = new QLineEdit(client);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(230, 66, 172, 28);
    edtPassword->addAction(QIcon(QStringLiteral(":/login/lock.png")), QLineEdit::LeadingPosition);

    rzchckbxSavePswd = new SkinCheckBox(QStringLiteral("记住密码"), client);
    rzchckbxSavePswd->setObjectName(QStringLiteral("rzchckbxSavePswd"));
    rzchckbxSavePswd->setGeometry(230, 102, 90, 22);

    splbl1 = new SkinLinkLabel(QStringLiteral("忘记密码？"), client);
    splbl1->setObjectName(QStringLiteral("splbl1"));
    splbl1->setGeometry(336, 102, 66, 22);
    splbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    splbl2 = newLabel(QStringLiteral("如果您不是Vornex用户，请点此"), client, "splbl2", QRect(172, 136, 170, 22));
    SetSkin(splbl2, QStringLiteral("hintlabel"));
    splbl2->setStyleSheet(QStringLiteral("color: #6f7c8e;"));
    splbl3 = new SkinLinkLabel(QStringLiteral("立即注册》"), client);
    splbl3->setObjectName(QStringLiteral("splbl3"));
    splbl3->setGeometry(342, 136, 62, 22);

    // OK signs in and closes only on success; Enter is handled by the password edit alone.
    btnok->setModalResult(mrNone);
    // Push buttons in a dialog are auto-default, so without this Enter in the password box would
    // press one of them besides emitting returnPressed.
    for (SkinButton* b : {btnok, btncancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    btnok->setGeometry(230, 178, 80, 28);
    btncancel->setGeometry(322, 178, 80, 28);

    connect(btnok, &QPushButton::clicked, this, &Tfmlogin::btnokClick);
    connect(edtPassword, &QLineEdit::returnPressed, this, [this] {
        if (btnok->isEnabled())
            btnokClick();
    });
    connect(cbbUserName, &QComboBox::editTextChanged, this, &Tfmlogin::cbbUserNameChange);
    connect(splbl1, &SkinLinkLabel::clicked, this, &Tfmlogin::splbl1Click);
    connect(splbl3, &SkinLinkLabel::clicked, this, &Tfmlogin::splbl3Click);

    setTabOrder(cbbUserName, edtPassword);
    setTabOrder(edtPassword, rzchckbxSavePswd);
    setTabOrder(rzchckbxSavePswd, btnok);
    setTabOrder(btnok, btncancel);

    FormCreate();
}

Tfmlogin::~Tfmlogin() = default;

void Tfmlogin::FormCreate()
{
    RegistryStore& reg = RegistryStore::currentUser();
    if (!reg.keyExists(LoginRegKey))
        return;
    // Unblocked, setEditText would run cbbUserNameChange, which empties the password box and ticks
    // the check box just set from the registry.
    const QSignalBlocker quiet(cbbUserName);
    const QVariant rec = reg.value(LoginRegKey, kRecPswd);
    if (rec.isValid())
        rzchckbxSavePswd->setChecked(reg.readBool(LoginRegKey, kRecPswd));
    const QVariant last = reg.value(LoginRegKey, kLastUser);
    if (last.isValid())
        cbbUserName->setEditText(reg.readString(LoginRegKey, kLastUser));
    if (rzchckbxSavePswd->isChecked()) {
        if (const auto pwd = unprotectPassword(reg.readString(LoginRegKey, kUserPswd))) {
            FRememberedPwd = *pwd;
            edtPassword->setText(RememberedPasswordMask);
        } else {
            // Nothing that can be read back: not remembered.
            rzchckbxSavePswd->setChecked(false);
        }
    }
    SavePswd = rzchckbxSavePswd->isChecked();

    Json users;
    const QString text = reg.readString(LoginRegKey, kUsersdata);
    // Anything but a JSON array is ignored and leaves only the last user's name in the box.
    if (!text.isEmpty() && ParseJson(text.toStdString(), users) && users.is_array()) {
        FUsersdata = users;
        const QString current = cbbUserName->currentText();
        for (const Json& u : FUsersdata)
            cbbUserName->addItem(JsonRead::Text(u, "name"));
        // Adding items must not replace the last user's name in the edit.
        cbbUserName->setEditText(current);
    }
}

int Tfmlogin::DoLogin(const QString& UserName, const QString& UserPwd, bool reqThread)
{
    QPointer<Tfmlogin> dlg = new Tfmlogin(QApplication::activeWindow());
    dlg->ReqInThread = reqThread;
    // The name goes first because its change signal empties the password box. The last user's own
    // name is no change, so a remembered password stays in place.
    if (!UserName.isEmpty())
        dlg->cbbUserName->setEditText(UserName);
    if (!UserPwd.isEmpty())
        dlg->edtPassword->setText(UserPwd);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    // 0 means signed in; every other way out of the dialog, registration included, gives 4.
    return result == mrOk ? 0 : 4;
}

bool Tfmlogin::DoUserReg(QString& UserName, QString& UserPwd)
{
    return TfmNewUser::Execute(UserName, UserPwd);
}

void Tfmlogin::cbbUserNameChange()
{
    // A password belongs to one name, so any edit of the name drops it; otherwise the mask would
    // send the last user's password under another name.
    edtPassword->clear();
    // An unknown name starts ticked; a stored one follows its chf.
    rzchckbxSavePswd->setChecked(true);
    const QString name = cbbUserName->currentText();
    for (const Json& u : FUsersdata) {
        if (JsonRead::Text(u, "name") != name)
            continue;
        const bool remember = JsonRead::Boolean(u, "chf");
        rzchckbxSavePswd->setChecked(remember);
        if (remember) {
            if (const auto pwd = unprotectPassword(JsonRead::Text(u, "pwd")))
                edtPassword->setText(*pwd);
            else
                rzchckbxSavePswd->setChecked(false);
        }
        break;
    }
}

QString Tfmlogin::GetPassword() const
{
    // The remembered password is returned exactly as stored, a typed one without outer blanks.
    if (edtPassword->text() == RememberedPasswordMask)
        return FRememberedPwd;
    return edtPassword->text().trimmed();
}

void Tfmlogin::btnokClick()
{
    // In threaded mode the window stays responsive, so a second call while a request runs is
    // turned away here.
    if (FSigningIn)
        return;
    const QString name = cbbUserName->currentText().trimmed();
    if (name.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请输入用户名!"));
        cbbUserName->setFocus();
        return;
    }
    // The mask passes this test, so a remembered password needs no typing.
    if (edtPassword->text().trimmed().isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请输入密码!"));
        edtPassword->setFocus();
        return;
    }
    const QString password = GetPassword();
    SavePswd = rzchckbxSavePswd->isChecked();
    // The threaded answer reads CurUser, so it is filled before the request goes out.
    CurUser.UserPass = password;
    CurUser.UserName = name;
    if (ReqInThread)
        LoginInThread(password);
    else
        LoginBlocking(password);
}

void Tfmlogin::setSigningIn(bool busy)
{
    FSigningIn = busy;
    btnok->setEnabled(!busy);
    setWaitCursor(busy);
}

QThread* Tfmlogin::LoginJob() const
{
    return FJob.data();
}

void Tfmlogin::LoginInThread(const QString& password)
{
    auto* job = Session::SignIn(this, cbbUserName->currentText(), password,
                                [this](const TSignInResult& result) { OnLoginDone(result); });
    // Also when the job ends without its end event (the application closing).
    connect(job, &QThread::finished, this, [this] { setSigningIn(false); });
    FJob = job;
    setSigningIn(true);
    job->Run();
}

void Tfmlogin::OnLoginDone(const TSignInResult& result)
{
    // Ends the busy state first, so the wait cursor is gone before an error box opens.
    setSigningIn(false);
    if (!result.ok) {
        CurUser.IsLogin = false;
        ShowErrorBox(this, result.error);
        return;
    }
    TakeOverSignIn(result);
    // Reached only after success, so a password the service refused is not stored.
    RememberUser();
    done(mrOk);
    // The hooks run after done, with CurUser and the balances already filled.
    callHook(LoginWindowHooks.refreshBalance);
    callHook(LoginWindowHooks.RefreshMarquee);
}

void Tfmlogin::RememberUser()
{
    RegistryStore& reg = RegistryStore::currentUser();
    // A password that is not to be remembered is not kept in any form.
    const QString stored = SavePswd ? ProtectedStore::protect(CurUser.UserPass) : QString();
    // The writes run in order and the first failure ends the whole step, leaving the user list as
    // it was.
    if (!reg.setValue(LoginRegKey, kRecPswd, SavePswd ? 1 : 0)
        || !reg.setValue(LoginRegKey, kLastUser, CurUser.UserName)
        || !reg.setValue(LoginRegKey, kUserPswd, stored))
        return;

    Json users;
    const QString text = reg.readString(LoginRegKey, kUsersdata);
    // An unreadable list cannot be extended; it starts afresh.
    if (text.isEmpty() || !ParseJson(text.toStdString(), users) || !users.is_array())
        users = Json::array();
    const std::string name = CurUser.UserName.toStdString();
    bool found = false;
    // An entry is matched by its exact name and updated in place, so signing in again adds no
    // second one; with "a" stored, signing in as "b" appends an entry.
    for (Json& u : users) {
        if (u.is_object() && JsonRead::Text(u, "name") == CurUser.UserName) {
            u["pwd"] = stored.toStdString();
            u["chf"] = SavePswd;
            found = true;
            break;
        }
    }
    if (!found)
        users.push_back(Json{{"name", name}, {"pwd", stored.toStdString()}, {"chf", SavePswd}});
    reg.setValue(LoginRegKey, kUsersdata, WriteJsonText(users));
}

void Tfmlogin::LoginBlocking(const QString& password)
{
    setSigningIn(true);
    TNonThreadedReqJob job;
    Session::FillSignIn(job.OwnRequest, cbbUserName->currentText(), password);
    job.Execute();
    setSigningIn(false);
    // Balances, VIP level, registration date and the registry list stay untouched on this way;
    // OnLoginDone is the one that renews them.
    if (job.FOK) {
        CurUser.IsLogin = true;
        // Only another user needs the settings the answer brings: the same user's in memory are
        // newer than the stored ones.
        std::optional<Json> stored;
        if (TUserState::SettingsOfOtherUser(CurUser.UserName))
            stored = Session::ReadSignIn(true, QString(), job.resobj).settings;
        TUserState::instance().TakeSettings(CurUser.UserName, stored);
        TUserState::instance().UserSignedIn(CurUser.UserName);
        done(mrOk);
    } else {
        ShowErrorBox(this, job.FerrMsg);
    }
}

void Tfmlogin::splbl1Click()
{
    // The name may hold Chinese letters or signs such as &, which must be encoded to stay one
    // query value.
    OpenInBrowser(WebSite() + QStringLiteral("/user/getpwd?name=") + TShareFunc::UrlEncodeUtf8(cbbUserName->currentText()));
}

void Tfmlogin::splbl3Click()
{
    QString name, pwd;
    if (!DoUserReg(name, pwd))
        return;
    {
        // Blocked, so the check box keeps its state instead of being set by cbbUserNameChange for
        // the new name.
        const QSignalBlocker quiet(cbbUserName);
        cbbUserName->setEditText(name);
    }
    edtPassword->setText(pwd);
    // Closes without a sign-in by this dialog, so DoLogin returns 4 although the registration
    // succeeded.
    done(mrCancel);
}

// ---- resources ------------------------------------------------------------------------------

EResNotFound::EResNotFound(const QString& resName, const QString& resType)
    : std::runtime_error(QStringLiteral("Resource %1 of type %2 not found").arg(resName, resType).toStdString())
{
}

QString ResourcePath(const QString& ResName, const QString& ResType)
{
    // For name Logo and type GIF these are :/GIF/Logo, :/gif/logo and :/gif/logo.gif; the first
    // that is a file wins, and an empty result means none is.
    const QString candidates[] = {
        QStringLiteral(":/%1/%2").arg(ResType, ResName),
        QStringLiteral(":/%1/%2").arg(ResType.toLower(), ResName.toLower()),
        QStringLiteral(":/%1/%2.%1").arg(ResType.toLower(), ResName.toLower()),
    };
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

namespace {
// A missing resource and one that does not decode throw the same exception, so a caller does not
// get a null image.
QImage resourceImage(const QString& name, const QString& type, const char* format)
{
    const QString path = ResourcePath(name, type);
    if (path.isEmpty())
        throw EResNotFound(name, type);
    QImage img;
    if (!img.load(path, format))
        throw EResNotFound(name, type);
    return img;
}
}

QImage GetResourceAsGif(const QString& ResName)
{
    // A QImage holds one picture, so of an animated GIF only the first frame is returned.
    return resourceImage(ResName, QStringLiteral("GIF"), "GIF");
}

QImage GetResourceAsJpg(const QString& ResName)
{
    // The type is spelled JPEG, so the third place tried ends in .jpeg, not .jpg.
    return resourceImage(ResName, QStringLiteral("JPEG"), "JPEG");
}

void SaveResourceToFile(const QString& ResName, const QString& ResType, const QString& FileName)
{
    const QString path = ResourcePath(ResName, ResType);
    QFile res(path);
    if (path.isEmpty() || !res.open(QIODevice::ReadOnly))
        throw EResNotFound(ResName, ResType);
    // QSaveFile writes beside the target and replaces it in commit, so a failed write leaves an
    // existing file as it was.
    QSaveFile out(FileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(res.readAll()) < 0 || !out.commit())
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(FileName).toStdString());
    // Programs are written to be started.
    if (ResType.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0)
        QFile::setPermissions(FileName, QFile::permissions(FileName) | QFileDevice::ExeOwner);
}

bool ExtractResourceFile(const QString& FileName, const QString& ResName, const QString& ResType)
{
    // An old copy is removed to make room for a fresh one. If it cannot be removed, as when
    // Windows is running it, it is kept and the result is still true; a failed write throws
    // instead of returning false.
    QFile::remove(FileName);
    if (!QFileInfo::exists(FileName))
        SaveResourceToFile(ResName, ResType, FileName);
    return QFileInfo::exists(FileName);
}
