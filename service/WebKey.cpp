// One-time keys with which the client opens pages of the web site already signed in ("5001"),
// and the usage report "analyseusertask" (a feature the user started).
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/dcJson.h"

#include <QRandomGenerator>

namespace vsvc {
namespace {
std::string NewWebKey()
{
    // Four 32-bit words are 16 random bytes, which give 32 upper-case hex digits.
    quint32 words[4];
    // system() draws from the operating system's generator, so keys do not follow from a seeded
    // sequence.
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex().toUpper().toStdString();
}

MethodResult webKey(MethodCall& call)
{
    const std::string key = NewWebKey();
    // The key starts unused and tied to the calling account. It is the table's primary key, so a
    // duplicate would fail the insert instead of taking over another account's key.
    call.db.exec("INSERT INTO web_keys(key, account_id, at, used) VALUES(?, ?, ?, 0)",
                 {key, call.user.id, TDcEnvelope::FormatTime(call.now).toStdString()});
    return MethodResult::success(Json{{"key", key}});
}

MethodResult userTask(MethodCall& call)
{
    // A missing member becomes a null Json, which the integer check below turns away; the
    // reference keeps the temporary alive. A number sent as text, such as "3", is refused as well.
    const Json& bettype = call.params.contains("bettype") ? call.params["bettype"] : Json();
    if (!bettype.is_number_integer())
        return MethodResult::failureCode(1104);
    // extname is cut to 50 characters before it is stored.
    call.db.exec("INSERT INTO user_tasks(account_id, bettype, extname, at) VALUES(?, ?, ?, ?)",
                 {call.user.id, bettype.get<int64_t>(), JsonMemberText(call.params, "extname").left(50).toStdString(),
                  TDcEnvelope::FormatTime(call.now).toStdString()});
    return MethodResult::success();
}
}

VORNEX_SERVICE_MODULE(registerWebKey)
{
    registerSchema("CREATE TABLE IF NOT EXISTS web_keys(key TEXT PRIMARY KEY, account_id INTEGER NOT NULL,"
                   "at TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0)");
    registerSchema("CREATE TABLE IF NOT EXISTS user_tasks(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL, bettype INTEGER NOT NULL, extname TEXT, at TEXT NOT NULL)");
    registerShortKeyMethod(QStringLiteral("5001"), webKey);
    registerShortKeyMethod(QStringLiteral("analyseusertask"), userTask);
}
}
