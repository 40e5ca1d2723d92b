#pragma once
// The withdrawal ("提款申请"): the bank data (masked), the cash that can be withdrawn, the amount
// (lowered to that cash as it is typed) and its fee; "提款(&R)" confirms with TfrmMessageBoxPayReq
// and sends "14" with the password typed at the prompt before, staying disabled until the
// answer. Success lowers CurUser.RMB, redraws the status bar and ends with mrOk; a failure shows
// the service's text and the dialog stays. The password is forgotten when the dialog ends.
// Main thread.

#include "ui/kit/frmBase.h"

class QLabel;
class QLineEdit;

class TfmPayoutRequest : public TfrmBase {
    Q_OBJECT
public:
    static constexpr double LeastAmount = 2;

    explicit TfmPayoutRequest(QWidget* owner = nullptr);
    ~TfmPayoutRequest() override;

    // The fee of an amount: 2 yuan above 100, else 1.
    static double GetFWF(double amount);

    QLabel* lblrname;    // 真实姓名 (masked)
    QLabel* lblicard;    // 身份证号码 (masked)
    QLabel* lblbank;     // 开户行
    QLabel* lblcard;     // 银行卡号 (masked)
    QLineEdit* edtMoney;     // the cash, ",0.00"
    QLineEdit* edtPayout;    // the amount
    QLineEdit* AdvEdit3;     // the fee, "%.2f"
    SkinButton* btnpayout;   // 提款(&R)

    double FreqMoney = 0;
    double maxmoney = 0;

    // Fills the dialog: the masked name, identity and card, the branch, the cash (the amount
    // starts at it) and the password that "14" carries.
    void Fill(const QString& name, const QString& identity, const QString& branch, const QString& card, double cash,
              const QString& password);

    void edtPayoutChange();
    void btnpayoutClick();

private:
    QString FPassword;
};
