/*
 * Serves request "4" by looking up a handler for the lottery and plan type, and carries the
 * jingcai handlers itself: a smart filter that expands a selection and keeps the best codes by SP,
 * and a test or save of codes the page sends. Both paths end in storePlan, which writes the code
 * text and the plan row that the "/dl/co2/" route later reads back by hash. Parameters are checked
 * and refusals answered before anything is written; a save checks repeat and balance, takes the
 * coins and stores the plan inside one transaction. The handler table is the shared in-memory
 * state that changes at run time, and a mutex guards it. Schema, methods and routes are registered
 * at the end.
 */
#include "Plans.h"

#include "Ledger.h"
#include "MatchDocs.h"
#include "ServiceDb.h"

#include "api/Plans.h"
#include "api/Recommend.h"
#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcSysCalc.h"
#include "lottery/uLotVocab.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace vsvc {
namespace {

constexpr int kJingcai = 10;
constexpr int kMaxRemarkLength = 200;

std::string S(const QString& text)
{
    return text.toStdString();
}

QString Q(const Json& row, const char* key)
{
    return JsonRead::Text(row, key);
}

// ---- handlers of request "4" -----------------------------------------------------------------
std::mutex& handlersLock()
{
    // A function-local static is built at first use, so a registration from another source file
    // works whatever order the files are initialised in.
    static std::mutex m;
    return m;
}

std::map<std::pair<int, int>, PlanHandler>& handlers()
{
    static std::map<std::pair<int, int>, PlanHandler> h;
    return h;
}

// Answers a copy of the handler made under the lock. The caller runs it after the lock is gone, so
// a slow request does not block the table and a handler may itself register another.
PlanHandler findHandler(int ltid, int type)
{
    std::lock_guard<std::mutex> lock(handlersLock());
    const auto it = handlers().find({ltid, type});
    return it == handlers().end() ? PlanHandler() : it->second;
}

MethodResult planRequest(MethodCall& call)
{
    const int ltid = int(JsonRead::Whole(call.params, "ltid", 1));
    // "Type" has no default, unlike "ltid": a request without it gets an empty handler and the
    // same refusal as an unregistered pair.
    const std::optional<int64_t> type = JsonRead::WholeMember(call.params, "Type");
    const PlanHandler handler = type ? findHandler(ltid, int(*type)) : PlanHandler();
    if (!handler)
        return MethodResult::failure(QStringLiteral("暂不支持该方案类型！"));
    return handler(call, ltid, int(*type));
}

// ---- jingcai Types 0 to 2 ---------------------------------------------------------------------
const QString kBadMatches = QStringLiteral("场次信息有误！");
const QString kBadCodes = QStringLiteral("投注号码有误！");
const QString kBadCount = QStringLiteral("请输入有效的注数！");
const QString kTooManyKept = QStringLiteral("处理后注数最多为10万注！");
const QString kTooManyExpanded = QStringLiteral("过滤原号码最大注数不能超过400万注，请重新选择场次！");
const QString kShortCoins = QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！");

// The SPs of the matches "mid" names, in its order; false when one is unknown.
bool matchSps(const QString& mid, const QDate& today, std::vector<JcMatchSp>& out)
{
    out.clear();
    std::vector<TJcMatchData> chosen;
    if (!TJcSysCalcCount::MatchesFor(mid, Recommend::ReadMatchData(MatchDocs::JcMatchData(mid, today)), chosen)
        || chosen.empty())
        return false;
    for (const TJcMatchData& m : chosen) {
        // The slot is the pick's own digit: 3, 1, 0 for the plain result and 7, 5, 4 for the "rq"
        // one. thinJcCodes reads an SP as sp[pick - '0'], so the slots must stay equal to the pick
        // characters.
        JcMatchSp sp{};
        sp[3] = m.sp3;
        sp[1] = m.sp1;
        sp[0] = m.sp0;
        sp[7] = m.rq3;
        sp[5] = m.rq1;
        sp[4] = m.rq0;
        // The place in the list is the match's position in a code: thinJcCodes uses an item's
        // position as an index into it and its size as the code's width.
        out.push_back(sp);
    }
    return true;
}

QString selectionExpression(const QString& form, int lten)
{
    // With lten 3 the result ends in "|3*1". The same text is what gets expanded and what the plan
    // keeps as its original selection, so both go through this method.
    return QStringLiteral("SPF|%1|%2*1").arg(form).arg(lten);
}

QString keyDigest(const QStringList& parts)
{
    return Utf8Md5Hex(parts.join(QLatin1Char('|')));
}

// True when the account has the plan already and the request does not ask to cover it.
bool isRepeat(MethodCall& call, int ltid, int type, const QString& key)
{
    // With "cover" true the store is not asked at all, and an equal plan is added beside the
    // earlier one.
    return !JsonRead::Boolean(call.params, "cover") && planExists(call.db, call.user.id, ltid, type, key);
}

MethodResult repeatOr(MethodCall& call, int ltid, int type, const QString& key)
{
    if (isRepeat(call, ltid, type, key))
        return MethodResult::failure(Plans::RepeatText(type));
    return MethodResult::success();
}

// Builds a Type 0 plan: resolves the matches' SPs, refuses a repeat, thins the selection's codes,
// then stores and answers them. The repeat check comes before the thinning, so a repeated request
// does not pay for the expansion.
MethodResult jcSmartFilter(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const QString mid = JsonRead::Text(p, "mid");
    const QString form = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    const int lten = int(JsonRead::Whole(p, "lten"));
    const int64_t number = JsonRead::Whole(p, "number");
    // 0 keeps the codes with the lowest SP product; any other value keeps those with the highest.
    const int ct = JsonRead::Whole(p, "ct") == 0 ? ThinOrder::Likeliest : ThinOrder::HighestPrize;
    const QString issue = JsonRead::Text(p, "issue");
    if (form.isEmpty() || lten < 2)
        return MethodResult::failure(QStringLiteral("本软件仅支持2串1~12串1，请选择2~12场比赛！"));
    std::vector<JcMatchSp> sps;
    if (!matchSps(mid, call.now.date(), sps))
        return MethodResult::failure(kBadMatches);
    // The wanted number, the order and the multiple option are part of the key, so the same
    // selection thinned to 100 codes and to 200 codes makes two plans.
    const QString key = keyDigest({issue, mid, form, QString::number(lten), QString::number(number),
                                   QString::number(ct), JsonRead::Text(p, "multiple_option")});
    if (MethodResult r = repeatOr(call, ltid, type, key); !r.ok)
        return r;
    ThinResult thin = thinJcCodes(form, lten, sps, number, ct);
    if (!thin.ok)
        return MethodResult::failure(thin.error);
    // The members are filled by position, so a new member in the middle of StoredPlan would shift
    // these values. The closing 0 is the coins charged: a smart filter costs nothing here.
    StoredPlan plan{call.user.id, ltid, type, issue, mid, selectionExpression(form, lten), thin.codes, key, thin.kept, 0};
    const int64_t id = storePlan(call.db, plan, call.now);
    Json result = Json::object();
    result["Info"] = "";
    // storePlan derives the plan's hash from the same text by the same digest, so the client can
    // ask for the code files under this name.
    result["hash"] = S(codeTextHash(thin.codes));
    result["code"] = S(EncodeCodeText(thin.codes));
    result["bo"] = S(thin.prizes);
    result["id"] = id;
    return MethodResult::success(std::move(result));
}

// Test (1) and save (2): the page's codes become a plan; a save is charged.
MethodResult jcStoreCodes(MethodCall& call, int ltid, int type)
{
    const JcPlanCodes in = readJcPlanCodes(call.params);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const CodeList& codes = in.codes;
    const QString& hash = in.hash;
    // A save costs 9 coins a code plus one for each multiple, so a code at multiple 1 costs 10.
    // Two codes at multiples 1 and 5 cost 6 + 9 * 2 = 24. A test costs nothing and so skips the
    // charge below.
    const double fl = type == PtBuy ? double(codes.multiples + 9 * codes.count) : 0.0;
    StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.original, codes.text, in.key, codes.count, fl};
    int64_t id = 0;
    bool repeated = false;
    bool shortCoins = false;
    // The repeat check, the charge and the plan in one transaction: two equal requests at once
    // cannot both pass the check.
    call.db.transaction([&] {
        if (isRepeat(call, ltid, type, in.key)) {
            // The refusals inside the transaction only set a flag and leave before anything is
            // written; the reply is made from the flags afterwards.
            repeated = true;
            return;
        }
        if (fl > 0) {
            // The balance is read in the same transaction as the update, so the check, the
            // deduction and the ledger's balance after it all speak of the same amount.
            const Json acc = call.db.queryOne("SELECT fl FROM accounts WHERE id = ?", {call.user.id});
            const double balance = JsonRead::Number(acc, "fl");
            if (balance < fl) {
                shortCoins = true;
                return;
            }
            call.db.exec("UPDATE accounts SET fl = fl - ? WHERE id = ?", {fl, call.user.id});
            // The ledger row holds the change as a negative amount and the balance left after it;
            // it must go with the UPDATE, or the account and its ledger would disagree.
            appendLedger(call.db, {call.user.id, LedgerKind::Coins, ltid, -fl, balance - fl, QStringLiteral("保存方案")},
                         call.now);
        }
        // storePlan opens a transaction of its own, so this call depends on ServiceDb::transaction
        // accepting a nested use.
        id = storePlan(call.db, plan, call.now);
    });
    if (repeated)
        return MethodResult::failure(Plans::RepeatText(type));
    if (shortCoins)
        return MethodResult::failure(kShortCoins);
    Json result = Json::object();
    result["Info"] = S(type == PtBuy ? QStringLiteral("方案保存成功，方案编号：%1").arg(id)
                                     : QStringLiteral("测试方案已保存，方案编号：%1").arg(id));
    result["hash"] = S(hash);
    result["id"] = id;
    if (type == PtBuy)
        result["fl"] = fl;
    return MethodResult::success(std::move(result));
}

