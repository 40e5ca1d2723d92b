/*
 * Compares a cost with the balances in CurUser and, when one is short, shows the refusal and then
 * a top-up dialog. The CoverCost overload taking a TBalanceNeed decides; the other checks fill a
 * need, leave the unused side at 0 and pass it on. A top-up doesn't turn the answer into true, so
 * the caller has to start again afterwards. The two voucher functions only word the split that
 * SplitVouchers computes.
 */
#include "ui/purchase/uBuyChecks.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmMixRecharge.h"
#include "ui/purchase/frmRecharge.h"

#include <algorithm>
#include <climits>

namespace {

int DialogAmount(int64_t value)
{
    // Clamped before the cast so a large cost can't wrap: 3,000,000,000 becomes 2,147,483,647, and
    // a negative value becomes 0.
    return int(std::clamp<int64_t>(value, 0, INT_MAX));
}

void RefuseCash(QWidget* owner, const TBalanceNeed& need)
{
    ShowErrorBox(owner, need.cashRefusal.arg(need.cash));
}

void RefuseCoins(QWidget* owner, const TBalanceNeed& need)
{
    ShowErrorBox(owner, need.coinRefusal, need.coinDetail);
}

} // namespace

TBalanceNeed ProxyBuyNeed(int64_t cash, int64_t coins)
{
    TBalanceNeed need;
    need.cash = cash;
    need.cashRefusal = QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！");
    need.coins = coins;
    need.coinRefusal = QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！");
    need.coinDetail = QStringLiteral("每注需要10Fenlo币，1元可购买100Fenlo币！");
    need.bothRefusal = QStringLiteral("您的现金余额跟Fenlo币余额都不足，请充值！");
    return need;
}

bool CoverCost(QWidget* owner, const TBalanceNeed& need, TPayOrder order)
{
    // An exact match is enough: 20 yuan against 15.50 cash plus 4.50 vouchers passes, 21 is short.
    const bool cashShort = double(need.cash) > CurUser.RMB + CurUser.CJB;
    const bool coinsShort = double(need.coins) > CurUser.FL;
    if (!cashShort && !coinsShort)
        return true;
    if (cashShort && coinsShort) {
        // The order counts only when the need has no joint refusal; one made by ProxyBuyNeed has
        // it, so its order is ignored.
        if (!need.bothRefusal.isEmpty())
            ShowErrorBox(owner, need.bothRefusal);
        else if (order == TPayOrder::CashThenCoins)
            RefuseCash(owner, need);
        else
            RefuseCoins(owner, need);
        // The top-ups receive the full need, not the gap: a cost of 50 against a balance of 30
        // passes 50.
        ShowMixRecharge(DialogAmount(need.cash), DialogAmount(need.coins));
    } else if (cashShort) {
        RefuseCash(owner, need);
        ShowBank(DialogAmount(need.cash), paCash);
    } else {
        RefuseCoins(owner, need);
        ShowCoinRecharge(DialogAmount(need.coins), false);
    }
    return false;
}

bool CoverCost(QWidget* owner, int64_t cost, const QString& refusal)
{
    TBalanceNeed need;
    need.cash = cost;
    need.cashRefusal = refusal;
    return CoverCost(owner, need);
}

bool CoverCoinCost(QWidget* owner, int64_t coins, const QString& refusal, const QString& detail)
{
    TBalanceNeed need;
    need.coins = coins;
    need.coinRefusal = refusal;
    need.coinDetail = detail;
    return CoverCost(owner, need);
}

bool CoverSaveCoins(QWidget* owner, int64_t coins)
{
    return CoverCoinCost(owner, coins, QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！"),
                         QStringLiteral("每注需要10Fenlo币，1元可购买100Fenlo币！"));
}

QString VoucherNote(int64_t cost, double vouchers)
{
    const TVoucherSplit split = SplitVouchers(cost, vouchers);
    if (!split.UsesVouchers())
        return QStringLiteral("<FONT color=\"#666666\" >请确认！</FONT>");
    return QStringLiteral("<FONT color=\"#666666\">扣除</FONT><FONT color=\"#CE0000\" ><B>%1</B></FONT>"
                          "<FONT color=\"#666666\" >元彩金券后还需支付</FONT><FONT color=\"#CE0000\" ><B>%2</B></FONT>"
                          "<FONT color=\"#666666\" >元，请确认！</FONT>")
        .arg(split.deducted)
        .arg(split.rest);
}

QString VoucherClause(int64_t cost, double vouchers)
{
    const TVoucherSplit split = SplitVouchers(cost, vouchers);
    // Empty rather than a fallback note, so a caller can append the clause to its cost text
    // without testing for vouchers itself.
    if (!split.UsesVouchers())
        return QString();
    return QStringLiteral("，扣除<B>%1</B>元彩金券后还需支付<B>%2</B>元").arg(split.deducted).arg(split.rest);
}
