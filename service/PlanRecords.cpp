// The bet log's list of a user's plans (request "7", long key) and the demo account's plans of
// the last two months.
//
// "7" reads "p" (page, from 1), "Type" (2 saves and purchases, 1 tests, whose codes become
// downloadable, "cd", once their sale has closed; filter results are never listed), "ltid" (1
// includes the score plans of kind 3, 10 the jingcai proxy-buy plans kept as 11), "dg" (true:
// only the jingcai plans bought at once), "startdate"/"enddate" ("yyyy-mm-dd", both days
// included, on the plan's time), "ts" (status code + 1; 0 all), "fkt" or "mkt" (0 all,
// 1 or 2 the plan's filter choice) and "NoPage" (true: every plan on one page). It answers "c"
// (plans of the query), "p" (pages of 20), "l" (the page's records, newest first) and "s" (the
// summary over the whole query, "s1" to "s8").
//
// The demo plans are made from the demo match documents (service/MatchDocs): settled plans on
// finished matches with their hits and prizes worked out from the plan's codes and the results,
// open plans on matches still on sale.
#include "PlanRecords.h"
#include "ServiceText.h"
#include "DemoData.h"
#include "MatchDocs.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace vsvc {
namespace {

constexpr int kRecordPageSize = 20;
const QString kDemoKey = QString::fromLatin1(DemoPlanKeyPrefix);

}

const std::string PlanRecordColumns = "p.id, p.ltid, p.issue, p.mid, p.hash, p.remark, p.created, r.*";

const std::string PlanPrizeSql = "(CASE WHEN r.tb > 0 THEN r.tb ELSE r.ra * r.tm END)";
const std::string PlanInvestedSql = "(CASE WHEN r.cb > 0 THEN r.cb ELSE r.ca * r.tm END)";

Json planSums(ServiceDb& db, const std::string& fromWhere, const Json& args)
{
    return db.queryOne(
        "SELECT COUNT(*) AS c, SUM(r.co_prize > 0) AS s1,"
        " TOTAL(CASE WHEN r.dg THEN " + PlanInvestedSql + " ELSE r.co END) AS s2,"
        " TOTAL(CASE WHEN r.dg THEN " + PlanPrizeSql + " ELSE r.co_prize END) AS s3,"
        " SUM(r.ra > 0 OR r.tb > 0) AS s4, TOTAL(r.ca * r.tm) AS s5, TOTAL(" + PlanPrizeSql + ") AS s6,"
        " TOTAL(r.pbs) AS s7, TOTAL(r.co_estimate) AS s8 "
            + fromWhere,
        args);
}

Json planSummary(const Json& sums)
{
    Json s = Json::object();
    s["s1"] = JsonRead::Whole(sums, "s1");
    s["s2"] = JsonRead::Number(sums, "s2");
    s["s3"] = JsonRead::Number(sums, "s3");
    s["s4"] = JsonRead::Whole(sums, "s4");
    s["s5"] = JsonRead::Number(sums, "s5");
    s["s6"] = JsonRead::Number(sums, "s6");
    s["s7"] = JsonRead::Number(sums, "s7");
    s["s8"] = JsonRead::Number(sums, "s8");
    return s;
}

Json listReply(int64_t count, int64_t pages, Json list, const Json& sums)
{
    Json result = Json::object();
    result["c"] = count;
    result["p"] = pages;
    result["l"] = std::move(list);
    result["s"] = planSummary(sums);
    return result;
}

