/*
 * Asks for one payment that covers both missing cash and missing coins, then opens the bank's
 * payment page. setRmbValue and setFlValue each turn a need into a lack in yuan and pass it to
 * UpdateLeast, which makes the sum the smallest total allowed. The user may raise the total;
 * UpdateCashPart gives the surplus to cash while the coin part stays fixed. ShowMixRecharge sets
 * both needs, runs the dialog, copies the results out before freeing it and opens the payment only
 * after mrOk.
 */
#include "ui/purchase/frmMixRecharge.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/frabank.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <cmath>

TfmMixRecharge::TfmMixRecharge(QWidget* owner) : TfrmPayDialog(owner)
{
    setObjectName(QStringLiteral("fmMixRecharge"));
    setWindowTitle(QStringLiteral("  充值"));
    captionBar()->setCloseVisible(true);
    setClientSize(695, 538);
    QWidget* client = clientArea();
    // The numbers are red in lines that read like sentences.
    const auto number = [this](QHBoxLayout* line, const char* name) {
        QLabel* n = AddToLine(line, QStringLiteral("0"), true);
        n->setObjectName(QLatin1String(name));
        return n;
    };
    // A figure with its caption and unit, in its column.
    const auto figure = [&](int x, int y, const QString& caption, const char* name, const QString& unit) {
        QHBoxLayout* line = AddLine(x, y, 310);
        AddToLine(line, caption);
        QLabel* n = number(line, name);
        AddToLine(line, unit);
        return n;
    };
    lblrmb = figure(30, 20, QStringLiteral("您的现金余额："), "lblrmb", QStringLiteral("元"));
    lblfl = figure(350, 20, QStringLiteral("您的Fenlo币余额："), "lblfl", QStringLiteral("Fenlo币"));
    lblneedrmb = figure(30, 50, QStringLiteral("代购所需金额："), "lblneedrmb", QStringLiteral("元"));
    lblneedfl = figure(350, 50, QStringLiteral("代购所需Fenlo币："), "lblneedfl", QStringLiteral("Fenlo币"));

    QHBoxLayout* line = AddLine(30, 90, 640);
    AddToLine(line, QStringLiteral("注：您还需要充值"));
    spnedtall = new QSpinBox(line->parentWidget());
    spnedtall->setObjectName(QStringLiteral("spnedtall"));
    // A first range only; UpdateLeast replaces the lower end once the needs are known.
    spnedtall->setRange(1, 999999999);
    spnedtall->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spnedtall->setFixedSize(100, 24);
    line->insertWidget(line->count() - 1, spnedtall);
    AddToLine(line, QStringLiteral("元 才能代购，其中"));
    lblcashpart = number(line, "lblcashpart");
    AddToLine(line, QStringLiteral("元 充值"));
    line = AddLine(30, 120, 640);
    AddToLine(line, QStringLiteral("到现金账户，"));
    lblflpart = number(line, "lblflpart");
    AddToLine(line, QStringLiteral("元 充值到Fenlo币账户（1元=100Fenlo币）。"));

    AddLabel(QStringLiteral("选择网上银行："), 30, 156);
    faBankShow = new Tfabank(client, true);
    faBankShow->setObjectName(QStringLiteral("faBankShow"));
    faBankShow->setGeometry(17, 186, 660, 264);
    PayBank = faBankShow;

    lblrmb->setText(FormatMoney(CurUser.RMB, 2, false));
    lblfl->setText(FormatMoney(CurUser.FL, 2, false));
    // Typing or a new minimum that changes the total refreshes the cash part through this
    // connection.
    connect(spnedtall, &QSpinBox::valueChanged, this, &TfmMixRecharge::UpdateCashPart);

    UsePayButton(297, 482);
    connect(btnok, &QPushButton::clicked, this, &TfmMixRecharge::btnokClick);
}

// Only whole yuan of the balance count, so the lack is never shown too small: a need of 50 with
// 30.75 in cash gives 50 - 30 = 20.
void TfmMixRecharge::setRmbValue(int yuan)
{
    FNeedRmb = yuan;
    lblneedrmb->setText(QString::number(yuan));
    // Nothing is missing when the cash covers the need.
    FLackRmb = std::max(0, yuan - int(std::floor(CurUser.RMB)));
    UpdateLeast();
}

void TfmMixRecharge::setFlValue(int coins)
{
    FNeedFl = coins;
    lblneedfl->setText(QString::number(coins));
    // 100 coins cost one yuan and a started yuan is charged in full: 250 coins needed with 99.5
    // held gives (250 - 99) / 100 = 1.51, so 2 yuan.
    FLackFlRmb = std::max(0, int(std::ceil((coins - std::floor(CurUser.FL)) / 100.0)));
    lblflpart->setText(QString::number(FLackFlRmb));
    UpdateLeast();
}

void TfmMixRecharge::UpdateLeast()
{
    FLeast = FLackRmb + FLackFlRmb;
    // The minimum goes first, because setValue would clamp a smaller new total to the old minimum.
    spnedtall->setMinimum(FLeast);
    spnedtall->setValue(FLeast);
    // Called directly as well: the total can stay the same while the coin part changes, and then
    // valueChanged does not fire.
    UpdateCashPart();
}

void TfmMixRecharge::UpdateCashPart()
{
    // With 20 yuan lacking in cash and 2 for coins the total starts at 22 and cash gets 20; a
    // total raised to 30 gives cash 28.
    lblcashpart->setText(QString::number(spnedtall->value() - FLackFlRmb));
}

void TfmMixRecharge::btnokClick()
{
    // Takes over text still being typed, so that the check and the result use the number on
    // screen.
    spnedtall->interpretText();
    if (!CheckPayInput(true, spnedtall->value(), spnedtall))
        return;
    FTotal = spnedtall->value();
    FFlPart = lblflpart->text().toInt();
    done(mrOk);
}

bool ShowMixRecharge(int AValue, int AFlValue)
{
    QPointer<TfmMixRecharge> dlg = new TfmMixRecharge;
    dlg->setRmbValue(AValue);
    dlg->setFlValue(AFlValue);
    const int answer = UiServices::instance().execDialog(dlg);
    // The dialog can be destroyed while it runs; its fields are gone then and nothing is paid.
    if (!dlg)
        return false;
    const int total = dlg->FTotal;
    const int coinPart = dlg->FFlPart;
    // The bank is read from the dialog's own control, so this must come before the delete.
    const QString bank = dlg->faBankShow->GetBankCode();
    delete dlg.data();
    if (answer != mrOk)
        return false;
    OpenPayment(bank, total, paCash, coinPart,
                QStringLiteral("/passport/add/soft/%1/ry/%2").arg(total).arg(coinPart));
    return true;
}
