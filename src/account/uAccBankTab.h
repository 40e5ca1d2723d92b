#pragma once
// The bank card page of the account centre ("银行卡绑定"). Without a stored identity it shows
// the panel to enter it ("用户名身份证未填写", request "15" with the name and the identity
// number); with one, the identity masked and the card's bank, branch and number, saved with the
// login password (request "15"). Both saves are waited for. The stored identity and card are
// never shown in the clear. Main thread.

#include "account/uAccountTab.h"
#include "api/Account.h"
#include "api/Session.h"

class QLineEdit;
class SkinButton;

class TAccBankTab : public TAccountTab {
    Q_OBJECT
public:
    explicit TAccBankTab(QWidget* parent = nullptr);

    QWidget* pnlnoid;           // 用户名身份证未填写
    QLineEdit* edtidname;
    QLineEdit* edtidcard;
    SkinButton* btnsaveid;      // " 保 存 "
    QWidget* pnlid;             // 用户名身份证已填写
    QLineEdit* edtbankname;     // the name, masked
    QLineEdit* edtbankicard;    // the identity number, masked
    QLineEdit* edtbank;         // the bank's name, read-only
    SkinButton* btnchoosebank;  // 选择银行
    QLineEdit* edtbranch;       // 开户银行
    QLineEdit* edtcard;         // 卡号: the stored number masked, or the number typed
    QLineEdit* edtbankpwd;      // Vornex登录密码
    SkinButton* btnsavecard;    // " 保 存 "

    QString BankCode;           // the code of the card's bank

    // The identity checks of the profile and of this page; empty when they pass (a null
    // argument is not checked).
    static QString IdentityRefusal(const QString* name, const QString* identity);
    // The question before an identity is stored.
    static QString IdentityOnceText();

    // The card as a reply "5" gives it.
    void ShowCard(const TBalanceResult& info);
    // The identity as stored (masked), or the panel to enter it.
    void ShowIdentity(const QString& name, const QString& identity);
    void btnsaveidClick();
    void btnchoosebankClick();
    void btnsavecardClick();

signals:
    // The service has stored the identity.
    void identitySaved(const QString& name, const QString& identity);
    // The service has stored the card (the form without the password).
    void cardSaved(const TBankCardForm& card);
};
