// The partner site: "3003" (short keys, signed in), whose integer "id" picks the operation,
// and the stand-in of the partner's page that completes a binding.
//
//   id 0   "site" 0 to 2   -> [{"siteuser": name}] for the signed-in user, [] when none is bound
//   id 1   "user_name" (the signed-in user's own name), "username" (the name on the partner
//          site, Pelmora) -> stores the binding, answers "dirurl": our stand-in page
//   id 2   a syndicate placed with its codes ("optype" 2) or with the codes to come later
//          ("optype" 3: single match and jingcai; the message's "actiontype" says which, the
//          project log shows the project as type 3): "ReqStr" the partner message is read
//          back and checked as the partner would (the cooperation number and account word,
//          "username" the user's bound Pelmora name, "vxusername" the user, the builder rules
//          of its kind, "lottype" matching the message's service id; "letid" 0 or a plan of
//          the signed-in user) -> "bl" true, "msg" the
//          new ten-digit project number, "jid" the purchase's record; a failed check answers
//          "bl" false with the reason in "msg"
//   id 4   "letid" a plan of the signed-in user, "colid" one of the user's partner purchases
//          ("jid" of id 2) -> links the two (a second link of the purchase replaces the first)
//          and the project log's "betid" becomes the plan, answers the done flag alone; an
//          unknown plan or purchase is refused
//   id 5   "p", "clot", "site", "dtlen" -> the user's partner projects (Partner.h), 20 a page
//
// Table "partner_users": account_id, site, siteuser; one name per account and site.
// Table "partner_projects": the columns of PartnerProject (Partner.h), dates as text.
// Request "4" Type 6 ("ltid" 10, or none for single match): a plan whose codes the service makes
// later for a syndicate placed without codes. "EntrustCalc" true, "EntrustId" the smart-filter
// plan it is made from (a plan of the same account), "issue", "mid", "bcount" the expected bets,
// single match "code" the selection, jingcai "bcode" the page's codes (kept as the plan's
// original; its filter kind and type are the smart-filter plan's); matches unknown to the match
// documents are refused. Charged through buyPlan: no
// price, the coins bets x 10; never repeat-checked. Answers "id", "hash" (empty: it has no codes
// yet, and its record has no "h" until they are made), "fl". Table "entrusted_plans": plan_id,
// entrust_id.
// Its codes are made an hour before its first match, when the bet log lists the account's plans
// after that time (makeDueCodes, service/PlanStore.h): the first "bcount" codes of the plan it
// refers to, read from that plan's code file, when that plan is over the same matches and a
// codes-later project of the account and kind is linked to it (id 4); the plan then waits for its
// tickets ("ts" 2, the "o" file the referred plan's selection) and the project counts as
// uploaded. Otherwise the plan is cancelled ("ts" 8), its coins go back and the project counts
// as an upload that failed. A codes-later project counts as initiated until then.
// Table "partner_links": purchase_id (partner_purchases.id), plan_id (plans.id).
// Table "partner_purchases": what id 2 placed, with its parameters as sent; the partner trade
// site's project pages ("/trade/inc/project_dcinfo.html", "..._jcinfo...", "..._zcinfo...",
// "projectid" the number) show them.
#include "Partner.h"
#include "PartnerMessage.h"

#include "Accounts.h"
#include "JcPlans.h"
#include "Ledger.h"
#include "LocalService.h"
#include "MatchDocs.h"
#include "ServiceDb.h"
#include "PlanCharge.h"
#include "PlanStore.h"
#include "ServiceRoutes.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/DcFun.h"

#include "base/wire/JsonRead.h"
#include "base/wire/dcJson.h"
#include "lottery/uPartnerProtocol.h"
#include "lottery/uPlanProtocol.h"