Json planRecordJson(const Json& row)
{
    const int ts = int(JsonRead::Whole(row, "ts"));
    Json o = Json::object();
    o["id"] = JsonRead::Whole(row, "id");
    o["i"] = S(JsonRead::Text(row, "issue"));
    o["cm"] = S(JsonRead::Text(row, "cm"));
    o["ggt"] = S(JsonRead::Text(row, "ggt"));
    o["dctype"] = JsonRead::Whole(row, "ltid") == LotKind::DcBf ? 3 : JsonRead::Whole(row, "dctype");
    o["mkt"] = S(JsonRead::Text(row, "mkt"));
    o["fkt"] = S(JsonRead::Text(row, "fkt"));
    o["sctd"] = S(JsonRead::Text(row, "sctd"));
    o["co"] = int64_t(std::llround(JsonRead::Number(row, "co")));
    o["pr"] = S(JsonRead::Text(row, "pr"));
    for (const char* k : {"ca", "cb", "ra", "tb", "pbs"})
        o[k] = JsonRead::Number(row, k);
    for (const char* k : {"hc", "ha", "tm", "p", "ps", "cat", "tmo", "tmv"})
        o[k] = JsonRead::Whole(row, k);
    o["td"] = S(PlanProtocol::PlanStatusText(ts));
    o["ts"] = ts;
    o["d"] = S(JsonRead::Text(row, "created"));
    o["h"] = S(JsonRead::Text(row, "hash"));
    o["m"] = S(JsonRead::Text(row, "mid"));
    o["sp"] = S(JsonRead::Text(row, "sp"));
    o["dl"] = JsonRead::Whole(row, "dl") != 0;
    o["cd"] = JsonRead::Whole(row, "cd") != 0;
    o["remark"] = S(JsonRead::Text(row, "remark"));
    return o;
}

namespace {
MethodResult betLog(MethodCall& call)
{
    const Json& p = call.params;
    const int type = int(JsonRead::Whole(p, "Type", 2));
    const int ltid = int(JsonRead::Whole(p, "ltid", LotKind::DcSpf));
    const QDate start = QDate::fromString(JsonRead::Text(p, "startdate"), QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(JsonRead::Text(p, "enddate"), QStringLiteral("yyyy-MM-dd"));
    if ((type != 1 && type != 2) || !start.isValid() || !end.isValid())
        return MethodResult::failure(QStringLiteral("查询参数有误！"));
    makeDueCodes(call.db, call.user.id, call.now);
    // A test plan's codes may be downloaded once the sale of its matches has closed.
    call.db.exec("UPDATE plan_records SET cd = 1 WHERE cd = 0 AND sale_end <> '' AND sale_end <= ?"
                 " AND plan_id IN (SELECT id FROM plans WHERE account_id = ? AND type = 1)",
                 {S(call.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))), call.user.id});

