// The start-up report "analyse.add": what a client tells about itself when it starts; answered
// with a log id (carried by later sign-ins) and the service time.
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/WireJson.h"
#include "base/wire/dcJson.h"

namespace vsvc {
namespace {
MethodResult startupReport(MethodCall& call)
{
    std::lock_guard lock(call.db.mutex());  // the insert and its id belong together
    const auto p = [&](const char* key) { return JsonMemberText(call.params, key).left(200).toStdString(); };
    call.db.exec("INSERT INTO startup_reports(machine_key, sys, bits, vh, ver, agent, account_id, at) "
                 "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                 {p("key"), p("sys"), p("bits"), p("vh"), p("ver"), p("agent"), call.user.id,
                  TDcEnvelope::FormatTime(call.now).toStdString()});
    Json r = Json::object();
    r["logid"] = call.db.lastInsertId();
    r["servertime"] = TDcEnvelope::FormatTime(call.now).toStdString();
    return MethodResult::success(r);
}
}

VORNEX_SERVICE_MODULE(registerStartupReport)
{
    registerSchema("CREATE TABLE IF NOT EXISTS startup_reports(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "machine_key TEXT, sys TEXT, bits TEXT, vh TEXT, ver TEXT, agent TEXT,"
                   "account_id INTEGER NOT NULL DEFAULT 0, at TEXT NOT NULL)");
    registerLongKeyMethod(QStringLiteral("analyse.add"), startupReport, Access::Anyone);
}
}