#include <QHash>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace vsvc {
namespace {
// The partner's project numbers are ten digits; ours count up from this one.
constexpr int64_t kFirstProjectNumber = 6100000000;
// The longest partner user name we keep.
constexpr int kMaxSiteUserChars = 50;
// The most bets an entrusted plan may expect.
constexpr int64_t kMaxEntrustedBets = 1000000;
// An entrusted plan's codes are made this long before its first match.
constexpr qint64 kMakeAheadSecs = 60 * 60;
// The bet log's status of an entrusted plan: waiting for its codes, waiting for its tickets
// once they are made, cancelled when they cannot be.
constexpr int kWaitingForCodes = 1;
constexpr int kCodesMade = 2;
constexpr int kCancelled = 8;
// The partner project log's status of a codes-later project.
constexpr int kProjectInitiated = 1;
constexpr int kProjectUploaded = 3;
constexpr int kProjectUploadFailed = 4;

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

// ---- id 2: a partner purchase ------------------------------------------------------------------
const QString kNoSuchPlan = QStringLiteral("方案不存在！");

// True when the plan is the signed-in user's.
bool ownPlan(MethodCall& call, int64_t planId)
{
    return !call.db.queryOne("SELECT id FROM plans WHERE id = ? AND account_id = ?", {planId, call.user.id}).is_null();
}

MethodResult refusedPurchase(const QString& reason)
{
    return MethodResult::success(Json{{"bl", false}, {"msg", reason.toStdString()}, {"jid", 0}});
}

// "3003" id 2.
MethodResult placePurchase(MethodCall& call)
{
    const Json& p = call.params;
    const int64_t optype = JsonRead::Whole(p, "optype", -1);
    const int64_t lottype = JsonRead::Whole(p, "lottype", -1);
    if ((optype != 2 && optype != 3) || JsonRead::Whole(p, "projecttype", -1) != optype)
        return refusedPurchase(QStringLiteral("合买类型有误！"));
    std::optional<PartnerMessage> message = readPartnerMessage(JsonRead::Text(p, "ReqStr"));
    if (!message)
        return refusedPurchase(QStringLiteral("合买请求格式有误！"));
    QString user, vxuser;
    const QString refusal = partnerRefusal(*message, lottype, optype == 3, user, vxuser);
    if (!refusal.isEmpty())
        return refusedPurchase(refusal);
    const QString bound = siteUser(call.db, call.user.id, 0);
    if (bound.isEmpty() || user != bound)
        return refusedPurchase(QStringLiteral("该用户未绑定网站用户名，请去我的账户页面绑定用户名！"));
    if (vxuser.compare(call.user.name, Qt::CaseInsensitive) != 0)
        return refusedPurchase(QStringLiteral("只能为当前登录的用户发起合买！"));

    const QString issue = JsonRead::Text(p, "Issue");
    const QString firstDate = JsonRead::Text(p, "firstdate");
    const int64_t letid = JsonRead::Whole(p, "letid");
    if (letid != 0 && !ownPlan(call, letid))
        return refusedPurchase(kNoSuchPlan);
    int64_t jid = 0;
    QString projectId;
    call.db.transaction([&] {
        call.db.exec("INSERT INTO partner_purchases(account_id, project_id, optype, lottype, issue, letid, firstdate,"
                     " cutoffdate, req_str, project_set, lot_set, created) VALUES(?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {call.user.id, optype, lottype, issue.toStdString(), letid, firstDate.toStdString(),
                      JsonRead::Text(p, "cutoffdate").toStdString(), JsonRead::Text(p, "ReqStr").toStdString(),
                      JsonRead::Text(p, "project_set").toStdString(), JsonRead::Text(p, "lot_set").toStdString(),
                      TDcEnvelope::FormatTime(call.now).toStdString()});
        jid = call.db.lastInsertId();
        projectId = QString::number(kFirstProjectNumber + jid);
        call.db.exec("UPDATE partner_purchases SET project_id = ? WHERE id = ?", {projectId.toStdString(), jid});
        PartnerProject logged;
        logged.accountId = call.user.id;
        logged.clot = int(lottype);
        logged.userName = user;
        logged.lotIssue = issue;
        logged.betId = QString::number(letid);
        logged.lotDate = firstDate;
        logged.sendDate = TDcEnvelope::FormatTime(call.now);
        logged.projectId = projectId;
        logged.projectType = int(optype);
        logged.projectStatus = optype == 3 ? kProjectInitiated : kProjectUploaded;
        placePartnerProject(call.db, logged);
    });
    return MethodResult::success(Json{{"bl", true}, {"msg", projectId.toStdString()}, {"jid", jid}});
}

