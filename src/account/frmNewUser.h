#pragma once
// The registration dialog: checks the inputs, registers the user with request "2", signs the new
// user in and offers the award tasks.

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

class QLineEdit;
class QThread;
struct TRegisterResult;
struct TSignInResult;

class TfmNewUser : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmNewUser(QWidget* owner = nullptr);

    // Shows the dialog modally. True after a successful registration, with UserName and UserPwd
    // set to the new user's; the award tasks open (main window) when the user asked for them.
    static bool Execute(QString& UserName, QString& UserPwd);

    QLineEdit* edtName;
    QLineEdit* edtPassword;
    QLineEdit* edtRPassWord;
    QLineEdit* Mobile;
    QLineEdit* edtQQ;
    SkinCheckBox* chkAccept;
    SkinLinkLabel* btnViewProtocol;
    QLineEdit* edtAgent;

    // The user clicked the award-task link in the success box.
    bool Fawardtask = false;

    // "注 册": checks the inputs, then registers and waits for the answer with the message loop
    // running (the button is disabled meanwhile).
    void btnokClick();
    void btnViewProtocolClick();

    // The follow-up sign-in of a new user; the answer is taken over by OnLoginUserDone. Returns
    // the running job (it frees itself).
    static QThread* LoginUser(const QString& UserName, const QString& UserPwd);
    // Failure: CurUser.IsLogin := false. Success: the answer is taken over as the log-in dialog
    // does (settings, balances, VIP level, registration date), without the remembered users.
    static void OnLoginUserDone(const TSignInResult& result);

private:
    void FormCreate();
    void OnRegDone(const TRegisterResult& result);
    bool FBusy = false;
};
