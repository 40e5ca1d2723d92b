/*
 * Sends coins from the signed-in user to another account. btntransferClick checks the boxes in
 * order, asks for confirmation, locks the amount and the button, and starts the request. The
 * answer unlocks them again; a refusal leaves the dialog open, and success books the amount in the
 * shared balances and closes with mrOk.
 */
#include "account/frmFlTransfer.h"

#include "api/Account.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

TfmFlTransfer::TfmFlTransfer(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmFlTransfer"));
    setWindowTitle(QStringLiteral("Fenlo币转账"));
    captionBar()->setCloseVisible(true);
    setClientSize(394, 250);
    QWidget* c = clientArea();
    MakeLabel(c, QStringLiteral("您的账户Fenlo币余额为："), QRect(40, 24, 160, 22));
    lblfl = MakeLabel(c, FormatMoney(CurUser.FL, 0), QRect(200, 24, 100, 22), "lblfl", QStringLiteral("redlabel"));
    // The unit follows the balance as it is written.
    lblfl->ensurePolished();
    // The label shrinks to its text so that the unit can be placed 5 past its right edge.
    // Polishing first makes sure the measurement uses the styled font. For a width of 50, right()
    // is 249 and the unit starts at 254.
    lblfl->resize(lblfl->sizeHint().width(), 22);
    MakeLabel(c, QStringLiteral("Fenlo币"), QRect(lblfl->geometry().right() + 5, 24, 60, 22), "lblflunit");
    const auto edit = [c](const QString& caption, int y, const char* name) {
        MakeLabel(c, caption, QRect(40, y + 2, 120, 22));
        auto* e = new QLineEdit(c);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(160, y, 150, 24);
        return e;
    };
    edtuser = edit(QStringLiteral("对方用户名："), 62, "edtuser");
    edtfl = edit(QStringLiteral("转账Fenlo币数量："), 100, "edtfl");
    edtfl->setMaxLength(9);
    // Nine digits at most, matching the length limit, so the amount also fits a 32-bit integer.
    edtfl->setValidator(new QIntValidator(0, 999999999, edtfl));
    MakeLabel(c, QStringLiteral("Fenlo币"), QRect(316, 102, 60, 22));
    edtpwd = edit(QStringLiteral("请输入您的密码："), 138, "edtpwd");
    edtpwd->setEchoMode(QLineEdit::Password);

    btnok->hide();
    btntransfer = MakeButton(c, "btntransfer", QStringLiteral("转账"), QRect(110, 196, 75, 26), QStringLiteral("buttonok"));
    btncancel->setText(QStringLiteral("取消"));
    btncancel->setGeometry(210, 196, 75, 26);
    connect(btntransfer, &QPushButton::clicked, this, &TfmFlTransfer::btntransferClick);
}

int TfmFlTransfer::Execute(QWidget* owner)
{
    QPointer<TfmFlTransfer> dlg = new TfmFlTransfer(owner);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

void TfmFlTransfer::btntransferClick()
{
    const QString to = edtuser->text().trimmed();
    // Returns nothing, which lets each check report, set the focus and leave in one return
    // statement.
    const auto refuse = [this](const QString& text, QLineEdit* box) {
        ShowErrorBox(this, text);
        box->setFocus();
    };
    if (to.isEmpty())
        return refuse(QStringLiteral("请输入接收Fenlo币的账户！"), edtuser);
    // Case is ignored, so "Abc" cannot send to "abc".
    if (to.compare(CurUser.UserName, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("请不要使用当前用户名！"), edtuser);
    // An empty or unreadable box converts to 0 and is refused together with a typed 0.
    const int64_t coins = edtfl->text().toLongLong();
    if (coins <= 0)
        return refuse(QStringLiteral("请输入转入Fenlo币数量！"), edtfl);
    if (edtpwd->text().isEmpty())
        return refuse(QStringLiteral("密码输入错误！"), edtpwd);
    // The name is inserted last, so a "%1" typed into it is shown as it is and not taken for a
    // placeholder.
    if (ShowYesNoBox(this, QStringLiteral("请您确认将\"%1\"Fenlo币转入\"%2\"账户中？").arg(coins).arg(to)) != mrYes)
        return;
    // Locked before the request starts, so a second click cannot send the same transfer again
    // while this one is open.
    edtfl->setEnabled(false);
    btntransfer->setEnabled(false);
    setWaitCursor(true);
    auto* job = Account::TransferCoins(this, to, coins, edtpwd->text(), [this, coins](const TAccountChangeResult& r) {
        edtfl->setEnabled(true);
        btntransfer->setEnabled(true);
        setWaitCursor(false);
        // Cleared after a refusal as well, so each new attempt needs the password typed again.
        edtpwd->clear();
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        // Reached only after the service has agreed. It uses the amount captured when the request
        // was made, not the box, which is enabled again by now.
        TBalances::Get().Take(double(coins), 0, 0);
        ShowSuccessBox(this, QStringLiteral("Fenlo币转入成功！"));
        done(mrOk);
    });
    job->Run();
}
