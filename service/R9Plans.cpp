// The local service's choose-9 plans (LotKind::R9) on the plan store (service/PlanStore.h):
// request "4" Types 0 to 4.
//   0 smart filter   "code": the packed choose-9 expression (14 comma entries of picks, "#" for
//                    a match not played, optionally bankers "$" others, then "|" K, the bankers
//                    every code takes; 0 all of them), or with "fs" false the page's own code
//                    list. The expression is expanded into codes of 9 matches; the codes whose
//                    prize (the product of the issue's "平均赔率" odds of the 9 picks) lies in
//                    "bo" ("min-max") are ranked by "ct" (0 likeliest first, 1 highest prize
//                    first) and "number" kept, or with "multipar" each group {"bo", "ct", "nu",
//                    "mu"} keeps its "nu" codes, listed "mu" times. Answers "code" (packed, one
//                    14-character code a line), "bo" (the prizes), "hash", "id", "Info" and
//                    "ainfo" {"s1", "s2"} (the counts before and after). With "bcount" above 0
//                    the codes of "bcode" (the page's codes on show) are filtered instead.
//   1 test, 2 save   "bcode"/"bcount": the page's codes, else the smart filter's codes made
//                    again of the same parameters; stored as a plan, a save charged 10 Fenlo币
//                    a code in the store's transaction. Answers "hash", "bo", "id", "Info",
//                    "ainfo" and for a save "fl".
//   3, 4 purchase    bought now (3) or entrusted (4): "bcode"/"bcount", else the smart filter's
//                    codes made again of the same parameters ("code" an imported list when it
//                    holds no "|": a purchase sends "fs" true), at "multiple", through buyPlan
//                    (service/PlanCharge.h): codes x 2 x multiple yuan, no coins when the codes
//                    are the whole expansion of the expression (no parameter groups), the
//                    purchase kept in "proxy_buys". Answers "fl", "rmb", "cj", "id", "hash".
// Without "cover" true a plan made before (same type and key) is refused with its repeat text.

#include "JcPlans.h"
#include "ServiceText.h"
#include "MatchDocs.h"
#include "PlanCharge.h"
#include "PlanStore.h"

#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "lottery/uLotFunc.h"
#include "lottery/uPlanProtocol.h"

