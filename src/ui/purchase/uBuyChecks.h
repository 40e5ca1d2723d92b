#pragma once
// The balance checks every play page runs before it sends a purchase or a save, and the note of
// its confirmation. Each check answers true when CurUser's balances cover the need; otherwise
// it shows the refusal, then offers the matching top-up, and answers false (the caller stops;
// the balances come back with the next refresh).
//
//   CoverCost      a purchase's cash need (yuan, against cash plus prize vouchers) and coin
//                  need (Fenlo币, the filter service's fee; 0 for none). One short: its refusal
//                  and its top-up (cash: ShowBank preset with the cost; coins: ShowCoinRecharge).
//                  Both short: the need's own refusal for both when it has one, else the
//                  refusal of the balance the order names first; then one combined top-up
//                  (ShowMixRecharge). The order is the page's: the jingcai and single-match
//                  pages name cash first, choose-9 the coins.
//   CoverCoinCost  the coins a save of codes costs: the refusal with its detail line and the
//                  coin top-up.
//   VoucherNote    the second line of a purchase confirmation: how much of the cost the prize
//                  vouchers pay and what is left to pay (SplitVouchers), or just "请确认！";
//   VoucherClause  the same inside a confirmation's cost text.
// Main thread.

#include <QString>
#include <cstdint>

class QWidget;

enum class TPayOrder { CashThenCoins, CoinsThenCash };

struct TBalanceNeed {
    int64_t cash = 0;      // yuan
    QString cashRefusal;   // %1: the yuan needed
    int64_t coins = 0;     // Fenlo币
    QString coinRefusal;
    QString coinDetail;    // the refusal's second line
    QString bothRefusal;   // both short (empty: the order's first refusal)
};

// The need of a proxy purchase (the single-match, choose-9 and bet-log purchases and the
// batch's): cash yuan and the coin fee with their refusals ("本次代购需要花费%1元", the coin
// lines, both short "请充值").
TBalanceNeed ProxyBuyNeed(int64_t cash, int64_t coins);

bool CoverCost(QWidget* owner, const TBalanceNeed& need, TPayOrder order = TPayOrder::CashThenCoins);
// The cash need alone.
bool CoverCost(QWidget* owner, int64_t cost, const QString& refusal);

bool CoverCoinCost(QWidget* owner, int64_t coins, const QString& refusal, const QString& detail = {});
// The coins a save of codes costs (10 a code): the saves' refusal, its detail line and the top-up.
bool CoverSaveCoins(QWidget* owner, int64_t coins);

// The confirmation's note for a cost in yuan and a voucher balance.
QString VoucherNote(int64_t cost, double vouchers);
// The same in a confirmation's cost text: "，扣除<B>d</B>元彩金券后还需支付<B>r</B>元", or nothing
// when no voucher is used.
QString VoucherClause(int64_t cost, double vouchers);
