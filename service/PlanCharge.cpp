/*
 * Prices a purchase, checks it against the buyer's vouchers, cash and coins, and takes all three
 * with one moveBalances call. chargePlan is the core: buyPlan runs it from a callback of keepPlan,
 * and buyPlans runs it once ahead of storing a whole batch. A refusal travels back as text in
 * PlanChargeResult and becomes a failed MethodResult. Coins for merely saving a plan take a
 * separate path that uses the plan's own fl.
 */
#include "PlanCharge.h"

#include "Ledger.h"

#include "base/state/Money.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"

#include <algorithm>

namespace vsvc {

Json PlanChargeResult::taken() const
{
    return Json{{"fl", fl}, {"rmb", rmb}, {"cj", cj}};
}

QString purchaseNote(int lottery, const QString& what)
{
    return LotTypeName(uint8_t(lottery)) + what;
}

double proxyFeeRate(ServiceDb& db)
{
    // Read as the client reads the configuration document.
    const Json row = db.queryOne("SELECT value FROM service_cfg WHERE name = 'preferential'");
    Json preferential;
    // A missing or unparsable setting gives 1.0, the full fee; with "v" 0.2 the rate is 0.8, so 50
    // bets cost 50 x 10 x 0.8 = 400 coins.
    if (row.is_null() || !ParseJson(row["value"].get<std::string>(), preferential))
        return 1.0;
    const Json* entry = JsonRead::Object(preferential, "1");
    return entry ? 1.0 - JsonRead::Number(*entry, "v", 0) : 1.0;
}

QString chargeSaveCoins(ServiceDb& db, const StoredPlan& plan, const QDateTime& now)
{
    if (plan.fl <= 0)
        return QString();
    const std::optional<Balances> balances = readBalances(db, plan.accountId);
    // An account that cannot be read gets the same text as one short of coins.
    if (!balances || balances->fl < plan.fl)
        return QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！");
    moveBalances(db, {plan.accountId, plan.ltid, 0, 0, -plan.fl, QStringLiteral("保存方案")}, now);
    return QString();
}

PlanChargeResult chargePlan(ServiceDb& db, const PlanCharge& charge, const QDateTime& now)
{
    PlanChargeResult r;
    if (charge.bets < 1) {
        r.error = QStringLiteral("方案注数错误，无法代购！");
        return r;
    }
    const int64_t multiple = std::max<int64_t>(1, charge.multiple);
    // 3 bets at multiple 5 cost 3 x 2 x 5 = 30 yuan; a negative named amount counts as 0.
    const int64_t cost = charge.amount ? std::max<int64_t>(0, *charge.amount) : charge.bets * 2 * multiple;
    // Balances are read inside the transaction that changes them. Each refusal returns before
    // moveBalances, so nothing has been written by then.
    db.transaction([&] {
        const std::optional<Balances> account = readBalances(db, charge.accountId);
        if (!account) {
            r.error = QStringLiteral("用户不存在！");
            return;
        }
        // A cost of 50 with vouchers of 30.9 takes 30 from vouchers and 20 from cash.
        const TVoucherSplit split = SplitVouchers(cost, account->cj);
        const double cjTaken = double(split.deducted);
        const double rmbTaken = double(split.rest);
        if (RoundMoney(account->rmb - rmbTaken) < 0) {
            r.error = QStringLiteral("您的账户余额不足，本次代购需要%1元，请先充值！").arg(FormatMoney(double(cost), 0));
            return;
        }
        int64_t fee = 0;
        // A caller's fee wins even when profitShare or wholeSelection is set.
        if (charge.fee)
            fee = std::max<int64_t>(0, *charge.fee);
        else if (!charge.profitShare && !charge.wholeSelection)
            fee = ProxyCoinFee(charge.bets, proxyFeeRate(db));
        if (double(fee) > account->fl) {
            r.error = QStringLiteral("您的Fenlo币不足，本次需要%1Fenlo币，请先购买Fenlo币！").arg(fee);
            return;
        }
        moveBalances(db, {charge.accountId, charge.lottery, -rmbTaken, -cjTaken, -double(fee), charge.note}, now);
        r.ok = true;
        r.fl = fee;
        r.rmb = rmbTaken;
        r.cj = cjTaken;
    });
    return r;
}

MethodResult buyPlan(ServiceDb& db, const PlanPurchase& purchase, const QDateTime& now)
{
    PlanChargeResult taken;
    const PlanKept kept = keepPlan(
        db, purchase.plan, purchase.cover, now,
        [&](StoredPlan& plan) {
            taken = chargePlan(db, purchase.charge, now);
            // Set before the callback returns, so that the plan is kept with the coins really
            // taken.
            plan.fl = double(taken.fl);
            return taken.ok ? QString() : taken.error;
        },
        purchase.extra);
    if (!kept.ok)
        return MethodResult::failure(kept.error);
    Json result = taken.taken();
    result["id"] = kept.id;
    result["hash"] = kept.hash.toStdString();
    result["Info"] = "";
    return MethodResult::success(std::move(result));
}

MethodResult buyPlans(ServiceDb& db, const PlansPurchase& purchase, const QDateTime& now)
{
    PlanChargeResult taken;
    db.transaction([&] {
        taken = chargePlan(db, purchase.charge, now);
        if (!taken.ok)
            return;
        std::vector<int64_t> ids;
        ids.reserve(purchase.plans.size());
        // Plans are stored as passed in, without the charge's coins written to their fl.
        for (const StoredPlan& plan : purchase.plans)
            ids.push_back(storePlan(db, plan, now));
        if (purchase.extra)
            purchase.extra(ids);
    });
    if (!taken.ok)
        return MethodResult::failure(taken.error);
    return MethodResult::success(taken.taken());
}
}
