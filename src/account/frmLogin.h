#pragma once
// The log-in dialog, the sign-in request shared with the registration dialog, and the program's
// resource routines.
//
// Remembered users live in RegistryStore::currentUser() under "Software\\Orbalin":
//   "RecPswd"   1/0: "记住密码" at the last successful sign-in
//   "LastUser"  name of the last successful sign-in
//   "UserPswd"  the last user's password, protected (ProtectedStore), when "RecPswd"; else empty
//   "usersdata" JSON array, one {"name", "pwd", "chf"} per user who ever signed in here; "pwd"
//               is the protected password when "chf" (remember) is set, else empty
// A protected value that does not unprotect counts as no remembered password.

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

#include <QImage>
#include <QPointer>
#include <functional>
#include <stdexcept>

class QComboBox;
class QLineEdit;
class QThread;
class TDcJson;
struct TSignInResult;

// The registry key of the remembered users.
extern const QString LoginRegKey;
// What the password edit shows for a remembered password.
extern const QString RememberedPasswordMask;

// What the log-in and registration dialogs ask of the main window. The main window sets these;
// an empty entry is skipped.
struct TLoginWindowHooks {
    std::function<void()> refreshBalance;
    std::function<void()> RefreshMarquee;
    std::function<void()> actawardtaskExecute;
};
extern TLoginWindowHooks LoginWindowHooks;

// Request "1" as api/Session builds it (Session::FillSignIn).
void FillLoginRequest(TDcJson& request, const QString& userName, const QString& password);
// Takes over a successful sign-in: "set" replaces UserSettings when it is a non-empty object;
// null and {} keep the current settings when they are nobody's yet or this user's, and give an
// empty document after another user's (TUserState::TakeSettings); then CurUser.IsLogin, FL
// ("ba"), RMB ("rmb"), CJB ("cj"), VipLevel ("viplevel") and registdate ("sdj", invalid when
// unreadable), and forgets the partner-site names of the previous user (BoundSiteUsers); when
// CurUser.UserName is another user than the one whose state the client holds, that state goes
// (session/uUserState). The Json form reads the answer through Session::ReadSignIn first.
void TakeOverSignIn(const TSignInResult& result);
void TakeOverLoginReply(const Json& value);

class Tfmlogin : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmlogin(QWidget* owner = nullptr);
    ~Tfmlogin() override;

    // Shows the dialog modally (ScriptedUiServices in tests) with the name and password preset
    // when not empty. 0 after a successful sign-in, 4 otherwise; whether a user is signed in
    // afterwards is CurUser.IsLogin (the registration link signs the new user in and ends with 4).
    static int DoLogin(const QString& UserName, const QString& UserPwd, bool reqThread);
    // The registration dialog; true when a user was registered.
    static bool DoUserReg(QString& UserName, QString& UserPwd);

    QComboBox* cbbUserName;
    QLineEdit* edtPassword;
    SkinCheckBox* rzchckbxSavePswd;
    QLabel* spsknlbl1;
    QLabel* spsknlbl3;
    SkinLinkLabel* splbl1;
    QLabel* splbl2;
    SkinLinkLabel* splbl3;

    // True: sign in on a request thread (the answer arrives through the dialog's message loop);
    // false: one blocking exchange that only sets CurUser.IsLogin (and, when another user than
    // the settings' owner signs in, takes his stored settings).
    bool ReqInThread = false;
    // "记住密码" when the sign-in was sent.
    bool SavePswd = false;
    // The remembered users read at creation.
    Json FUsersdata = Json::array();
    int FExecResult = 0;

    // OK (and Enter in the password edit): checks the inputs and sends the sign-in.
    void btnokClick();
    void cbbUserNameChange();
    void splbl1Click();
    void splbl3Click();
    // The password to send: the remembered one while the edit shows the mask, else the edit's
    // text without blanks at both ends.
    QString GetPassword() const;
    // True while a sign-in is under way (OK is disabled meanwhile).
    bool SigningIn() const { return FSigningIn; }
    // The threaded sign-in job while it runs (tests wait on it).
    QThread* LoginJob() const;

private:
    void FormCreate();
    void LoginInThread(const QString& password);
    void LoginBlocking(const QString& password);
    void OnLoginDone(const TSignInResult& result);
    // Writes the remembered users after a successful threaded sign-in.
    void RememberUser();
    void setSigningIn(bool busy);

    QString FRememberedPwd;   // the last user's unprotected password, never shown
    bool FSigningIn = false;
    QPointer<QThread> FJob;
};

// ---- resources ------------------------------------------------------------------------------
// Resources are the Qt resources ":/<type>/<name>" (type and name in lower case; the spelling
// as given is tried first). A missing one raises EResNotFound.
class EResNotFound : public std::runtime_error {
public:
    explicit EResNotFound(const QString& resName, const QString& resType);
};

// The resource's path, or empty when there is no such resource.
QString ResourcePath(const QString& ResName, const QString& ResType);
QImage GetResourceAsGif(const QString& ResName);
QImage GetResourceAsJpg(const QString& ResName);
// Writes the resource's bytes to FileName; throws EResNotFound, or std::runtime_error when the
// file cannot be written.
void SaveResourceToFile(const QString& ResName, const QString& ResType, const QString& FileName);
// Deletes FileName (ignoring failure) and, when it is gone, writes the resource there. True when
// the file exists afterwards (also when the old one could not be deleted and was kept).
bool ExtractResourceFile(const QString& FileName, const QString& ResName, const QString& ResType);
