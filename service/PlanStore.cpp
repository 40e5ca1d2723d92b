/*
 * Takes plan requests, stores the resulting plans in SQLite and serves their code files. A request
 * "4" is routed by lottery kind and type to a handler registered at run time; handlers hand a
 * filled StoredPlan to keepPlan, which checks for repeats, charges and stores in one transaction.
 * A plan is split over "plans" (selection and counts), "plan_records" (amounts and states for the
 * bet log) and "plan_codes" (code text shared by hash). That hash is also the download name, so
 * changes to how it is digested affect both storing and serving. The registered handlers and the
 * due-codes maker share one lock, held just while they are read or swapped.
 */
#include "PlanStore.h"
#include "ServiceText.h"

#include "Accounts.h"
#include "MatchDocs.h"
#include "PlanCharge.h"
#include "ServiceDb.h"

#include "base/net/CodeDownload.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uFilterRate.h"
#include "lottery/uPlanProtocol.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace vsvc {
namespace {

constexpr int kMaxPlanRemarkLength = 255;   // what the remark input (Tfrmmi) takes


// ---- handlers of request "4" -----------------------------------------------------------------
std::mutex& handlersLock()
{
    // Built on first use, so a registration that runs during start-up finds the lock ready
    // whatever order the files initialise in. The same lock guards the handler map, the buy-again
    // handler and the due-codes maker.
    static std::mutex m;
    return m;
}

// Keyed by lottery kind, then plan type. The returned reference is to be used under handlersLock.
std::map<std::pair<int, int>, PlanHandler>& handlers()
{
    static std::map<std::pair<int, int>, PlanHandler> h;
    return h;
}

PlanHandler& buyAgainHandler()
{
    static PlanHandler h;
    return h;
}

DueCodesMaker& dueCodesMaker()
{
    static DueCodesMaker m;
    return m;
}

// Returns a copy, so the handler runs after the lock is released; a handler that registers
// something itself would otherwise block on this non-recursive mutex. An unknown pair gives an
// empty handler, which planRequest turns into a refusal.
PlanHandler findHandler(int ltid, int type)
{
    std::lock_guard<std::mutex> lock(handlersLock());
    const auto it = handlers().find({ltid, type});
    return it == handlers().end() ? PlanHandler() : it->second;
}

// An absent "ltid" counts as LotKind::DcSpf, but an absent "Type" is refused. "bte" replaces
// whatever the map gave with the buy-again handler, even when the pair has no handler of its own.
// Past the empty check "Type" is known to be there, so reading *type is valid.
MethodResult planRequest(MethodCall& call)
{
    const int ltid = int(JsonRead::Whole(call.params, "ltid", LotKind::DcSpf));
    const std::optional<int64_t> type = JsonRead::WholeMember(call.params, "Type");
    PlanHandler handler = type ? findHandler(ltid, int(*type)) : PlanHandler();
    if (type && JsonRead::Boolean(call.params, "bte")) {
        std::lock_guard<std::mutex> lock(handlersLock());
        handler = buyAgainHandler();
    }
    if (!handler)
        return MethodResult::failure(QStringLiteral("暂不支持该方案类型！"));
    // What counts is that the member is present, not its value: "cover" false goes through as it
    // is and leads to the repeat check.
    if (call.params.contains("cover"))
        return handler(call, ltid, int(*type));
    // A request that names no "cover" at all (the syndicate windows' saves; every page sends
    // it) is not checked for repeats.
    Json params = call.params;
    // Set on a copy, so the caller's parameters stay as they were sent; the other parts of the
    // call are passed on unchanged.
    params["cover"] = true;
    MethodCall covered{call.db, call.protocol, call.method, params, call.envelope,
                       call.user, call.now, call.replySession, call.baseUrl};
    return handler(covered, ltid, int(*type));
}

// ---- "modifyremark", "3005" -------------------------------------------------------------------
MethodResult modifyRemark(MethodCall& call)
{
    const int ltid = int(JsonRead::Whole(call.params, "ltid", LotKind::DcSpf));
    const int64_t id = JsonRead::Whole(call.params, "id");
    // The length compared with the limit is QString::size, which counts UTF-16 units: a character
    // outside the basic plane, such as most emoji, takes two of the 255.
    const QString remark = JsonRead::Text(call.params, "remark");
    if (remark.size() > kMaxPlanRemarkLength)
        return MethodResult::failure(QStringLiteral("备注内容不能超过%1个字！").arg(kMaxPlanRemarkLength));
    // The kinds of the bet log's list: single match (1) holds the score plans (3), jingcai (10)
    // the proxy-buy plans (11).
    const int other = LotListCompanion(ltid);
    // The conditions do the ownership check: a plan of another account, or of a kind outside the
    // pair, changes no row and gets the same answer as an id that does not exist.
    const int changed =
        call.db.exec("UPDATE plans SET remark = ? WHERE id = ? AND account_id = ? AND ltid IN (?, ?)",
                     {S(remark), id, call.user.id, ltid, other});
    if (changed == 0)
        return MethodResult::failure(QStringLiteral("方案不存在！"));
    return MethodResult::success();
}

// ---- "4002": new matches for an entrusted plan -------------------------------------------------
// Only a plan the account entrusted to the service ("cat" 4) that still waits for its tickets
// ("ts" 1) may change; its earliest sale deadline ("fedt") must not be past. Kinds 1, 2 and 10
// keep their number of matches and take the new keys and SP list; choose 9 takes its new
// selection text (the "o" file serves it).
MethodResult modifyMatches(MethodCall& call)
{
    static const QString notChangeable = QStringLiteral("该方案不存在或已不能修改！");
    const int ltid = int(JsonRead::Whole(call.params, "ltid"));
    // A text that does not parse gives an invalid time and is refused like a past one; a deadline
    // equal to the current time still passes.
    const QDateTime deadline =
        QDateTime::fromString(JsonRead::Text(call.params, "fedt").trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!deadline.isValid() || deadline < call.now)
        return MethodResult::failure(QStringLiteral("您选择的比赛已过销售时间！"));
    // The common start of both lookups below, to which each branch adds its own way to name the
    // plan. The inner join leaves out a plan with no record row. "mid" is selected for the
    // comparison of match counts further down.
    const char* changeable = "SELECT p.id, p.mid FROM plans p JOIN plan_records r ON r.plan_id = p.id"
                             " WHERE p.account_id = ? AND p.ltid = ? AND r.cat = 4 AND r.ts = 1";
    if (ltid == LotKind::R9) {
        // Two groups of digits, "#" and commas parted by "$", then "|" and optional digits:
        // "3#1,0$1#2|5" passes, while a text without "$" or "|" does not. The \A and \z anchors
        // make the whole text count, so a trailing line break is refused too.
        static const QRegularExpression form(QStringLiteral("\\A[0-9#,]+\\$[0-9#,]+\\|[0-9]*\\z"));
        const QString key = JsonRead::Text(call.params, "hash");
        // A key of 33 characters is the 32-digit hash with a file suffix letter after it, as the
        // download route accepts it; the letter is cut off before the lookup.
        const QString hash = key.size() == 33 ? key.left(32) : key;
        const QString context = JsonRead::Text(call.params, "context");
        if (!form.match(context).hasMatch())
            return MethodResult::failure(QStringLiteral("方案内容有误！"));
        // An account can hold several plans with one hash, since the same selection and codes
        // digest alike; the newest is the one changed.
        const Json row = call.db.queryOne(std::string(changeable) + " AND p.hash = ? ORDER BY p.id DESC LIMIT 1",
                                          {call.user.id, ltid, S(hash)});
        if (row.is_null())
            return MethodResult::failure(notChangeable);
        // The hash column stays as it is, so the file name already given out still finds this
        // plan.
        call.db.exec("UPDATE plans SET original = ? WHERE id = ?", {S(context), JsonRead::Whole(row, "id")});
        return MethodResult::success();
    }
    if (ltid != LotKind::Jc && ltid != LotKind::DcSpf && ltid != LotKind::DcSf)
        return MethodResult::failure(QStringLiteral("暂不支持该方案类型！"));
    // Digits parted by single commas, with no empty part. This form is what makes counting commas
    // a count of matches.
    static const QRegularExpression keys(QStringLiteral("\\A[0-9]+(,[0-9]+)*\\z"));
    const QString mid = JsonRead::Text(call.params, "mid");
    const Json row = call.db.queryOne(std::string(changeable) + " AND p.id = ?",
                                      {call.user.id, ltid, JsonRead::Whole(call.params, "id")});
    if (row.is_null())
        return MethodResult::failure(notChangeable);
    // The form is tested first, then the commas are compared: a stored "12,15,18" has two, so
    // "20,21,22" is accepted and "20,21" is refused.
    if (!keys.match(mid).hasMatch() || mid.count(u',') != JsonRead::Text(row, "mid").count(u','))
        return MethodResult::failure(QStringLiteral("方案场次有误！"));
    const int64_t id = JsonRead::Whole(row, "id");
    // One transaction, because the keys and the SP list are in different tables and describe the
    // same matches; a failure between the two updates must not leave new keys beside old SPs.
    call.db.transaction([&] {
        call.db.exec("UPDATE plans SET mid = ? WHERE id = ?", {S(mid), id});
        call.db.exec("UPDATE plan_records SET sp = ? WHERE plan_id = ?", {S(JsonRead::Text(call.params, "msp")), id});
    });
    return MethodResult::success();
}

// Tip lists by the name a client asks for. The map is constant after its first use, so it is read
// without a lock.
const std::map<std::string, std::vector<const char*>>& tipTexts()
{
    static const std::map<std::string, std::vector<const char*>> tips = {
        {"jcbittips",
         {"过滤前先确定串关方式：场次越多，过滤前注数越大，保留的注数比例应相应降低。",
          "“中奖优先”保留赔率组合最稳的号码，“奖金优先”保留奖金最高的号码。",
          "对把握较大的比赛设胆，可以大幅减少过滤前注数。",
          "智能过滤后可用“我要测试”保存测试方案，并为方案添加备注，方便赛后复盘。",
          "开赛前两小时内做单，获得的赔率数据更准确。"}},
    };
    return tips;
}

// Joins the tips of the requested names in request order. An unknown name adds nothing, a repeated
// one adds its tips again, and a request without a "name" array still succeeds with an empty list.
MethodResult filterTips(MethodCall& call)
{
    Json out = Json::array();
    if (const Json* names = JsonRead::Array(call.params, "name"))
        for (const Json& n : *names) {
            const auto it = tipTexts().find(S(JsonRead::AsText(n)));
            if (it != tipTexts().end())
                for (const char* t : it->second)
                    out.push_back(t);
        }
    return MethodResult::success(std::move(out));
}

// ---- code files -------------------------------------------------------------------------------
// The plan's files are its owner's (the account of the GET's session), and everyone's once they
// are public; to anyone else the file does not exist. Of the owner's plans named by the hash the
// newest serves the selection (they all hold the same one).
GetReply codeFile(const GetRequest& req)
{
    // The route's groups: 1 is the hash, 2 the optional suffix letter. A group that is not there
    // reads as empty.
    const std::string hash = req.matches.size() > 1 ? req.matches[1] : std::string();
    const std::string suffix = req.matches.size() > 2 ? req.matches[2] : std::string();
    const auto session = req.query.find(CodeFileSessionHeader);
    const int64_t user =
        session == req.query.end() ? 0 : findSession(req.db, QString::fromStdString(session->second), req.now).id;
    // The left join keeps plans that have no record row. In the ordering, the comparison yields 1
    // for the user's own plans, so these come before public plans of others, and within each group
    // the highest id wins.
    const Json row = req.db.queryOne("SELECT p.original FROM plans p LEFT JOIN plan_records r ON r.plan_id = p.id"
                                     " WHERE p.hash = ? AND (p.account_id = ? OR "
                                         + std::string(PublicPlanFilesSql)
                                         + ") ORDER BY p.account_id = ? DESC, p.id DESC LIMIT 1",
                                     {hash, user, user});
    if (row.is_null())
        return GetReply::notFound();
    QString text;
    // "o" in either case gives the selection. For the codes the case matters: just the capital "F"
    // strips the lines, while "f" gives the stored text, as no suffix does.
    if (suffix == "o" || suffix == "O") {
        text = JsonRead::Text(row, "original");
    } else {
        // plan_codes has no owner column and storedCodes checks no rights, so the plan lookup
        // above has to come first. A plan whose codes row is missing answers as not found, though
        // its "o" file can still be served.
        const std::optional<QString> codes = storedCodes(req.db, QString::fromStdString(hash));
        if (!codes)
            return GetReply::notFound();
        text = *codes;
        if (suffix == "F") {
            QString bare;
            bare.reserve(text.size());
            // Keeps what stands before the first colon: "3,1,0:12.5" becomes "3,1,0", and a line
            // without a colon stays whole. Empty lines are dropped and each kept line ends with CR
            // LF.
            for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                bare += line.section(QLatin1Char(':'), 0, 0) + QStringLiteral("\r\n");
            text = bare;
        }
    }
    return GetReply::bytes(EncodeCodeFile(text).toStdString());
}

// The sale end as "plan_records" keeps it (empty when not known).
QString SaleEndText(const QDateTime& t)
{
    // Without an AM/PM mark Qt's "hh" is the 24-hour clock, so the texts sort in time order. An
    // invalid time gives the empty text that the column also has as its default.
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

// A database made before "plan_records" kept the sale end gets the column.
void addSaleEnd(ServiceDb& db, const QDate&)
{
    // SQLite has no "IF NOT EXISTS" for a column and adding one twice is an error, so the table's
    // columns are read first. The default is needed as well: a NOT NULL column can be added to an
    // existing table only with a non-null default.
    for (const Json& column : db.query("PRAGMA table_info(plan_records)"))
        if (JsonRead::Text(column, "name") == QLatin1String("sale_end"))
            return;
    db.exec("ALTER TABLE plan_records ADD COLUMN sale_end TEXT NOT NULL DEFAULT ''");
}

// A database made before "proxy_buys" keeps the jingcai proxy purchases in "jc_proxy_buys":
// their rows move over (lottery jingcai) and the old table goes.
void moveJcProxyBuys(ServiceDb& db, const QDate&)
{
    // Without the old table there is nothing to do, which also makes a second run harmless.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'jc_proxy_buys'").is_null())
        return;
    // A plan that already has a row in "proxy_buys" keeps it, because plan_id is the primary key
    // and the insert ignores conflicts. The copy has to come before the drop.
    db.exec("INSERT OR IGNORE INTO proxy_buys(plan_id, ltid, amount, option_mode, option_value, cont_type, cont_money)"
            " SELECT plan_id, ?, amount, option_mode, option_value, cont_type, cont_money FROM jc_proxy_buys",
            {int(LotKind::Jc)});
    db.exec("DROP TABLE jc_proxy_buys");
}
}

// Returns the handler that was registered before, or an empty one, so a caller can pass requests
// on to it or put it back later. Registering an empty handler makes planRequest refuse the pair.
PlanHandler registerPlanHandler(int ltid, int type, PlanHandler handler)
{
    std::lock_guard<std::mutex> lock(handlersLock());
    std::swap(handlers()[{ltid, type}], handler);
    return handler;
}

// One handler for every kind and type, swapped in the same way; the previous one goes back to the
// caller.
PlanHandler registerBuyAgainHandler(PlanHandler handler)
{
    std::lock_guard<std::mutex> lock(handlersLock());
    std::swap(buyAgainHandler(), handler);
    return handler;
}

// Digests the codes alone, so equal codes give the same value for any account. It is not the name
// of a plan's files, which planFileHash makes.
QString codeTextHash(const QString& codes)
{
    return Utf8Md5Hex(codes);
}

// With the account in the digest, two accounts holding the same plan get different file names. The
// length separates the two texts: "ab" with "c" and "a" with "bc" both join to "abc", but are
// preceded by 2 and 1.
QString planFileHash(int64_t accountId, const QString& original, const QString& codes)
{
    // The selection's length goes first, so two different triples never digest the same text.
    return Utf8Md5Hex(QStringLiteral("%1\n%2\n").arg(accountId).arg(original.size()) + original + codes);
}

// No value means there is no row for the hash; a row with an empty text comes back as an empty
// string.
std::optional<QString> storedCodes(ServiceDb& db, const QString& hash)
{
    const Json row = db.queryOne("SELECT codes FROM plan_codes WHERE hash = ?", {S(hash)});
    if (row.is_null())
        return std::nullopt;
    return JsonRead::Text(row, "codes");
}

// Gives a stored plan new codes and with them a new hash. The selection is overwritten too and is
// part of the digest, so a caller that keeps it must pass the present one. The amounts in
// "plan_records" are not touched, and an unknown plan id changes nothing.
void replacePlanCodes(ServiceDb& db, int64_t planId, const QString& codes, int64_t count, const QString& original)
{
    db.transaction([&] {
        const Json row = db.queryOne("SELECT account_id FROM plans WHERE id = ?", {planId});
        if (row.is_null())
            return;
        const QString hash = planFileHash(JsonRead::Whole(row, "account_id"), original, codes);
        // An existing row with this hash already holds the same codes, so it is kept. The row of
        // the former hash stays as well, as another plan of the account may still refer to it.
        db.exec("INSERT OR IGNORE INTO plan_codes(hash, codes) VALUES(?, ?)", {S(hash), S(codes)});
        db.exec("UPDATE plans SET hash = ?, number = ?, original = ? WHERE id = ?", {S(hash), count, S(original), planId});
    });
}

void registerDueCodesMaker(DueCodesMaker maker)
{
    std::lock_guard<std::mutex> lock(handlersLock());
    dueCodesMaker() = std::move(maker);
}

// Copies the maker under the lock and calls it after release, so its work does not hold up plan
// requests and it may itself use the functions that take the lock. Without a registered maker this
// does nothing.
void makeDueCodes(ServiceDb& db, int64_t accountId, const QDateTime& now)
{
    DueCodesMaker maker;
    {
        std::lock_guard<std::mutex> lock(handlersLock());
        maker = dueCodesMaker();
    }
    if (maker)
        maker(db, accountId, now);
}

// The record of a plan whose caller gave none. Types 1 and 2 are not purchases and have nothing
// paid in; other types count as paid. The price is 2 per code: 50 codes give 100 for "co" and
// "ca", and 100 or 0 for "cb". The ratio is 100 because no larger selection is known here.
PlanRecord DefaultPlanRecord(const StoredPlan& plan)
{
    PlanRecord r;
    r.given = true;
    const bool purchase = plan.type != 1 && plan.type != 2;
    r.status = purchase ? 1 : 0;
    r.action = purchase ? 5 : 0;
    r.co = double(plan.count) * 2;
    r.ca = r.co;
    r.cb = purchase ? r.ca : 0;
    r.pr = QStringLiteral("100");
    r.downloadable = plan.type == 1;
    return r;
}

// Turns pass types into display text: "1*1, 2*1" becomes "单关,2串1". Parts are trimmed and empty
// ones between commas are skipped.
QString PassTypeText(const QString& pass)
{
    QStringList shown;
    for (const QString& one : pass.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = one.trimmed();
        shown << (t == QLatin1String("1*1") ? QStringLiteral("单关") : QString(t).replace(u'*', QStringLiteral("串")));
    }
    return shown.join(QLatin1Char(','));
}

// The first argument is the count after filtering, the second the count before it; swapping them
// would give a wrong ratio without any error.
QString FilterRatioText(int64_t codes, int64_t bets)
{
    return QString::number(FilterRate::RateForAfterCount(codes, bets));
}

// Builds the bet log record from the plan and what its handler knows about it. Test and save are
// told apart by type, and everything else is a purchase. An entrusted plan gets category 4 and
// status 1, the very pair modifyMatches looks for, so these values must change together.
PlanRecord planRecordOf(const StoredPlan& plan, const PlanFacts& facts, const QDate& today)
{
    PlanRecord r;
    r.given = true;
    const bool test = plan.type == ptTest;
    const bool save = plan.type == PtBuy;
    const bool purchase = !test && !save;
    r.category = plan.type == ptEntrust ? 4 : plan.type == ptDuplexPurchase ? 5 : 1;
    r.status = purchase ? 1 : 0;
    r.action = save ? 4 : test ? 0 : r.category == 4 ? 3 : 5;
    r.dg = plan.type == ptDuplexPurchase;
    // Choose 9 shows its pass text as given; the other kinds have theirs rewritten for display.
    r.cm = plan.ltid == LotKind::R9 ? facts.pass : PassTypeText(facts.pass);
    if (r.dg)
        r.ggt = facts.pass;
    // Zero or less means the fact was not given and the plan's own code count stands in; the
    // multiple is at least 1. With 20 codes, 100 selection bets, no units and multiple 3, "co" is
    // 200 and "ca" 40; "cb" is 120 for a purchase (20 x 2 x 3), 40 for a save and 0 for a test. A
    // given amount replaces the purchase product, even when it is 0.
    const int64_t units = facts.units > 0 ? facts.units : plan.count;
    const int64_t multiple = std::max<int64_t>(1, facts.multiple);
    const int64_t bets = facts.selectionBets > 0 ? facts.selectionBets : plan.count;
    r.co = double(bets) * 2;
    r.ca = double(plan.count) * 2;
    // A test is paid nothing; a save counts what its codes would cost.
    r.cb = purchase ? double(facts.amount ? *facts.amount : units * 2 * multiple) : test ? 0.0 : double(units) * 2;
    r.tm = purchase ? multiple : 1;
    r.pr = FilterRatioText(plan.count, bets);
    r.sp = facts.sp;
    r.fkt = facts.fkt;
    r.mkt = facts.mkt;
    r.sctd = facts.sctd;
    r.filterChoice = facts.filterChoice;
    r.dctype = facts.dctype;
    // The sale end is the latest kick-off among the plan's matches. When none is known saleEnd is
    // left unset.
    const std::vector<QDateTime> kicks = MatchDocs::KickOffs(plan.ltid, plan.issue, plan.mid, today);
    if (!kicks.empty())
        r.saleEnd = *std::max_element(kicks.begin(), kicks.end());
    return r;
}

// The name of the plan's code files; empty while it has no codes (a plan whose codes the service
// makes later): the bet log then tells that they are not made yet.
static QString storedPlanHash(const StoredPlan& plan)
{
    return plan.codes.isEmpty() ? QString() : planFileHash(plan.accountId, plan.original, plan.codes);
}

// Writes the code, plan and record rows in one transaction, so no plan is left without its record.
// It does not check for repeats; that is keepPlan's part. As keepPlan calls it within a
// transaction of its own, ServiceDb::transaction has to allow nesting.
int64_t storePlan(ServiceDb& db, const StoredPlan& plan, const QDateTime& now)
{
    const PlanRecord rec = plan.record.given ? plan.record : DefaultPlanRecord(plan);
    const QString hash = storedPlanHash(plan);
    int64_t id = 0;
    db.transaction([&] {
        if (!hash.isEmpty())
            db.exec("INSERT OR IGNORE INTO plan_codes(hash, codes) VALUES(?, ?)", {S(hash), S(plan.codes)});
        db.exec("INSERT INTO plans(account_id, ltid, type, issue, mid, original, hash, plan_key, number, fl, created)"
                " VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                {plan.accountId, plan.ltid, plan.type, S(plan.issue), S(plan.mid), S(plan.original), S(hash),
                 S(plan.planKey), plan.count, plan.fl, S(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))});
        // Read right after the insert into "plans", before another insert can change it; the
        // record row is tied to the plan by this id.
        id = db.lastInsertId();
        // Values are bound by position, so their order must follow the column list. A new column
        // needs its place in the list, the marks and the values, and in the schema, plus a step
        // like addSaleEnd for existing databases.
        db.exec("INSERT INTO plan_records(plan_id, ts, ps, p, cat, dctype, dl, cd, dg, filter_choice, cm, ggt, mkt,"
                " fkt, sctd, co, pr, ca, cb, hc, ha, tm, ra, tb, pbs, co_prize, co_estimate, sp, tmo, tmv, sale_end)"
                " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {id, rec.status, rec.action, rec.progress, rec.category, rec.dctype, int(rec.deleted),
                 int(rec.downloadable), int(rec.dg), rec.filterChoice, S(rec.cm), S(rec.ggt), S(rec.mkt), S(rec.fkt),
                 S(rec.sctd), rec.co, S(rec.pr), rec.ca, rec.cb, rec.hc, rec.ha, rec.tm, rec.ra, rec.tb, rec.pbs,
                 rec.coPrize, rec.coEstimate, S(rec.sp), rec.tmo, rec.tmv, S(SaleEndText(rec.saleEnd))});
    });
    return id;
}

