#pragma once
// The bank of the user's bank card: a bank frame without the online wallet and without a stored
// choice. The caller sets faBankShow->SetActiveCode() to the current code and shows the dialog;
// after "确定" FBankCode holds the chosen code.

#include "ui/kit/frmBase.h"

class QFrame;
class Tfabank;

class Tfmbank : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmbank(QWidget* owner = nullptr);

    QFrame* sknpnl1;
    Tfabank* faBankShow;
    QString FBankCode;

    // "确定": FBankCode := the chosen code, then the dialog ends with OK.
    void btnokClick();
};
