#pragma once
// The current-password prompt of the account changes: an instruction and a password box; Enter
// or "确定" confirms, there is no cancel button (the caption bar's close box cancels). The typed text is
// only handed to the caller, which sends it with its request and forgets it. Shown through
// UiServices like every dialog. Main thread.

#include "ui/kit/frmBase.h"

class QLabel;
class QLineEdit;

class TfmInputPwdDialog : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmInputPwdDialog(QWidget* owner = nullptr);

    QLabel* lblinstruction;   // "请输入当前密码：" unless set
    QLineEdit* edtpwd;

    void SetInstruction(const QString& text);
    QString InputText() const;

    // Asks for the current password with the instruction; true with the typed text when it was
    // confirmed and is not empty.
    static bool Ask(QWidget* owner, const QString& instruction, QString& password);
};
