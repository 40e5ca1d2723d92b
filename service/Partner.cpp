// The partner site: "3003" (short keys, signed in), whose integer "id" picks the operation,
// and the stand-in of the partner's page that completes a binding.
//
//   id 0   "site" 0 to 2   -> [{"siteuser": name}] for the signed-in user, [] when none is bound
//   id 1   "user_name" (the signed-in user's own name), "username" (the name on the partner
//          site, Pelmora) -> stores the binding, answers "dirurl": our stand-in page
//   id 5   "p", "clot", "site", "dtlen" -> the user's partner projects (Partner.h), 20 a page
//
// Table "partner_users": account_id, site, siteuser; one name per account and site.
// Table "partner_projects": the columns of PartnerProject (Partner.h), dates as text.
#include "Partner.h"

#include "Accounts.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/JsonRead.h"
#include "base/wire/dcJson.h"
#include "lottery/uPartnerProtocol.h"

#include <QUrl>
#include <algorithm>

namespace vsvc {
namespace {
// The longest partner user name we keep.
constexpr int kMaxSiteUserChars = 50;

QString siteUser(ServiceDb& db, int64_t accountId, int64_t site)
{
    const Json row = db.queryOne("SELECT siteuser FROM partner_users WHERE account_id = ? AND site = ?", {accountId, site});
    return row.is_null() ? QString() : QString::fromStdString(row["siteuser"].get<std::string>());
}

void bindSiteUser(ServiceDb& db, int64_t accountId, int64_t site, const QString& name)
{
    db.exec("INSERT OR REPLACE INTO partner_users(account_id, site, siteuser) VALUES(?, ?, ?)",
            {accountId, site, name.toStdString()});
}

MethodResult boundUser(MethodCall& call)
{
    const std::optional<int64_t> site = JsonRead::WholeMember(call.params, "site");
    if (!site || *site < 0 || *site >= PartnerProtocol::SiteCount)
        return MethodResult::failureCode(1104);
    const QString name = siteUser(call.db, call.user.id, *site);
    Json out = Json::array();
    if (!name.isEmpty())
        out.push_back(Json{{"siteuser", name.toStdString()}});
    return MethodResult::success(out);
}

// Binds on Pelmora (site 0) for the signed-in user only: "user_name" must be that user.
MethodResult bind(MethodCall& call)
{
    const QString user = JsonRead::Text(call.params, "user_name");
    const QString name = JsonRead::Text(call.params, "username").trimmed();
    if (user.compare(call.user.name, Qt::CaseInsensitive) != 0)
        return MethodResult::failure(QStringLiteral("只能为当前登录的用户绑定！"));
    if (name.isEmpty() || name.size() > kMaxSiteUserChars)
        return MethodResult::failureCode(1104);
    bindSiteUser(call.db, call.user.id, 0, name);
    const QString page = call.baseUrl + QStringLiteral("/pelmora/bind?username=")
                         + QString::fromLatin1(QUrl::toPercentEncoding(name));
    return MethodResult::success(Json{{"dirurl", page.toStdString()}});
}

constexpr int kProjectPageSize = 20;

// The days of a log period: 0 one week, 1 two weeks, 2 one month, 3 two months.
int periodDays(int64_t dtlen)
{
    switch (dtlen) {
    case 1: return 14;
    case 2: return 30;
    case 3: return 60;
    default: return 7;
    }
}

// "3003" id 5: the user's projects of a kind on a site within a period, newest first, 20 a page
// -> "c" the count, "p" the pages, "itm" the page's records.
MethodResult projectLog(MethodCall& call)
{
    const int64_t page = std::max<int64_t>(1, JsonRead::Whole(call.params, "p", 1));
    const int64_t clot = JsonRead::Whole(call.params, "clot", 1);
    const int64_t site = JsonRead::Whole(call.params, "site", 0);
    const int64_t dtlen = JsonRead::Whole(call.params, "dtlen", 0);
    if ((clot != 1 && clot != 10 && clot != 20) || site < 0 || site >= PartnerProtocol::SiteCount || dtlen < 0 || dtlen > 3
        || page > 100000)
        return MethodResult::failureCode(1104);
    const std::string since = TDcEnvelope::FormatTime(call.now.addDays(-periodDays(dtlen))).toStdString();
    const Json args = Json::array({call.user.id, clot, site, since});
    const int64_t count = JsonRead::Whole(
        call.db.queryOne("SELECT COUNT(*) AS n FROM partner_projects WHERE account_id = ? AND clot = ? AND site = ? "
                         "AND send_date >= ?",
                         args),
        "n");
    Json pageArgs = args;
    pageArgs.push_back(kProjectPageSize);
    pageArgs.push_back((page - 1) * kProjectPageSize);
    const Json rows = call.db.query("SELECT username, lot_issue, betid, lot_date, send_date, project_id, project_type,"
                                    " project_status FROM partner_projects WHERE account_id = ? AND clot = ? AND site = ?"
                                    " AND send_date >= ? ORDER BY send_date DESC, id DESC LIMIT ? OFFSET ?",
                                    pageArgs);
    Json out = Json::object();
    out["c"] = count;
    out["p"] = (count + kProjectPageSize - 1) / kProjectPageSize;
    out["itm"] = rows.is_array() ? rows : Json::array();
    return MethodResult::success(out);
}

// Demo projects of every type and status for an account: 45 single-match projects (25 within
// the last week), 15 each of jingcai and choose 9.
void placeDemoProjects(ServiceDb& db, int64_t accountId, const QString& siteUser, const QDate& today)
{
    int64_t serial = 0;
    for (const int clot : {1, 10, 20}) {
        const int n = clot == 1 ? 45 : 15;
        for (int i = 0; i < n; ++i) {
            ++serial;
            const int daysAgo = clot == 1 ? (i < 25 ? i / 5 : 8 + (i - 25) * 2) : i * 3;
            const QDateTime sent(today.addDays(-daysAgo), QTime(9, 0).addSecs(-60 * i));
            PartnerProject p;
            p.accountId = accountId;
            p.clot = clot;
            p.userName = siteUser;
            p.lotIssue = sent.date().toString(QStringLiteral("yyMMdd"));
            p.betId = QString::number(880000 + serial);
            p.lotDate = TDcEnvelope::FormatTime(sent.addSecs(36000));
            p.sendDate = TDcEnvelope::FormatTime(sent);
            p.projectId = QString::number(52300000 + serial);
            p.projectType = i % 4;
            p.projectStatus = i % 5;
            db.exec("UPDATE partner_projects SET demo = 1 WHERE id = ?", {placePartnerProject(db, p)});
        }
    }
}

MethodResult partner(MethodCall& call)
{
    switch (JsonRead::Whole(call.params, "id", -1)) {
    case 0: return boundUser(call);
    case 1: return bind(call);
    case 5: return projectLog(call);
    default: return MethodResult::failureCode(1104);
    }
}

// The partner's page after a binding: names the bound user.
GetReply bindPage(const GetRequest& req)
{
    const auto it = req.query.find("username");
    const QString name = it == req.query.end() ? QString() : QString::fromStdString(it->second);
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>彩票Pelmora</title>"
                                        "</head><body><h3>彩票Pelmora</h3><p id=\"bound\">用户 <b>%1</b> 已与Vornex账户绑定。</p>"
                                        "</body></html>")
                             .arg(name.toHtmlEscaped());
    return GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
}
}

