/*
 * Shows the account's bank details and sends a withdrawal of at most the available cash. Fill must
 * run before the dialog is used: it supplies the details, the upper limit and the password for the
 * request. Every change of the amount passes through edtPayoutChange, which holds it to that limit
 * and refreshes the fee. btnpayoutClick then checks the lower limit, asks for confirmation and
 * starts the job, whose answer either closes the dialog or leaves it open for another try.
 */
#include "account/frmPayoutRequest.h"

#include "account/uMessageBoxPayReq.h"
#include "api/Account.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"

#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

TfmPayoutRequest::TfmPayoutRequest(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmPayoutRequest"));
    setWindowTitle(QStringLiteral("提款申请"));
    captionBar()->setCloseVisible(true);
    setClientSize(541, 407);
    QWidget* c = clientArea();
    const auto note = [c](const QString& text, int y, const QString& skin = QStringLiteral("label")) {
        MakeLabel(c, text, QRect(30, y, 490, 20), nullptr, skin);
    };
    note(QStringLiteral("温馨提示：请确认您账户注册时填写的真实姓名与您提款银行卡户主名字一致再申请提款"), 16, QStringLiteral("redlabel"));
    const auto row = [c](const QString& caption, int y, const char* name) {
        MakeLabel(c, caption, QRect(60, y, 120, 22));
        QLabel* value = MakeLabel(c, QString(), QRect(190, y, 300, 22), name);
        value->setTextFormat(Qt::PlainText);
        return value;
    };
    lblrname = row(QStringLiteral("真实姓名："), 50, "lblrname");
    lblicard = row(QStringLiteral("身份证号码："), 80, "lblicard");
    lblbank = row(QStringLiteral("开户行："), 110, "lblbank");
    lblcard = row(QStringLiteral("银行卡号："), 140, "lblcard");
    const auto edit = [c](const QString& caption, int y, const char* name) {
        MakeLabel(c, caption, QRect(60, y + 2, 120, 22));
        auto* e = new QLineEdit(c);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(190, y, 140, 24);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MakeLabel(c, QStringLiteral("元"), QRect(336, y + 2, 20, 22));
        return e;
    };
    edtMoney = edit(QStringLiteral("当前可提取现金："), 176, "edtMoney");
    edtMoney->setReadOnly(true);
    edtPayout = edit(QStringLiteral("提取金额："), 210, "edtPayout");
    auto* validator = new QDoubleValidator(0, 999999999.99, 2, edtPayout);
    validator->setNotation(QDoubleValidator::StandardNotation);
    // The C locale fixes the decimal point as ".", matching the QLocale::c() parsing in the two
    // slots whatever the system's locale is.
    validator->setLocale(QLocale::c());
    edtPayout->setValidator(validator);
    AdvEdit3 = edit(QStringLiteral("提款服务费："), 244, "AdvEdit3");
    AdvEdit3->setReadOnly(true);
    note(QStringLiteral("注：提款金额≤100元，手续费收取1元/笔；提款金额>100元，手续费收取2元/笔。"), 284);
    note(QStringLiteral("例：提取100元，实际到账是99元。"), 306);
    note(QStringLiteral("彩金券不可提现。"), 328);

    // The base dialog's OK button is replaced by btnpayout, so mrOk comes only from the done call
    // after a successful withdrawal.
    btnok->hide();
    btnpayout = MakeButton(c, "btnpayout", QStringLiteral("提款(&R)"), QRect(180, 364, 80, 28), QStringLiteral("buttonok"));
    btncancel->setText(QStringLiteral("取消"));
    btncancel->setGeometry(280, 364, 80, 28);
    connect(edtPayout, &QLineEdit::textChanged, this, &TfmPayoutRequest::edtPayoutChange);
    connect(btnpayout, &QPushButton::clicked, this, &TfmPayoutRequest::btnpayoutClick);
}

TfmPayoutRequest::~TfmPayoutRequest() { FPassword.fill(QChar(0)); }

// The fee steps up above 100, not at it: 100 costs 1, 100.01 costs 2.
double TfmPayoutRequest::GetFWF(double amount) { return amount > 100 ? 2 : 1; }

void TfmPayoutRequest::Fill(const QString& name, const QString& identity, const QString& branch, const QString& card,
                            double cash, const QString& password)
{
    lblrname->setText(name);
    lblicard->setText(identity);
    lblbank->setText(branch);
    lblcard->setText(card);
    edtMoney->setText(FormatMoney(cash, 2));
    // The limit must be set before the text below, whose change signal runs edtPayoutChange and
    // would otherwise cut the new amount to the old limit.
    maxmoney = RoundMoney(cash);
    FPassword = password;
    // Fifteen digits keep the cents and avoid an exponent: 1234567.89 stays as it is, where the
    // default six digits would give 1.23457e+06.
    edtPayout->setText(QString::number(maxmoney, 'g', 15));
    // Called directly as well, because textChanged is not emitted when the text stays the same,
    // and the fee has to be filled in regardless.
    edtPayoutChange();
}

void TfmPayoutRequest::edtPayoutChange()
{
    bool ok = false;
    double amount = QLocale::c().toDouble(edtPayout->text(), &ok);
    // With 50 available, typing 80 puts 50 back into the edit and shows a fee of 1.00. The blocker
    // keeps that replacement from running this slot again inside itself.
    if (ok && amount > maxmoney) {
        amount = maxmoney;
        const QSignalBlocker block(edtPayout);
        edtPayout->setText(QString::number(maxmoney, 'g', 15));
    }
    // Empty or unreadable text counts as 0 and so shows the lower fee, 1.00.
    AdvEdit3->setText(QString::asprintf("%.2f", GetFWF(ok ? amount : 0)));
}

void TfmPayoutRequest::btnpayoutClick()
{
    const QString typed = edtPayout->text();
    FreqMoney = QLocale::c().toDouble(typed);
    // Written as a negation so that NaN is refused too; empty text parses to 0 and is refused with
    // it.
    if (!(FreqMoney >= LeastAmount)) {
        ShowErrorBox(this, QStringLiteral("提现金额不能小于2元，请重新输入！"));
        edtPayout->setFocus();
        return;
    }
    // The fee comes out of the requested amount: 100 pays out 99.00, 150 pays out 148.00.
    const QString paid = QString::asprintf("%.2f", FreqMoney - GetFWF(FreqMoney));
    if (ShowPayReqBox(this, QStringLiteral("请确认提款金额为：%1元").arg(typed), QStringLiteral("手续费为：%1元").arg(AdvEdit3->text()),
                      QStringLiteral("<FONT color=\"#666666\" >最终到账金额为：</FONT><FONT color=\"#CE0000\" ><B>%1元</B></FONT>")
                          .arg(paid))
        != mrYes)
        return;
    btnpayout->setEnabled(false);
    setWaitCursor(true);
    // The answer works with this copy, so it books the amount that was sent, independent of the
    // member.
    const double amount = FreqMoney;
    auto* job = Account::Withdraw(this, amount, FPassword, [this, amount](const TAccountChangeResult& r) {
        setWaitCursor(false);
        btnpayout->setEnabled(true);
        // After a failure FPassword is kept, so the user can press the button again without Fill
        // being repeated.
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        FPassword.clear();
        // The full amount is booked, fee included: for 100 requested it is 100, not the 99 paid
        // out.
        TBalances::Get().Take(0, amount, 0);
        ShowSuccessBox(this, QStringLiteral("您的提款申请已提交，我们会在1个工作日之内为您处理。谢谢!"));
        done(mrOk);
    });
    job->Run();
}
