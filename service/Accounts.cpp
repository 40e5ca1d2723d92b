#include "Accounts.h"

#include "Ledger.h"
#include "ServiceDb.h"

#include "base/state/unt_ShareFunc.h"
#include "base/wire/WireJson.h"
#include "base/wire/dcJson.h"

#include <QRandomGenerator>
#include <cmath>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace vsvc {
namespace {
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray randomBytes(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    auto* gen = QRandomGenerator::system();
    for (int i = 0; i < n; ++i)
        out[i] = char(gen->bounded(256));
    return out;
}

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray out(kHashBytes, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                      EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string text(const QString& s)
{
    return s.toStdString();
}

QString stamp(const QDateTime& t)
{
    return TDcEnvelope::FormatTime(t);
}

double number(const Json& row, const char* key)
{
    const Json& v = row[key];
    return v.is_number() ? v.get<double>() : 0.0;
}

// Sign-in "1": Username, Password, Version, logid.
MethodResult signIn(MethodCall& call)
{
    const QString name = JsonMemberText(call.params, "Username").trimmed();
    const QString password = JsonMemberText(call.params, "Password");
    if (name.isEmpty() || password.isEmpty())
        return MethodResult::failure(QStringLiteral("请输入用户名和密码！"));
    const Json account = findAccount(call.db, name);
    if (account.is_null() || !verifyPassword(password, QString::fromStdString(account["pwhash"].get<std::string>())))
        return MethodResult::failure(QStringLiteral("用户名或密码错误！"));
    if (!call.user.sessionId.isEmpty())
        closeSession(call.db, call.user.sessionId);
    const int64_t id = account["id"].get<int64_t>();
    call.replySession = openSession(call.db, id, call.now);
    call.db.exec("UPDATE accounts SET last_login = ?, last_logid = ? WHERE id = ?",
                 {text(stamp(call.now)), JsonMemberText(call.params, "logid").toLongLong(), id});

    Json settings = Json::object();
    if (account["settings"].is_string())
        ParseJsonObject(account["settings"].get<std::string>(), settings);
    if (!settings.is_object())
        settings = Json::object();
    Json r = Json::object();
    r["set"] = settings;
    r["ba"] = number(account, "fl");
    r["rmb"] = number(account, "rmb");
    r["cj"] = number(account, "cj");
    r["viplevel"] = account["viplevel"].is_number() ? account["viplevel"].get<int64_t>() : 0;
    r["sdj"] = account["registered"];
    r["username"] = account["name"];
    return MethodResult::success(r);
}

// Sign-out "6": stores "set" and ends the session.
MethodResult signOut(MethodCall& call)
{
    if (call.params.contains("set") && call.params["set"].is_object())
        call.db.exec("UPDATE accounts SET settings = ? WHERE id = ?", {WriteJson(call.params["set"]), call.user.id});
    closeSession(call.db, call.user.sessionId);
    call.replySession.clear();
    return MethodResult::success(Json::object());
}

// Balances and profile "5".
MethodResult balances(MethodCall& call)
{
    const Json a = accountById(call.db, call.user.id);
    if (a.is_null())
        return MethodResult::failureCode(1102);
    const auto str = [&](const char* key) { return a[key].is_string() ? a[key] : Json(""); };
    Json r = Json::object();
    r["b"] = number(a, "fl");
    r["rmb"] = number(a, "rmb");
    r["cj"] = number(a, "cj");
    r["jyz"] = number(a, "jyz");
    r["level_vip"] = a["viplevel"].is_number() ? a["viplevel"].get<int64_t>() : 0;
    r["mail"] = str("email");
    r["task2"] = !str("email").get<std::string>().empty();
    r["qq"] = str("qq");
    r["mobile"] = str("mobile");
    r["task1"] = !str("mobile").get<std::string>().empty();
    r["bname"] = str("bname");
    r["baddress"] = str("baddress");
    r["baccount"] = str("baccount");
    r["rname"] = str("rname");
    r["icard"] = str("icard");
    return MethodResult::success(r);
}

// Buying coins with cash "12": "rmb" the yuan. The prize vouchers pay first, then the cash; the
// purchase is refused whole when both together fall short.
MethodResult buyCoins(MethodCall& call)
{
    const Json* rmb = call.params.contains("rmb") ? &call.params["rmb"] : nullptr;
    const double yuan = rmb && rmb->is_number() ? roundYuan(rmb->get<double>()) : 0;
    if (!(yuan >= 0.01 && yuan <= kMaxYuan))
        return MethodResult::failure(QStringLiteral("请输入正确的购买金额！"));
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        const Json a = accountById(call.db, call.user.id);
        if (a.is_null()) {
            result = MethodResult::failureCode(1102);
            return;
        }
        const double cj = number(a, "cj");
        const double cash = number(a, "rmb");
        const double fromCj = std::min(std::max(0.0, cj), yuan);
        const double fromCash = roundYuan(yuan - fromCj);
        if (fromCash > roundYuan(cash)) {
            result = MethodResult::failure(QStringLiteral("您的账户余额不足，请先充值！"));
            return;
        }
        const double coins = coinsForYuan(call.db, call.user.id, yuan);
        const QString note = QStringLiteral("余额购买Fenlo币");
        moveBalances(call.db, {call.user.id, 0, -fromCash, -fromCj, coins, note}, call.now);
    });
    return result;
}
}

double roundYuan(double yuan)
{
    return std::round(yuan * 100) / 100;
}