int64_t placePartnerProject(ServiceDb& db, const PartnerProject& p)
{
    db.exec("INSERT INTO partner_projects(account_id, site, clot, username, lot_issue, betid, lot_date, send_date,"
            " project_id, project_type, project_status) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {p.accountId, p.site, p.clot, p.userName.toStdString(), p.lotIssue.toStdString(), p.betId.toStdString(),
             p.lotDate.toStdString(), p.sendDate.toStdString(), p.projectId.toStdString(), p.projectType,
             p.projectStatus});
    return db.lastInsertId();
}

VORNEX_SERVICE_MODULE(registerPartner)
{
    registerSchema("CREATE TABLE IF NOT EXISTS partner_projects(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL, site INTEGER NOT NULL, clot INTEGER NOT NULL, username TEXT NOT NULL,"
                   "lot_issue TEXT NOT NULL, betid TEXT NOT NULL, lot_date TEXT NOT NULL, send_date TEXT NOT NULL,"
                   "project_id TEXT NOT NULL, project_type INTEGER NOT NULL, project_status INTEGER NOT NULL,"
                   "demo INTEGER NOT NULL DEFAULT 0)");
    registerSchema("CREATE INDEX IF NOT EXISTS partner_projects_by_user ON partner_projects(account_id, clot, site,"
                   " send_date)");
    registerSchema("CREATE TABLE IF NOT EXISTS partner_users(account_id INTEGER NOT NULL, site INTEGER NOT NULL,"
                   "siteuser TEXT NOT NULL, PRIMARY KEY(account_id, site))");
    // "demo" is known on Pelmora; "test" is not.
    registerDemoData("partner users", [](ServiceDb& db, const QDate&) {
        const Json demo = findAccount(db, QStringLiteral("demo"));
        if (!demo.is_null() && siteUser(db, demo["id"].get<int64_t>(), 0).isEmpty())
            bindSiteUser(db, demo["id"].get<int64_t>(), 0, QStringLiteral("pelmora_demo"));
    });
    // The demo account's demo projects, dated from today (those of an earlier day replaced).
    registerDemoData("partner projects", [](ServiceDb& db, const QDate& today) {
        const Json demo = findAccount(db, QStringLiteral("demo"));
        if (demo.is_null())
            return;
        const int64_t id = demo["id"].get<int64_t>();
        db.exec("DELETE FROM partner_projects WHERE account_id = ? AND demo = 1", {id});
        placeDemoProjects(db, id, QStringLiteral("pelmora_demo"), today);
    });
    registerShortKeyMethod(QStringLiteral("3003"), partner);
    registerGetRoute("/pelmora/bind", bindPage);
}
}