// ---- "modifyremark", "3005" -------------------------------------------------------------------
MethodResult modifyRemark(MethodCall& call)
{
    const int ltid = int(JsonRead::Whole(call.params, "ltid", 1));
    const int64_t id = JsonRead::Whole(call.params, "id");
    const QString remark = JsonRead::Text(call.params, "remark");
    // QString::size counts UTF-16 units, so a character outside the basic plane, such as many
    // emoji, counts as two.
    if (remark.size() > kMaxRemarkLength)
        return MethodResult::failure(QStringLiteral("备注内容不能超过%1个字！").arg(kMaxRemarkLength));
    // The account and lottery stand in the condition, so an unknown id, another account's plan and
    // a wrong "ltid" all change no row and get the same answer below.
    const int changed = call.db.exec("UPDATE plans SET remark = ? WHERE id = ? AND account_id = ? AND ltid = ?",
                                     {S(remark), id, call.user.id, ltid});
    if (changed == 0)
        return MethodResult::failure(QStringLiteral("方案不存在！"));
    return MethodResult::success();
}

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

// Answers the texts of all asked names in one flat array, in the order of the names. An unknown
// name adds nothing, and a missing "name" gives an empty array rather than an error.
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
GetReply codeFile(const GetRequest& req)
{
    // The groups come from the route's pattern: 1 the hash, 2 the suffix, which is empty for the
    // plain file.
    const std::string hash = req.matches.size() > 1 ? req.matches[1] : std::string();
    const std::string suffix = req.matches.size() > 2 ? req.matches[2] : std::string();
    QString text;
    if (suffix == "o" || suffix == "O") {
        const Json row = req.db.queryOne("SELECT original FROM plans WHERE hash = ? ORDER BY id DESC LIMIT 1", {hash});
        if (row.is_null())
            return GetReply::notFound();
        text = Q(row, "original");
    } else {
        const Json row = req.db.queryOne("SELECT codes FROM plan_codes WHERE hash = ?", {hash});
        if (row.is_null())
            return GetReply::notFound();
        text = Q(row, "codes");
        // "F" drops the multiples: a stored line "31:2" is served as "31". The empty suffix and
        // "f" both get the stored text unchanged.
        if (suffix == "F") {
            QString bare;
            bare.reserve(text.size());
            for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                bare += line.section(QLatin1Char(':'), 0, 0) + QStringLiteral("\r\n");
            text = bare;
        }
    }
    return GetReply::bytes(EncodeCodeFile(text).toStdString());
}

