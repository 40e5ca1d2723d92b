#pragma once
// The balance hover window of the account centre ("  详细"): the cash and prize-voucher
// balances of CurUser, ",0.00", filled again every time it is shown. Created hidden by the
// account centre. Main thread.

#include "ui/kit/SkinKit.h"

class QLineEdit;

class TfmAccDetail : public SkinWindow {
    Q_OBJECT
public:
    explicit TfmAccDetail(QWidget* owner = nullptr);

    QLineEdit* edtrmb;
    QLineEdit* edtcj;

    // Fills both amounts (the show handler).
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
};
