// Expert recommendations of jingcai matches ("3001", short key): today's picks and the record
// of the past forty days, kept in the table "expert_picks" (one row per sale day: "rc" picked
// matches, their ids "mc" and picks "co" as comma lists, "ht" hits, "ac" all matches of the
// day, "pdt" publish time). The demo data picks the favourites of each day's matches.

#include "MatchDocs.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

#include <algorithm>

namespace vsvc {
namespace {

constexpr int kRecordDays = 40;

// The outcome with the lowest SP, "" when the match has no plain SPs.
QString Favourite(const Json& m)
{
    const double s3 = JsonRead::Number(m, "spf_sp3"), s1 = JsonRead::Number(m, "spf_sp1"),
                 s0 = JsonRead::Number(m, "spf_sp0");
    if (s3 <= 0 || s1 <= 0 || s0 <= 0)
        return {};
    if (s3 <= s1 && s3 <= s0)
        return QStringLiteral("3");
    return s0 <= s1 ? QStringLiteral("0") : QStringLiteral("1");
}

void PickDay(ServiceDb& db, const QDate& day, const QDate& today)
{
    const QString issue = day == today ? QString() : day.toString(QStringLiteral("yyMMdd"));
    const Json doc = MatchDocs::JcResult(false, issue, today);
    const Json* list = PlanProtocol::JcMatchList(doc);
    if (!list)
        return;
    QStringList ids, picks;
    int hits = 0;
    for (const Json& m : *list) {
        if (ids.size() >= 4)
            break;
        QString pick = Favourite(m);
        if (pick.isEmpty() || JsonRead::Whole(m, "i") % 2 == 0)
            continue;
        if (ids.size() == 1)
            pick += pick == QLatin1String("1") ? QStringLiteral("3") : QStringLiteral("1");   // one double pick
        const QString result = JsonRead::Text(m, "spf_rs");
        if (!result.isEmpty() && pick.contains(result))
            ++hits;
        ids << QString::number(JsonRead::Whole(m, "i"));
        picks << pick;
    }
    if (ids.size() < 2)
        return;
    db.exec("INSERT OR IGNORE INTO expert_picks(day, pdt, rc, ht, ac, mc, co) VALUES(?,?,?,?,?,?,?)",
            Json::array({day.toString(Qt::ISODate).toStdString(),
                         QDateTime(day, QTime(17, 58)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(),
                         ids.size(), day == today ? 0 : hits, int(list->size()), ids.join(u',').toStdString(),
                         picks.join(u',').toStdString()}));
}

MethodResult expertPicks(MethodCall& call)
{
    const int64_t ct = JsonRead::Whole(call.params, "ct");
    const int64_t page = std::max<int64_t>(1, JsonRead::Whole(call.params, "p", 1));
    const int64_t perPage = std::clamp<int64_t>(JsonRead::Whole(call.params, "pc", 10), 1, 50);
    const std::string today = call.now.date().toString(Qt::ISODate).toStdString();
    Json l = Json::array();
    if (ct == 0) {
        const Json row = call.db.queryOne("SELECT rc, mc, co, pdt FROM expert_picks WHERE day = ?", {today});
        if (!row.is_null())
            l.push_back(row);
        return MethodResult::success(Json{{"p", 1}, {"c", l.size()}, {"l", l}});
    }
    if (ct != 1 && ct != 2)
        return MethodResult::failureCode(1104);
    const std::string first = call.now.date().addDays(-kRecordDays).toString(Qt::ISODate).toStdString();
    // The recent record shows the days at least half hit; the full record every day.
    const std::string where = ct == 1 ? " AND ht * 2 >= rc" : "";
    const int64_t count = call.db.queryOne("SELECT COUNT(*) AS n FROM expert_picks WHERE day < ? AND day >= ?" + where,
                                           {today, first})["n"].get<int64_t>();
    const Json rows = call.db.query("SELECT day AS dt, rc, ht, ac, mc, co, pdt FROM expert_picks WHERE day < ? AND day >= ?" +
                                        where + " ORDER BY day DESC LIMIT ? OFFSET ?",
                                    {today, first, perPage, (page - 1) * perPage});
    for (Json r : rows) {
        if (ct == 1)
            r.erase("ac");
        l.push_back(std::move(r));
    }
    const int64_t pages = std::max<int64_t>(1, (count + perPage - 1) / perPage);
    return MethodResult::success(Json{{"p", pages}, {"c", count}, {"l", l}});
}
}

VORNEX_SERVICE_MODULE(registerExperts)
{
    registerSchema("CREATE TABLE IF NOT EXISTS expert_picks(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "day TEXT NOT NULL UNIQUE, pdt TEXT NOT NULL, rc INTEGER NOT NULL, ht INTEGER NOT NULL,"
                   "ac INTEGER NOT NULL, mc TEXT NOT NULL, co TEXT NOT NULL)");
    registerDemoData("expert_picks", [](ServiceDb& db, const QDate& today) {
        for (int d = 0; d <= kRecordDays; ++d)
            PickDay(db, today.addDays(-d), today);
    });
    registerShortKeyMethod(QStringLiteral("3001"), expertPicks);
}
}