// ---- thinning ---------------------------------------------------------------------------------
// One item of the expansion: its position and its picks with their log SPs.
struct ThinItem {
    // Counts from 0; it serves both as the index into the SP list and as the character's place in
    // the code text.
    int position = 0;
    int picks = 0;
    // pick[i] and logSp[i] belong together, and only the first `picks` entries are filled.
    char pick[8] = {};
    double logSp[8] = {};
};

// Orders by key, then by expansion index. The index breaks ties between codes of equal SP product,
// so the same request keeps the same codes each time.
struct Ranked {
    double key;
    uint32_t index;
    bool operator<(const Ranked& o) const { return key < o.key || (key == o.key && index < o.index); }
};
}

void registerPlanHandler(int ltid, int type, PlanHandler handler)
{
    std::lock_guard<std::mutex> lock(handlersLock());
    handlers()[{ltid, type}] = std::move(handler);
}

QString codeTextHash(const QString& codes)
{
    return Utf8Md5Hex(codes);
}

int64_t storePlan(ServiceDb& db, const StoredPlan& plan, const QDateTime& now)
{
    const QString hash = codeTextHash(plan.codes);
    int64_t id = 0;
    db.transaction([&] {
        // The text is stored once per hash: when another plan already brought the same codes, the
        // insert is ignored and the new plan row points to the existing text.
        db.exec("INSERT OR IGNORE INTO plan_codes(hash, codes) VALUES(?, ?)", {S(hash), S(plan.codes)});
        db.exec("INSERT INTO plans(account_id, ltid, type, issue, mid, original, hash, plan_key, number, fl, created)"
                " VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                {plan.accountId, plan.ltid, plan.type, S(plan.issue), S(plan.mid), S(plan.original), S(hash),
                 S(plan.planKey), plan.count, plan.fl, S(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))});
        // Must directly follow the insert into "plans"; another insert in between would make it
        // answer that row's id.
        id = db.lastInsertId();
    });
    return id;
}