// Compares the plan key, not the hash, so plans with different codes can still count as repeats.
// The plans_key index covers these four columns.
bool planExists(ServiceDb& db, int64_t accountId, int ltid, int type, const QString& planKey)
{
    return !db.queryOne("SELECT id FROM plans WHERE account_id = ? AND ltid = ? AND type = ? AND plan_key = ? LIMIT 1",
                        {accountId, ltid, type, S(planKey)})
                .is_null();
}

// The plan is taken by value because the charge step gets it by reference and may alter it before
// it is stored. On failure "error" holds the text for the user, and "repeat" marks the one case
// that sending "cover" gets past.
PlanKept keepPlan(ServiceDb& db, StoredPlan plan, bool cover, const QDateTime& now, const PlanChargeStep& charge,
                  const std::function<void(int64_t id)>& extra)
{
    PlanKept r;
    db.transaction([&] {
        // Done inside the transaction, so the check and the insert belong together. "cover" merely
        // skips the check: the earlier plan is not removed and both stay.
        if (!cover && planExists(db, plan.accountId, plan.ltid, plan.type, plan.planKey)) {
            r.repeat = true;
            r.error = PlanProtocol::RepeatText(plan.type);
            return;
        }
        // Charging comes after the repeat check, so a refused repeat costs nothing, and before
        // storing, so an unpaid plan is not kept. An error ends the step by a plain return, not an
        // exception, so a charge step should report it before writing anything.
        if (charge) {
            r.error = charge(plan);
            if (!r.error.isEmpty())
                return;
        }
        r.id = storePlan(db, plan, now);
        r.hash = storedPlanHash(plan);
        // Rows that depend on the new plan's id can be written here, within the same transaction
        // as the plan.
        if (extra)
            extra(r.id);
        r.ok = true;
    });
    return r;
}