// The kick-off of the earliest of the matches "mid" names (jingcai match ids, else the numbers
// of the single-match issue's matches); invalid when one of them is unknown.
QDateTime firstKickOff(int ltid, const QString& issue, const QString& mid, const QDate& today)
{
    const std::vector<QDateTime> kicks = MatchDocs::KickOffs(ltid, issue, mid, today);
    return kicks.empty() ? QDateTime() : *std::min_element(kicks.begin(), kicks.end());
}

// Request "4" Type 6: the entrusted plan of a syndicate placed without codes.
MethodResult entrustedPlan(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const std::optional<int64_t> entrustId = JsonRead::WholeMember(p, "EntrustId");
    const int64_t bets = JsonRead::Whole(p, "bcount");
    if (!JsonRead::Boolean(p, "EntrustCalc") || !entrustId)
        return MethodResult::failureCode(1104);
    if (bets < 1 || bets > kMaxEntrustedBets)
        return MethodResult::failure(QStringLiteral("预计注数有误！"));
    const Json filtered = call.db.queryOne("SELECT p.id, p.original, r.fkt, r.sctd FROM plans p LEFT JOIN plan_records r"
                                           " ON r.plan_id = p.id WHERE p.id = ? AND p.account_id = ?",
                                           {*entrustId, call.user.id});
    if (filtered.is_null())
        return MethodResult::failure(QStringLiteral("委托的过滤方案不存在，请重新进行智能过滤！"));
    if (!firstKickOff(ltid, JsonRead::Text(p, "issue"), JsonRead::Text(p, "mid"), call.now.date()).isValid())
        return MethodResult::failure(QStringLiteral("场次信息有误！"));
    PlanPurchase purchase;
    const QString original = DecodeCodeText(JsonRead::Text(p, ltid == LotKind::Jc ? "bcode" : "code"));
    purchase.plan = {call.user.id,        ltid, type, JsonRead::Text(p, "issue"), JsonRead::Text(p, "mid"),
                     original,            QString(), QStringLiteral("entrust %1").arg(*entrustId), bets, 0, {}};
    // The record of the codes to come: the selection of the smart filter's plan they come from.
    PlanFacts facts;
    facts.pass = QStringLiteral("%1*1").arg(JsonRead::Whole(p, "lten"));
    facts.selectionBets = GetCodeBetCount(JsonRead::Text(filtered, "original"));
    facts.amount = 0;
    if (ltid == LotKind::Jc) {
        facts.sp = jcSpList(purchase.plan.mid, call.now.date());
        facts.fkt = JsonRead::Text(filtered, "fkt");
        facts.sctd = JsonRead::Text(filtered, "sctd");
    }
    facts.mkt = JsonRead::Whole(p, "ct") == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    purchase.plan.record = planRecordOf(purchase.plan, facts, call.now.date());
    purchase.cover = true;
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = bets;
    purchase.charge.lottery = ltid;
    purchase.charge.note = QStringLiteral("合买代上传");
    purchase.charge.amount = 0;
    purchase.charge.fee = bets * 10;
    const int64_t from = *entrustId;
    purchase.extra = [&](int64_t planId) {
        call.db.exec("INSERT INTO entrusted_plans(plan_id, entrust_id) VALUES(?, ?)", {planId, from});
    };
    return buyPlan(call.db, purchase, call.now);
}

