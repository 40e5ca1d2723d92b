/*
 * Serves the jingcai plan requests, either by thinning a selection to a wanted number of codes or
 * by storing a code list the client sends. Thinning expands the selection, ranks each code by the
 * product of its SPs and returns the best ones with their prizes; the result becomes a plan with a
 * digest key for the repeat check. A sent list is first brought to one normal form, from which its
 * count, hash and key are taken. SPs travel as one array per match, indexed by the pick's digit,
 * and the ranking also works on a list of given codes.
 */
#include "JcPlans.h"
#include "ServiceText.h"

#include "Ledger.h"
#include "MatchDocs.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcSysCalc.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPlanProtocol.h"

#include <algorithm>
#include <cmath>

namespace vsvc {
namespace {


const QString kJcBadMatches = QStringLiteral("场次信息有误！");
const QString kJcBadCodes = QStringLiteral("投注号码有误！");
const QString kBadCount = QStringLiteral("请输入有效的注数！");
const QString kTooManyKept = QStringLiteral("处理后注数最多为10万注！");
const QString kTooManyExpanded = QStringLiteral("过滤原号码最大注数不能超过400万注，请重新选择场次！");

// The SPs of the matches "mid" names, in its order; false when one is unknown.
bool matchSps(const QString& mid, const QDate& today, std::vector<JcMatchSp>& out)
{
    out.clear();
    std::vector<TJcMatchData> chosen;
    if (!TJcSysCalcCount::MatchesFor(mid, PlanProtocol::ReadJcMatchData(MatchDocs::JcMatchData(mid, today)), chosen)
        || chosen.empty())
        return false;
    for (const TJcMatchData& m : chosen) {
        // Zeroed first, as just six slots are filled: 3, 1, 0 and 7, 5, 4, the digits the codes
        // themselves use. The thinning counts an SP of zero as a factor of 1.
        JcMatchSp sp{};
        sp[3] = m.sp3;
        sp[1] = m.sp1;
        sp[0] = m.sp0;
        sp[7] = m.rq3;
        sp[5] = m.rq1;
        sp[4] = m.rq0;
        out.push_back(sp);
    }
    return true;
}

QString selectionExpression(const QString& form, int lten)
{
    // For the form "0=3/1,1=0" and lten 2 this gives "SPF|0=3/1,1=0|2*1". Other methods read the
    // form back as section 1 and the pass as section 2, so the order of the parts matters.
    return QStringLiteral("SPF|%1|%2*1").arg(form).arg(lten);
}

// The selection a code list picks when the request names none (a syndicate's save sends its codes
// alone): per position the picks any code holds, in the page's order, no bankers; a position no
// code picks is left out.
QString selectionOfCodes(const QString& normalCodes, int positions)
{
    // Fixes the order of the picks whatever order the codes bring them in: with two positions, the
    // codes "01" and "31" collect "03" and "1", which become "0=3/0,1=1".
    static constexpr QStringView kPickOrder = u"310754";
    std::vector<QString> picks(size_t(std::max(positions, 0)));
    for (QStringView line : QStringView(normalCodes).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringView code = line.left(positions);   // normal form: the code, then ":multiple"
        for (qsizetype k = 0; k < code.size(); ++k)
            if (code[k] != u'#' && !picks[size_t(k)].contains(code[k]))
                picks[size_t(k)] += code[k];
    }
    QStringList items;
    for (size_t k = 0; k < picks.size(); ++k) {
        if (picks[k].isEmpty())
            continue;
        QStringList ordered;
        for (QChar c : kPickOrder)
            if (picks[k].contains(c))
                ordered << QString(c);
        items << QStringLiteral("%1=%2").arg(k).arg(ordered.join(QLatin1Char('/')));
    }
    return items.join(QLatin1Char(','));
}

// Whether a jingcai request was made in mixed play: its filter model "jcfiltmodel" 2 (the
// recommendation sends 0 in win/draw/lose play; other requests send none there).
bool jcMixedModel(const Json& p)
{
    return JsonRead::Whole(p, "jcfiltmodel") == 2;
}

// The filter kind a jingcai request was made under.
QString jcFilterKind(const Json& p)
{
    return jcMixedModel(p) ? QStringLiteral("混合过滤") : QStringLiteral("胜平负过滤");
}

QString jcKeyDigest(const QStringList& parts)
{
    // The separator keeps neighbouring parts apart: without it "12", "3" and "1", "23" would give
    // the same digest.
    return Utf8Md5Hex(parts.join(QLatin1Char('|')));
}

// The repeat check comes after the thinning, in the store's transaction with the plan (keepPlan).
MethodResult jcSmartFilter(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const QString mid = JsonRead::Text(p, "mid");
    const QString form = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    const int lten = int(JsonRead::Whole(p, "lten"));
    const int64_t number = JsonRead::Whole(p, "number");
    const int ct = JsonRead::Whole(p, "ct") == 0 ? ThinOrder::Likeliest : ThinOrder::HighestPrize;
    const QString issue = JsonRead::Text(p, "issue");
    if (form.isEmpty() || lten < 2)
        return MethodResult::failure(QStringLiteral("本软件仅支持2串1~12串1，请选择2~12场比赛！"));
    std::vector<JcMatchSp> sps;
    if (!matchSps(mid, call.now.date(), sps))
        return MethodResult::failure(kJcBadMatches);
    // This key is made from what was asked, not from the codes that result, so it takes in each
    // value the thinning depends on from the request. A new request parameter that changes the
    // result belongs here too, or two different requests would share a key.
    const QString key = jcKeyDigest({issue, mid, form, QString::number(lten), QString::number(number),
                                   QString::number(ct), JsonRead::Text(p, "multiple_option")});
    ThinResult thin = thinJcCodes(form, lten, sps, number, ct);
    if (!thin.ok)
        return MethodResult::failure(thin.error);
    StoredPlan plan{call.user.id, ltid, type, issue, mid, selectionExpression(form, lten), thin.codes, key, thin.kept, 0, {}};
    // What a plan made from it later (a syndicate's codes to come) names as its filter.
    plan.record = DefaultPlanRecord(plan);
    plan.record.fkt = jcFilterKind(p);
    plan.record.sctd = jcFilterType(p);
    return keepFilteredCodes(call, plan, thin.prizes);
}

// Test (1) and save (2): the page's codes become a plan; a save is charged its coins.
MethodResult jcStoreCodes(MethodCall& call, int ltid, int type)
{
    const JcPlanCodes in = readJcPlanCodes(call.params);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const CodeList& codes = in.codes;
    // A test goes through the same steps as a save but carries a cost of zero.
    const double fl = type == PtBuy ? double(PlanProtocol::JcSaveCost(codes.count, codes.multiples)) : 0.0;
    StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.original, codes.text, in.key, codes.count, fl, {}};
    // The record is worked out from the plan's other fields, so the plan has to be filled before
    // this call, and it is moved away after it.
    plan.record = planRecordOf(plan, jcPlanFacts(call.params, in, call.now.date()), call.now.date());
    return keepStoredCodes(call, std::move(plan));
}

// ---- thinning ---------------------------------------------------------------------------------
// One item of the expansion: its position and its picks with their log SPs.
struct ThinItem {
    // The picks fill slots 0 to picks-1 in the order of the expression. logSp carries the sign of
    // the ranking order, so a smaller sum is better in either order.
    int position = 0;
    int picks = 0;
    char pick[kThinPickSlots] = {};
    double logSp[kThinPickSlots] = {};
};

struct Ranked {
    double key;
    uint32_t index;
    // Equal keys fall back on the index, so which codes survive a tie does not depend on how the
    // selection algorithm moves them: the earlier code wins.
    bool operator<(const Ranked& o) const { return key < o.key || (key == o.key && index < o.index); }
};
}

