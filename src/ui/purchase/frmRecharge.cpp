/*
 * Sells coins for a yuan amount through a modal dialog and carries out the choice made in it.
 * ShowCoinRecharge turns a coin need into yuan, presets the radio buttons and then the amount, and
 * reads the controls back once the dialog has closed. The order matters because a radio button
 * that becomes checked runs rb2Click, which overwrites the amount. The online choice goes on to
 * OpenPayment, the balance choice to a purchase request followed by a balance read. CurUser's cash
 * and vouchers feed the displayed balance, the preset choice and the caps.
 */
#include "ui/purchase/frmRecharge.h"

#include "api/Bank.h"
#include "api/Session.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frabank.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <cmath>
#include <memory>

namespace {
// The whole yuan of cash plus vouchers.
int WholeBalanceYuan()
{
    // The sum is floored, not its parts: 10.60 cash and 5.50 vouchers make 16, where flooring each
    // first would give 15.
    return int(std::floor(CurUser.RMB + CurUser.CJB));
}

// Buys coins for yuan from the cash balance ("12"), then reads the balances ("5"); the outcome
// is shown in a box that belongs to the application.
void BuyCoinsFromBalance(int yuan)
{
    const auto bought = Api::RunAndGet<TBuyCoinsResult>([yuan](auto done) { return Bank::BuyCoins(nullptr, yuan, done); });
    // An empty result ends the purchase without a box; a reply that reports failure has its error
    // shown.
    if (!bought)
        return;
    if (!bought->ok) {
        ShowErrorBox(nullptr, bought->error);
        return;
    }
    // Runs only after the purchase has succeeded. The success box waits for this read too, so a
    // failed read shows its own error instead, with the coins already bought.
    const auto balance = Api::RunAndGet<TBalanceResult>(
        [](auto done) { return TBalances::Get().Read(nullptr, TBalances::TRead::All, done); });
    if (!balance)
        return;
    if (!balance->ok) {
        ShowErrorBox(nullptr, balance->error);
        return;
    }
    ShowSuccessBox(nullptr, QStringLiteral("余额购买Fenlo币成功！"));
}
}

TfmRecharge::TfmRecharge(QWidget* owner) : TfrmPayDialog(owner)
{
    setObjectName(QStringLiteral("fmRecharge"));
    setWindowTitle(QStringLiteral("  Fenlo币充值"));
    captionBar()->setCloseVisible(true);
    setClientSize(719, 510);
    QWidget* client = clientArea();

    QLabel* l = AddLabel(QStringLiteral("请输入您要购买的金额："), 30, 22);
    AdvEdit1 = AddAmountEdit("AdvEdit1", l->geometry().right() + 4, 22, 100);
    l = AddLabel(QStringLiteral("元"), AdvEdit1->geometry().right() + 6, 22);
    AddLabel(QStringLiteral("（1元=100Fenlo币）"), l->geometry().right() + 6, 22);
    AddLabel(QStringLiteral("Fenlo币为软件做单过滤时使用消耗。Fenlo币一旦充值，无法提现"), 30, 56, true);

    rb1 = new QRadioButton(QStringLiteral("购彩余额购买Fenlo币"), client);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setGeometry(30, 94, rb1->sizeHint().width() + 4, 24);
    l = AddLabel(QStringLiteral("您的账户购彩余额为："), 230, 94);
    advedrmb = new QLineEdit(client);
    advedrmb->setObjectName(QStringLiteral("advedrmb"));
    advedrmb->setReadOnly(true);
    advedrmb->setFocusPolicy(Qt::NoFocus);
    advedrmb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    advedrmb->setGeometry(l->geometry().right() + 4, 94, 110, 24);
    advedrmb->setText(FormatMoney(CurUser.RMB + CurUser.CJB, 2));
    AddLabel(QStringLiteral("元"), advedrmb->geometry().right() + 6, 94);

    rb2 = new QRadioButton(QStringLiteral("网银充值购买Fenlo币"), client);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb2->setGeometry(30, 130, rb2->sizeHint().width() + 4, 24);

    fabankshow = new Tfabank(client, true);
    fabankshow->setObjectName(QStringLiteral("fabankshow"));
    fabankshow->setGeometry(30, 166, 660, 270);
    PayBank = fabankshow;

    // Switching between the two buttons emits toggled twice, once for the button going off and
    // once for the one coming on. Testing on makes the rule run once per switch, for setChecked
    // calls as well as clicks.
    for (QRadioButton* rb : {rb1, rb2})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rb2Click();
        });

    // OK closes only after its checks.
    btnok->setModalResult(mrNone);
    btnok->setGeometry(259, 462, 90, 28);
    btncancel->setGeometry(369, 462, 90, 28);
    btnok->setDefault(true);
    connect(btnok, &QPushButton::clicked, this, &TfmRecharge::btnokClick);
}