// Stores without a charge step and sends the codes back in the reply, encoded, along with the
// prizes. On failure the reply has just the error text.
MethodResult keepFilteredCodes(MethodCall& call, const StoredPlan& plan, const QString& prizes)
{
    const PlanKept kept = keepPlan(call.db, plan, JsonRead::Boolean(call.params, "cover"), call.now);
    if (!kept.ok)
        return MethodResult::failure(kept.error);
    Json result = Json::object();
    result["Info"] = "";
    result["hash"] = S(kept.hash);
    result["code"] = S(EncodeCodeText(plan.codes));
    result["bo"] = S(prizes);
    result["id"] = kept.id;
    return MethodResult::success(std::move(result));
}

MethodResult keepStoredCodes(MethodCall& call, StoredPlan plan)
{
    // Copied out now because the plan is moved into keepPlan below and must not be read after
    // that.
    const double fl = plan.fl;
    const int type = plan.type;
    PlanChargeStep charge;
    // A fee of zero or less leaves the step empty and keepPlan skips it. Capturing the call by
    // reference is valid, since keepPlan runs the step before it returns.
    if (fl > 0)
        charge = [&call](StoredPlan& saved) { return chargeSaveCoins(call.db, saved, call.now); };
    const PlanKept kept = keepPlan(call.db, std::move(plan), JsonRead::Boolean(call.params, "cover"), call.now, charge);
    if (!kept.ok)
        return MethodResult::failure(kept.error);
    Json result = Json::object();
    result["Info"] = S(type == PtBuy ? QStringLiteral("方案保存成功，方案编号：%1").arg(kept.id)
                                     : QStringLiteral("测试方案已保存，方案编号：%1").arg(kept.id));
    result["hash"] = S(kept.hash);
    result["id"] = kept.id;
    if (type == PtBuy)
        result["fl"] = fl;
    return MethodResult::success(std::move(result));
}

