/*
 * Turns a bank, an amount and an account kind into a page opened in the user's browser, and
 * supplies the controls and checks that recharge dialogs are built from. AddAmountEdit limits what
 * can be typed, AmountOf turns the text into yuan and CheckPayInput refuses 0. UsePayButton takes
 * the modal result off the pay button, so a click alone does not end the dialog.
 */
#include "ui/purchase/uPayPage.h"

#include "base/net/uWebReq.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frabank.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cmath>

QString BankPayUrl(const QString& bankCode, int yuan, int accountKind, std::optional<int> coinYuan)
{
    QString url = BaseUrl + QStringLiteral("/pay/?B=") + bankCode + QStringLiteral("&N=")
        + TShareFunc::UrlEncodeUtf8(CurUser.UserName) + QStringLiteral("&M=%1&A=%2").arg(yuan).arg(accountKind);
    // The optional is tested, not its number: a value of 0 still adds "&F=0", while nullopt leaves
    // the parameter out.
    if (coinYuan)
        url += QStringLiteral("&F=%1").arg(*coinYuan);
    return url;
}

void OpenPayment(const QString& bankCode, int yuan, int accountKind, std::optional<int> coinYuan,
                 const QString& walletPath)
{
    if (bankCode != WalletBankCode) {
        OpenInBrowser(BankPayUrl(bankCode, yuan, accountKind, coinYuan));
        return;
    }
    TWebReqJob job;
    job.run();
    if (!job.skey().isEmpty())
        OpenInBrowser(GetIELoginUrl(job.skey(), walletPath));
}

// =============================================================================================
// TfrmPayDialog

TfrmPayDialog::TfrmPayDialog(QWidget* owner) : TfrmBase(owner) {}

void TfrmPayDialog::done(int r)
{
    // Set before the base class handles the result, so whatever runs from there already finds the
    // flag.
    if (r != mrOk && PayBank)
        PayBank->Fcancel = true;
    TfrmBase::done(r);
}

bool TfrmPayDialog::CheckPayInput(bool needBank, int amount, QWidget* amountEdit)
{
    if (needBank && PayBank && PayBank->GetBankCode().isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请选择网上银行！"));
        PayBank->setFocus();
        return false;
    }
    if (amount == 0) {
        ShowErrorBox(this, QStringLiteral("请输入正确的充值金额！"));
        amountEdit->setFocus();
        return false;
    }
    return true;
}

QLineEdit* TfrmPayDialog::AddAmountEdit(const char* name, int x, int y, int width)
{
    auto* edit = new QLineEdit(clientArea());
    edit->setObjectName(QLatin1String(name));
    // The pattern also accepts an empty box. Nine digits give at most 999999999, which fits an
    // int, so AmountOf cannot overflow on typed text.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    edit->setMaxLength(9);
    edit->setGeometry(x, y, width, 24);
    return edit;
}

int TfrmPayDialog::AmountOf(const QLineEdit* edit)
{
    return int(std::ceil(edit->text().toDouble()));
}

void TfrmPayDialog::UsePayButton(int x, int y)
{
    btncancel->hide();
    btnok->setText(QStringLiteral("立即充值"));
    btnok->setModalResult(mrNone);
    btnok->setGeometry(x, y, 100, 30);
    btnok->setDefault(true);
}

QLabel* TfrmPayDialog::AddLabel(const QString& text, int x, int y, bool red)
{
    QLabel* l = MakeLabel(clientArea(), text, QRect(), nullptr, red ? QStringLiteral("redlabel") : QStringLiteral("label"));
    // Measured with the label's own font, hence after MakeLabel has built it.
    l->setGeometry(x, y, l->fontMetrics().horizontalAdvance(text) + 2, 24);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QHBoxLayout* TfrmPayDialog::AddLine(int x, int y, int width)
{
    auto* row = new QWidget(clientArea());
    row->setGeometry(x, y, width, 24);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    // This stretch takes the spare width and has to stay the last item, because AddToLine counts
    // on it.
    line->addStretch(1);
    return line;
}

QLabel* TfrmPayDialog::AddToLine(QHBoxLayout* line, const QString& text, bool red)
{
    // The label's parent is the row widget made by AddLine. The first text finds count() at 1 and
    // goes to index 0, the second finds 2 and goes to index 1.
    QLabel* l = MakeLabel(line->parentWidget(), text, QRect(), nullptr,
                          red ? QStringLiteral("redlabel") : QStringLiteral("label"));
    // Before the stretch that closes the line.
    line->insertWidget(line->count() - 1, l);
    return l;
}
