#include "DcPlans.h"
#include "ServiceText.h"

#include "ConfigDocs.h"
#include "Ledger.h"
#include "MatchDocs.h"
#include "PlanCharge.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/state/uEndSellVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "lottery/uDcList.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPlanProtocol.h"

namespace vsvc {
namespace {


const QString kDcBadMatches = QStringLiteral("场次信息有误！");
const QString kDcBadCodes = QStringLiteral("投注号码有误！");
constexpr int64_t kMaxDcMultiple = 9999;

// What differs between the win/draw/lose and the score plans.
struct DcPlay {
    QString tag;             // of the bet expression
    int passMin, passMax;    // N of "N*1"
    QString badExpression;
    QString matchKind;       // the match document "/dz/" + kind
    QString filterName;      // the bet log's filter name
    bool score;
    QStringView picks = u"310#";   // the characters of a code ("#": not played)
    QStringView selectable = u"310";   // the picks a selection may hold
};
const DcPlay& playOf(int ltid)
{
    static const DcPlay spf{QStringLiteral("SPF"), 4, 12, QStringLiteral("本软件仅支持4串1~12串1，请选择4~12场比赛！"),
                            QStringLiteral("spf"), QStringLiteral("胜平负过滤"), false};
    static const DcPlay cbf{QStringLiteral("CBF"), 2, 3, QStringLiteral("本软件仅支持2串1~3串1，请选择2~12场比赛！"),
                            QStringLiteral("cbf"), QStringLiteral("比分过滤"), true};
    static const DcPlay sf{QStringLiteral("SPF"), 4, 12, QStringLiteral("本软件仅支持4串1~12串1，请选择4~12场比赛！"),
                           QStringLiteral("dcsf"), QStringLiteral("胜负过滤"), false, u"30#", u"30"};
    return ltid == LotKind::DcBf ? cbf : ltid == LotKind::DcSf ? sf : spf;
}

// ---- score codes ------------------------------------------------------------------------------
// The thinning reads one character a pick, so each of the 25 scores (ScoreCodes order) stands
// in as one character: "0" to "9", then "A" to "O"; its SP sits at the character minus '0'.
constexpr QStringView kScoreStandIns = u"0123456789ABCDEFGHIJKLMNO";

QChar standInOf(const QString& score)
{
    const qsizetype i = ScoreCodes().indexOf(score);
    return i < 0 ? QChar() : kScoreStandIns[i];
}

// A stand-in code ("0#A") as score text ("10#00"); '#' stays alone.
QString scoreText(QStringView standIns)
{
    QString out;
    out.reserve(standIns.size() * 2);
    for (QChar c : standIns) {
        const qsizetype i = kScoreStandIns.indexOf(c);
        out += i < 0 ? QString(c) : ScoreCodes().at(i);
    }
    return out;
}

// Every line of a stand-in code list as score text, lines ended by CR LF.
QString scoreLines(const QString& standInLines)
{
    QString out;
    for (QStringView line : QStringView(standInLines).split(u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            out += scoreText(line) + QStringLiteral("\r\n");
    }
    return out;
}

// A score code ("10#00#", two characters a picked match and "#" alone outside) of `positions`
// matches with `picked` of them picked, as stand-ins; false for any other text.
bool readScoreCode(QStringView code, int positions, int picked, QString& standIns)
{
    standIns.clear();
    int picks = 0;
    for (qsizetype at = 0; at < code.size();) {
        if (code[at] == u'#') {
            standIns += u'#';
            ++at;
            continue;
        }
        const QChar c = at + 1 < code.size() ? standInOf(code.mid(at, 2).toString()) : QChar();
        if (c.isNull())
            return false;
        standIns += c;
        ++picks;
        at += 2;
    }
    return standIns.size() == positions && picks == picked;
}

// A page's score code list (one code a line, no multiples) in its normal form and as stand-ins.
bool readScoreCodes(const QString& text, int positions, int picked, CodeList& out, QString& standInLines)
{
    out = CodeList();
    standInLines.clear();
    QString standIns;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!readScoreCode(line, positions, picked, standIns) || ++out.count > MaxCodeListCodes)
            return false;
        out.text += line;
        out.text += QStringLiteral("\r\n");
        standInLines += standIns + QStringLiteral("\r\n");
    }
    out.multiples = out.count;
    return true;
}

// A score selection ("0=10/20,1=00") with stand-ins for its picks; empty for a pick that is no
// score.
QString standInForm(const QString& form)
{
    QStringList items;
    for (const QString& item : form.split(QLatin1Char(','))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return QString();
        QStringList picks;
        for (const QString& pick : item.mid(eq + 1).split(QLatin1Char('/'))) {
            const QChar c = standInOf(pick.trimmed());
            if (c.isNull())
                return QString();
            picks << QString(c);
        }
        items << item.left(eq) + QLatin1Char('=') + picks.join(QLatin1Char('/'));
    }
    return items.join(QLatin1Char(','));
}

// The form and N of a bet expression "TAG|form|N*1" of the play; false for any other text. A
// score form comes back with its stand-ins.
bool splitExpression(const DcPlay& play, const QString& expression, QString& form, int& lten)
{
    const QStringList parts = expression.split(QLatin1Char('|'));
    if (parts.size() != 3 || parts[0] != play.tag || !parts[2].endsWith(QLatin1String("*1")))
        return false;
    bool ok = false;
    lten = parts[2].chopped(2).toInt(&ok);
    form = play.score ? standInForm(parts[1]) : parts[1];
    return ok && lten >= play.passMin && lten <= play.passMax && !form.isEmpty();
}

// The SPs of the issue's matches that "mid" names, in its order; false when one is unknown.
bool matchSps(const DcPlay& play, const QString& mid, const QString& issue, const QDate& today,
              std::vector<JcMatchSp>& out)
{
    out.clear();
    if (issue.isEmpty())
        return false;
    const Json doc = MatchDocs::SingleMatchResult(play.matchKind, issue, today);
    const Json* list = JsonRead::Array(JsonRead::At(JsonRead::At(doc, "matchs"), S(issue).c_str()), "list");
    if (!list)
        return false;
    for (const QString& number : mid.split(QLatin1Char(','))) {
        bool ok = false;
        const int64_t no = number.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        const auto it = std::find_if(list->begin(), list->end(), [no](const Json& e) { return JsonRead::Whole(e, "id") == no; });
        if (it == list->end())
            return false;
        JcMatchSp sp{};
        if (play.score) {
            for (qsizetype k = 0; k < ScoreCodes().size(); ++k) {
                const QString& code = ScoreCodes().at(k);
                const QString key = QStringLiteral("cbf_s") + (code.endsWith(QLatin1Char('A')) ? code.left(1) : code);
                sp[size_t(kScoreStandIns[k].unicode() - u'0')] = JsonRead::Number(*it, key.toLatin1().constData());
            }
        } else {
            sp[3] = JsonRead::Number(*it, "spf_sp3");
            sp[1] = JsonRead::Number(*it, "spf_sp1");
            sp[0] = JsonRead::Number(*it, "spf_sp0");
        }
        out.push_back(sp);
    }
    return !out.empty();
}

// The thinning of the play's selections: single-match prizes, codes without multiples, only
// the play's picks (a score form's as stand-ins).
ThinRule thinRuleOf(const DcPlay& play)
{
    ThinRule rule{DcPriceRound, false};
    rule.alphabet = play.score ? kScoreStandIns : play.selectable;
    return rule;
}

} // namespace

