#pragma once
// Accounts and sessions of the local service.
//
// Table "accounts": id, name (unique, compared without regard to case), pwhash (PBKDF2 with
// SHA-256 and a random salt, never the password), fl (coins), rmb (cash), cj (prize
// vouchers), viplevel, jyz (experience), registered ("yyyy-MM-dd hh:mm:ss"), settings (the
// "set" document of the client as JSON text), email, qq, mobile, rname, icard, bname,
// baddress, baccount.
// Table "sessions": id (random 32 hexadecimal characters), account_id, created, last_seen.

#include "ServiceRoutes.h"

namespace vsvc {

// A session not used for this long is forgotten.
constexpr int kSessionIdleHours = 12;

// The rule every password of an account keeps, at registration and at a change: 6 to 15
// characters (a wide character counts two) without blanks around them. Empty when password
// keeps it, else the message for the user.
QString passwordRuleError(const QString& password);

QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);

struct NewAccount {
    QString name;
    QString password;
    double fl = 0;
    double rmb = 0;
    double cj = 0;
    int viplevel = 0;
    double jyz = 0;
};

// Creates the account; returns its id, or 0 when the name is taken.
int64_t createAccount(ServiceDb& db, const NewAccount& account, const QDateTime& now);
// The account row (see above) or null.
Json findAccount(ServiceDb& db, const QString& name);
Json accountById(ServiceDb& db, int64_t id);

QString openSession(ServiceDb& db, int64_t accountId, const QDateTime& now);
void closeSession(ServiceDb& db, const QString& sessionId);
// The user of a live session (id 0 when unknown or expired); marks it used.
SessionUser findSession(ServiceDb& db, const QString& sessionId, const QDateTime& now);

// The most yuan one payment or purchase may move.
constexpr double kMaxYuan = 999999999;
// A yuan amount rounded to whole fen.
double roundYuan(double yuan);
// The coins that yuan buy for the account: 100 a yuan plus the bonus of its VIP level (the
// "flrate" per cent of the configuration's "viplevel"), rounded down to whole coins.
double coinsForYuan(ServiceDb& db, int64_t accountId, double yuan);

// The demo accounts: "demo" / "demo123" (balances, VIP level 2), "test" / "test123" (empty
// balances), "vip" / "vip12345" (VIP level 6).
void ensureDemoAccounts(ServiceDb& db, const QDateTime& now);
}
