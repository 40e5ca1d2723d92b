#pragma once
// The coin transfer ("Fenlo币转账"): the coin balance, the receiver, the coins and the current
// password; "转账" checks them in order (receiver, not oneself, coins, password), asks, and
// sends "16" with the amount box and the button disabled until the answer. Success lowers
// CurUser.FL, redraws the status bar and ends with mrOk; a failure shows the service's text and
// the dialog stays. The typed password is emptied once the answer has come. Main thread.

#include "ui/kit/frmBase.h"

class QLabel;
class QLineEdit;

class TfmFlTransfer : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmFlTransfer(QWidget* owner = nullptr);

    // Shows the dialog modally and frees it; its result.
    static int Execute(QWidget* owner);

    QLabel* lblfl;          // the coin balance, ",0"
    QLineEdit* edtuser;     // 对方用户名
    QLineEdit* edtfl;       // 转账Fenlo币数量, at most 9 digits
    QLineEdit* edtpwd;      // 请输入您的密码
    SkinButton* btntransfer;   // 转账

    void btntransferClick();
};