// The codes of the account's entrusted plans whose time has come (see the head of this file).
void makeEntrustedCodes(ServiceDb& db, int64_t accountId, const QDateTime& now)
{
    const Json waiting = db.query("SELECT p.id, p.ltid, p.issue, p.mid, p.number, p.fl, e.entrust_id FROM plans p"
                                  " JOIN entrusted_plans e ON e.plan_id = p.id JOIN plan_records r ON r.plan_id = p.id"
                                  " WHERE p.account_id = ? AND r.ts = ?",
                                  {accountId, kWaitingForCodes});
    for (const Json& plan : waiting) {
        const int64_t id = JsonRead::Whole(plan, "id");
        const int ltid = int(JsonRead::Whole(plan, "ltid"));
        const int64_t from = JsonRead::Whole(plan, "entrust_id");
        const QString mid = JsonRead::Text(plan, "mid");
        const QDateTime kick = firstKickOff(ltid, JsonRead::Text(plan, "issue"), mid, now.date());
        if (kick.isValid() && now < kick.addSecs(-kMakeAheadSecs))
            continue;
        // The codes-later projects of the plan's kind its codes go to: linked (id 4) to the plan
        // it refers to.
        const std::string projects = " FROM partner_links l JOIN partner_purchases pp ON pp.id = l.purchase_id"
                                     " WHERE l.plan_id = ? AND pp.account_id = ? AND pp.lottype = ? AND pp.optype = 3";
        const bool linked = !db.queryOne("SELECT pp.id" + projects, {from, accountId, ltid}).is_null();
        const Json source = db.queryOne("SELECT mid, original, hash FROM plans WHERE id = ? AND account_id = ?",
                                        {from, accountId});
        QStringList codes;
        if (kick.isValid() && linked && !source.is_null() && JsonRead::Text(source, "mid") == mid)
            if (const std::optional<QString> text = storedCodes(db, JsonRead::Text(source, "hash")))
                codes = text->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(0, JsonRead::Whole(plan, "number"));
        db.transaction([&] {
            // A request of the same account made or cancelled it meanwhile.
            if (db.exec("UPDATE plan_records SET ts = ? WHERE plan_id = ? AND ts = ?",
                        {codes.isEmpty() ? kCancelled : kCodesMade, id, kWaitingForCodes})
                == 0)
                return;
            if (codes.isEmpty()) {
                BalanceMove back;
                back.accountId = accountId;
                back.lottery = ltid;
                back.coins = JsonRead::Number(plan, "fl");
                back.note = QStringLiteral("合买代上传撤单");
                moveBalances(db, back, now);
            } else {
                replacePlanCodes(db, id, codes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), codes.size(),
                                 JsonRead::Text(source, "original"));
            }
            db.exec("UPDATE partner_projects SET project_status = ? WHERE account_id = ? AND project_id IN"
                    " (SELECT pp.project_id" + projects + ")",
                    {codes.isEmpty() ? kProjectUploadFailed : kProjectUploaded, accountId, from, accountId, ltid});
        });
    }
}

// "3003" id 4: the plan whose codes the purchase's project gets. Both must be the user's own.
MethodResult linkPlan(MethodCall& call)
{
    const std::optional<int64_t> planId = JsonRead::WholeMember(call.params, "letid");
    const std::optional<int64_t> purchaseId = JsonRead::WholeMember(call.params, "colid");
    if (!planId || !purchaseId)
        return MethodResult::failureCode(1104);
    if (!ownPlan(call, *planId))
        return MethodResult::failure(kNoSuchPlan);
    if (call.db.queryOne("SELECT id FROM partner_purchases WHERE id = ? AND account_id = ?", {*purchaseId, call.user.id})
            .is_null())
        return MethodResult::failure(QStringLiteral("合买方案不存在！"));
    call.db.transaction([&] {
        call.db.exec("INSERT OR REPLACE INTO partner_links(purchase_id, plan_id) VALUES(?, ?)", {*purchaseId, *planId});
        // The project log names the plan the project's codes come from.
        call.db.exec("UPDATE partner_projects SET betid = ? WHERE account_id = ? AND project_id ="
                     " (SELECT project_id FROM partner_purchases WHERE id = ?)",
                     {QString::number(*planId).toStdString(), call.user.id, *purchaseId});
    });
    return MethodResult::success(Json::object());
}

