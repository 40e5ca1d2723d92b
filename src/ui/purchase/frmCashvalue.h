#pragma once
// Topping up the cash account online: the user picks a bank (or the online wallet) and an
// amount, and the pay page opens in the browser; the money arrives later and the caller
// refreshes the balances.
//
//   ShowBank(AValue, AccType)  the dialog preset with AValue yuan; on "立即充值" the pay page of
//                              account kind AccType (callers pass 1, cash) opens. True when
//                              confirmed.

#include "ui/purchase/uPayPage.h"

class QLabel;
class QLineEdit;
class Tfabank;

class TfmCashvalue : public TfrmPayDialog {
    Q_OBJECT
public:
    explicit TfmCashvalue(QWidget* owner = nullptr);

    QLabel* lblrmb;    // cash plus vouchers
    QLabel* lblfl;     // coins
    QLineEdit* spnedt1;   // the yuan, whole numbers of up to 9 digits
    Tfabank* faBankShow;

    int Value() const;
    void setValue(int yuan);

    // "立即充值": a bank chosen ("请选择网上银行！"), then an amount other than 0
    // ("请输入正确的充值金额！").
    void btnokClick();
};

bool ShowBank(int AValue, int AccType);
