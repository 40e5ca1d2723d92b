#pragma once
// Buying Fenlo币 (coins; 1 yuan buys 100): from the cash balance through the service ("12"),
// or online through a bank's pay page.
//
//   ShowCoinRecharge(coins, online)  -1 cancelled; 0 the pay page was opened (for the online
//                                    wallet without a key nothing happened); 1 the purchase from
//                                    the balance was attempted, its outcome shown to the user.
//                                    Callers refresh the balances on 0 or more.
//
// The dialog is made, shown modally and freed by ShowCoinRecharge; the balance purchase waits
// for the service with the message loop running (RunRequestAndWait), so other windows keep
// working meanwhile.

#include "ui/purchase/uPayPage.h"

class QLineEdit;
class QRadioButton;
class Tfabank;

class TfmRecharge : public TfrmPayDialog {
    Q_OBJECT
public:
    explicit TfmRecharge(QWidget* owner = nullptr);

    QLineEdit* AdvEdit1;   // the yuan, whole numbers
    QRadioButton* rb1;     // from the cash balance
    QRadioButton* rb2;     // online
    QLineEdit* advedrmb;   // cash plus vouchers
    Tfabank* fabankshow;

    // 0: the balance option disabled, online enabled and chosen; 2: both enabled (nothing
    // chosen by this); 3: online disabled, the balance option enabled and chosen; any other
    // value changes nothing.
    void setAccountType(int value);
    // The amount edit rounded up / written.
    int Value() const;
    void setValue(int yuan);

    // The rule of both options: online sets the amount to the smaller of 100 and the whole yuan
    // of cash plus vouchers and enables the banks; the balance option sets 100 and disables
    // them, then lowers an amount above the whole yuan of cash plus vouchers to it.
    void rb2Click();
    // OK: online without a bank "请选择网上银行！"; an amount of 0 "请输入正确的充值金额！".
    void btnokClick();

protected:
    void showEvent(QShowEvent* e) override;
};

int ShowCoinRecharge(int coins, bool online);