bool splitDcExpression(const QString& expression, QString& form, int& lten, int ltid)
{
    return splitExpression(playOf(ltid), expression, form, lten);
}

bool dcMatchSps(const QString& mid, const QString& issue, const QDate& today, std::vector<JcMatchSp>& out, int ltid)
{
    return matchSps(playOf(ltid), mid, issue, today, out);
}

ThinRule dcThinRule(int ltid)
{
    return thinRuleOf(playOf(ltid));
}

namespace {

// The prize of each code of a normal-form list (one code a line) by the SPs of its positions.
QString codePrizes(const QString& codes, const std::vector<JcMatchSp>& sps)
{
    QString prizes;
    for (QStringView line : QStringView(codes).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        double product = 1;
        for (qsizetype k = 0; k < line.size() && size_t(k) < sps.size(); ++k) {
            const QChar c = line[k];
            if (c == u'#')
                continue;
            const double sp = sps[size_t(k)][size_t(c.unicode() - u'0')];
            product *= sp > 0 ? sp : 1.0;
        }
        if (!prizes.isEmpty())
            prizes += u',';
        prizes += QString::number(DcPriceRound(product), 'f', 2);
    }
    return prizes;
}

QString dcKeyDigest(const QStringList& parts)
{
    return Utf8Md5Hex(parts.join(QLatin1Char('|')));
}

// The smart filter's codes of a request: the expression thinned to "number" by "ct" (a score
// form's codes as stand-ins).
ThinResult remake(const DcPlay& play, const Json& p, const QString& form, int lten, const std::vector<JcMatchSp>& sps)
{
    const int64_t number = JsonRead::Whole(p, "number");
    const int ct = JsonRead::Whole(p, "ct") == 0 ? ThinOrder::Likeliest : ThinOrder::HighestPrize;
    return thinJcCodes(form, lten, sps, number, ct, thinRuleOf(play));
}

// True when a save is free now for the account (the configuration's welfare windows).
bool welfareFree(MethodCall& call)
{
    // The "vx_welfare_time" entry of the configuration the client reads.
    Json welfare;
    const Json doc = serviceCfgDocument(call.db, call.baseUrl, call.now.date());
    if (const Json* cfg = JsonRead::Array(doc, "cfg"))
        for (const Json& entry : *cfg)
            if (JsonRead::Text(entry, "name") == QLatin1String("vx_welfare_time"))
                ParseJsonObject(JsonRead::Text(entry, "value").toStdString(), welfare);
    const Json* times = JsonRead::Member(welfare, "time");
    const Json account = call.db.queryOne("SELECT registered FROM accounts WHERE id = ?", {call.user.id});
    return PlanProtocol::WelfareFree(times ? LoadEndSellTimes(*times) : REndSellTimes(),
                                     ParseDateTime(JsonRead::Text(welfare, "user"), TDateTime()),
                                     ParseDateTime(JsonRead::Text(account, "registered"), TDateTime()), call.now);
}

MethodResult dcSmartFilter(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const QString mid = JsonRead::Text(p, "mid");
    const QString issue = JsonRead::Text(p, "issue");
    const QString expression = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    const DcPlay& play = playOf(ltid);
    QString form;
    int lten = 0;
    if (!splitExpression(play, expression, form, lten))
        return MethodResult::failure(play.badExpression);
    std::vector<JcMatchSp> sps;
    if (!matchSps(play, mid, issue, call.now.date(), sps))
        return MethodResult::failure(kDcBadMatches);
    ThinResult thin = remake(play, p, form, lten, sps);
    if (!thin.ok)
        return MethodResult::failure(thin.error);
    if (play.score)
        thin.codes = scoreLines(thin.codes);
    const QString key = dcKeyDigest({issue, mid, expression, QString::number(JsonRead::Whole(p, "number")),
                                   QString::number(JsonRead::Whole(p, "ct"))});
    return keepFilteredCodes(call, {call.user.id, ltid, type, issue, mid, expression, thin.codes, key, thin.kept, 0, {}}, thin.prizes);
}

// What the bet log's record reads of a single-match plan: its pass type, the expression's bets,
// the filter texts and, for a score plan, its kind.
PlanFacts dcPlanFacts(const Json& p, const DcPlanCodes& in, int ltid)
{
    PlanFacts f;
    f.pass = QStringLiteral("%1*1").arg(in.lten);
    f.selectionBets = in.selectionBets;
    f.fkt = playOf(ltid).filterName;
    f.filterChoice = 2;
    f.mkt = JsonRead::Whole(p, "ct") == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    f.dctype = playOf(ltid).score ? 3 : 0;
    return f;
}

// Test (1) and save (2): the page's codes (or the smart filter's again) become a plan; a save
// is charged its coins.
MethodResult dcStoreCodes(MethodCall& call, int ltid, int type)
{
    const DcPlanCodes in = readDcPlanCodes(call.params, call.now.date(), ltid);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const double fl = type == PtBuy ? double(PlanProtocol::DcSaveCost(in.codes.count, welfareFree(call))) : 0.0;
    StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.expression, in.codes.text, in.key, in.codes.count, fl, {}};
    plan.record = planRecordOf(plan, dcPlanFacts(call.params, in, ltid), call.now.date());
    MethodResult reply = keepStoredCodes(call, std::move(plan));
    if (reply.ok)
        reply.result["bo"] = S(in.prizes);
    return reply;
}

