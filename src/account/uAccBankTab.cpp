/*
 * Switches between two panels laid over each other: one takes a name and identity number, the
 * other shows them masked and edits the bank card. ShowIdentity picks the panel and ShowCard fills
 * the card fields from the account data. The two save handlers check the input locally, send it,
 * and report a stored result through identitySaved or cardSaved. IdentityRefusal and
 * IdentityOnceText are static because the profile page applies the same rules and wording.
 */
#include "account/uAccBankTab.h"

#include "account/frmbank.h"
#include "base/state/uBankTable.h"
#include "base/state/uInputCheck.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frabank.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
QLineEdit* BankBox(QWidget* parent, const char* name, const QRect& geo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geo);
    return e;
}
}

TAccBankTab::TAccBankTab(QWidget* parent) : TAccountTab(QStringLiteral("tsbank"), parent)
{
    const QString nameNote = QStringLiteral("提款时的银行开户名需与真实姓名一致，填写后不予修改！");

    pnlnoid = new QWidget(this);
    pnlnoid->setObjectName(QStringLiteral("pnlnoid"));
    pnlnoid->setGeometry(0, 0, 705, 382);
    QLabel* head = Caption(pnlnoid, QStringLiteral("为保证您的账户安全，绑定银行卡前请先填写您的真实身份信息"), 40, 20);
    head->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Caption(pnlnoid, QStringLiteral("真实姓名："), 40, 62);
    edtidname = BankBox(pnlnoid, "edtidname", QRect(140, 59, 180, 24));
    Caption(pnlnoid, nameNote, 330, 62);
    Caption(pnlnoid, QStringLiteral("身份证号码："), 40, 98);
    edtidcard = BankBox(pnlnoid, "edtidcard", QRect(140, 95, 180, 24));
    edtidcard->setMaxLength(18);
    Caption(pnlnoid, QStringLiteral("身份证是您领奖时的唯一凭证，为确保您的中奖利益，请"), 330, 92);
    Caption(pnlnoid, QStringLiteral("填写您真实有效的身份证号码。填写后不予修改！"), 330, 110);
    btnsaveid = MakeButton(pnlnoid, "btnsaveid", QStringLiteral(" 保 存 "), QRect(140, 150, 80, 28));
    connect(btnsaveid, &QPushButton::clicked, this, &TAccBankTab::btnsaveidClick);

    // It has the same geometry as pnlnoid, so exactly one of the two may be visible. The page
    // starts with pnlnoid, until ShowIdentity is told of a stored name.
    pnlid = new QWidget(this);
    pnlid->setObjectName(QStringLiteral("pnlid"));
    pnlid->setGeometry(0, 0, 705, 382);
    Caption(pnlid, QStringLiteral("真实姓名："), 40, 20);
    edtbankname = BankBox(pnlid, "edtbankname", QRect(160, 17, 180, 24));
    edtbankname->setReadOnly(true);
    Caption(pnlid, QStringLiteral("请确认您的银行开户名与真实姓名一致！"), 350, 20);
    Caption(pnlid, QStringLiteral("身份证号码："), 40, 54);
    edtbankicard = BankBox(pnlid, "edtbankicard", QRect(160, 51, 180, 24));
    edtbankicard->setReadOnly(true);
    Caption(pnlid, QStringLiteral("请选择绑定银行：（请尽量使用您长期使用的借记卡）"), 40, 90);
    Caption(pnlid, QStringLiteral("发卡银行："), 40, 122);
    edtbank = BankBox(pnlid, "edtbank", QRect(160, 119, 180, 24));
    edtbank->setReadOnly(true);
    btnchoosebank = MakeButton(pnlid, "btnchoosebank", QStringLiteral("选择银行"), QRect(350, 119, 80, 24));
    Caption(pnlid, QStringLiteral("开户银行："), 40, 156);
    edtbranch = BankBox(pnlid, "edtbranch", QRect(160, 153, 180, 24));
    edtbranch->setMaxLength(60);
    Caption(pnlid, QStringLiteral("查询支行，请拨打银行卡背后客服电话"), 350, 156);
    Caption(pnlid, QStringLiteral("卡号："), 40, 190);
    edtcard = BankBox(pnlid, "edtcard", QRect(160, 187, 180, 24));
    edtcard->setMaxLength(19);
    Caption(pnlid, QStringLiteral("16-19位数字，请填写银行借记卡号"), 350, 190);
    Caption(pnlid, QStringLiteral("Vornex登录密码："), 40, 224);
    edtbankpwd = BankBox(pnlid, "edtbankpwd", QRect(160, 221, 180, 24));
    edtbankpwd->setEchoMode(QLineEdit::Password);
    Caption(pnlid, QStringLiteral("请勿输入银行卡密码"), 350, 224);
    btnsavecard = MakeButton(pnlid, "btnsavecard", QStringLiteral(" 保 存 "), QRect(160, 266, 80, 28));
    connect(btnchoosebank, &QPushButton::clicked, this, &TAccBankTab::btnchoosebankClick);
    connect(btnsavecard, &QPushButton::clicked, this, &TAccBankTab::btnsavecardClick);
    pnlid->hide();
}