QString spListText(const std::vector<JcMatchSp>& sps, bool handicap)
{
    QStringList items;
    for (const JcMatchSp& sp : sps) {
        QStringList parts;
        for (size_t pick : {3, 1, 0})
            parts << QString::number(sp[pick]);
        if (handicap)
            for (size_t pick : {7, 5, 4})
                parts << QString::number(sp[pick]);
        items << parts.join(QLatin1Char('/'));
    }
    return items.join(QLatin1Char(','));
}

QString jcSpList(const QString& mid, const QDate& today)
{
    std::vector<JcMatchSp> sps;
    // An unknown match makes the whole list empty rather than shorter, so the entries that are
    // there keep to the order of "mid".
    return matchSps(mid, today, sps) ? spListText(sps, true) : QString();
}

PlanFacts jcPlanFacts(const Json& p, const JcPlanCodes& in, const QDate& today)
{
    PlanFacts f;
    f.pass = in.original.section(QLatin1Char('|'), 2, 2);
    f.selectionBets = GetCodeBetCount(in.original);
    f.units = in.codes.multiples;
    f.sp = jcSpList(in.mid, today);
    f.fkt = jcFilterKind(p);
    f.filterChoice = jcMixedModel(p) ? 1 : 2;
    f.mkt = JsonRead::Whole(p, "ct") == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    f.sctd = jcFilterType(p);
    return f;
}