    std::string where = " WHERE p.account_id = ? AND p.created >= ? AND p.created <= ?";
    Json args = Json::array({call.user.id, S(start.toString(QStringLiteral("yyyy-MM-dd"))),
                             S(end.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"))});
    where += " AND p.ltid IN (?, ?)";
    args.push_back(ltid);
    args.push_back(LotListCompanion(ltid));
    where += type == 1 ? " AND p.type = 1" : " AND p.type NOT IN (0, 1)";
    where += " AND r.dg = ?";
    args.push_back(int(JsonRead::Boolean(p, "dg")));
    if (const int64_t ts = JsonRead::Whole(p, "ts"); ts > 0) {
        where += " AND r.ts = ?";
        args.push_back(ts - 1);
    }
    const int64_t choice = JsonRead::Whole(p, p.contains("fkt") ? "fkt" : "mkt");
    if (choice == 1 || choice == 2) {
        where += " AND r.filter_choice = ?";
        args.push_back(choice);
    }
    const std::string from = " FROM plans p JOIN plan_records r ON r.plan_id = p.id";

    const Json sums = planSums(call.db, from + where, args);
    const int64_t count = JsonRead::Whole(sums, "c");
    const bool noPage = JsonRead::Boolean(p, "NoPage");
    const int64_t pages = noPage ? (count > 0 ? 1 : 0) : (count + kRecordPageSize - 1) / kRecordPageSize;
    const int64_t page = std::max<int64_t>(1, JsonRead::Whole(p, "p", 1));

    std::string sql = "SELECT " + PlanRecordColumns + from + where
                      + " ORDER BY p.created DESC, p.id DESC";
    if (!noPage) {
        sql += " LIMIT ? OFFSET ?";
        args.push_back(kRecordPageSize);
        args.push_back((page - 1) * kRecordPageSize);
    }
    Json list = Json::array();
    for (const Json& row : call.db.query(sql, args))
        list.push_back(planRecordJson(row));
    return MethodResult::success(listReply(count, pages, std::move(list), sums));
}

// ---- demo plans ---------------------------------------------------------------------------------
// A match of a demo plan: its id, result ("" open, "-1" or "*" void) and settled SP.
struct DemoMatch {
    QString id;
    QString result;
    double sp = 0;
    double sps[3] = {};   // current SPs of 3, 1, 0
};

std::vector<DemoMatch> matchesOf(const Json& list, const char* idKey, const char* resultKey, int want)
{
    std::vector<DemoMatch> out;
    if (!list.is_array())
        return out;
    for (const Json& e : list) {
        DemoMatch m;
        m.id = JsonRead::Text(e, idKey);
        m.result = JsonRead::Text(e, resultKey);
        m.sp = JsonRead::Number(e, "spf_sp");
        m.sps[0] = JsonRead::Number(e, "spf_sp3", 2);
        m.sps[1] = JsonRead::Number(e, "spf_sp1", 3);
        m.sps[2] = JsonRead::Number(e, "spf_sp0", 3);
        if (m.id.isEmpty() || m.result == QLatin1String("-1") || m.result == QLatin1String("*"))
            continue;
        out.push_back(m);
        if (int(out.size()) == want)
            break;
    }
    return out;
}

double spOf(const DemoMatch& m, QChar pick)
{
    if (m.sp > 0 && QString(pick) == m.result)
        return m.sp;
    return pick == u'3' ? m.sps[0] : pick == u'1' ? m.sps[1] : m.sps[2];
}

// One demo plan on matches: its picks (one string of outcomes per match), codes made of them,
// hits and prizes from the results.
struct DemoPlanMaking {
    int ltid = 1;
    int type = 2;
    QString issue;
    std::vector<DemoMatch> matches;
    int daysAgo = 0;
    int status = 0;
    int action = 0;
    int category = 1;
    int filterChoice = 1;
    bool dg = false;
    bool deleted = false;
    QString cm, ggt, remark;
    int64_t multiple = 1;
    double prizeFactor = 0.65;   // single-match prizes are 65% of the SP product
};

void addDemoPlan(ServiceDb& db, int64_t account, const DemoPlanMaking& d, std::mt19937& rng, const QDateTime& now,
                 int serial)
{
    const QString outcomes = QStringLiteral("310");
    // Picks: the result (when settled) and one or two others, so the compound wins when settled.
    std::vector<QString> picks;
    bool settled = true;
    for (const DemoMatch& m : d.matches) {
        QString set = m.result.isEmpty() ? QString(outcomes[int(rng() % 3)]) : m.result;
        if (rng() % 2)
            for (QChar c : outcomes)
                if (!set.contains(c)) {
                    set += c;
                    break;
                }
        picks.push_back(set);
        settled = settled && !m.result.isEmpty();
    }
    // The codes: every combination of the picks, then every other one kept (the filtering).
    QStringList all{QString()};
    for (const QString& set : picks) {
        QStringList next;
        for (const QString& head : all)
            for (QChar c : set)
                next << head + c;
        all = next;
    }
    QStringList kept;
    for (int i = 0; i < all.size(); ++i)
        if (i % 2 == serial % 2 || all.size() == 1)
            kept << all[i];
    QString codes;
    int64_t rightCodes = 0;
    double prize = 0, compoundPrize = 0, estimate = 0;
    for (const QString& code : all) {
        bool right = settled;
        double product = 1;
        for (int k = 0; k < code.size(); ++k) {
            right = right && QString(code[k]) == d.matches[size_t(k)].result;
            product *= spOf(d.matches[size_t(k)], code[k]);
        }
        const double value = product * 2 * d.prizeFactor;
        if (right)
            compoundPrize += value;
        if (!kept.contains(code))
            continue;
        codes += code + QStringLiteral(":%1\r\n").arg(d.multiple);
        if (right) {
            ++rightCodes;
            prize += value;
        }
        estimate = std::max(estimate, value);
    }
    int64_t hitMatches = 0;
    for (size_t k = 0; k < picks.size(); ++k)
        if (!d.matches[k].result.isEmpty() && picks[k].contains(d.matches[k].result))
            ++hitMatches;
    QStringList ids, sps;
    for (const DemoMatch& m : d.matches) {
        ids << m.id;
        sps << QStringLiteral("%1/%2/%3").arg(m.sps[0]).arg(m.sps[1]).arg(m.sps[2]);
    }

    StoredPlan plan;
    plan.accountId = account;
    plan.ltid = d.ltid;
    plan.type = d.type;
    plan.issue = d.issue;
    plan.mid = ids.join(QLatin1Char(','));
    plan.codes = codes;
    plan.count = kept.size();
    plan.planKey = kDemoKey + QString::number(serial);
    QStringList selection;
    for (size_t k = 0; k < picks.size(); ++k)
        selection << QStringLiteral("%1=%2").arg(k).arg(picks[k].split(QString(), Qt::SkipEmptyParts).join(u'/'));
    plan.original = QStringLiteral("SPF|%1|%2*1").arg(selection.join(u',')).arg(picks.size());
    PlanRecord& r = plan.record;
    r.given = true;
    r.status = d.status;
    r.action = d.action;
    r.progress = settled ? (serial % 5 == 0 ? 3 : 2) : 1;
    r.category = d.category;
    r.dctype = d.ltid == LotKind::DcBf ? 3 : 0;
    r.deleted = d.deleted;
    r.downloadable = d.type == 1;
    r.dg = d.dg;
    r.filterChoice = d.filterChoice;
    r.cm = d.cm.isEmpty() ? QStringLiteral("%1串1").arg(picks.size()) : d.cm;
    r.ggt = d.ggt;
    if (d.ltid == LotKind::Jc) {
        r.fkt = d.filterChoice == 1 ? QStringLiteral("混合过滤") : QStringLiteral("胜平负过滤");
        r.sctd = QStringLiteral("智能过滤");
        r.sp = sps.join(u',');
        r.tmo = serial % 3;
        r.tmv = serial % 4;
    } else if (d.ltid == LotKind::R9) {
        r.mkt = d.filterChoice == 1 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
        r.sp = sps.join(u',');
    } else {
        r.mkt = d.filterChoice == 1 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    }
    r.co = double(all.size()) * 2;
    r.ca = double(kept.size()) * 2;
    r.cb = d.type == 1 ? 0 : r.ca * double(d.multiple);
    r.pr = FilterRatioText(int64_t(kept.size()), int64_t(all.size()));
    r.tm = d.multiple;
    r.hc = settled ? rightCodes : 0;
    r.ha = settled ? hitMatches : 0;
    r.ra = settled ? std::round(prize * 100) / 100 : 0;
    r.tb = d.dg && settled ? std::round(prize * double(d.multiple) * 100) / 100 : 0;
    r.pbs = std::round(estimate * double(d.multiple) * 100) / 100;
    r.coPrize = settled ? std::round(compoundPrize * 100) / 100 : 0;
    r.coEstimate = r.pbs;
    const QDateTime made = now.addDays(-d.daysAgo).addSecs(-3600 * (serial % 7) - 60 * serial);
    const int64_t id = storePlan(db, plan, made);
    if (!d.remark.isEmpty())
        db.exec("UPDATE plans SET remark = ? WHERE id = ?", {S(d.remark), id});
}

QString pastIssue(const Json& result, int back)
{
    const Json* terms = JsonRead::Array(result, "terms");
    return terms && int(terms->size()) > back ? JsonRead::AsText((*terms)[size_t(back)]) : QString();
}

const Json& issueList(const Json& result, const QString& issue)
{
    static const Json none;
    const Json* list = JsonRead::Path(result, {QStringLiteral("matchs"), issue, QStringLiteral("list")});
    return list ? *list : none;
}

void fillDemoPlans(ServiceDb& db, const QDate& today)
{
    const Json account = db.queryOne("SELECT id FROM accounts WHERE name = 'demo'");
    if (!account.is_null())
        fillDemoPlansOf(db, JsonRead::Whole(account, "id"), today, 88);
}
}

void fillDemoPlansOf(ServiceDb& db, int64_t id, const QDate& today, unsigned salt)
{
    if (!db.queryOne("SELECT id FROM plans WHERE account_id = ? AND plan_key GLOB ? LIMIT 1",
                     {id, S(kDemoKey) + "[0-9]*"})
             .is_null())
        return;
    std::mt19937 rng = demoRandom(today, salt);
    const QDateTime now(today, QTime(9, 30));
    int serial = 0;

    // What a list's plans vary: status, action state, category, filter choice, deleted codes.
    const int statuses[] = {10, 7, 0, 1, 5, 8, 9, 2, 3, 4, 6};
    const int actions[] = {1, 3, 4, 5, 0};
    auto vary = [&](DemoPlanMaking d, int k, int type) {
        d.type = type;
        d.status = type == 1 ? 0 : statuses[k % int(std::size(statuses))];
        d.action = type == 1 ? 5 : actions[k % int(std::size(actions))];
        d.category = k % 3 == 0 ? 4 : 1;
        d.filterChoice = 1 + k % 2;
        d.deleted = k % 4 == 1;
        d.multiple = 1 + k % 3;
        d.daysAgo = 1 + (k * 7) % 55;
        d.remark = type == 1 && k % 2 == 0 ? QStringLiteral("测试方案备注%1").arg(k + 1) : QString();
        return d;
    };

    // Single match (with score plans) and win/lose: finished issues and the one on sale.
    for (const auto& [kind, ltid] : {std::pair{QStringLiteral("spf"), int(LotKind::DcSpf)},
                                     std::pair{QStringLiteral("dcsf"), int(LotKind::DcSf)},
                                     std::pair{QStringLiteral("cbf"), int(LotKind::DcBf)}}) {
        const Json current = MatchDocs::SingleMatchResult(kind, QString(), today);
        for (int back = 0; back < 3; ++back) {
            const QString issue = pastIssue(current, back);
            if (issue.isEmpty())
                continue;
            const Json doc = MatchDocs::SingleMatchResult(kind, issue, today);
            std::vector<DemoMatch> finished, open;
            for (const DemoMatch& m : matchesOf(issueList(doc, issue), "id", "spf_rs", 40))
                (m.result.isEmpty() ? open : finished).push_back(m);
            for (std::vector<DemoMatch>* set : {&finished, &open}) {
                if (set->size() < 4)
                    continue;
                const int plans = ltid == LotKind::DcBf ? 2 : ltid == LotKind::DcSpf ? 10 : 6;
                for (int k = 0; k < plans; ++k) {
                    DemoPlanMaking d;
                    d.ltid = ltid;
                    d.issue = issue;
                    const int n = 3 + k % 3;
                    const size_t first = size_t(k) % (set->size() - size_t(n) + 1);
                    d.matches.assign(set->begin() + long(first), set->begin() + long(first) + n);
                    addDemoPlan(db, id, vary(d, serial, k % 3 == 2 ? 1 : 2), rng, now, serial);
                    ++serial;
                }
            }
        }
    }

    // Jingcai: the finished matches of the last days and those on sale, filter plans and plans
    // bought at once.
    for (int back = 0; back < 6; ++back) {
        const QString day = today.addDays(-back).toString(QStringLiteral("yyMMdd"));
        const Json doc = MatchDocs::JcMatchData(day, today);
        const Json* list = JsonRead::Path(doc, {QStringLiteral("matchs"), QStringLiteral("C"), QStringLiteral("list")});
        const std::vector<DemoMatch> matches = list ? matchesOf(*list, "i", "spf_rs", 12) : std::vector<DemoMatch>();
        if (matches.size() < 4)
            continue;
        for (int k = 0; k < 4; ++k) {
            DemoPlanMaking d;
            d.ltid = LotKind::Jc;
            d.issue = day;
            d.prizeFactor = 1;
            const int n = 2 + k % 3;
            d.matches.assign(matches.begin() + k, matches.begin() + k + n);
            d = vary(d, serial, k == 3 ? 1 : 2);
            if (k == 2) {
                // Bought at once: category 5 with its pass type.
                d.dg = true;
                d.type = 5;
                d.category = 5;
                d.ggt = n == 2 && back % 2 ? QStringLiteral("1*1") : QStringLiteral("%1*1").arg(n);
                d.cm = QStringLiteral("%1串1").arg(n);
            }
            addDemoPlan(db, id, d, rng, now, serial);
            ++serial;
        }
    }

    // Choose 9: finished issues, plans and combination plans.
    const Json zc = MatchDocs::ZcResult(QString(), today);
    for (int back = 0; back < 3; ++back) {
        const QString issue = pastIssue(zc, back);
        if (issue.isEmpty())
            continue;
        const Json doc = MatchDocs::ZcResult(issue, today);
        const std::vector<DemoMatch> matches = matchesOf(issueList(doc, issue), "id", "rs", 14);
        if (matches.size() < 9)
            continue;
        for (int k = 0; k < 4; ++k) {
            DemoPlanMaking d;
            d.ltid = LotKind::R9;
            d.issue = issue;
            d.prizeFactor = 1;
            d.matches.assign(matches.begin() + k % 3, matches.begin() + k % 3 + 9);
            d = vary(d, serial, k == 3 ? 1 : 2);
            d.cm = k == 1 ? QStringLiteral("[{\"bo\":9,\"ct\":1,\"nu\":4,\"mu\":2},{\"bo\":8,\"ct\":2,\"nu\":6,\"mu\":1}]")
                          : QStringLiteral("0-%1").arg(5000 * (k + 1));
            addDemoPlan(db, id, d, rng, now, serial);
            ++serial;
        }
    }
}

// ---- choose-9 plans for the record and distribution windows --------------------------------------
// On the oldest listed choose-9 issue (its void match reads "*"): codes of 14 positions with nine
// picks ("#" elsewhere) made against the results, so their "f" and "F" files hold codes with nine
// right, with exactly eight right and with fewer. Keys "demo-betlog:r9rec-" + nine (22 codes
// with nine right, 5 with eight, 3 with seven), eight (6 with eight, 4 with seven), none (5 with
// seven) and comb (a combination plan of 4 codes with nine right and its parameters).
void fillR9RecordPlans(ServiceDb& db, const QDate& today)
{
    const Json account = db.queryOne("SELECT id FROM accounts WHERE name = 'demo'");
    if (!account.is_null())
        fillR9RecordPlansOf(db, JsonRead::Whole(account, "id"), today);
}

void fillR9RecordPlansOf(ServiceDb& db, int64_t accountId, const QDate& today)
{
    const QString prefix = kDemoKey + QStringLiteral("r9rec-");
    if (!db.queryOne("SELECT id FROM plans WHERE account_id = ? AND plan_key LIKE ? LIMIT 1",
                     {accountId, S(prefix) + "%"})
             .is_null())
        return;
    const Json zc = MatchDocs::ZcResult(QString(), today);
    const Json* terms = JsonRead::Array(zc, "terms");
    if (!terms || terms->empty())
        return;
    const QString issue = pastIssue(zc, int(terms->size()) - 1);
    const Json doc = MatchDocs::ZcResult(issue, today);
    const Json& list = issueList(doc, issue);
    if (!list.is_array() || list.size() < 9)
        return;
    QStringList results;   // "3", "1", "0", or "" for a match any pick is right on
    for (const Json& m : list) {
        const QString rs = JsonRead::Text(m, "rs");
        results << (rs == QLatin1String("3") || rs == QLatin1String("1") || rs == QLatin1String("0") ? rs : QString());
    }
    const int n = int(results.size());
    // The nine positions of the k-th code: a window of nine moved along the matches.
    auto positions = [n](int k) {
        std::vector<int> p;
        for (int i = 0; i < 9; ++i)
            p.push_back((k + i * (1 + k % 2)) % n);
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
        for (int extra = 0; int(p.size()) < 9; ++extra)
            if (!std::binary_search(p.begin(), p.end(), extra)) {
                p.push_back(extra);
                std::sort(p.begin(), p.end());
            }
        return p;
    };
    // A code of the k-th positions with `wrong` picks missed (on matches with a result).
    auto code = [&](int k, int wrong) {
        QString c(n, u'#');
        for (int pos : positions(k)) {
            const QString rs = results[pos];
            if (rs.isEmpty()) {
                c[pos] = u'3';
            } else if (wrong > 0) {
                c[pos] = rs == QLatin1String("3") ? u'0' : u'3';
                --wrong;
            } else {
                c[pos] = rs[0];
            }
        }
        return c;
    };
    const QDateTime now(today, QTime(9, 0));
    auto keep = [&](const QString& key, const std::vector<std::pair<int, int>>& groups, const QString& cm, int daysAgo) {
        QString codes;
        int k = 0, right9 = 0;
        for (const auto& [count, wrong] : groups)
            for (int i = 0; i < count; ++i, ++k) {
                codes += code(k, wrong) + QStringLiteral(":%1\r\n").arg(1 + k % 3);
                right9 += wrong == 0 ? 1 : 0;
            }
        StoredPlan plan;
        plan.accountId = accountId;
        plan.ltid = LotKind::R9;
        plan.type = 2;
        plan.issue = issue;
        plan.codes = codes;
        plan.count = k;
        plan.planKey = prefix + key;
        plan.original = codes;
        PlanRecord& r = plan.record;
        r.given = true;
        r.status = 10;
        r.action = 1;
        r.progress = 2;
        r.cm = cm;
        r.mkt = QStringLiteral("中奖优先");
        r.co = r.ca = r.cb = double(k) * 2;
        r.pr = QStringLiteral("100");
        r.hc = right9;
        r.ha = 9;
        storePlan(db, plan, now.addDays(-daysAgo));
    };
    keep(QStringLiteral("nine"), {{22, 0}, {5, 1}, {3, 2}}, QStringLiteral("0-5000"), 20);
    keep(QStringLiteral("eight"), {{6, 1}, {4, 2}}, QStringLiteral("0-8000"), 21);
    keep(QStringLiteral("none"), {{5, 2}}, QStringLiteral("0-10000"), 22);
    keep(QStringLiteral("comb"), {{4, 0}},
         QStringLiteral(R"([{"bo":"100-5000","ct":0,"nu":2,"mu":1},{"bo":"5000-20000","ct":1,"nu":1,"mu":2}])"), 23);
}
}

VORNEX_SERVICE_MODULE(registerPlanRecords)
{
    using namespace vsvc;
    registerLongKeyMethod(QStringLiteral("7"), betLog);
    registerDemoData("bet log plans", fillDemoPlans);
    registerDemoData("choose-9 record plans", fillR9RecordPlans);
}