double coinsForYuan(ServiceDb& db, int64_t accountId, double yuan)
{
    const Json a = accountById(db, accountId);
    const int64_t level = a.is_object() && a["viplevel"].is_number() ? a["viplevel"].get<int64_t>() : 0;
    double rate = 0;
    const Json row = db.queryOne("SELECT value FROM service_cfg WHERE name = 'viplevel'");
    Json levels;
    if (!row.is_null() && ParseJson(row["value"].get<std::string>(), levels) && levels.is_array())
        for (const Json& l : levels)
            if (l.is_object() && l.value("id", Json()) == level && l.value("flrate", Json()).is_number())
                rate = std::max(0.0, l["flrate"].get<double>());
    const double coins = std::round(yuan * 100);
    return coins + std::floor(coins * rate / 100);
}

QString passwordRuleError(const QString& password)
{
    const int width = DisplayWidth(password);
    if (password.trimmed() != password || width < 6 || width > 15)
        return QStringLiteral("密码必须是6-15个字符(可以使用汉字、数字、字母)!");
    return QString();
}

QString hashPassword(const QString& password)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray hash = pbkdf2(password.toUtf8(), salt, kIterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    const QByteArray actual = pbkdf2(password.toUtf8(), salt, iterations);
    return expected.size() == actual.size()
        && CRYPTO_memcmp(expected.constData(), actual.constData(), size_t(actual.size())) == 0;
}

int64_t createAccount(ServiceDb& db, const NewAccount& a, const QDateTime& now)
{
    int64_t id = 0;
    db.transaction([&] {
        if (!findAccount(db, a.name).is_null())
            return;
        db.exec("INSERT INTO accounts(name, pwhash, fl, rmb, cj, viplevel, jyz, registered) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                {text(a.name), text(hashPassword(a.password)), a.fl, a.rmb, a.cj, a.viplevel, a.jyz,
                 text(stamp(now))});
        id = db.lastInsertId();
    });
    return id;
}

Json findAccount(ServiceDb& db, const QString& name)
{
    return db.queryOne("SELECT * FROM accounts WHERE name = ? COLLATE NOCASE", {text(name)});
}

Json accountById(ServiceDb& db, int64_t id)
{
    return db.queryOne("SELECT * FROM accounts WHERE id = ?", {id});
}

QString openSession(ServiceDb& db, int64_t accountId, const QDateTime& now)
{
    const QString id = QString::fromLatin1(randomBytes(16).toHex().toUpper());
    db.exec("DELETE FROM sessions WHERE last_seen < ?", {now.toSecsSinceEpoch() - int64_t(kSessionIdleHours) * 3600});
    db.exec("INSERT INTO sessions(id, account_id, created, last_seen) VALUES(?, ?, ?, ?)",
            {text(id), accountId, now.toSecsSinceEpoch(), now.toSecsSinceEpoch()});
    return id;
}

void closeSession(ServiceDb& db, const QString& sessionId)
{
    db.exec("DELETE FROM sessions WHERE id = ?", {text(sessionId)});
}

SessionUser findSession(ServiceDb& db, const QString& sessionId, const QDateTime& now)
{
    SessionUser user;
    if (sessionId.isEmpty())
        return user;
    const int64_t t = now.toSecsSinceEpoch();
    const Json row = db.queryOne("SELECT s.account_id AS id, a.name AS name FROM sessions s "
                                 "JOIN accounts a ON a.id = s.account_id WHERE s.id = ? AND s.last_seen >= ?",
                                 {text(sessionId), t - int64_t(kSessionIdleHours) * 3600});
    if (row.is_null())
        return user;
    db.exec("UPDATE sessions SET last_seen = ? WHERE id = ?", {t, text(sessionId)});
    user.id = row["id"].get<int64_t>();
    user.name = QString::fromStdString(row["name"].get<std::string>());
    user.sessionId = sessionId;
    return user;
}

void ensureDemoAccounts(ServiceDb& db, const QDateTime& now)
{
    const NewAccount demo[] = {
        {QStringLiteral("demo"), QStringLiteral("demo123"), 5000, 1280.5, 20, 2, 3500},
        {QStringLiteral("test"), QStringLiteral("test123"), 0, 0, 0, 0, 0},
        {QStringLiteral("vip"), QStringLiteral("vip12345"), 120000, 36000, 500, 6, 120000},
    };
    for (const NewAccount& a : demo)
        createAccount(db, a, now.addDays(-400));
}

VORNEX_SERVICE_MODULE(registerAccounts)
{
    registerSchema("CREATE TABLE IF NOT EXISTS accounts("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                   "pwhash TEXT NOT NULL, fl REAL NOT NULL DEFAULT 0, rmb REAL NOT NULL DEFAULT 0,"
                   "cj REAL NOT NULL DEFAULT 0, viplevel INTEGER NOT NULL DEFAULT 0, jyz REAL NOT NULL DEFAULT 0,"
                   "registered TEXT NOT NULL, settings TEXT NOT NULL DEFAULT '{}',"
                   "email TEXT NOT NULL DEFAULT '', qq TEXT NOT NULL DEFAULT '', mobile TEXT NOT NULL DEFAULT '',"
                   "rname TEXT NOT NULL DEFAULT '', icard TEXT NOT NULL DEFAULT '', bname TEXT NOT NULL DEFAULT '',"
                   "baddress TEXT NOT NULL DEFAULT '', baccount TEXT NOT NULL DEFAULT '',"
                   "last_login TEXT, last_logid INTEGER NOT NULL DEFAULT 0)");
    registerSchema("CREATE TABLE IF NOT EXISTS sessions("
                   "id TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id),"
                   "created INTEGER NOT NULL, last_seen INTEGER NOT NULL)");
    registerLongKeyMethod(QStringLiteral("1"), signIn, Access::Anyone);
    registerLongKeyMethod(QStringLiteral("6"), signOut);
    registerLongKeyMethod(QStringLiteral("5"), balances);
    registerLongKeyMethod(QStringLiteral("12"), buyCoins);
}
}
