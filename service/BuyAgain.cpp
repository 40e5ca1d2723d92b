// The local service's purchase of a stored plan again, from the bet log: request "4" "Type" 1 with
// "bte" true (the plan store hands it here before its dispatch on "ltid" and "Type").
//
// "tpid" names the plan; it must be the signed-in user's, of the lottery "ltid" names (1, 2, 3 the
// score plans, 10 or 20), and no smart-filter result. The codes the store keeps for it are bought
// again as a new plan of the Type "pttype" names (3 upload now, 4 entrusted upload, 7 continuous
// buying for jingcai only), so the bet log lists it among the real plans, waiting for its tickets.
// "cover" is always true: no repeat refusal. What it costs, through buyPlan (service/PlanCharge.h):
//   single match  codes x 2 x "multiple" (1 to 9999); the proxy coin fee unless
//                 "filterservicefee" is 1 or nothing was filtered away (the plan's bets before
//                 equal its bets after)
//   choose 9      codes x 2 x "multiple"; the coin fee PlanRecordText::R9BuyAgainFee, the rule
//                 the bet log shows
//   jingcai       the amount of jcProxyTerms (service/JcProxyPurchase.h) for "pttype" and
//                 "multiple_option"; no coin fee
// Refused with a text when the plan is unknown or another user's, when the terms are wrong or
// when the money is short. Answers {"fl", "rmb", "cj"} (what was taken), "id", "hash", "Info".

#include "JcProxyPurchase.h"
#include "PlanCharge.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanRecord.h"

#include <algorithm>
#include <cmath>

namespace vsvc {
namespace {

constexpr int64_t kMaxBuyAgainMultiple = 9999;

bool singleMatch(int ltid)
{
    return ltid == LotKind::DcSpf || ltid == LotKind::DcSf || ltid == LotKind::DcBf;
}

MethodResult buyAgain(MethodCall& call, int ltid, int)
{
    const Json& p = call.params;
    if (!singleMatch(ltid) && ltid != LotKind::Jc && ltid != LotKind::R9)
        return MethodResult::failure(QStringLiteral("暂不支持该方案类型！"));
    const Json row = call.db.queryOne(
        "SELECT p.ltid, p.type, p.issue, p.mid, p.original, p.hash, p.plan_key, p.number, c.codes, r.co, r.cm,"
        " r.fkt, r.mkt, r.sctd, r.dctype, r.filter_choice, r.sp FROM plans p JOIN plan_records r ON r.plan_id = p.id"
        " JOIN plan_codes c ON c.hash = p.hash WHERE p.id = ? AND p.account_id = ?",
        {JsonRead::Whole(p, "tpid"), call.user.id});
    if (row.is_null() || JsonRead::Whole(row, "ltid") != ltid || JsonRead::Whole(row, "type") == ptNode)
        return MethodResult::failure(QStringLiteral("该方案不存在！"));
    const int type = int(JsonRead::Whole(p, "pttype"));
    if (type != ptPurchase && type != ptEntrust && !(ltid == LotKind::Jc && type == ptContBuy))
        return MethodResult::failure(QStringLiteral("购买方式有误！"));

    const int64_t after = JsonRead::Whole(row, "number");
    const int64_t before = int64_t(JsonRead::Number(row, "co")) / 2;
    const QString cm = JsonRead::Text(row, "cm");
    PlanPurchase purchase;
    StoredPlan& plan = purchase.plan;
    plan = {call.user.id, ltid, type, JsonRead::Text(row, "issue"), JsonRead::Text(row, "mid"),
            JsonRead::Text(row, "original"), JsonRead::Text(row, "codes"),
            JsonRead::Text(row, "plan_key") + QStringLiteral("|again"), after, 0, {}};
    purchase.cover = true;
    PlanCharge& charge = purchase.charge;
    charge.accountId = call.user.id;
    charge.bets = after;
    charge.lottery = ltid;
    charge.note = QStringLiteral("再次代购方案 %1").arg(JsonRead::Whole(p, "tpid"));
    ProxyBuy bought;
    int64_t multiple = 1;
    int64_t units = after;   // the bets at multiple 1
    if (ltid == LotKind::Jc) {
        CodeList codes;
        if (!normaliseJcCodes(plan.codes, int(plan.mid.count(u',')) + 1, codes) || codes.count == 0)
            return MethodResult::failure(QStringLiteral("投注号码有误！"));
        const JcProxyTerms terms = jcProxyTerms(p, type, codes, false);
        if (!terms.error.isEmpty())
            return MethodResult::failure(terms.error);
        bought = terms.bought;
        multiple = terms.multiple;
        units = codes.multiples;
        charge.fee = 0;
        charge.amount = bought.amount;
    } else {
        multiple = JsonRead::Whole(p, "multiple");
        if (multiple < 1 || multiple > kMaxBuyAgainMultiple)
            return MethodResult::failure(QStringLiteral("倍数设置有误！"));
        charge.multiple = multiple;
        if (ltid == LotKind::R9) {
            charge.fee = PlanRecordText::R9BuyAgainFee(before, after, cm, proxyFeeRate(call.db)).fee;
        } else {
            charge.profitShare = JsonRead::Whole(p, "filterservicefee") == 1;
            charge.wholeSelection = before == after;
        }
        bought = {after * 2 * multiple, 0, multiple, 0, 0};
    }

    // The new plan is the stored one as it was made, bought at this multiple and price.
    PlanFacts facts;
    facts.pass = ltid == LotKind::R9 ? cm
                                     : QString(cm).replace(QStringLiteral("单关"), QStringLiteral("1*1"))
                                           .replace(QStringLiteral("串"), QStringLiteral("*"));
    facts.selectionBets = before;
    facts.units = units;
    facts.multiple = multiple;
    facts.amount = bought.amount;
    facts.sp = JsonRead::Text(row, "sp");
    facts.fkt = JsonRead::Text(row, "fkt");
    facts.mkt = JsonRead::Text(row, "mkt");
    facts.sctd = JsonRead::Text(row, "sctd");
    facts.dctype = int(JsonRead::Whole(row, "dctype"));
    facts.filterChoice = int(JsonRead::Whole(row, "filter_choice"));
    plan.record = planRecordOf(plan, facts, call.now.date());
    purchase.extra = [&](int64_t planId) { storeProxyBuy(call.db, planId, ltid, bought); };
    return buyPlan(call.db, purchase, call.now);
}
}
}

VORNEX_SERVICE_MODULE(registerBuyAgain)
{
    vsvc::registerBuyAgainHandler(vsvc::buyAgain);
}