bool planExists(ServiceDb& db, int64_t accountId, int ltid, int type, const QString& planKey)
{
    return !db.queryOne("SELECT id FROM plans WHERE account_id = ? AND ltid = ? AND type = ? AND plan_key = ? LIMIT 1",
                        {accountId, ltid, type, S(planKey)})
                .is_null();
}

// Reads the members a test or save sends. On bad input it answers early with `error` set, and the
// members after that point stay unfilled, so callers must look at `error` first.
JcPlanCodes readJcPlanCodes(const Json& p)
{
    JcPlanCodes in;
    in.mid = JsonRead::Text(p, "mid");
    in.issue = JsonRead::Text(p, "issue");
    const int lten = int(JsonRead::Whole(p, "lten"));
    in.original = selectionExpression(DecodeCodeText(JsonRead::Text(p, "code")).trimmed(), lten);
    // A code must have one character for each match named in "mid", so this count is the length
    // every code is checked against.
    const int positions = int(in.mid.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    if (positions < 2) {
        in.error = kBadMatches;
        return in;
    }
    // The page's own count must equal the lines read, which catches a truncated list. A missing
    // "bcount" counts as -1 and never matches.
    if (!normaliseJcCodes(DecodeCodeText(JsonRead::Text(p, "bcode")), positions, in.codes) || in.codes.count == 0
        || in.codes.count != JsonRead::Whole(p, "bcount", -1)) {
        in.error = kBadCodes;
        return in;
    }
    in.hash = codeTextHash(in.codes.text);
    // The digest is taken over the normalised text, so codes that differ only in spacing, line
    // ends or a left-out ":1" make the same key.
    in.key = keyDigest({in.issue, in.mid, in.hash});
    return in;
}

// Brings a code list to the stored form and counts it. With 3 positions, "3#1:2" and "310" become
// "3#1:2" and "310:1", with count 2 and multiples 3. Equal lines are not merged; each one counts.
// The text is handed over only at the end, so after a false result out.text is empty although the
// counters may not be.
bool normaliseJcCodes(const QString& text, int positions, CodeList& out)
{
    out = CodeList();
    QString normal;
    normal.reserve(text.size() + text.size() / 8);
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Trimming also removes the CR left by splitting at LF, so both kinds of line end are
        // read; blank lines are skipped without counting.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(u':');
        const QStringView code = (colon < 0 ? line : line.left(colon)).trimmed();
        int multiple = 1;
        if (colon >= 0) {
            bool ok = false;
            multiple = line.mid(colon + 1).trimmed().toInt(&ok);
            if (!ok || multiple < 1 || multiple > 999999)
                return false;
        }
        if (code.size() != positions)
            return false;
        // "#" marks a match the code does not bet on; the other characters are the picks matchSps
        // has slots for.
        for (QChar c : code)
            if (!QStringView(u"310754#").contains(c))
                return false;
        if (++out.count > MaxCodeListCodes)
            return false;
        out.multiples += multiple;
        normal += code;
        normal += u':';
        normal += QString::number(multiple);
        normal += QStringLiteral("\r\n");
    }
    out.text = std::move(normal);
    return true;
}