namespace vsvc {
namespace {

constexpr int kPositions = 14;
constexpr int64_t kMaxR9Multiple = 9999;
const QString kR9BadMatches = QStringLiteral("场次信息有误！");
const QString kR9BadCodes = QStringLiteral("投注号码有误！");
const QString kBadExpression = QStringLiteral("本软件仅支持9串1~14串1，请选择9~14场比赛！");
const QString kBadRange = QStringLiteral("奖金范围有误！");


// A choose-9 prize is the plain product of the odds of its picks.
double R9Prize(double product)
{
    return product;
}

// The "平均赔率" odds of the issue's 14 matches by position; false when the issue has none.
bool issueOdds(const QString& issue, const QDate& today, std::vector<JcMatchSp>& out)
{
    out.assign(kPositions, JcMatchSp{});
    if (issue.isEmpty())
        return false;
    const Json doc = MatchDocs::ZcResult(issue, today);
    const Json* odds = JsonRead::Path(doc, {QStringLiteral("matchs"), issue, QStringLiteral("odds"),
                                            MatchDocs::ZcBookmakers().first()});
    if (!odds || !odds->is_array() || odds->size() != size_t(kPositions))
        return false;
    for (const Json& o : *odds) {
        const int64_t n = JsonRead::Whole(o, "id");
        if (n < 1 || n > kPositions)
            return false;
        JcMatchSp& sp = out[size_t(n - 1)];
        sp[3] = JsonRead::Number(o, "oh");
        sp[1] = JsonRead::Number(o, "od");
        sp[0] = JsonRead::Number(o, "oa");
    }
    return true;
}

// "min-max" into a rule; false for any other text.
bool readRange(const QString& text, ThinRule& rule)
{
    rule = ThinRule{R9Prize, false};
    const QStringList parts = text.split(QLatin1Char('-'));
    bool okLow = false, okHigh = false;
    if (parts.size() != 2)
        return false;
    rule.low = parts[0].trimmed().toDouble(&okLow);
    rule.high = parts[1].trimmed().toDouble(&okHigh);
    rule.bounded = true;
    return okLow && okHigh && rule.low >= 0 && rule.low <= rule.high;
}

// The stored form of a choose-9 expression ("R9|items|9*1|K"); empty when it is none.
QString storedExpression(const QString& expression)
{
    const qsizetype bar = expression.indexOf(u'|');
    if (bar < 0)
        return QString();
    bool ok = false;
    const int k = expression.mid(bar + 1).trimmed().toInt(&ok);
    const QString head = expression.left(bar);
    const qsizetype dollar = head.indexOf(u'$');
    const QStringList bankers = dollar < 0 ? QStringList() : head.left(dollar).split(u',');
    const QStringList others = head.mid(dollar + 1).split(u',');
    if (!ok || k < 0 || others.size() != kPositions || (dollar >= 0 && bankers.size() != kPositions))
        return QString();
    int played = 0;
    for (int i = 0; i < kPositions; ++i) {
        for (const QStringList* side : {&bankers, &others}) {
            if (side->isEmpty())
                continue;
            const QString e = side->at(i).trimmed();
            if (e == QLatin1String("#"))
                continue;
            if (e.isEmpty() || e.size() > 3 || !std::all_of(e.begin(), e.end(), [](QChar c) { return QStringView(u"310").contains(c); }))
                return QString();
            ++played;
        }
    }
    if (played < 9 || played > kPositions || k > 9)
        return QString();
    int count = 0;
    const QString items = dollar < 0 ? TR9Func::ToDcCode(head, count)
                                     : TR9Func::ToDcCode(head.left(dollar), count) + u'$' + TR9Func::ToDcCode(head.mid(dollar + 1), count);
    return QStringLiteral("R9|%1|9*1|%2").arg(items).arg(k);
}

// The codes a choose-9 request makes or sends.
struct R9Codes {
    QString error;
    QString issue;
    QString mid;
    QString original;     // the expression (or the imported list) as the "o" file serves it
    ThinResult made;      // codes one a line, prizes, total before filtering
    QString key;          // what makes two requests the same plan
};

// The request's issue, matches and "code", and the issue's odds into sps.
R9Codes readRequest(const Json& p, const QDate& today, std::vector<JcMatchSp>& sps)
{
    R9Codes in;
    in.issue = JsonRead::Text(p, "issue");
    in.mid = JsonRead::Text(p, "mid");
    in.original = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    if (!issueOdds(in.issue, today, sps))
        in.error = kR9BadMatches;
    return in;
}

// The smart filter's codes of the request's parameters; expression: "code" is the choose-9
// expression, else a code list.
R9Codes makeCodes(const Json& p, const QDate& today, bool expression)
{
    std::vector<JcMatchSp> sps;
    R9Codes in = readRequest(p, today, sps);
    if (!in.error.isEmpty())
        return in;
    const QString stored = expression ? storedExpression(in.original) : QString();
    if (expression && stored.isEmpty()) {
        in.error = kBadExpression;
        return in;
    }
    // Codes on show sent with the request ("bcount" above 0): the filter keeps within them.
    QString within;
    if (JsonRead::Member(p, "bcode") && JsonRead::Whole(p, "bcount") > 0) {
        CodeList shown;
        if (!normaliseJcCodes(DecodeCodeText(JsonRead::Text(p, "bcode")), kPositions, shown, u"310#", false)
            || shown.count != JsonRead::Whole(p, "bcount")) {
            in.error = kR9BadCodes;
            return in;
        }
        within = shown.text;
    }
    const auto thin = [&](const Json& source, int64_t number) {
        ThinRule rule;
        if (!readRange(JsonRead::Text(source, "bo"), rule)) {
            ThinResult r;
            r.error = kBadRange;
            return r;
        }
        const int ct = JsonRead::Whole(source, "ct") == 0 ? ThinOrder::Likeliest : ThinOrder::HighestPrize;
        if (!within.isEmpty())
            return thinGivenCodes(within, sps, number, ct, rule);
        return expression ? thinExpansion(stored, sps, number, ct, rule) : thinGivenCodes(in.original, sps, number, ct, rule);
    };
    const Json* groups = JsonRead::Array(p, "multipar");
    if (!groups) {
        in.made = thin(p, JsonRead::Whole(p, "number"));
    } else {
        // Each group's codes, listed "mu" times.
        in.made.ok = true;
        for (const Json& g : *groups) {
            const ThinResult part = thin(g, JsonRead::Whole(g, "nu"));
            if (!part.ok) {
                in.made = part;
                break;
            }
            in.made.total = part.total;
            for (int64_t m = std::max<int64_t>(JsonRead::Whole(g, "mu"), 1); m > 0; --m) {
                in.made.codes += part.codes;
                if (!in.made.prizes.isEmpty() && !part.prizes.isEmpty())
                    in.made.prizes += u',';
                in.made.prizes += part.prizes;
                in.made.kept += part.kept;
            }
        }
        if (in.made.ok && in.made.kept > kMaxKeptCodes) {
            in.made.ok = false;
            in.made.error = QStringLiteral("处理后注数最多为10万注！");
        }
    }
    if (!in.made.ok)
        in.error = in.made.error;
    in.key = Utf8Md5Hex(QStringList{in.issue, in.mid, in.original, JsonRead::Text(p, "number"), JsonRead::Text(p, "ct"),
                                    JsonRead::Text(p, "bo"), QString::fromStdString(groups ? groups->dump() : std::string()),
                                    QString::number(expression), codeTextHash(within)}
                            .join(u'|'));
    return in;
}

// The page's codes ("bcode", "bcount" of them) with their prizes, else the smart filter's again.
R9Codes takeCodes(const Json& p, const QDate& today, bool expression)
{
    if (!JsonRead::Member(p, "bcode"))
        return makeCodes(p, today, expression);
    std::vector<JcMatchSp> sps;
    R9Codes in = readRequest(p, today, sps);
    if (!in.error.isEmpty())
        return in;
    CodeList codes;
    if (!normaliseJcCodes(DecodeCodeText(JsonRead::Text(p, "bcode")), kPositions, codes, u"310#", false)
        || codes.count == 0 || codes.count != JsonRead::Whole(p, "bcount", -1)) {
        in.error = kR9BadCodes;
        return in;
    }
    in.made = thinGivenCodes(codes.text, sps, codes.count, ThinOrder::Likeliest, ThinRule{R9Prize, false});
    if (!in.made.ok)
        in.error = in.made.error;
    in.key = Utf8Md5Hex(QStringList{in.issue, in.mid, codeTextHash(in.made.codes)}.join(u'|'));
    return in;
}

Json countsInfo(const ThinResult& made)
{
    Json info = Json::object();
    info["s1"] = S(QStringLiteral("过滤前%1注").arg(made.total));
    info["s2"] = S(QStringLiteral("过滤后%1注").arg(made.kept));
    return info;
}

// What the bet log's record reads of a choose-9 plan: its prize band, or the combination
// parameters as their JSON array text; the selection's bets (a combination plan lists the
// selection once for each of its groups' multiples); the issue's odds as its SP list.
PlanFacts r9Facts(const StoredPlan& plan, const Json& p, const QDate& today, int64_t multiple = 1)
{
    PlanFacts f;
    const Json* groups = JsonRead::Array(p, "multipar");
    f.pass = groups ? QString::fromStdString(groups->dump()) : JsonRead::Text(p, "bo");
    int64_t times = 0;
    if (groups)
        for (const Json& g : *groups)
            times += std::max<int64_t>(1, JsonRead::Whole(g, "mu"));
    const bool expression = plan.original.contains(u'|');
    f.selectionBets = (expression ? TR9Func::GetR9CodeCount(plan.original) : plan.count) * std::max<int64_t>(1, times);
    f.multiple = multiple;
    std::vector<JcMatchSp> sps;
    if (issueOdds(plan.issue, today, sps))
        f.sp = spListText(sps, false);
    f.fkt = QStringLiteral("任九过滤");
    f.mkt = JsonRead::Whole(p, "ct") == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    f.filterChoice = 1;
    return f;
}

MethodResult r9SmartFilter(MethodCall& call, int ltid, int type)
{
    const R9Codes in = makeCodes(call.params, call.now.date(), JsonRead::Boolean(call.params, "fs", true));
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.original, in.made.codes, in.key, in.made.kept, 0, {}};
    plan.record = planRecordOf(plan, r9Facts(plan, call.params, call.now.date()), call.now.date());
    MethodResult reply = keepFilteredCodes(call, plan, in.made.prizes);
    if (reply.ok)
        reply.result["ainfo"] = countsInfo(in.made);
    return reply;
}

// Test (1) and save (2); a save costs 10 Fenlo币 a code.
MethodResult r9StoreCodes(MethodCall& call, int ltid, int type)
{
    const R9Codes in = takeCodes(call.params, call.now.date(), JsonRead::Boolean(call.params, "fs", true));
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const double fl = type == PtBuy ? double(PlanProtocol::DcSaveCost(in.made.kept, false)) : 0.0;
    StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.original, in.made.codes, in.key, in.made.kept, fl, {}};
    plan.record = planRecordOf(plan, r9Facts(plan, call.params, call.now.date()), call.now.date());
    MethodResult reply = keepStoredCodes(call, std::move(plan));
    if (reply.ok) {
        reply.result["bo"] = S(in.made.prizes);
        reply.result["ainfo"] = countsInfo(in.made);
    }
    return reply;
}

