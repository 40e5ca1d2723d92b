#include "Ledger.h"

#include "ServiceRoutes.h"

namespace vsvc {

void appendLedger(ServiceDb& db, const LedgerEntry& entry, const QDateTime& now)
{
    if (entry.amount == 0)
        return;
    db.exec("INSERT INTO ledger(account_id, at, kind, lottery, amount, balance, note) VALUES(?,?,?,?,?,?,?)",
            Json::array({entry.accountId, now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(),
                         static_cast<int>(entry.kind), entry.lottery, entry.amount, entry.balance,
                         entry.note.toStdString()}));
}

VORNEX_SERVICE_MODULE(registerLedger)
{
    registerSchema("CREATE TABLE IF NOT EXISTS ledger(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), at TEXT NOT NULL,"
                   "kind INTEGER NOT NULL, lottery INTEGER NOT NULL DEFAULT 0, amount REAL NOT NULL,"
                   "balance REAL NOT NULL, note TEXT NOT NULL DEFAULT '')");
    registerSchema("CREATE INDEX IF NOT EXISTS ledger_account ON ledger(account_id, id)");
}
}
