/*
 * Changes an account's balances and records the change beside them. A move starts with
 * readBalances, adds its signed amounts, updates the accounts row and then hands the new balance
 * of each kind to appendLedger, so a row's balance comes from the same figures as the update. The
 * table is registered as a schema and created when the service starts.
 */
#include "Ledger.h"

#include "ServiceRoutes.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"

namespace vsvc {
namespace {
void appendLedger(ServiceDb& db, int64_t accountId, LedgerKind kind, int lottery, double amount, double balance,
                  const QString& note, const QDateTime& now)
{
    // A kind the move does not touch leaves no row: a move of coins alone writes one.
    if (amount == 0)
        return;
    db.exec("INSERT INTO ledger(account_id, at, kind, lottery, amount, balance, note) VALUES(?,?,?,?,?,?,?)",
            Json::array({accountId, now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(),
                         static_cast<int>(kind), lottery, amount, balance, note.toStdString()}));
}

// The text of the voucher part of a payment named note.
QString voucherPartNote(const QString& note)
{
    return note + QStringLiteral("（彩金券）");
}
}

std::optional<Balances> readBalances(ServiceDb& db, int64_t accountId)
{
    const Json row = db.queryOne("SELECT fl, rmb, cj FROM accounts WHERE id = ?", {accountId});
    if (row.is_null())
        return std::nullopt;
    return Balances{JsonRead::Number(row, "fl"), JsonRead::Number(row, "rmb"), JsonRead::Number(row, "cj")};
}

Balances moveBalances(ServiceDb& db, const BalanceMove& move, const QDateTime& now)
{
    Balances after;
    db.transaction([&] {
        // Read inside the transaction, so the sums below start from the balances the update
        // replaces.
        const std::optional<Balances> before = readBalances(db, move.accountId);
        if (!before)
            throw DbError("no account " + std::to_string(move.accountId));
        after.fl = before->fl + move.coins;
        after.rmb = RoundMoney(before->rmb + move.cash);
        after.cj = RoundMoney(before->cj + move.vouchers);
        db.exec("UPDATE accounts SET fl = ?, rmb = ?, cj = ? WHERE id = ?", {after.fl, after.rmb, after.cj, move.accountId});
        // With 8 yuan of vouchers and 100 of cash, a move of -5 and -15 writes a voucher row with
        // balance 3, then a cash row with balance 85, and no coin row.
        appendLedger(db, move.accountId, LedgerKind::Vouchers, move.lottery, move.vouchers, after.cj,
                     move.vouchers < 0 ? voucherPartNote(move.note) : move.note, now);
        appendLedger(db, move.accountId, LedgerKind::Cash, move.lottery, move.cash, after.rmb, move.note, now);
        appendLedger(db, move.accountId, LedgerKind::Coins, move.lottery, move.coins, after.fl, move.note, now);
    });
    return after;
}

VORNEX_SERVICE_MODULE(registerLedger)
{
    registerSchema("CREATE TABLE IF NOT EXISTS ledger(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), at TEXT NOT NULL,"
                   "kind INTEGER NOT NULL, lottery INTEGER NOT NULL DEFAULT 0, amount REAL NOT NULL,"
                   "balance REAL NOT NULL, note TEXT NOT NULL DEFAULT '')");
    // Serves reads of one account's rows in the order they were written.
    registerSchema("CREATE INDEX IF NOT EXISTS ledger_account ON ledger(account_id, id)");
}
}
