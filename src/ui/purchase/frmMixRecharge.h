#pragma once
// Topping up cash and coins in one payment, when a proxy purchase lacks both.
//
//   ShowMixRecharge(Y, C)  Y yuan and C coins needed. The least total is the missing cash
//                          (Y less the whole yuan of cash; vouchers do not count) plus the
//                          missing coins in yuan (rounded up); on "立即充值" the bank's pay page
//                          opens with the total, account kind 1 and the coin part as F. True
//                          when confirmed.

#include "ui/purchase/uPayPage.h"

class QLabel;
class QSpinBox;
class Tfabank;

class TfmMixRecharge : public TfrmPayDialog {
    Q_OBJECT
public:
    explicit TfmMixRecharge(QWidget* owner = nullptr);

    QLabel* lblrmb;        // cash
    QLabel* lblfl;         // coins
    QLabel* lblneedrmb;    // yuan needed
    QLabel* lblneedfl;     // coins needed
    QSpinBox* spnedtall;   // the total, 1 to 999999999 (its minimum: the least total)
    QLabel* lblcashpart;   // the part of the total that goes to cash
    QLabel* lblflpart;     // the part that buys coins, in yuan
    Tfabank* faBankShow;

    // The needs; each recomputes the least total, which becomes the total's minimum and value.
    void setRmbValue(int yuan);
    void setFlValue(int coins);

    int FNeedRmb = 0;
    int FNeedFl = 0;
    int FLackRmb = 0;     // missing yuan
    int FLackFlRmb = 0;   // missing coins in yuan
    int FLeast = 0;       // least total
    // Read after OK: the total and its coin part.
    int FTotal = 0;
    int FFlPart = 0;

    void btnokClick();

private:
    void UpdateLeast();
    void UpdateCashPart();
};

bool ShowMixRecharge(int AValue, int AFlValue);
