#pragma once
// What the three recharge dialogs (coins, cash, cash and coins together) share: the pay page
// they open, the checks of their OK button and the bank frame they keep.
//
// Online payment always happens in the user's browser; the dialogs only build the pay page's
// address and open it. A bank's pay page is
//   BaseUrl + "/pay/?B=" + bank code + "&N=" + user name (UTF-8, URL-encoded) + "&M=" + yuan
//           + "&A=" + account kind (0 coins, 1 cash) [+ "&F=" + yuan that become coins]
// and the online wallet ("ZFB") is paid on the web site, signed in with a one-time key
// ("5001"): GetIELoginUrl(key, "/passport/add/soft/" + ...); without a key nothing is opened.
//
// Main thread.

#include "ui/kit/frmBase.h"

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class Tfabank;

enum TPayAccount : int { paCoins = 0, paCash = 1 };

// The bank's pay page for the signed-in user.
QString BankPayUrl(const QString& bankCode, int yuan, int accountKind, std::optional<int> coinYuan = std::nullopt);
// Opens the payment: for a bank its pay page, for the wallet the web site's page walletPath
// signed in (nothing when no key is issued).
void OpenPayment(const QString& bankCode, int yuan, int accountKind, std::optional<int> coinYuan,
                 const QString& walletPath);

// The base of the recharge dialogs: the bank frame PayBank (set by the dialog) is marked
// cancelled when the dialog ends with anything but OK, so it keeps the bank it started with.
class TfrmPayDialog : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmPayDialog(QWidget* owner = nullptr);

    void done(int r) override;

protected:
    // The checks of OK in order: a bank chosen (when needBank), an amount other than 0. Shows
    // the refusal and puts the focus on the box concerned; true when all pass.
    bool CheckPayInput(bool needBank, int amount, QWidget* amountEdit);
    // An amount box of whole yuan at (x, y): up to 9 digits. It shows what it holds: left
    // empty or at 0 it stays so (and OK refuses it), never taking back an earlier amount.
    QLineEdit* AddAmountEdit(const char* name, int x, int y, int width);
    // The yuan an amount box holds, rounded up; 0 when it is empty.
    static int AmountOf(const QLineEdit* edit);
    // The one button "立即充值" at (x, y) in place of OK and Cancel: it closes only after its
    // checks (connect it), the close box cancels.
    void UsePayButton(int x, int y);
    // A label of the dialog's client area at (x, y), as wide as its text; red when asked.
    QLabel* AddLabel(const QString& text, int x, int y, bool red = false);
    // A line of texts and boxes at (x, y) that flows from the left like a sentence; add to it
    // with AddToLine.
    QHBoxLayout* AddLine(int x, int y, int width);
    QLabel* AddToLine(QHBoxLayout* line, const QString& text, bool red = false);

    Tfabank* PayBank = nullptr;
};