// Expands the selection, ranks its codes by SP product and keeps the first `number`. The ranking
// holds only a key and an index per code; the texts are rebuilt from the index for the kept codes
// alone, which keeps a large expansion small in memory.
ThinResult thinJcCodes(const QString& form, int lten, const std::vector<JcMatchSp>& sps, int64_t number, int ct)
{
    ThinResult r;
    if (number < 1) {
        r.error = kBadCount;
        return r;
    }
    if (number > kMaxKeptCodes) {
        r.error = kTooManyKept;
        return r;
    }
    const QString expression = selectionExpression(form, lten);
    // The bets are counted before expanding, so a selection over the limit is refused before its
    // codes take any memory.
    const int64_t total = GetCodeBetCount(expression);
    if (total > kMaxExpandedCodes) {
        r.error = kTooManyExpanded;
        return r;
    }
    TTicketLines lines;
    if (total <= 0 || !ExpandStoredCode(expression, lines)) {
        r.error = kBadMatches;
        return r;
    }
    // The items: position, picks and their log SPs (the sort key adds them up).
    const double sign = ct == ThinOrder::Likeliest ? 1.0 : -1.0;
    std::vector<ThinItem> items(size_t(lines.Items.size()));
    for (qsizetype i = 0; i < lines.Items.size(); ++i) {
        const QString& text = lines.Items[i];
        ThinItem& it = items[size_t(i)];
        bool ok = false;
        // An item reads "position=picks": "2=3/1" is position 2 with the picks 3 and 1. The range
        // check matters because the position indexes the SP list below.
        it.position = text.section(QLatin1Char('='), 0, 0).toInt(&ok);
        if (!ok || it.position < 0 || size_t(it.position) >= sps.size()) {
            r.error = kBadMatches;
            return r;
        }
        for (const QString& pick : text.section(QLatin1Char('='), 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            // A pick that is not exactly one character becomes a null QChar, which the check below
            // refuses. The same check stops a ninth pick before it would run past the arrays.
            const QChar c = pick.trimmed().size() == 1 ? pick.trimmed().at(0) : QChar();
            if (!QStringView(u"310754").contains(c) || it.picks == 8) {
                r.error = kBadCodes;
                return r;
            }
            const double sp = sps[size_t(it.position)][size_t(c.unicode() - u'0')];
            it.pick[it.picks] = char(c.unicode());
            // A missing SP (0) counts as 1, whose logarithm is 0: it leaves the key unchanged
            // instead of making it infinite. The prize product below treats it the same way.
            it.logSp[it.picks] = sign * std::log(sp > 0 ? sp : 1.0);
            ++it.picks;
        }
        if (it.picks == 0) {
            r.error = kBadCodes;
            return r;
        }
    }

    // Every code of every line with its key, in expansion order.
    std::vector<Ranked> ranked;
    ranked.reserve(size_t(total));
    // lineStart[l] is the index of line l's first code; it lets a kept index be traced back to its
    // line.
    std::vector<uint32_t> lineStart;
    lineStart.reserve(size_t(lines.Count()) + 1);
    for (qsizetype l = 0; l < lines.Count(); ++l) {
        lineStart.push_back(uint32_t(ranked.size()));
        const TTicketRec& rec = lines.Recs[size_t(l)];
        const int len = rec.Len;
        // One digit per item of the line, naming its current pick. A line must not have more than
        // 29 items; `partial` needs one entry more for the empty sum at 0.
        int digit[29] = {};
        double partial[30] = {};   // partial[j]: the key of items 0..j-1 at the current digits
        for (int j = 0; j < len; ++j)
            partial[j + 1] = partial[j] + items[rec.Item[j]].logSp[0];
        for (;;) {
            ranked.push_back({partial[len], uint32_t(ranked.size())});
            // Counts like an odometer with the last item fastest: items of 2 and 3 picks give 00,
            // 01, 02, 10, 11, 12. A digit that reaches its number of picks returns to 0 and
            // carries to the left; a carry past the first item ends the line.
            int j = len - 1;
            while (j >= 0 && ++digit[j] == items[rec.Item[j]].picks)
                digit[j--] = 0;
            if (j < 0)
                break;
            // Only the sums from the changed digit on are renewed; those before it still hold.
            for (int k = j; k < len; ++k)
                partial[k + 1] = partial[k] + items[rec.Item[k]].logSp[digit[k]];
        }
    }
    // A closing entry, so that lineStart[line + 1] can be read for the last line too.
    lineStart.push_back(uint32_t(ranked.size()));
    r.total = int64_t(ranked.size());

    // The first `number` by key, then back into expansion order.
    const size_t keep = size_t(std::min<int64_t>(number, r.total));
    // Only the set of the best codes is needed, not their order, so a partition replaces a full
    // sort. When every code is kept there is nothing to partition.
    if (keep < ranked.size())
        std::nth_element(ranked.begin(), ranked.begin() + ptrdiff_t(keep), ranked.end());
    ranked.resize(keep);
    std::vector<uint32_t> kept(keep);
    for (size_t i = 0; i < keep; ++i)
        kept[i] = ranked[i].index;
    // Swapping with an empty vector gives the ranking's memory back before the texts are built;
    // clear() would keep it reserved.
    std::vector<Ranked>().swap(ranked);
    // Besides restoring the expansion order, ascending indexes let the loop below find each code's
    // line by only moving forward.
    std::sort(kept.begin(), kept.end());

    // The kept codes' texts and prizes.
    const int width = int(sps.size());
    QString codes;
    codes.reserve(qsizetype(keep) * (width + 4));
    QString prizes;
    prizes.reserve(qsizetype(keep) * 8);
    QString code(width, u'#');
    size_t line = 0;
    for (size_t i = 0; i < keep; ++i) {
        const uint32_t index = kept[i];
        // A loop rather than a single step, because whole lines may have lost all their codes.
        while (lineStart[line + 1] <= index)
            ++line;
        const TTicketRec& rec = lines.Recs[line];
        // Takes the digits back out of the index, last item first, mirroring the count above. With
        // items of 2 and 3 picks, 4 gives 4 % 3 = 1, then 1 % 2 = 1: digits 11, the fifth code of
        // that line.
        uint32_t rest = index - lineStart[line];
        // The buffer is reused, so the picks of the code before must be wiped; positions this line
        // does not use stay "#".
        code.fill(u'#');
        double product = 1;
        for (int j = rec.Len - 1; j >= 0; --j) {
            const ThinItem& it = items[rec.Item[j]];
            const int d = int(rest % uint32_t(it.picks));
            rest /= uint32_t(it.picks);
            code[it.position] = QLatin1Char(it.pick[d]);
            // The prize is multiplied from the SPs themselves, since the key carries the sign of
            // the order and the rounding of the logarithms.
            const double sp = sps[size_t(it.position)][size_t(it.pick[d] - '0')];
            product *= sp > 0 ? sp : 1.0;
        }
        codes += code;
        codes += QStringLiteral(":1\r\n");
        // Prizes are separated by commas and follow the order of the codes, so the n-th prize
        // belongs to the n-th code line.
        if (i)
            prizes += u',';
        prizes += QString::number(JcPriceRound(product), 'f', 2);
    }
    r.kept = int64_t(keep);
    r.codes = std::move(codes);
    r.prizes = std::move(prizes);
    r.ok = true;
    return r;
}
}

