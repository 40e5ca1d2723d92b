// The local service's jingcai proxy purchases: request "4" with "ltid" LotKind::Jc and Type 3
// (upload now), 4 (entrusted upload) or 7 (continuous top-up buying). The page sends its code list
// ("bcode"/"bcount", "code:multiple" lines over the positions of "mid"), its selection ("code")
// and the multiple option ("multiple_option": [mode, value]).
//
// What the plan costs (whole yuan), charged through chargePlan without a coin fee:
//   Type 3, Type 7   the code list as it stands: the sum of the multiples x 2 (Type 7 buys the
//                    first round now; the service tops the plan up later within its limit)
//   Type 4           mode 2: the plan amount "value" (refused below the sum of the multiples x 2);
//                    any other mode: the fixed multiple "value" (1 to 9999) x codes x 2
// Type 7 also carries "ContBuyType" (0 no limit, 1 up to "ContBuyMoney" yuan, at least 2).
//
// A plan the account already bought (same Type, issue, matches and codes) is refused with the
// purchase's repeat text unless "cover" is true. The plan is kept in the plan store for the bet
// log, with what was bought in "proxy_buys" (amount, multiple option, top-up limit); the check,
// the charge, the plan and that row are one transaction (buyPlan). Answers {"fl", "rmb", "cj"}
// (what was taken), "id", "hash" and "Info".

#include "JcPlans.h"
#include "PlanCharge.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"

namespace vsvc {
namespace {

constexpr int64_t kMaxMultiple = 9999;

struct TMultipleOption {
    int64_t mode = 0;
    int64_t value = 0;
};

bool readMultipleOption(const Json& params, TMultipleOption& out)
{
    const Json* option = JsonRead::Array(params, "multiple_option");
    if (!option || option->size() != 2)
        return false;
    const std::optional<int64_t> mode = JsonRead::AsWhole((*option)[0]);
    const std::optional<int64_t> value = JsonRead::AsWhole((*option)[1]);
    if (!mode || !value)
        return false;
    out = {*mode, *value};
    return true;
}

MethodResult jcProxyBuy(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const JcPlanCodes in = readJcPlanCodes(p);
    if (!in.error.isEmpty())
        return MethodResult::failure(in.error);
    const CodeList& codes = in.codes;
    TMultipleOption option;
    if (!readMultipleOption(p, option))
        return MethodResult::failure(QStringLiteral("倍数设置有误！"));

    const int64_t single = codes.multiples * 2;
    int64_t amount = single;
    if (type == ptEntrust) {
        if (option.mode == 2) {
            if (option.value < single)
                return MethodResult::failure(QStringLiteral("方案金额不能少于单倍金额，请重新设置！"));
            amount = option.value;
        } else {
            if (option.value < 1 || option.value > kMaxMultiple)
                return MethodResult::failure(QStringLiteral("倍数设置有误！"));
            amount = option.value * codes.count * 2;
        }
    }
    int64_t contType = 0, contMoney = 0;
    if (type == ptContBuy) {
        contType = JsonRead::Whole(p, "ContBuyType", -1);
        contMoney = contType == 1 ? JsonRead::Whole(p, "ContBuyMoney") : 0;
        if ((contType != 0 && contType != 1) || (contType == 1 && contMoney < 2))
            return MethodResult::failure(QStringLiteral("补单金额设置有误！"));
    }

    PlanPurchase purchase;
    purchase.plan = {call.user.id, ltid, type, in.issue, in.mid, in.original, codes.text, in.key, codes.count, 0, {}};
    PlanRecord& rec = purchase.plan.record = DefaultPlanRecord(purchase.plan);
    rec.ca = double(single);
    rec.cb = double(amount);
    rec.fkt = p.contains("jcfiltmodel") ? QStringLiteral("混合过滤") : QStringLiteral("胜平负过滤");
    rec.filterChoice = p.contains("jcfiltmodel") ? 1 : 2;
    rec.mkt = JsonRead::Whole(p, "ct") == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
    purchase.cover = JsonRead::Boolean(p, "cover");
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = codes.count;
    purchase.charge.lottery = ltid;
    purchase.charge.note = QStringLiteral("竞彩代购");
    purchase.charge.fee = 0;
    purchase.charge.amount = amount;
    const ProxyBuy bought{amount, option.mode, option.value, contType, contMoney};
    purchase.extra = [&](int64_t planId) { storeProxyBuy(call.db, planId, ltid, bought); };
    return buyPlan(call.db, purchase, call.now);
}
}
}

VORNEX_SERVICE_MODULE(registerJcProxyPurchase)
{
    using namespace vsvc;
    for (int type : {int(ptPurchase), int(ptEntrust), int(ptContBuy)})
        registerPlanHandler(LotKind::Jc, type, jcProxyBuy);
}
