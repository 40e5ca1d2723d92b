// Stored filter settings, per user, lottery ("lt") and kind ("type"):
//   "1008" (short key)  "del" false: stores "value" under "name" with "remark" (a name the user
//                       already keeps for the lottery and kind is refused with the code 1105);
//                       "del" true: deletes the user's setting "id" (another user's id, or one
//                       that is gone, is refused).
//   "1007" (short key)  "q" (a part of the name; empty: all), "p" (page from 1), "pc" (settings
//                       a page): {"c" settings in all, "p" pages, "l" [{"id", "name", "remark",
//                       "dt", "value"}]}, newest first.
#include "ServiceDb.h"
#include "ServiceRoutes.h"
#include "base/wire/JsonRead.h"

#include <algorithm>

namespace vsvc {
namespace {
constexpr int64_t kMaxPageSize = 100;
constexpr int kNameTaken = 1105;
constexpr int kBadInput = 1104;
constexpr int kMaxNameLength = 50;
constexpr int kMaxFilterRemarkLength = 200;
constexpr int kMaxValueLength = 20000;

MethodResult storeOrDelete(MethodCall& call)
{
    const Json& p = call.params;
    const int64_t lt = JsonRead::Whole(p, "lt");
    const int64_t type = JsonRead::Whole(p, "type");
    if (JsonRead::Boolean(p, "del")) {
        const int64_t id = JsonRead::Whole(p, "id");
        const int gone = call.db.exec("DELETE FROM filter_sets WHERE id = ? AND account_id = ? AND lt = ? AND type = ?",
                                      {id, call.user.id, lt, type});
        if (gone == 0)
            return MethodResult::failure(QStringLiteral("该设置不存在或已删除！"));
        return MethodResult::success();
    }
    const QString name = JsonRead::Text(p, "name").trimmed();
    const QString remark = JsonRead::Text(p, "remark");
    const QString value = JsonRead::Text(p, "value");
    if (name.isEmpty() || name.size() > kMaxNameLength || remark.size() > kMaxFilterRemarkLength
        || value.size() > kMaxValueLength)
        return MethodResult::failureCode(kBadInput);
    MethodResult result = MethodResult::success();
    call.db.transaction([&] {
        const Json taken = call.db.queryOne(
            "SELECT id FROM filter_sets WHERE account_id = ? AND lt = ? AND type = ? AND name = ?",
            {call.user.id, lt, type, name.toStdString()});
        if (!taken.is_null()) {
            result = MethodResult::failureCode(kNameTaken);
            return;
        }
        call.db.exec("INSERT INTO filter_sets(account_id, lt, type, name, remark, value, dt) VALUES(?, ?, ?, ?, ?, ?, ?)",
                     {call.user.id, lt, type, name.toStdString(), remark.toStdString(), value.toStdString(),
                      call.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()});
    });
    return result;
}

MethodResult list(MethodCall& call)
{
    const Json& p = call.params;
    const int64_t lt = JsonRead::Whole(p, "lt");
    const int64_t type = JsonRead::Whole(p, "type");
    const std::string query = JsonRead::Text(p, "q").toStdString();
    const int64_t pc = std::clamp<int64_t>(JsonRead::Whole(p, "pc", 20), 1, kMaxPageSize);
    const int64_t page = std::max<int64_t>(1, JsonRead::Whole(p, "p", 1));
    const Json args = {call.user.id, lt, type, query};
    const char* const where = " FROM filter_sets WHERE account_id = ? AND lt = ? AND type = ? AND instr(name, ?) > 0";
    const int64_t total = call.db.queryOne(std::string("SELECT COUNT(*) AS n") + where, args)["n"].get<int64_t>();
    Json pageArgs = args;
    pageArgs.push_back(pc);
    pageArgs.push_back((page - 1) * pc);
    Json rows = call.db.query(std::string("SELECT id, name, remark, dt, value") + where
                                  + " ORDER BY dt DESC, id DESC LIMIT ? OFFSET ?",
                              pageArgs);
    if (!rows.is_array())
        rows = Json::array();
    return MethodResult::success(Json{{"c", total}, {"p", (total + pc - 1) / pc}, {"l", rows}});
}
}

VORNEX_SERVICE_MODULE(registerFilterSets)
{
    registerSchema("CREATE TABLE IF NOT EXISTS filter_sets(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL, lt INTEGER NOT NULL, type INTEGER NOT NULL, name TEXT NOT NULL,"
                   "remark TEXT NOT NULL, value TEXT NOT NULL, dt TEXT NOT NULL)");
    registerSchema("CREATE INDEX IF NOT EXISTS filter_sets_owner ON filter_sets(account_id, lt, type)");
    registerShortKeyMethod(QStringLiteral("1008"), storeOrDelete);
    registerShortKeyMethod(QStringLiteral("1007"), list);
}
}
