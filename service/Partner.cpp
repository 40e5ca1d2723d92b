// The partner site: "3003" (short keys, signed in), whose integer "id" picks the operation,
// and the stand-in of the partner's page that completes a binding.
//
//   id 0   "site" 0 to 2   -> [{"siteuser": name}] for the signed-in user, [] when none is bound
//   id 1   "user_name" (the signed-in user's own name), "username" (the name on the partner
//          site, Pelmora) -> stores the binding, answers "dirurl": our stand-in page
//
// Table "partner_users": account_id, site, siteuser; one name per account and site.
#include "Accounts.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/JsonRead.h"
#include "lottery/uPartnerProtocol.h"

#include <QUrl>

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

MethodResult partner(MethodCall& call)
{
    switch (JsonRead::Whole(call.params, "id", -1)) {
    case 0: return boundUser(call);
    case 1: return bind(call);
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

VORNEX_SERVICE_MODULE(registerPartner)
{
    registerSchema("CREATE TABLE IF NOT EXISTS partner_users(account_id INTEGER NOT NULL, site INTEGER NOT NULL,"
                   "siteuser TEXT NOT NULL, PRIMARY KEY(account_id, site))");
    // "demo" is known on Pelmora; "test" is not.
    registerDemoData("partner users", [](ServiceDb& db, const QDate&) {
        const Json demo = findAccount(db, QStringLiteral("demo"));
        if (!demo.is_null() && siteUser(db, demo["id"].get<int64_t>(), 0).isEmpty())
            bindSiteUser(db, demo["id"].get<int64_t>(), 0, QStringLiteral("pelmora_demo"));
    });
    registerShortKeyMethod(QStringLiteral("3003"), partner);
    registerGetRoute("/pelmora/bind", bindPage);
}
}
