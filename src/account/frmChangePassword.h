#pragma once
// Password change of the signed-in user (request "11").

#include "api/Session.h"
#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

class QLineEdit;

class TfmChangePassword : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmChangePassword(QWidget* owner = nullptr);
    ~TfmChangePassword() override;

    // Shows the dialog modally and frees it; mrOk after a successful change.
    static int Execute(QWidget* owner);

    QLineEdit* SpTBXEdit2;   // current password
    QLineEdit* SpTBXEdit3;   // new password
    QLineEdit* SpTBXEdit4;   // confirmation

    // "确定": checks the three edits, then sends the change and waits for the answer with the
    // message loop running. Nothing happens while a change is under way.
    void btnokClick();
    bool Busy() const { return FBusy; }

private:
    void OnChangeDone(const TPasswordResult& result);
    void setBusy(bool busy);
    bool FBusy = false;
    QString FNewPassword;
};