// Proxy purchase, Type 3 (upload now) or 4 (entrusted upload): the page's codes (or the smart
// filter's again) at "multiple", charged through buyPlan: no coins for the profit share
// ("filterservicefee" 1) or when the codes are the expression's whole expansion.
MethodResult dcProxyBuy(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const DcPlanCodes in = readDcPlanCodes(p, call.now.date(), ltid);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const int64_t multiple = JsonRead::Whole(p, "multiple");
    if (multiple < 1 || multiple > kMaxDcMultiple)
        return MethodResult::failure(QStringLiteral("倍数设置有误！"));
    const int64_t amount = in.codes.count * 2 * multiple;
    PlanPurchase purchase;
    purchase.plan = {call.user.id, ltid, type, in.issue, in.mid, in.expression, in.codes.text, in.key, in.codes.count, 0, {}};
    PlanFacts facts = dcPlanFacts(p, in, ltid);
    facts.multiple = multiple;
    purchase.plan.record = planRecordOf(purchase.plan, facts, call.now.date());
    purchase.cover = JsonRead::Boolean(p, "cover");
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = in.codes.count;
    purchase.charge.multiple = multiple;
    purchase.charge.lottery = ltid;
    purchase.charge.note = purchaseNote(ltid, QStringLiteral("代购"));
    purchase.charge.profitShare = JsonRead::Whole(p, "filterservicefee") == 1;
    purchase.charge.wholeSelection = GetCodeBetCount(in.expression) == in.codes.count;
    const ProxyBuy bought{amount, 0, multiple, 0, 0};
    purchase.extra = [&](int64_t planId) { storeProxyBuy(call.db, planId, ltid, bought); };
    return buyPlan(call.db, purchase, call.now);
}
}