// Cases 0 and 3 check a button, and if that changes its state rb2Click resets the amount; a caller
// with its own amount sets it after this call.
void TfmRecharge::setAccountType(int value)
{
    switch (value) {
    case 0:
        rb1->setEnabled(false);
        rb2->setEnabled(true);
        rb2->setChecked(true);
        break;
    case 2:
        rb1->setEnabled(true);
        rb2->setEnabled(true);
        break;
    case 3:
        rb2->setEnabled(false);
        rb1->setEnabled(true);
        rb1->setChecked(true);
        break;
    default:
        break;
    }
}

int TfmRecharge::Value() const
{
    return AmountOf(AdvEdit1);
}

void TfmRecharge::setValue(int yuan)
{
    AdvEdit1->setText(QString::number(yuan));
}

void TfmRecharge::rb2Click()
{
    const int balance = WholeBalanceYuan();
    if (rb2->isChecked()) {
        setValue(std::min(100, balance));
        fabankshow->SetBanksEnabled(true);
    } else {
        setValue(100);
        fabankshow->SetBanksEnabled(false);
    }
    // With a balance of 37.60 the 100 just written drops to 37; with 250 it stays 100.
    if (rb1->isChecked() && Value() > balance)
        setValue(balance);
}

void TfmRecharge::btnokClick()
{
    if (CheckPayInput(rb2->isChecked(), Value(), AdvEdit1))
        done(mrOk);
}

void TfmRecharge::showEvent(QShowEvent* e)
{
    TfrmPayDialog::showEvent(e);
    // Centred on the main window when there is one.
    QWidget* host = LotteryHost() ? LotteryHost()->HostWindow() : nullptr;
    // move takes the top-left corner, so half the dialog's size is subtracted: a host centre of
    // (600, 500) and a dialog centre of (350, 250) put the corner at (250, 250).
    if (host && host->isVisible())
        move(host->frameGeometry().center() - rect().center());
}

int ShowCoinRecharge(int coins, bool online)
{
    // The dialog can be destroyed while its message loop runs; the guarded pointer then reads null
    // and the call ends as a cancel.
    QPointer<TfmRecharge> dlg = new TfmRecharge;
    dlg->setWindowTitle(QStringLiteral("Fenlo币充值"));
    // Rounded up so the yuan cover the need: 1250 coins give 12.5 and so 13 yuan. An integer
    // division would give 12, 50 coins short.
    const int yuan = int(std::ceil(coins / 100.0));
    dlg->setAccountType(2);
    // Compares with the unfloored balance: 13 yuan against 12.80 presets the online option even
    // when online is false.
    if (online || yuan > CurUser.RMB + CurUser.CJB)
        dlg->rb2->setChecked(true);
    else
        dlg->rb1->setChecked(true);
    // Has to follow setChecked, whose rb2Click would otherwise replace the 13 yuan of the example
    // with its own default.
    dlg->setValue(yuan);

    const int answer = UiServices::instance().execDialog(dlg);
    if (!dlg)
        return -1;
    // The choice, amount and bank are copied out before the dialog is deleted, as the payment
    // steps below still need them.
    const bool onlineChosen = dlg->rb2->isChecked();
    const int value = dlg->Value();
    const QString bank = dlg->fabankshow->GetBankCode();
    delete dlg.data();
    if (answer != mrOk)
        return -1;
    if (onlineChosen) {
        OpenPayment(bank, value, paCoins, std::nullopt, QStringLiteral("/passport/add/soft/%1/fl").arg(value));
        return 0;
    }
    BuyCoinsFromBalance(value);
    return 1;
}