// Returns the first rule broken, in the order name, identity present, identity length. Lengths are
// taken after trimming, so 18 characters with a space at the end pass, while 17 are refused. Only
// the length is tested here, not the digits. A caller passes null for a field that the user cannot
// edit at the moment.
QString TAccBankTab::IdentityRefusal(const QString* name, const QString* identity)
{
    if (name && name->trimmed().isEmpty())
        return QStringLiteral("真实姓名不允许为空！");
    if (identity && identity->trimmed().isEmpty())
        return QStringLiteral("身份证号码不允许为空！");
    if (identity && identity->trimmed().size() != 15 && identity->trimmed().size() != 18)
        return QStringLiteral("请输入您的有效身份证号码（15或18位）！");
    return QString();
}

QString TAccBankTab::IdentityOnceText()
{
    return QStringLiteral("真实姓名一旦填写无法修改，请您务必正确填写!");
}

void TAccBankTab::ShowCard(const TBalanceResult& info)
{
    // The code and the displayed name are set together: the chooser starts from BankCode, while
    // saving derives the code from the text in edtbank.
    BankCode = info.bname;
    edtbank->setText(BankNameOfCode(info.bname));
    edtbranch->setText(info.baddress);
    edtcard->setText(MaskCard(info.baccount));
}

void TAccBankTab::ShowIdentity(const QString& name, const QString& identity)
{
    // The name alone decides which panel is shown; a stored name with an empty identity number
    // still leads to the card panel.
    const bool hasName = !name.isEmpty();
    pnlid->setVisible(hasName);
    pnlnoid->setVisible(!hasName);
    edtbankname->setText(MaskTail(name, QStringLiteral("*"), 1));
    edtbankicard->setText(MaskTail(identity, QStringLiteral("*"), 4));
}

void TAccBankTab::btnsaveidClick()
{
    const QString name = edtidname->text().trimmed();
    const QString identity = edtidcard->text().trimmed();
    // The trimmed values are checked and later sent, so surrounding spaces never reach the
    // service. The focus goes to the name box if the name is empty; otherwise the identity number
    // was the reason.
    if (const QString why = IdentityRefusal(&name, &identity); !why.isEmpty()) {
        ShowErrorBox(this, why);
        (name.isEmpty() ? edtidname : edtidcard)->setFocus();
        return;
    }
    // The question comes after the checks, so the user confirms only values that can be sent.
    if (ShowYesNoBox(this, IdentityOnceText()) != mrYes)
        return;
    // The answer works on its own copies of name and identity, because the locals of this handler
    // may be gone and the boxes may have changed by then.
    WaitWithButton(btnsaveid, Account::SaveIdentity(this, name, identity, [this, name, identity](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, QStringLiteral("用户真实身份信息保存失败！"), r.error);
            return;
        }
        // Listeners learn of the stored identity before the success box appears. This handler does
        // not switch the panels itself; ShowIdentity does that.
        emit identitySaved(name, identity);
        ShowSuccessBox(this, QStringLiteral("用户真实身份信息保存成功！"));
    }));
}

void TAccBankTab::btnchoosebankClick()
{
    // The guarded pointer turns null if the dialog is destroyed along with its parent window while
    // it is open. The result is then ignored, and the delete below does nothing.
    QPointer<Tfmbank> dlg = new Tfmbank(window());
    dlg->faBankShow->SetActiveCode(BankCode);
    const int result = UiServices::instance().execDialog(dlg);
    // After a cancel, or an OK with no bank chosen, the former bank stays. A new choice changes
    // only this page until the card is saved.
    if (dlg && result == mrOk && !dlg->FBankCode.isEmpty()) {
        BankCode = dlg->FBankCode;
        edtbank->setText(BankNameOfCode(BankCode));
    }
    delete dlg.data();
}

void TAccBankTab::btnsavecardClick()
{
    const QString number = edtcard->text().trimmed();
    // The length is tested first, then the number itself: 15 digits are refused by length alone,
    // 16 to 19 go on to IsValidBankCard.
    if (number.size() < 16 || number.size() > 19 || !IsValidBankCard(number)) {
        ShowErrorBox(this, QStringLiteral("请输入16-19位有效卡号！"));
        edtcard->setFocus();
        return;
    }
    if (edtbankpwd->text().isEmpty()) {
        ShowErrorBox(this, QStringLiteral("您输入的密码不正确，请重新输入！"));
        edtbankpwd->setFocus();
        return;
    }
    // The bank code is looked up from the name shown in edtbank, so that box must hold a name the
    // bank table knows.
    TBankCardForm form{BankCodeOfName(edtbank->text()), edtbranch->text().trimmed(), number, edtbankpwd->text()};
    // The box is emptied before the request goes out, so each further attempt needs the password
    // typed again.
    edtbankpwd->clear();
    // The answer keeps the card, never the password.
    TBankCardForm card = form;
    card.password.clear();
    WaitWithButton(btnsavecard, Account::SaveBankCard(this, form, [this, card](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, QStringLiteral("银行卡绑定失败！"), r.error);
            return;
        }
        // The page takes over the card only after the service has accepted it. From here on the
        // typed number is replaced by its masked form, while cardSaved carries the full number to
        // the listeners.
        BankCode = card.bankCode;
        edtcard->setText(MaskCard(card.cardNumber));
        emit cardSaved(card);
        ShowSuccessBox(this, QStringLiteral("您的银行卡绑定成功！"));
    }));
    form.password.fill(QChar(0));
}