DcPlanCodes readDcPlanCodes(const Json& p, const QDate& today, int ltid)
{
    const DcPlay& play = playOf(ltid);
    DcPlanCodes in;
    in.mid = JsonRead::Text(p, "mid");
    in.issue = JsonRead::Text(p, "issue");
    in.expression = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    QString form;
    if (!splitExpression(play, in.expression, form, in.lten)) {
        in.error = play.badExpression;
        return in;
    }
    std::vector<JcMatchSp> sps;
    if (!matchSps(play, in.mid, in.issue, today, sps)) {
        in.error = kDcBadMatches;
        return in;
    }
    in.selectionBets = GetCodeBetCount(QStringLiteral("SPF|%1|%2*1").arg(form).arg(in.lten));
    // The codes as the prizes read them: score codes as their stand-ins.
    QString priced;
    if (JsonRead::Member(p, "bcode")) {
        const QString text = DecodeCodeText(JsonRead::Text(p, "bcode"));
        const bool read = play.score ? readScoreCodes(text, int(sps.size()), in.lten, in.codes, priced)
                                     : normaliseJcCodes(text, int(sps.size()), in.codes, play.picks, false);
        if (!read || in.codes.count == 0 || in.codes.count != JsonRead::Whole(p, "bcount", -1)) {
            in.error = kDcBadCodes;
            return in;
        }
    } else {
        const ThinResult thin = remake(play, p, form, in.lten, sps);
        if (!thin.ok) {
            in.error = thin.error;
            return in;
        }
        in.codes.text = play.score ? scoreLines(thin.codes) : thin.codes;
        in.codes.count = in.codes.multiples = thin.kept;
        priced = thin.codes;
    }
    if (!play.score)
        priced = in.codes.text;
    in.prizes = codePrizes(priced, sps);
    in.hash = codeTextHash(in.codes.text);
    in.key = dcKeyDigest({in.issue, in.mid, in.hash});
    return in;
}
}

VORNEX_SERVICE_MODULE(registerDcPlans)
{
    using namespace vsvc;
    registerPlanHandler(LotKind::DcSpf, ptNode, dcSmartFilter);
    registerPlanHandler(LotKind::DcSpf, ptTest, dcStoreCodes);
    registerPlanHandler(LotKind::DcSpf, PtBuy, dcStoreCodes);
    registerPlanHandler(LotKind::DcSpf, ptPurchase, dcProxyBuy);
    registerPlanHandler(LotKind::DcSpf, ptEntrust, dcProxyBuy);
    // The win/lose plans: "ltid" 2.
    registerPlanHandler(LotKind::DcSf, ptNode, dcSmartFilter);
    registerPlanHandler(LotKind::DcSf, ptTest, dcStoreCodes);
    registerPlanHandler(LotKind::DcSf, PtBuy, dcStoreCodes);
    registerPlanHandler(LotKind::DcSf, ptPurchase, dcProxyBuy);
    registerPlanHandler(LotKind::DcSf, ptEntrust, dcProxyBuy);
    // The score plans: "ltid" 3.
    registerPlanHandler(LotKind::DcBf, ptNode, dcSmartFilter);
    registerPlanHandler(LotKind::DcBf, ptTest, dcStoreCodes);
    registerPlanHandler(LotKind::DcBf, PtBuy, dcStoreCodes);
    registerPlanHandler(LotKind::DcBf, ptPurchase, dcProxyBuy);
    registerPlanHandler(LotKind::DcBf, ptEntrust, dcProxyBuy);
}
