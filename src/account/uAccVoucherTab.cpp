/*
 * Lays out the voucher page and runs the activation. A click passes the typed code on with a reply
 * handler, which either shows the error or first updates the shared balances and then tells the
 * user the amount.
 */
#include "account/uAccVoucherTab.h"

#include "api/Account.h"
#include "session/uBalances.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMsgBoxHtml.h"

#include <QLineEdit>
#include <cmath>

TAccVoucherTab::TAccVoucherTab(QWidget* parent) : TAccountTab(QStringLiteral("tsvoucher"), parent)
{
    Caption(this, QStringLiteral("彩金券激活码："), 40, 42);
    edtcjcode = new QLineEdit(this);
    edtcjcode->setObjectName(QStringLiteral("edtcjcode"));
    edtcjcode->setMaxLength(13);
    edtcjcode->setGeometry(140, 39, 200, 24);
    Caption(this, QStringLiteral("13位有效字符（包括英文字母和数字）"), 350, 42);
    btnactivate = MakeButton(this, "btnactivate", QStringLiteral("确 定"), QRect(140, 76, 80, 26));
    int y = 130;
    for (const QString& note :
         {QStringLiteral("注：彩金券只能用于购彩和购买Fenlo币，不可提现。"), QStringLiteral("彩金券获得方式：通过Vornex活动获得。"),
          QStringLiteral("彩金券说明：彩金券可用于购买彩票、Fenlo币，但不可以提现，获得彩金券后需要激活才能使用。"),
          QStringLiteral("购买彩票、Fenlo币时，若账户上有彩金余额，先扣除所有彩金后再扣除现金。")}) {
        Caption(this, note, 40, y);
        y += 26;
    }
    connect(btnactivate, &QPushButton::clicked, this, &TAccVoucherTab::btnactivateClick);
}

void TAccVoucherTab::btnactivateClick()
{
    // Stays disabled until the reply, so a second click cannot send the same code again; the
    // handler enables it first, before either outcome opens a box.
    btnactivate->setEnabled(false);
    auto* job = Account::ActivateVoucher(this, edtcjcode->text(), [this](const TVoucherResult& r) {
        btnactivate->setEnabled(true);
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            return;
        }
        // The sign is turned to credit the voucher: one of 20 goes to Take as -20.
        TBalances::Get().Take(0, 0, -r.cj);
        // Only the text is rounded down: for 20.5 it says 20, while the balances were given the
        // full 20.5.
        ShowHtmlInfoBox(this, QStringLiteral("<FONT color=\"#666666\" >彩金券激活成功，恭喜您获得</FONT><FONT color=\"#CE0000\" ><B>%1</B>"
                                             "</FONT><FONT color=\"#666666\" >元彩金券！</FONT>")
                                  .arg(int64_t(std::floor(r.cj))));
    });
    job->Run();
}
