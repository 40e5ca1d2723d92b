#pragma once
// The service's ledger and the one writer of balances: every change of an account's cash,
// prize vouchers or coins (purchases of plans, saves, coin purchases, top-ups, fees) goes
// through moveBalances, which changes the accounts table and writes the ledger rows in one
// transaction. The account centre's records ("9") read the ledger: the cash records its cash and
// voucher rows, the coin records its coin rows.
//
// Table "ledger": id, account_id, at ("yyyy-MM-dd hh:mm:ss"), kind (LedgerKind), lottery (the
// lottery id the change belongs to, 0 for none), amount (signed: negative is an expense),
// balance (the kind's balance after the change), note (the user's text).

#include "ServiceDb.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vsvc {

enum class LedgerKind : int {
    Coins = 0,      // "fl"
    Cash = 1,       // "rmb"
    Vouchers = 2,   // "cj"
};

// An account's balances.
struct Balances {
    double fl = 0;    // coins
    double rmb = 0;   // cash (yuan)
    double cj = 0;    // prize vouchers (yuan)
};

// One change of an account's balances; amounts are signed (negative takes).
struct BalanceMove {
    int64_t accountId = 0;
    int lottery = 0;       // the lottery the change belongs to (0 for none)
    double cash = 0;       // "rmb"
    double vouchers = 0;   // "cj"
    double coins = 0;      // "fl"
    QString note;          // the ledger rows' text
};

// The account's balances; nullopt when there is no such account.
std::optional<Balances> readBalances(ServiceDb& db, int64_t accountId);

// Adds the amounts to the account in one transaction (joining the caller's): cash and vouchers
// rounded to whole fen (RoundMoney), one ledger row for each amount that is not 0 (vouchers,
// cash, coins in that order) with the balance of its own kind after. A voucher row that takes
// vouchers is the voucher part of a payment and is named so ("竞彩代购" -> "竞彩代购（彩金券）"):
// the cash records list it beside the cash part; one that credits them (an activation) keeps
// the note. It checks nothing: the caller refuses what the balances do not cover. Returns the
// balances after; throws DbError when the account does not exist.
Balances moveBalances(ServiceDb& db, const BalanceMove& move, const QDateTime& now);
}