// The partner trade site's page of a project placed here, by the kind of the page's path.
GetReply projectPage(const GetRequest& req, int lottype)
{
    const auto it = req.query.find("projectid");
    const std::string id = it == req.query.end() ? std::string() : it->second;
    const Json row = req.db.queryOne("SELECT issue, firstdate, req_str FROM partner_purchases WHERE project_id = ?"
                                     " AND lottype = ?",
                                     {id, lottype});
    QString body;
    if (row.is_null()) {
        body = QStringLiteral("<p id=\"missing\">方案不存在。</p>");
    } else {
        std::optional<PartnerMessage> m = readPartnerMessage(JsonRead::Text(row, "req_str"));
        const QString title = m ? m->text("title") : QString();
        body = QStringLiteral("<p id=\"project\">方案编号：%1</p><p>期号：%2</p><p>方案标题：%3</p><p>首场开赛：%4</p>")
                   .arg(QString::fromStdString(id).toHtmlEscaped(), JsonRead::Text(row, "issue").toHtmlEscaped(),
                        title.toHtmlEscaped(), JsonRead::Text(row, "firstdate").toHtmlEscaped());
    }
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>彩票Pelmora 合买方案</title>"
                                        "</head><body><h3>彩票Pelmora 合买方案</h3>%1</body></html>")
                             .arg(body);
    GetReply reply = GetReply::bytes(html.toUtf8().toStdString(), "text/html; charset=utf-8");
    if (row.is_null())
        reply.status = 404;
    return reply;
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
    case 2: return placePurchase(call);
    case 4: return linkPlan(call);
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
    registerSchema("CREATE TABLE IF NOT EXISTS partner_purchases(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL, project_id TEXT NOT NULL, optype INTEGER NOT NULL,"
                   "lottype INTEGER NOT NULL, issue TEXT NOT NULL, letid INTEGER NOT NULL, firstdate TEXT NOT NULL,"
                   "cutoffdate TEXT NOT NULL, req_str TEXT NOT NULL, project_set TEXT NOT NULL, lot_set TEXT NOT NULL,"
                   "created TEXT NOT NULL)");
    registerSchema("CREATE INDEX IF NOT EXISTS partner_purchases_project ON partner_purchases(project_id)");
    registerSchema("CREATE TABLE IF NOT EXISTS partner_links(purchase_id INTEGER PRIMARY KEY, plan_id INTEGER NOT NULL)");
    registerSchema("CREATE TABLE IF NOT EXISTS entrusted_plans(plan_id INTEGER PRIMARY KEY, entrust_id INTEGER NOT NULL)");
    registerPlanHandler(LotKind::Jc, ptEntrustCalc, entrustedPlan);
    registerPlanHandler(LotKind::DcSpf, ptEntrustCalc, entrustedPlan);
    registerDueCodesMaker(makeEntrustedCodes);
    registerShortKeyMethod(QStringLiteral("3003"), partner);
    registerGetRoute("/trade/inc/project_dcinfo.html", [](const GetRequest& req) { return projectPage(req, 1); });
    registerGetRoute("/trade/inc/project_jcinfo.html", [](const GetRequest& req) { return projectPage(req, 10); });
    registerGetRoute("/trade/inc/project_zcinfo.html", [](const GetRequest& req) { return projectPage(req, 20); });
    registerGetRoute("/pelmora/bind", bindPage);
}
}