QString jcFilterType(const Json& p)
{
    return JsonRead::Whole(p, "jcftsyscustom") == 1 ? QStringLiteral("系统推荐") : QStringLiteral("自定义");
}

JcPlanCodes readJcPlanCodes(const Json& p)
{
    JcPlanCodes in;
    in.mid = JsonRead::Text(p, "mid");
    in.issue = JsonRead::Text(p, "issue");
    const int lten = int(JsonRead::Whole(p, "lten"));
    // An empty "code" gives a middle section that is empty, which the check further down uses to
    // tell that no selection was sent.
    in.original = selectionExpression(DecodeCodeText(JsonRead::Text(p, "code")).trimmed(), lten);
    const int positions = int(in.mid.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    if (positions < 2) {
        in.error = kJcBadMatches;
        return in;
    }
    // A missing "bcount" reads as -1, which no count can equal, so the client has to state how
    // many codes it sent and a list cut short is refused.
    if (!normaliseJcCodes(DecodeCodeText(JsonRead::Text(p, "bcode")), positions, in.codes) || in.codes.count == 0
        || in.codes.count != JsonRead::Whole(p, "bcount", -1)) {
        in.error = kJcBadCodes;
        return in;
    }
    if (in.original.section(QLatin1Char('|'), 1, 1).isEmpty())
        in.original = selectionExpression(selectionOfCodes(in.codes.text, positions), lten);
    // Hashed from the normal text, so lists that differ just in blank lines or in spaces around
    // the codes share a hash and a key. The error returns above leave both empty.
    in.hash = codeTextHash(in.codes.text);
    in.key = jcKeyDigest({in.issue, in.mid, in.hash});
    return in;
}

// Writes each code as "code:multiple", or bare when multiples is false, ended by CR LF: " 31 : 2 "
// becomes "31:2", and "31" becomes "31:1". One bad line refuses the whole list; out then has no
// text but may hold a partial count, so callers must go by the result.
bool normaliseJcCodes(const QString& text, int positions, CodeList& out, QStringView alphabet, bool multiples)
{
    out = CodeList();
    QString normal;
    normal.reserve(text.size() + text.size() / 8);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(u':');
        const QStringView code = (colon < 0 ? line : line.left(colon)).trimmed();
        int multiple = 1;
        // Without multiples a colon is an error, not something to drop, so a multiple is not lost
        // silently.
        if (colon >= 0 && !multiples)
            return false;
        if (colon >= 0) {
            bool ok = false;
            multiple = line.mid(colon + 1).trimmed().toInt(&ok);
            if (!ok || multiple < 1 || multiple > 999999)
                return false;
        }
        if (code.size() != positions)
            return false;
        for (QChar c : code)
            if (!alphabet.contains(c))
                return false;
        // Checked while counting, so an oversized list stops at the first code too many.
        if (++out.count > MaxCodeListCodes)
            return false;
        out.multiples += multiple;
        normal += code;
        if (multiples) {
            normal += u':';
            normal += QString::number(multiple);
        }
        normal += QStringLiteral("\r\n");
    }
    out.text = std::move(normal);
    return true;
}

ThinResult thinJcCodes(const QString& form, int lten, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                       double (*priceRound)(double), bool multiples)
{
    // Sets just the rounding and the multiples of the rule; the alphabet and the price bounds keep
    // their defaults.
    return thinExpansion(selectionExpression(form, lten), sps, number, ct, {priceRound, multiples});
}

ThinResult thinJcCodes(const QString& form, int lten, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                       const ThinRule& rule)
{
    return thinExpansion(selectionExpression(form, lten), sps, number, ct, rule);
}

namespace {
// The kept codes' indices: the first `number` of ranked by key, back in their own order.
std::vector<uint32_t> keepRanked(std::vector<Ranked>& ranked, int64_t number)
{
    const size_t keep = size_t(std::min<int64_t>(number, int64_t(ranked.size())));
    // Only membership of the first `keep` matters here, since the indices are sorted afterwards,
    // so a partition is enough and a full sort is spared.
    if (keep < ranked.size())
        std::nth_element(ranked.begin(), ranked.begin() + ptrdiff_t(keep), ranked.end());
    ranked.resize(keep);
    std::vector<uint32_t> kept(keep);
    for (size_t i = 0; i < keep; ++i)
        kept[i] = ranked[i].index;
    // Swapping with an empty vector gives the memory back, which clear() would not, before the
    // callers build their texts.
    std::vector<Ranked>().swap(ranked);
    std::sort(kept.begin(), kept.end());
    return kept;
}

QString checkNumber(int64_t number)
{
    if (number < 1)
        return kBadCount;
    if (number > kMaxKeptCodes)
        return kTooManyKept;
    return QString();
}

QString prizeText(double prize)
{
    return QString::number(prize, 'f', 2);
}
}

