#include "DcPlans.h"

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

std::string S(const QString& text)
{
    return text.toStdString();
}

const QString kBadMatches = QStringLiteral("场次信息有误！");
const QString kBadCodes = QStringLiteral("投注号码有误！");
constexpr int64_t kMaxMultiple = 9999;
const QString kBadExpression = QStringLiteral("本软件仅支持4串1~12串1，请选择4~12场比赛！");

}

bool splitDcExpression(const QString& expression, QString& form, int& lten)
{
    const QStringList parts = expression.split(QLatin1Char('|'));
    if (parts.size() != 3 || parts[0] != QLatin1String("SPF") || !parts[2].endsWith(QLatin1String("*1")))
        return false;
    bool ok = false;
    lten = parts[2].chopped(2).toInt(&ok);
    form = parts[1];
    return ok && lten >= 4 && lten <= 12 && !form.isEmpty();
}

bool dcMatchSps(const QString& mid, const QString& issue, const QDate& today, std::vector<JcMatchSp>& out)
{
    out.clear();
    if (issue.isEmpty())
        return false;
    const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), issue, today);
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
        sp[3] = JsonRead::Number(*it, "spf_sp3");
        sp[1] = JsonRead::Number(*it, "spf_sp1");
        sp[0] = JsonRead::Number(*it, "spf_sp0");
        out.push_back(sp);
    }
    return !out.empty();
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

QString keyDigest(const QStringList& parts)
{
    return Utf8Md5Hex(parts.join(QLatin1Char('|')));
}

// The smart filter's codes of a request: the expression thinned to "number" by "ct".
ThinResult remake(const Json& p, const QString& form, int lten, const std::vector<JcMatchSp>& sps)
{
    const int64_t number = JsonRead::Whole(p, "number");
    const int ct = JsonRead::Whole(p, "ct") == 0 ? ThinOrder::Likeliest : ThinOrder::HighestPrize;
    return thinJcCodes(form, lten, sps, number, ct, DcPriceRound, false);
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
    QString form;
    int lten = 0;
    if (!splitDcExpression(expression, form, lten))
        return MethodResult::failure(kBadExpression);
    std::vector<JcMatchSp> sps;
    if (!dcMatchSps(mid, issue, call.now.date(), sps))
        return MethodResult::failure(kBadMatches);
    const ThinResult thin = remake(p, form, lten, sps);
    if (!thin.ok)
        return MethodResult::failure(thin.error);
    const QString key = keyDigest({issue, mid, expression, QString::number(JsonRead::Whole(p, "number")),
                                   QString::number(JsonRead::Whole(p, "ct"))});
    return keepFilteredCodes(call, {call.user.id, ltid, type, issue, mid, expression, thin.codes, key, thin.kept, 0, {}}, thin);
}

// Test (1) and save (2): the page's codes (or the smart filter's again) become a plan; a save
// is charged its coins.
MethodResult dcStoreCodes(MethodCall& call, int ltid, int type)
{
    const DcPlanCodes in = readDcPlanCodes(call.params, call.now.date());
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const double fl = type == PtBuy ? double(PlanProtocol::DcSaveCost(in.codes.count, welfareFree(call))) : 0.0;
    StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.expression, in.codes.text, in.key, in.codes.count, fl, {}};
    PlanRecord& rec = plan.record = DefaultPlanRecord(plan);
    rec.fkt = QStringLiteral("胜平负过滤");
    rec.filterChoice = 2;
    rec.cm = QStringLiteral("%1串1").arg(in.lten);
    MethodResult reply = keepStoredCodes(call, std::move(plan), in.hash);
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
    const DcPlanCodes in = readDcPlanCodes(p, call.now.date());
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const int64_t multiple = JsonRead::Whole(p, "multiple");
    if (multiple < 1 || multiple > kMaxMultiple)
        return MethodResult::failure(QStringLiteral("倍数设置有误！"));
    const int64_t amount = in.codes.count * 2 * multiple;
    PlanPurchase purchase;
    purchase.plan = {call.user.id, ltid, type, in.issue, in.mid, in.expression, in.codes.text, in.key, in.codes.count, 0, {}};
    PlanRecord& rec = purchase.plan.record = DefaultPlanRecord(purchase.plan);
    rec.ca = double(in.codes.count * 2);
    rec.cb = double(amount);
    rec.tm = multiple;
    rec.fkt = QStringLiteral("胜平负过滤");
    rec.filterChoice = 2;
    rec.cm = QStringLiteral("%1串1").arg(in.lten);
    rec.mkt = JsonRead::Whole(p, "ct") == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    purchase.cover = JsonRead::Boolean(p, "cover");
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = in.codes.count;
    purchase.charge.multiple = multiple;
    purchase.charge.lottery = ltid;
    purchase.charge.note = QStringLiteral("北单代购");
    purchase.charge.profitShare = JsonRead::Whole(p, "filterservicefee") == 1;
    purchase.charge.wholeSelection = GetCodeBetCount(in.expression) == in.codes.count;
    const ProxyBuy bought{amount, 0, multiple, 0, 0};
    purchase.extra = [&](int64_t planId) { storeProxyBuy(call.db, planId, ltid, bought); };
    return buyPlan(call.db, purchase, call.now);
}
}

DcPlanCodes readDcPlanCodes(const Json& p, const QDate& today)
{
    DcPlanCodes in;
    in.mid = JsonRead::Text(p, "mid");
    in.issue = JsonRead::Text(p, "issue");
    in.expression = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    QString form;
    if (!splitDcExpression(in.expression, form, in.lten)) {
        in.error = kBadExpression;
        return in;
    }
    std::vector<JcMatchSp> sps;
    if (!dcMatchSps(in.mid, in.issue, today, sps)) {
        in.error = kBadMatches;
        return in;
    }
    if (JsonRead::Member(p, "bcode")) {
        if (!normaliseJcCodes(DecodeCodeText(JsonRead::Text(p, "bcode")), int(sps.size()), in.codes, u"310#", false)
            || in.codes.count == 0 || in.codes.count != JsonRead::Whole(p, "bcount", -1)) {
            in.error = kBadCodes;
            return in;
        }
    } else {
        const ThinResult thin = remake(p, form, in.lten, sps);
        if (!thin.ok) {
            in.error = thin.error;
            return in;
        }
        in.codes.text = thin.codes;
        in.codes.count = in.codes.multiples = thin.kept;
    }
    in.prizes = codePrizes(in.codes.text, sps);
    in.hash = codeTextHash(in.codes.text);
    in.key = keyDigest({in.issue, in.mid, in.hash});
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
}
