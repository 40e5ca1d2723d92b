/*
 * Asks for a password in a modal dialog: Ask builds it, runs it through UiServices, copies the
 * typed text out before freeing it, and reports true only for a confirmed, non-empty entry.
 */
#include "account/frmInputPwdDialog.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

TfmInputPwdDialog::TfmInputPwdDialog(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmInputPwdDialog"));
    setClientSize(396, 153);
    QWidget* client = clientArea();
    lblinstruction = MakeLabel(client, QStringLiteral("请输入当前密码："), QRect(40, 30, 320, 20), "lblinstruction");
    edtpwd = new QLineEdit(client);
    edtpwd->setObjectName(QStringLiteral("edtpwd"));
    edtpwd->setEchoMode(QLineEdit::Password);
    edtpwd->setGeometry(40, 58, 316, 24);
    btnok->move(160, 106);
    btncancel->hide();
    // Its only button confirms: the close box cancels.
    captionBar()->setCloseVisible(true);
    connect(edtpwd, &QLineEdit::returnPressed, this, [this] { done(mrOk); });
}

void TfmInputPwdDialog::SetInstruction(const QString& text) { lblinstruction->setText(text); }

QString TfmInputPwdDialog::InputText() const { return edtpwd->text(); }

bool TfmInputPwdDialog::Ask(QWidget* owner, const QString& instruction, QString& password)
{
    QPointer<TfmInputPwdDialog> dlg = new TfmInputPwdDialog(owner);
    dlg->SetInstruction(instruction);
    dlg->edtpwd->setFocus();
    const int result = UiServices::instance().execDialog(dlg);
    // The guarded pointer is null if the dialog was destroyed while it ran, for instance with its
    // owner; the password then comes back empty.
    password = dlg ? dlg->InputText() : QString();
    delete dlg.data();
    // A cancelled entry is cleared as well, so text typed before closing does not reach the
    // caller.
    if (result != mrOk || password.isEmpty()) {
        password.clear();
        return false;
    }
    return true;
}