VORNEX_SERVICE_MODULE(registerPlans)
{
    using namespace vsvc;
    registerSchema("CREATE TABLE IF NOT EXISTS plan_codes(hash TEXT PRIMARY KEY, codes TEXT NOT NULL)");
    registerSchema("CREATE TABLE IF NOT EXISTS plans(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), ltid INTEGER NOT NULL, type INTEGER NOT NULL,"
                   "issue TEXT NOT NULL DEFAULT '', mid TEXT NOT NULL DEFAULT '', original TEXT NOT NULL DEFAULT '',"
                   "hash TEXT NOT NULL, plan_key TEXT NOT NULL, number INTEGER NOT NULL DEFAULT 0,"
                   "fl REAL NOT NULL DEFAULT 0, remark TEXT NOT NULL DEFAULT '', created TEXT NOT NULL)");
    // Covers the four columns planExists compares, so the repeat check does not scan an account's
    // plans.
    registerSchema("CREATE INDEX IF NOT EXISTS plans_key ON plans(account_id, ltid, type, plan_key)");
    registerSchema("CREATE INDEX IF NOT EXISTS plans_hash ON plans(hash)");

    registerLongKeyMethod(QStringLiteral("4"), planRequest);
    registerPlanHandler(kJingcai, ptNode, jcSmartFilter);
    // Test and save share one handler, which tells them apart by the type it is passed.
    registerPlanHandler(kJingcai, ptTest, jcStoreCodes);
    registerPlanHandler(kJingcai, PtBuy, jcStoreCodes);
    registerShortKeyMethod(QStringLiteral("modifyremark"), modifyRemark);
    registerShortKeyMethod(QStringLiteral("3005"), filterTips);
    // The hash is exactly 32 hex digits, the length of an MD5 digest, and the suffix at most one
    // letter; other paths under "/dl/co2/" do not fit this pattern. codeFile depends on the order
    // of the two groups.
    registerGetRoute("/dl/co2/([0-9A-Fa-f]{32})([oOfF]?)", codeFile);
}
