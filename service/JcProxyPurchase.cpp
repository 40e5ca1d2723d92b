// The local service's jingcai proxy purchases: request "4" with "ltid" 10 and Type 3 (upload
// now), 4 (entrusted upload) or 7 (continuous top-up buying). The page sends its code list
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
// log, with what was bought in "jc_proxy_buys" (amount, multiple option, top-up limit). Answers
// {"fl", "rmb", "cj"} (what was taken), "id" and "hash".

#include "PlanCharge.h"
#include "Plans.h"
#include "ServiceDb.h"

#include "api/Plans.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

namespace vsvc {
namespace {

constexpr int kJingcai = 10;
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

    const bool cover = JsonRead::Boolean(p, "cover");
    PlanCharge charge;
    charge.accountId = call.user.id;
    charge.bets = codes.count;
    charge.lottery = ltid;
    charge.note = QStringLiteral("竞彩代购");
    charge.fee = 0;
    charge.amount = amount;
    // The repeat check, the charge and the plan in one transaction: two equal requests at once
    // cannot both pass the check.
    bool repeated = false;
    PlanChargeResult taken;
    int64_t id = 0;
    call.db.transaction([&] {
        if (!cover && planExists(call.db, call.user.id, ltid, type, in.key)) {
            repeated = true;
            return;
        }
        taken = chargePlan(call.db, charge, call.now);
        if (!taken.ok)
            return;
        const StoredPlan plan{call.user.id, ltid, type, in.issue, in.mid, in.original, codes.text, in.key, codes.count, 0};
        id = storePlan(call.db, plan, call.now);
        call.db.exec("INSERT INTO jc_proxy_buys(plan_id, amount, option_mode, option_value, cont_type, cont_money)"
                     " VALUES(?,?,?,?,?,?)",
                     {id, amount, option.mode, option.value, contType, contMoney});
    });
    if (repeated)
        return MethodResult::failure(Plans::RepeatText(PtBuy));
    if (!taken.ok)
        return MethodResult::failure(taken.error);
    Json result = taken.taken();
    result["id"] = id;
    result["hash"] = in.hash.toStdString();
    result["Info"] = "";
    return MethodResult::success(std::move(result));
}
}
}

VORNEX_SERVICE_MODULE(registerJcProxyPurchase)
{
    using namespace vsvc;
    registerSchema("CREATE TABLE IF NOT EXISTS jc_proxy_buys(plan_id INTEGER PRIMARY KEY, amount INTEGER NOT NULL,"
                   "option_mode INTEGER NOT NULL, option_value INTEGER NOT NULL, cont_type INTEGER NOT NULL DEFAULT 0,"
                   "cont_money INTEGER NOT NULL DEFAULT 0)");
    for (int type : {int(ptPurchase), int(ptEntrust), int(ptContBuy)})
        registerPlanHandler(kJingcai, type, jcProxyBuy);
}