// Proxy purchase, Type 3 (upload now) or 4 (entrusted upload).
MethodResult r9ProxyBuy(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const int64_t multiple = JsonRead::Whole(p, "multiple");
    if (multiple < 1 || multiple > kMaxR9Multiple)
        return MethodResult::failure(QStringLiteral("倍数设置有误！"));
    const bool expression = DecodeCodeText(JsonRead::Text(p, "code")).contains(u'|');
    const R9Codes in = takeCodes(p, call.now.date(), expression);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const int64_t count = in.made.kept;
    const int64_t amount = count * 2 * multiple;
    PlanPurchase purchase;
    purchase.plan = {call.user.id, ltid, type, in.issue, in.mid, in.original, in.made.codes, in.key, count, 0, {}};
    purchase.plan.record = planRecordOf(purchase.plan, r9Facts(purchase.plan, p, call.now.date(), multiple), call.now.date());
    purchase.cover = JsonRead::Boolean(p, "cover");
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = count;
    purchase.charge.multiple = multiple;
    purchase.charge.lottery = ltid;
    purchase.charge.note = purchaseNote(ltid, QStringLiteral("代购"));
    purchase.charge.wholeSelection = expression && !JsonRead::Member(p, "multipar")
                                     && TR9Func::GetR9CodeCount(in.original) == count;
    const ProxyBuy bought{amount, 0, multiple, 0, 0};
    purchase.extra = [&](int64_t planId) { storeProxyBuy(call.db, planId, ltid, bought); };
    return buyPlan(call.db, purchase, call.now);
}
}
}

VORNEX_SERVICE_MODULE(registerR9Plans)
{
    using namespace vsvc;
    registerPlanHandler(LotKind::R9, ptNode, r9SmartFilter);
    registerPlanHandler(LotKind::R9, ptTest, r9StoreCodes);
    registerPlanHandler(LotKind::R9, PtBuy, r9StoreCodes);
    registerPlanHandler(LotKind::R9, ptPurchase, r9ProxyBuy);
    registerPlanHandler(LotKind::R9, ptEntrust, r9ProxyBuy);
}
