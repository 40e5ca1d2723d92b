#pragma once
// The banks a user pays through: the process-wide table BankInf (uAppVar), one object per bank
// with the text members "Index" (position of the bank's pictures), "Visible" ("1" shows the
// bank), "Name" and "Code". The configuration's "bankinf" replaces the table each time it is
// read; while it is empty (none read yet, or the configuration has none) the built-in table of
// 21 banks stands in. "ZFB" is not a bank but the online wallet: the pay flows treat it apart
// and the bank-card choice leaves it out.
//
// Main thread (BankInf is plain process state). The local service serves the same built-in
// table as its default "bankinf".

#include <QString>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// The code of the online wallet.
inline const QString WalletBankCode = QStringLiteral("ZFB");

// The 21 built-in banks in picture order, all visible, "Index" 0 to 20.
Json BuiltinBankTable();
// Fills BankInf from the built-in table when it holds no entry (missing, empty or no array).
void EnsureBankInf();
// The "Name" of the first entry whose "Code" is code; with an empty code the name of the first
// entry that is not the wallet; empty when nothing matches.
QString BankNameOfCode(const QString& code);
// The "Code" of the first entry whose "Name" is name; empty when nothing matches.
QString BankCodeOfName(const QString& name);