bool ThinRule::admits(double prize) const
{
    // Compared as shown, to two decimals, and with both ends included: 99.996 is shown as 100.00
    // and so passes a lower bound of 100.
    const double shown = std::round(prize * 100) / 100;
    return !bounded || (shown >= low && shown <= high);
}

// Ranks a list of codes instead of an expansion, by the same key. Each code needs one character
// per match, "#" for a match it leaves out; any multiple it has is ignored and the kept codes are
// written with 1. Codes outside the price bounds count in total but cannot be kept.
ThinResult thinGivenCodes(const QString& codes, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                          const ThinRule& rule)
{
    ThinResult r;
    r.error = checkNumber(number);
    if (!r.error.isEmpty())
        return r;
    const double sign = ct == ThinOrder::Likeliest ? 1.0 : -1.0;
    std::vector<QStringView> lines;
    std::vector<double> prizes;
    std::vector<Ranked> ranked;
    for (QStringView line : QStringView(codes).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QStringView code = line.left(line.indexOf(u':') < 0 ? line.size() : line.indexOf(u':'));
        if (size_t(code.size()) != sps.size()) {
            r.error = kJcBadCodes;
            return r;
        }
        double product = 1;
        for (qsizetype k = 0; k < code.size(); ++k) {
            const char16_t c = code[k].unicode();
            if (c == u'#')
                continue;
            if (!rule.alphabet.contains(QChar(c)) || c < u'0' || size_t(c - u'0') >= kThinPickSlots) {
                r.error = kJcBadCodes;
                return r;
            }
            const double sp = sps[size_t(k)][size_t(c - u'0')];
            // A missing SP counts as 1, which leaves the product alone; zero would wipe it out and
            // its logarithm would be minus infinity.
            product *= sp > 0 ? sp : 1.0;
        }
        ++r.total;
        const double prize = rule.priceRound(product);
        if (!rule.admits(prize))
            continue;
        // The index is taken before the two pushes, so it names the entry they are about to add in
        // both lines and prizes.
        ranked.push_back({sign * std::log(product), uint32_t(lines.size())});
        lines.push_back(code);
        prizes.push_back(prize);
    }
    for (uint32_t index : keepRanked(ranked, number)) {
        r.codes += lines[index];
        r.codes += rule.multiples ? QStringLiteral(":1\r\n") : QStringLiteral("\r\n");
        if (r.kept++)
            r.prizes += u',';
        r.prizes += prizeText(prizes[index]);
    }
    r.ok = true;
    return r;
}

