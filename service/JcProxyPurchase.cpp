// The local service's jingcai proxy purchases: request "4" with "ltid" LotKind::Jc and Type 3
// (upload now), 4 (entrusted upload) or 7 (continuous top-up buying). The page sends its code list
// ("bcode"/"bcount", "code:multiple" lines over the positions of "mid"), its selection ("code")
// and the multiple option ("multiple_option": [mode, value]).
//
// What the plan costs (whole yuan) is jcProxyTerms (JcProxyPurchase.h), charged through
// chargePlan without a coin fee; Type 7 buys the first round now and the service tops the plan
// up later within its limit.
//
// A plan the account already bought (same Type, issue, matches and codes) is refused with the
// purchase's repeat text unless "cover" is true. The plan is kept in the plan store for the bet
// log, with what was bought in "proxy_buys" (amount, multiple option, top-up limit); the check,
// the charge, the plan and that row are one transaction (buyPlan). Answers {"fl", "rmb", "cj"}
// (what was taken), "id", "hash" and "Info".

#include "JcProxyPurchase.h"
#include "PlanCharge.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"

#include <algorithm>

namespace vsvc {
namespace {

constexpr int64_t kMaxProxyMultiple = 9999;

bool readMultipleOption(const Json& params, ProxyBuy& out)
{
    const Json* option = JsonRead::Array(params, "multiple_option");
    if (!option || option->size() != 2)
        return false;
    const std::optional<int64_t> mode = JsonRead::AsWhole((*option)[0]);
    const std::optional<int64_t> value = JsonRead::AsWhole((*option)[1]);
    if (!mode || !value)
        return false;
    out.optionMode = *mode;
    out.optionValue = *value;
    return true;
}

MethodResult jcProxyBuy(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const JcPlanCodes in = readJcPlanCodes(p);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const CodeList& codes = in.codes;
    const JcProxyTerms terms = jcProxyTerms(p, type, codes, true);
    if (!terms.error.isEmpty())
        return MethodResult::failure(terms.error);
    const int64_t amount = terms.bought.amount;

    PlanPurchase purchase;
    purchase.plan = {call.user.id, ltid, type, in.issue, in.mid, in.original, codes.text, in.key, codes.count, 0, {}};
    PlanFacts facts = jcPlanFacts(p, in, call.now.date());
    facts.multiple = terms.multiple;
    facts.amount = amount;
    purchase.plan.record = planRecordOf(purchase.plan, facts, call.now.date());
    purchase.cover = JsonRead::Boolean(p, "cover");
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = codes.count;
    purchase.charge.lottery = ltid;
    purchase.charge.note = purchaseNote(ltid, QStringLiteral("代购"));
    purchase.charge.fee = 0;
    purchase.charge.amount = amount;
    purchase.extra = [&](int64_t planId) { storeProxyBuy(call.db, planId, ltid, terms.bought); };
    return buyPlan(call.db, purchase, call.now);
}
}

JcProxyTerms jcProxyTerms(const Json& p, int type, const CodeList& codes, bool optionRequired)
{
    JcProxyTerms t;
    ProxyBuy& b = t.bought;
    const bool option = readMultipleOption(p, b);
    if (!option && (optionRequired || type == ptEntrust || p.contains("multiple_option"))) {
        t.error = QStringLiteral("倍数设置有误！");
        return t;
    }
    const int64_t single = codes.multiples * 2;
    b.amount = single;
    if (type == ptEntrust) {
        if (b.optionMode == 2) {
            if (b.optionValue < single) {
                t.error = QStringLiteral("方案金额不能少于单倍金额，请重新设置！");
                return t;
            }
            b.amount = b.optionValue;
            t.multiple = std::max<int64_t>(1, b.amount / (codes.count * 2));
        } else {
            if (b.optionValue < 1 || b.optionValue > kMaxProxyMultiple) {
                t.error = QStringLiteral("倍数设置有误！");
                return t;
            }
            b.amount = b.optionValue * codes.count * 2;
            t.multiple = b.optionValue;
        }
    }
    if (type == ptContBuy) {
        b.contType = JsonRead::Whole(p, "ContBuyType", -1);
        b.contMoney = b.contType == 1 ? JsonRead::Whole(p, "ContBuyMoney") : 0;
        if ((b.contType != 0 && b.contType != 1) || (b.contType == 1 && b.contMoney < 2))
            t.error = QStringLiteral("补单金额设置有误！");
    }
    return t;
}
}

VORNEX_SERVICE_MODULE(registerJcProxyPurchase)
{
    using namespace vsvc;
    for (int type : {int(ptPurchase), int(ptEntrust), int(ptContBuy)})
        registerPlanHandler(LotKind::Jc, type, jcProxyBuy);
}
