// The public winning documents: the winning query and the winners ranking, plain GETs below
// "/wl" + the kind's path ("" single match, "/dcsf", "/jc", "/jc/dg", "/r9"), 20 records a page.
//
//   "/spf/s" or "/spf/t" [+ "-" + issue + "-" + page [+ "/" + user] [+ "/" + chosemode + "/" +
//   maketype + "/&." + syscusttype]]   the real (s) or test (t) plans of one issue, without an
//   issue the newest: plans that won or are not settled yet, the biggest prize first. A jingcai
//   issue comes as the seconds from 1970-01-01 to the sale day's midnight. Answer "c", "p", "l",
//   "b" (the prizes of the issue's plans), "r" (single match: prizes per yuan invested), "rp",
//   "rs" and "kj" (choose 9: prize per bet, winners once the prizes are out, the results),
//   "updatetime" and "i" (the issues with plans, newest first; jingcai as "yyyy-mm-dd"). The
//   filter kind ("maketype") is the plan's filter choice; on the single-match list 1 the
//   win/draw/lose plans, 2 the score plans.
//   "/spf/s-" + a, m or w [+ "-" + page]   the users who won most with real plans, over all time,
//   this month or this week: "u", "s1" invested, "s2" won, "s3" profit, "s5" return in per cent.
//
// Choose 9 also lists the settled plans that hit at least eight matches ("hc1" counts their
// codes with exactly one wrong pick).
//
// The plans are the plan store's (every account's); the demo adds a few users with Chinese
// names whose plans are seeded like the demo account's bet log, and what the rows' actions meet:
// a jingcai "单关" plan, a single-match plan bought at once ("dg" 5), a single-match plan of 601
// filtered codes (amount 1,202) and the choose-9 record plans with nine right, eight right and
// combination parameters.
#include "Accounts.h"
#include "ServiceText.h"
#include "MatchDocs.h"
#include "PlanRecords.h"
#include "PlanStore.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"

#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <map>

