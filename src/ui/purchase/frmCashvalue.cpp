/*
 * Lays out the top-up dialog and runs it from start to finish. Labels are placed from the right
 * edge of the one before, because the amounts vary in width. ShowBank presets the amount, waits
 * for the answer, copies the amount and bank out, deletes the dialog and opens the pay page only
 * for mrOk.
 */
#include "ui/purchase/frmCashvalue.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/frabank.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>

TfmCashvalue::TfmCashvalue(QWidget* owner) : TfrmPayDialog(owner)
{
    setObjectName(QStringLiteral("fmCashvalue"));
    setWindowTitle(QStringLiteral("  账户充值"));
    captionBar()->setCloseVisible(true);
    setClientSize(708, 483);
    QWidget* client = clientArea();

    QLabel* l = AddLabel(QStringLiteral("账户余额："), 30, 20);
    lblrmb = AddLabel(FormatMoney(CurUser.RMB + CurUser.CJB, 2, false), l->geometry().right() + 4, 20, true);
    lblrmb->setObjectName(QStringLiteral("lblrmb"));
    l = AddLabel(QStringLiteral("元"), lblrmb->geometry().right() + 4, 20);
    // Starts at 300, or further right once the cash balance's unit label ends beyond 260.
    l = AddLabel(QStringLiteral("Fenlo币余额："), std::max(300, l->geometry().right() + 40), 20);
    lblfl = AddLabel(FormatMoney(CurUser.FL, 0), l->geometry().right() + 4, 20, true);
    lblfl->setObjectName(QStringLiteral("lblfl"));
    AddLabel(QStringLiteral("Fenlo币"), lblfl->geometry().right() + 4, 20);

    l = AddLabel(QStringLiteral("充值金额："), 30, 56);
    spnedt1 = AddAmountEdit("spnedt1", l->geometry().right() + 4, 56, 120);
    AddLabel(QStringLiteral("元"), spnedt1->geometry().right() + 6, 56);

    AddLabel(QStringLiteral("选择网上银行："), 30, 92);
    faBankShow = new Tfabank(client, true);
    faBankShow->setObjectName(QStringLiteral("faBankShow"));
    faBankShow->setGeometry(24, 122, 660, 264);
    PayBank = faBankShow;

    AddLabel(QStringLiteral("现金可用于代购彩票和购Fenlo币，可随时提现"), 30, 396, true);

    UsePayButton(304, 436);
    connect(btnok, &QPushButton::clicked, this, &TfmCashvalue::btnokClick);
}

int TfmCashvalue::Value() const { return AmountOf(spnedt1); }

void TfmCashvalue::setValue(int yuan) { spnedt1->setText(QString::number(yuan)); }

void TfmCashvalue::btnokClick()
{
    if (CheckPayInput(true, Value(), spnedt1))
        done(mrOk);
}

bool ShowBank(int AValue, int AccType)
{
    QPointer<TfmCashvalue> dlg = new TfmCashvalue;
    dlg->setValue(AValue);
    const int answer = UiServices::instance().execDialog(dlg);
    // The dialog may have been destroyed while it was running; the QPointer is then null and the
    // call counts as not confirmed.
    if (!dlg)
        return false;
    const int value = dlg->Value();
    const QString bank = dlg->faBankShow->GetBankCode();
    // The values are copied first because this also deletes the bank frame, whose destructor
    // writes the bank choice to the settings. It happens before the answer is tested, so no way
    // out leaves the dialog behind.
    delete dlg.data();
    if (answer != mrOk)
        return false;
    OpenPayment(bank, value, AccType, std::nullopt, QStringLiteral("/passport/add/soft/%1").arg(value));
    return true;
}