ThinResult thinExpansion(const QString& expression, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                         const ThinRule& rule)
{
    ThinResult r;
    r.error = checkNumber(number);
    if (!r.error.isEmpty())
        return r;
    // Counted before anything is expanded, so a selection that is too large is refused without the
    // memory for its codes.
    const int64_t total = GetCodeBetCount(expression);
    if (total > kMaxExpandedCodes) {
        r.error = kTooManyExpanded;
        return r;
    }
    TTicketLines lines;
    if (total <= 0 || !ExpandStoredCode(expression, lines)) {
        r.error = kJcBadMatches;
        return r;
    }
    // The items: position, picks and their log SPs (the sort key adds them up).
    const double sign = ct == ThinOrder::Likeliest ? 1.0 : -1.0;
    std::vector<ThinItem> items(size_t(lines.Items.size()));
    for (qsizetype i = 0; i < lines.Items.size(); ++i) {
        const QString& text = lines.Items[i];
        ThinItem& it = items[size_t(i)];
        bool ok = false;
        it.position = text.section(QLatin1Char('='), 0, 0).toInt(&ok);
        if (!ok || it.position < 0 || size_t(it.position) >= sps.size()) {
            r.error = kJcBadMatches;
            return r;
        }
        // Picks "3/1" (jingcai) or "31" (choose 9).
        for (QChar c : text.section(QLatin1Char('='), 1).remove(QLatin1Char('/')).trimmed()) {
            // The lower bound is tested before the subtraction, and the last test keeps a repeated
            // pick from running past the item's arrays.
            if (!rule.alphabet.contains(c) || c < u'0' || size_t(c.unicode() - u'0') >= kThinPickSlots
                || it.picks == int(kThinPickSlots)) {
                r.error = kJcBadCodes;
                return r;
            }
            const double sp = sps[size_t(it.position)][size_t(c.unicode() - u'0')];
            it.pick[it.picks] = char(c.unicode());
            // Adding logarithms stands for multiplying SPs: 2.0 and 1.5 give log 3, about 1.10.
            // The smallest keys are kept, so the plain sign favours low products and the negative
            // sign high ones.
            it.logSp[it.picks] = sign * std::log(sp > 0 ? sp : 1.0);
            ++it.picks;
        }
        if (it.picks == 0) {
            r.error = kJcBadCodes;
            return r;
        }
    }

    // Every code of every line with its key, in expansion order.
    std::vector<Ranked> ranked;
    ranked.reserve(size_t(total));
    // Index of each line's first code, by which a bare index is later traced back to its line.
    std::vector<uint32_t> lineStart;
    lineStart.reserve(size_t(lines.Count()) + 1);
    uint32_t at = 0;   // the code's index in the expansion
    for (qsizetype l = 0; l < lines.Count(); ++l) {
        lineStart.push_back(at);
        const TTicketRec& rec = lines.Recs[size_t(l)];
        const int len = rec.Len;
        int digit[29] = {};
        double partial[30] = {};   // partial[j]: the key of items 0..j-1 at the current digits
        for (int j = 0; j < len; ++j)
            partial[j + 1] = partial[j] + items[rec.Item[j]].logSp[0];
        for (;;) {
            // Multiplying by the sign again undoes it, so exp gives back the product of the SPs in
            // either order. Without bounds the exp is skipped.
            if (!rule.bounded || rule.admits(rule.priceRound(std::exp(sign * partial[len]))))
                ranked.push_back({partial[len], at});
            // Counts codes the bounds refuse as well, because the index must stay the code's place
            // in the full expansion to be decoded below.
            ++at;
            // Steps like an odometer with the last item fastest. With 2 and 3 picks the digits run
            // 00, 01, 02, 10, 11, 12; after 02 the last digit wraps to 0 and the first goes up.
            // The line ends when the first digit wraps too.
            int j = len - 1;
            while (j >= 0 && ++digit[j] == items[rec.Item[j]].picks)
                digit[j--] = 0;
            if (j < 0)
                break;
            // Sums before item j still hold, so just those from the changed digit on are renewed.
            for (int k = j; k < len; ++k)
                partial[k + 1] = partial[k] + items[rec.Item[k]].logSp[digit[k]];
        }
    }
    // A closing entry, so the search for a code's line also finds an end for the last line.
    lineStart.push_back(at);
    r.total = int64_t(at);

    // The first `number` by key, then back into expansion order.
    const std::vector<uint32_t> kept = keepRanked(ranked, number);
    const size_t keep = kept.size();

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
        // The line only moves forward, which relies on the kept indices being in ascending order.
        while (lineStart[line + 1] <= index)
            ++line;
        const TTicketRec& rec = lines.Recs[line];
        uint32_t rest = index - lineStart[line];
        code.fill(u'#');
        double product = 1;
        // Takes the index apart again, last item first, the reverse of the counting above. With 2
        // and 3 picks, index 5 gives 5 % 3 = 2 for the last item, then 5 / 3 = 1 and 1 % 2 = 1 for
        // the first: digits 12. Both loops must keep the same item order.
        for (int j = rec.Len - 1; j >= 0; --j) {
            const ThinItem& it = items[rec.Item[j]];
            const int d = int(rest % uint32_t(it.picks));
            rest /= uint32_t(it.picks);
            code[it.position] = QLatin1Char(it.pick[d]);
            const double sp = sps[size_t(it.position)][size_t(it.pick[d] - '0')];
            // The prize is multiplied out anew from the SPs instead of taken from the key, which
            // keeps the rounding of log and exp out of the printed amount.
            product *= sp > 0 ? sp : 1.0;
        }
        codes += code;
        codes += rule.multiples ? QStringLiteral(":1\r\n") : QStringLiteral("\r\n");
        if (i)
            prizes += u',';
        prizes += prizeText(rule.priceRound(product));
    }
    r.kept = int64_t(keep);
    r.codes = std::move(codes);
    r.prizes = std::move(prizes);
    r.ok = true;
    return r;
}
}

VORNEX_SERVICE_MODULE(registerJcPlans)
{
    using namespace vsvc;
    // Filtering has a handler of its own, while test and save share one that tells them apart by
    // the type it is given.
    registerPlanHandler(LotKind::Jc, ptNode, jcSmartFilter);
    registerPlanHandler(LotKind::Jc, ptTest, jcStoreCodes);
    registerPlanHandler(LotKind::Jc, PtBuy, jcStoreCodes);
}