namespace vsvc {
namespace {

constexpr int kWinningPageSize = 20;


QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The list a query reads: the kind's plans of one type.
struct ListKind {
    int kind = LotKind::DcSpf;
    bool dg = false;
    bool test = false;
};

ListKind kindOf(const std::string& path, const std::string& tab)
{
    ListKind k;
    k.kind = path == "/dcsf" ? LotKind::DcSf : path == "/r9" ? LotKind::R9 : path.empty() ? LotKind::DcSpf : LotKind::Jc;
    k.dg = path == "/jc/dg";
    k.test = tab == "t";
    return k;
}

// The WHERE part of the kind's plans (p: plans, r: plan_records), its arguments appended.
std::string kindWhere(const ListKind& k, Json& args)
{
    std::string where = " WHERE p.ltid IN (?, ?)";
    args.push_back(k.kind);
    args.push_back(LotListCompanion(k.kind));
    where += k.test ? " AND p.type = 1" : " AND p.type NOT IN (0, 1)";
    where += " AND r.dg = ?";
    args.push_back(int(k.dg));
    return where;
}

const char* const kFrom = " FROM plans p JOIN plan_records r ON r.plan_id = p.id JOIN accounts a ON a.id = p.account_id";

// The name as the lists show it: long names keep their first two characters.
QString shownName(const QString& name)
{
    return name.size() > 3 ? name.left(2) + QStringLiteral("***") : name;
}

// Jingcai issues are kept as "yymmdd" and shown as "yyyy-mm-dd".
QString jcIssueText(const QString& day)
{
    const QDate d = QDate::fromString(QStringLiteral("20") + day, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : day;
}

// The match documents of an issue: each match id's kick-off, and for choose 9 the results and
// the prize per bet.
struct IssueMatches {
    std::map<QString, QString> kickOff;
    QString results;
    double rp = 0;
    // Choose 9: each match's result ("" not played yet) by position and by id.
    QStringList positions;
    std::map<QString, QString> resultById;
};

void addList(IssueMatches& out, const Json* list, const char* idKey)
{
    if (!list || !list->is_array())
        return;
    for (const Json& e : *list)
        out.kickOff.emplace(JsonRead::Text(e, idKey), JsonRead::Text(e, "dt"));
}

IssueMatches issueMatches(const ListKind& k, const QString& issue, const QDate& today)
{
    IssueMatches out;
    if (k.kind == LotKind::Jc) {
        const Json doc = MatchDocs::JcMatchData(issue, today);
        addList(out, JsonRead::Path(doc, {QStringLiteral("matchs"), QStringLiteral("C"), QStringLiteral("list")}), "i");
        return out;
    }
    if (k.kind == LotKind::R9) {
        const Json doc = MatchDocs::ZcResult(issue, today);
        const Json* obj = JsonRead::Path(doc, {QStringLiteral("matchs"), issue});
        const Json* list = obj ? JsonRead::Array(*obj, "list") : nullptr;
        addList(out, list, "id");
        out.rp = obj ? JsonRead::Number(*obj, "rp") : 0;
        QStringList results;
        if (list && list->is_array())
            for (const Json& e : *list) {
                results << JsonRead::Text(e, "rs");
                out.resultById.emplace(JsonRead::Text(e, "id"), results.last());
            }
        out.positions = results;
        if (!results.isEmpty() && !results.contains(QString()))
            out.results = results.join(u',');
        return out;
    }
    for (const QString& kind : k.kind == LotKind::DcSf ? QStringList{QStringLiteral("dcsf")}
                                                       : QStringList{QStringLiteral("spf"), QStringLiteral("cbf")}) {
        const Json doc = MatchDocs::SingleMatchResult(kind, issue, today);
        addList(out, JsonRead::Path(doc, {QStringLiteral("matchs"), issue, QStringLiteral("list")}), "id");
    }
    return out;
}

// The codes of a choose-9 plan with exactly one wrong pick: a code of every position of the issue
// by position, a shorter one by the plan's match ids; a match void by the lottery takes any pick.
// A code on a match without a result yet counts not.
int64_t oneWrongCodes(ServiceDb& db, const QString& hash, const QString& mid, const IssueMatches& m)
{
    const Json row = db.queryOne("SELECT codes FROM plan_codes WHERE hash = ?", {S(hash)});
    if (row.is_null())
        return 0;
    const QStringList ids = mid.split(u',', Qt::SkipEmptyParts);
    int64_t n = 0;
    for (const QString& line : JsonRead::Text(row, "codes").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString code = line.section(u':', 0, 0).trimmed();
        int wrong = 0;
        bool known = true;
        for (int k = 0; k < code.size() && known; ++k) {
            if (code[k] == u'#' || code[k] == u'*')
                continue;
            QString result;
            if (code.size() == m.positions.size()) {
                result = m.positions[k];
            } else if (k < ids.size()) {
                const auto at = m.resultById.find(ids[k]);
                result = at == m.resultById.end() ? QString() : at->second;
            }
            known = !result.isEmpty();
            if (known && QStringLiteral("310").contains(result) && result.size() == 1 && result[0] != code[k])
                ++wrong;
        }
        n += known && wrong == 1 ? 1 : 0;
    }
    return n;
}

GetReply winningQuery(const GetRequest& req, const ListKind& k, const std::string& rest)
{
    static const QRegularExpression pagePart(QStringLiteral("^-([^/]+)-(\\d+)(/.*)?$"));
    QString issue, user;
    int64_t page = 1;
    int chosemode = 0, maketype = 0, syscusttype = 0;
    if (!rest.empty()) {
        const QRegularExpressionMatch m = pagePart.match(Q(rest));
        if (!m.hasMatch())
            return GetReply::error(QStringLiteral("查询参数有误！"));
        issue = m.captured(1);
        page = std::max<int64_t>(1, m.captured(2).toLongLong());
        QStringList parts = m.captured(3).split(u'/');
        parts.removeFirst();
        if (parts.size() >= 3 && parts.last().startsWith(QStringLiteral("&."))) {
            bool ok1 = false, ok2 = false, ok3 = false;
            chosemode = parts[parts.size() - 3].toInt(&ok1);
            maketype = parts[parts.size() - 2].toInt(&ok2);
            syscusttype = parts.last().mid(2).toInt(&ok3);
            if (!ok1 || !ok2 || !ok3)
                return GetReply::error(QStringLiteral("查询参数有误！"));
            parts.resize(parts.size() - 3);
        }
        if (parts.size() > 1)
            return GetReply::error(QStringLiteral("查询参数有误！"));
        if (!parts.isEmpty())
            user = parts.first();
        if (k.kind == LotKind::Jc) {
            bool ok = false;
            const qint64 seconds = issue.toLongLong(&ok);
            if (!ok)
                return GetReply::error(QStringLiteral("查询参数有误！"));
            issue = QDate(1970, 1, 1).addDays(seconds / 86400).toString(QStringLiteral("yyMMdd"));
        }
    }

    Json kindArgs = Json::array();
    const std::string kindPart = kindWhere(k, kindArgs);
    Json issues = Json::array();
    QString newest;
    for (const Json& row : req.db.query("SELECT DISTINCT p.issue" + std::string(kFrom) + kindPart
                                            + " ORDER BY p.issue DESC",
                                        kindArgs)) {
        const QString i = JsonRead::Text(row, "issue");
        if (newest.isEmpty())
            newest = i;
        issues.push_back(S(k.kind == LotKind::Jc ? jcIssueText(i) : i));
    }
    if (issue.isEmpty())
        issue = newest;

    Json args = kindArgs;
    std::string where = kindPart + " AND p.issue = ? AND (r.p = 1 OR r.hc > 0 OR r.tb > 0"
                        + std::string(k.kind == LotKind::R9 ? " OR r.ha >= 8)" : ")");
    args.push_back(S(issue));
    const Json totals = req.db.queryOne("SELECT TOTAL(" + PlanPrizeSql + ") AS b, TOTAL(" + PlanInvestedSql
                                            + ") AS invested, SUM(r.p = 1) AS open" + kFrom + where,
                                        args);
    if (!user.isEmpty()) {
        where += " AND a.name = ?";
        args.push_back(S(user));
    }
    if (chosemode > 0) {
        where += " AND r.cm = ?";
        args.push_back(S(QStringLiteral("%1串1").arg(chosemode)));
    }
    if (maketype > 0 && k.kind == LotKind::DcSpf) {
        // The single-match list's kinds: 1 win/draw/lose plans, 2 score plans.
        where += " AND p.ltid = ?";
        args.push_back(maketype == 2 ? int(LotKind::DcBf) : int(LotKind::DcSpf));
    } else if (maketype > 0) {
        where += " AND r.filter_choice = ?";
        args.push_back(maketype);
    }
    if (syscusttype > 0) {
        where += " AND r.sctd = ?";
        args.push_back(S(syscusttype == 1 ? QStringLiteral("自定义") : QStringLiteral("系统推荐")));
    }
    const int64_t count = JsonRead::Whole(req.db.queryOne("SELECT COUNT(*) AS c" + std::string(kFrom) + where, args), "c");
    Json pageArgs = args;
    pageArgs.push_back(kWinningPageSize);
    pageArgs.push_back((page - 1) * kWinningPageSize);
    const Json rows = req.db.query("SELECT a.name, p.ltid, p.mid, p.hash, p.created, r.*" + std::string(kFrom) + where
                                       + " ORDER BY " + PlanPrizeSql + " DESC, p.id DESC LIMIT ? OFFSET ?",
                                   pageArgs);

    const IssueMatches matches = issueMatches(k, issue, req.now.date());
    Json list = Json::array();
    for (const Json& row : rows) {
        const QString name = JsonRead::Text(row, "name");
        const QString mid = JsonRead::Text(row, "mid");
        const int64_t progress = JsonRead::Whole(row, "p");
        const auto first = matches.kickOff.find(mid.section(u',', 0, 0));
        Json o = Json::object();
        o["u"] = S(shownName(name));
        o["unall"] = S(name);
        o["cm"] = S(JsonRead::Text(row, "cm"));
        o["fkt"] = S(JsonRead::Text(row, "fkt"));
        o["dctype"] = JsonRead::Whole(row, "ltid") == LotKind::DcBf ? 3 : JsonRead::Whole(row, "dctype");
        o["mkt"] = S(JsonRead::Text(row, "mkt"));
        o["sctd"] = S(JsonRead::Text(row, "sctd"));
        o["mt"] = S(first == matches.kickOff.end() ? QString() : first->second);
        o["pr"] = S(JsonRead::Text(row, "pr"));
        o["d"] = S(JsonRead::Text(row, "created"));
        // The codes are public only once the issue's sale is over.
        o["h"] = S(progress == 1 ? QString() : JsonRead::Text(row, "hash"));
        o["m"] = S(mid);
        o["p"] = progress;
        o["dl"] = JsonRead::Whole(row, "dl") != 0;
        o["cb"] = JsonRead::Number(row, "cb");
        o["ca"] = JsonRead::Number(row, "ca");
        o["dg"] = JsonRead::Whole(row, "cat");
        o["co"] = int64_t(std::llround(JsonRead::Number(row, "co")));
        o["tm"] = S(QString::number(JsonRead::Whole(row, "tm", 1)));
        o["hc"] = JsonRead::Whole(row, "hc");
        o["ha"] = S(QString::number(JsonRead::Whole(row, "ha")));
        o["ra"] = JsonRead::Number(row, "ra");
        o["tb"] = JsonRead::Number(row, "tb");
        o["hc1"] = k.kind == LotKind::R9 && progress != 1
                        ? oneWrongCodes(req.db, JsonRead::Text(row, "hash"), mid, matches)
                        : 0;
        o["sp"] = S(JsonRead::Text(row, "sp"));
        o["ggt"] = S(JsonRead::Text(row, "ggt"));
        list.push_back(std::move(o));
    }

    const double b = JsonRead::Number(totals, "b");
    const double invested = JsonRead::Number(totals, "invested");
    const bool settled = JsonRead::Whole(totals, "open") == 0 && matches.rp > 0;
    Json result = Json::object();
    result["c"] = count;
    result["p"] = (count + kWinningPageSize - 1) / kWinningPageSize;
    result["l"] = std::move(list);
    result["b"] = std::round(b * 100) / 100;
    result["r"] = k.kind == LotKind::DcSpf && invested > 0 ? std::round(b / invested * 100) / 100 : 0.0;
    result["rp"] = k.kind == LotKind::R9 ? matches.rp : 0.0;
    result["rs"] = k.kind == LotKind::R9 && settled ? count : 0;
    result["kj"] = S(k.kind == LotKind::R9 ? matches.results : QString());
    result["updatetime"] = S(req.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    result["i"] = std::move(issues);
    return GetReply::result(result);
}

GetReply ranking(const GetRequest& req, const ListKind& k, char period, int64_t page)
{
    Json args = Json::array();
    std::string where = kindWhere(k, args);
    const QDate today = req.now.date();
    const QDate since = period == 'm' ? QDate(today.year(), today.month(), 1)
                        : period == 'w' ? today.addDays(1 - today.dayOfWeek())
                                        : QDate();
    if (since.isValid()) {
        where += " AND p.created >= ?";
        args.push_back(S(since.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    const std::string grouped = "SELECT a.name, TOTAL(" + PlanInvestedSql + ") AS s1, TOTAL(" + PlanPrizeSql
                                + ") AS s2" + kFrom + where + " GROUP BY a.id HAVING s2 > 0";
    const int64_t count = JsonRead::Whole(req.db.queryOne("SELECT COUNT(*) AS c FROM (" + grouped + ")", args), "c");
    Json pageArgs = args;
    pageArgs.push_back(kWinningPageSize);
    pageArgs.push_back((page - 1) * kWinningPageSize);
    Json list = Json::array();
    for (const Json& row : req.db.query(grouped + " ORDER BY s2 DESC, a.id LIMIT ? OFFSET ?", pageArgs)) {
        const int64_t s1 = std::llround(JsonRead::Number(row, "s1"));
        const double s2 = std::round(JsonRead::Number(row, "s2") * 100) / 100;
        Json o = Json::object();
        o["u"] = S(shownName(JsonRead::Text(row, "name")));
        o["s1"] = s1;
        o["s2"] = s2;
        o["s3"] = std::round((s2 - double(s1)) * 100) / 100;
        o["s5"] = s1 > 0 ? std::round(s2 / double(s1) * 10000) / 100 : 0.0;
        list.push_back(std::move(o));
    }
    Json result = Json::object();
    result["c"] = count;
    result["p"] = (count + kWinningPageSize - 1) / kWinningPageSize;
    result["l"] = std::move(list);
    return GetReply::result(result);
}

GetReply winningDocument(const GetRequest& req)
{
    const ListKind k = kindOf(req.matches[1], req.matches[2]);
    const std::string& rest = req.matches[3];
    static const QRegularExpression rankPart(QStringLiteral("^-([amw])(?:-(\\d+))?$"));
    const QRegularExpressionMatch m = rankPart.match(Q(rest));
    if (m.hasMatch()) {
        if (k.test)
            return GetReply::error(QStringLiteral("排行榜只统计实战的中奖方案"));
        return ranking(req, k, char(m.captured(1)[0].unicode()),
                       std::max<int64_t>(1, m.captured(2).isEmpty() ? 1 : m.captured(2).toLongLong()));
    }
    return winningQuery(req, k, rest);
}

// ---- what the row actions meet ----------------------------------------------------------------
// A finished match of a demo document: its id, result (3, 1 or 0) and the SP of that result.
struct Finished {
    QString id;
    QChar result;
    double sp = 0;
};

std::vector<Finished> finishedOf(const Json* list, const char* idKey, size_t want)
{
    std::vector<Finished> out;
    if (!list || !list->is_array())
        return out;
    for (const Json& e : *list) {
        const QString rs = JsonRead::Text(e, "spf_rs").trimmed();
        if (rs.size() != 1 || !QStringLiteral("310").contains(rs))
            continue;
        const char* spKey = rs == QLatin1String("3") ? "spf_sp3" : rs == QLatin1String("1") ? "spf_sp1" : "spf_sp0";
        out.push_back({JsonRead::Text(e, idKey), rs[0], JsonRead::Number(e, spKey, 2)});
        if (out.size() == want)
            break;
    }
    return out;
}

int64_t accountIdOf(ServiceDb& db, const char* name)
{
    const Json a = findAccount(db, QString::fromUtf8(name));
    return a.is_null() ? 0 : JsonRead::Whole(a, "id");
}

// A settled winning plan of the row actions' demo, kept once per account and key.
void keepWinnerPlan(ServiceDb& db, int64_t account, const QString& key, StoredPlan plan, const QDateTime& made)
{
    plan.accountId = account;
    plan.type = 2;
    plan.planKey = QString::fromLatin1(DemoPlanKeyPrefix) + QStringLiteral("winning:") + key;
    if (account == 0 || planExists(db, account, plan.ltid, plan.type, plan.planKey))
        return;
    PlanRecord& r = plan.record;
    r.given = true;
    r.status = 10;
    r.action = 1;
    r.progress = 2;
    r.tm = 1;
    r.cb = r.ca;
    r.pr = FilterRatioText(std::llround(r.ca / 2), std::llround(r.co / 2));
    r.pbs = r.coPrize = r.coEstimate = r.ra;
    storePlan(db, plan, made);
}

void fillRowActionPlans(ServiceDb& db, const QDate& today)
{
    const QDateTime made(today.addDays(-1), QTime(11, 0));
    // Jingcai "单关": one pick on each of two finished matches, both right.
    for (int back = 1; back < 6; ++back) {
        const QString day = today.addDays(-back).toString(QStringLiteral("yyMMdd"));
        const Json doc = MatchDocs::JcMatchData(day, today);
        const std::vector<Finished> two = finishedOf(
            JsonRead::Path(doc, {QStringLiteral("matchs"), QStringLiteral("C"), QStringLiteral("list")}), "i", 2);
        if (two.size() < 2)
            continue;
        StoredPlan plan;
        plan.ltid = LotKind::Jc;
        plan.issue = day;
        plan.mid = two[0].id + u',' + two[1].id;
        plan.codes = QStringLiteral("%1#:1\r\n#%2:1\r\n").arg(two[0].result).arg(two[1].result);
        plan.count = 2;
        plan.original = QStringLiteral("SPF|0=%1,1=%2|1*1").arg(two[0].result).arg(two[1].result);
        PlanRecord& r = plan.record;
        r.category = 1;
        r.filterChoice = 2;
        r.cm = QStringLiteral("单关");
        r.fkt = QStringLiteral("胜平负过滤");
        r.sctd = QStringLiteral("自定义");
        r.co = 8;
        r.ca = 4;
        r.hc = 2;
        r.ha = 2;
        r.ra = std::round((two[0].sp + two[1].sp) * 2 * 100) / 100;
        r.sp = QStringLiteral("%1/3/3,3/%2/3").arg(two[0].sp).arg(two[1].sp);
        keepWinnerPlan(db, accountIdOf(db, "竞彩阿强"), QStringLiteral("jc-single"), plan, made);
        break;
    }

    // Single match: 601 of the 729 codes on six finished matches, the right one among them.
    const Json current = MatchDocs::SingleMatchResult(QStringLiteral("spf"), QString(), today);
    const Json* terms = JsonRead::Array(current, "terms");
    const QString issue = terms && terms->size() > 1 ? JsonRead::AsText((*terms)[1]) : QString();
    const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), issue, today);
    const std::vector<Finished> six =
        finishedOf(JsonRead::Path(doc, {QStringLiteral("matchs"), issue, QStringLiteral("list")}), "id", 6);
    if (six.size() == 6) {
        QString right;
        QStringList ids, picks;
        double product = 1;
        for (const Finished& m : six) {
            right += m.result;
            ids << m.id;
            picks << QStringLiteral("%1=3/1/0").arg(picks.size());
            product *= m.sp;
        }
        QStringList kept{right};
        for (int n = 0; n < 729 && kept.size() < 601; ++n) {
            QString code;
            for (int k = 0, v = n; k < 6; ++k, v /= 3)
                code += QStringLiteral("310")[v % 3];
            if (code != right)
                kept << code;
        }
        StoredPlan plan;
        plan.ltid = LotKind::DcSpf;
        plan.issue = issue;
        plan.mid = ids.join(u',');
        plan.codes = kept.join(QStringLiteral(":1\r\n")) + QStringLiteral(":1\r\n");
        plan.count = kept.size();
        plan.original = QStringLiteral("SPF|%1|6*1").arg(picks.join(u','));
        PlanRecord& r = plan.record;
        r.filterChoice = 1;
        r.cm = QStringLiteral("6串1");
        r.mkt = QStringLiteral("中奖优先");
        r.co = 729 * 2;
        r.ca = double(kept.size()) * 2;
        r.hc = 1;
        r.ha = 6;
        r.ra = std::round(product * 2 * 0.65 * 100) / 100;
        keepWinnerPlan(db, accountIdOf(db, "足彩小李"), QStringLiteral("dc-601"), plan, made);
    }

    // Single match bought at once: the first settled winning plan of 球迷老王.
    db.exec("UPDATE plan_records SET cat = 5 WHERE plan_id = (SELECT p.id FROM plans p JOIN plan_records r"
            " ON r.plan_id = p.id WHERE p.account_id = ? AND p.ltid = 1 AND p.type NOT IN (0, 1) AND r.hc > 0"
            " AND r.p <> 1 ORDER BY p.id LIMIT 1)",
            {accountIdOf(db, "球迷老王")});

    // Choose 9: the record plans (nine right, eight right, combination parameters).
    fillR9RecordPlansOf(db, accountIdOf(db, "红单达人"), today);
}

// The demo winners: accounts whose plans fill the winning lists, each seeded with its own salt.
const char* const kWinners[] = {"球迷老王", "红单达人", "足彩小李", "竞彩阿强"};

void fillWinners(ServiceDb& db, const QDate& today)
{
    unsigned salt = 500;
    for (const char* name : kWinners) {
        const QString user = QString::fromUtf8(name);
        Json account = findAccount(db, user);
        int64_t id = account.is_null() ? 0 : JsonRead::Whole(account, "id");
        if (id == 0) {
            // Nobody signs in as these users: their password is drawn and forgotten.
            NewAccount a;
            a.name = user;
            a.password = QUuid::createUuid().toString(QUuid::WithoutBraces);
            id = createAccount(db, a, QDateTime(today.addDays(-300), QTime(10, 0)));
        }
        if (id != 0)
            fillDemoPlansOf(db, id, today, salt);
        ++salt;
    }
    fillRowActionPlans(db, today);
}
}

VORNEX_SERVICE_MODULE(registerWinningList)
{
    registerGetRoute("/wl(/dcsf|/jc/dg|/jc|/r9)?/spf/([st])(.*)", winningDocument);
    registerDemoData("winning list users", fillWinners);
}
}