// A plan has at most one such row: plan_id is the primary key, and a plain insert for a plan that
// has one already fails instead of replacing it.
void storeProxyBuy(ServiceDb& db, int64_t planId, int ltid, const ProxyBuy& buy)
{
    db.exec("INSERT INTO proxy_buys(plan_id, ltid, amount, option_mode, option_value, cont_type, cont_money)"
            " VALUES(?,?,?,?,?,?,?)",
            {planId, ltid, buy.amount, buy.optionMode, buy.optionValue, buy.contType, buy.contMoney});
}
}

VORNEX_SERVICE_MODULE(registerPlanStore)
{
    using namespace vsvc;
    registerSchema("CREATE TABLE IF NOT EXISTS plan_codes(hash TEXT PRIMARY KEY, codes TEXT NOT NULL)");
    // "hash" is NOT NULL but may be empty, for a plan without codes yet. AUTOINCREMENT keeps ids
    // of deleted rows from being used again, so a higher id is a newer plan, which the lookups
    // ordered by id count on.
    registerSchema("CREATE TABLE IF NOT EXISTS plans(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), ltid INTEGER NOT NULL, type INTEGER NOT NULL,"
                   "issue TEXT NOT NULL DEFAULT '', mid TEXT NOT NULL DEFAULT '', original TEXT NOT NULL DEFAULT '',"
                   "hash TEXT NOT NULL, plan_key TEXT NOT NULL, number INTEGER NOT NULL DEFAULT 0,"
                   "fl REAL NOT NULL DEFAULT 0, remark TEXT NOT NULL DEFAULT '', created TEXT NOT NULL)");
    registerSchema("CREATE INDEX IF NOT EXISTS plans_key ON plans(account_id, ltid, type, plan_key)");
    // For codeFile, which looks plans up by hash across accounts.
    registerSchema("CREATE INDEX IF NOT EXISTS plans_hash ON plans(hash)");
    registerSchema("CREATE TABLE IF NOT EXISTS proxy_buys(plan_id INTEGER PRIMARY KEY, ltid INTEGER NOT NULL,"
                   "amount INTEGER NOT NULL, option_mode INTEGER NOT NULL DEFAULT 0,"
                   "option_value INTEGER NOT NULL DEFAULT 0, cont_type INTEGER NOT NULL DEFAULT 0,"
                   "cont_money INTEGER NOT NULL DEFAULT 0)");
    // "IF NOT EXISTS" leaves an older table as it is, so a column added here does not reach
    // existing databases by itself.
    registerSchema("CREATE TABLE IF NOT EXISTS plan_records(plan_id INTEGER PRIMARY KEY REFERENCES plans(id),"
                   "ts INTEGER NOT NULL DEFAULT 0, ps INTEGER NOT NULL DEFAULT 0, p INTEGER NOT NULL DEFAULT 1,"
                   "cat INTEGER NOT NULL DEFAULT 1, dctype INTEGER NOT NULL DEFAULT 0, dl INTEGER NOT NULL DEFAULT 0,"
                   "cd INTEGER NOT NULL DEFAULT 0, dg INTEGER NOT NULL DEFAULT 0,"
                   "filter_choice INTEGER NOT NULL DEFAULT 0, cm TEXT NOT NULL DEFAULT '',"
                   "ggt TEXT NOT NULL DEFAULT '', mkt TEXT NOT NULL DEFAULT '', fkt TEXT NOT NULL DEFAULT '',"
                   "sctd TEXT NOT NULL DEFAULT '', co REAL NOT NULL DEFAULT 0, pr TEXT NOT NULL DEFAULT '',"
                   "ca REAL NOT NULL DEFAULT 0, cb REAL NOT NULL DEFAULT 0, hc INTEGER NOT NULL DEFAULT 0,"
                   "ha INTEGER NOT NULL DEFAULT 0, tm INTEGER NOT NULL DEFAULT 1, ra REAL NOT NULL DEFAULT 0,"
                   "tb REAL NOT NULL DEFAULT 0, pbs REAL NOT NULL DEFAULT 0, co_prize REAL NOT NULL DEFAULT 0,"
                   "co_estimate REAL NOT NULL DEFAULT 0, sp TEXT NOT NULL DEFAULT '',"
                   "tmo INTEGER NOT NULL DEFAULT 0, tmv INTEGER NOT NULL DEFAULT 0,"
                   "sale_end TEXT NOT NULL DEFAULT '')");
    registerSchema("CREATE INDEX IF NOT EXISTS plans_account ON plans(account_id, ltid, created)");
    registerSchema("CREATE INDEX IF NOT EXISTS proxy_buys_kind ON proxy_buys(ltid, plan_id)");
    // Both steps look at the database before changing it, so one that is already up to date passes
    // through them unchanged.
    registerBaseData("jc_proxy_buys to proxy_buys", moveJcProxyBuys);
    registerBaseData("plan_records sale_end", addSaleEnd);

    registerLongKeyMethod(QStringLiteral("4"), planRequest);
    registerShortKeyMethod(QStringLiteral("modifyremark"), modifyRemark);
    registerShortKeyMethod(QStringLiteral("4002"), modifyMatches);
    registerShortKeyMethod(QStringLiteral("3005"), filterTips);
    // Group 1 takes exactly 32 hex digits, the length of an MD5 digest in hex, and group 2 at most
    // one suffix letter. codeFile reads them by these numbers, so a new group must not shift them.
    registerGetRoute("/dl/co2/([0-9A-Fa-f]{32})([oOfF]?)", codeFile);
}
