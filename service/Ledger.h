#pragma once
// The service's ledger: one row for every change of an account's cash, prize vouchers or coins
// (purchases of plans, coin purchases, top-ups, fees), newest last. The account centre's records
// ("9") read it; whatever moves a balance writes its rows here, in the same transaction as the
// change of the accounts table.
//
// Table "ledger": id, account_id, at ("yyyy-MM-dd hh:mm:ss"), kind (LedgerKind), lottery (the
// lottery id the change belongs to, 0 for none), amount (signed: negative is an expense),
// balance (the kind's balance after the change), note (the user's text).

#include "ServiceDb.h"

#include <QDateTime>
#include <QString>

namespace vsvc {

enum class LedgerKind : int {
    Coins = 0,      // "fl"
    Cash = 1,       // "rmb"
    Vouchers = 2,   // "cj"
};

struct LedgerEntry {
    int64_t accountId = 0;
    LedgerKind kind = LedgerKind::Cash;
    int lottery = 0;
    double amount = 0;    // signed
    double balance = 0;   // after the change
    QString note;
};

// Appends one row (nothing for an amount of 0).
void appendLedger(ServiceDb& db, const LedgerEntry& entry, const QDateTime& now);
}
