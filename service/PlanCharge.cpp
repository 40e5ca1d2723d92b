#include "PlanCharge.h"

#include "Ledger.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"

#include <algorithm>
#include <cmath>

namespace vsvc {

Json PlanChargeResult::taken() const
{
    return Json{{"fl", fl}, {"rmb", rmb}, {"cj", cj}};
}

double proxyFeeRate(ServiceDb& db)
{
    // Read as the client reads the configuration document.
    const Json row = db.queryOne("SELECT value FROM service_cfg WHERE name = 'preferential'");
    Json preferential;
    if (row.is_null() || !ParseJson(row["value"].get<std::string>(), preferential))
        return 1.0;
    const Json* entry = JsonRead::Object(preferential, "1");
    return entry ? 1.0 - JsonRead::Number(*entry, "v", 0) : 1.0;
}

PlanChargeResult chargePlan(ServiceDb& db, const PlanCharge& charge, const QDateTime& now)
{
    PlanChargeResult r;
    if (charge.bets < 1) {
        r.error = QStringLiteral("方案注数错误，无法代购！");
        return r;
    }
    const int64_t multiple = std::max<int64_t>(1, charge.multiple);
    const double cost = charge.amount ? double(std::max<int64_t>(0, *charge.amount))
                                      : double(charge.bets) * 2.0 * double(multiple);
    db.transaction([&] {
        const Json account = db.queryOne("SELECT fl, rmb, cj FROM accounts WHERE id = ?", {charge.accountId});
        if (account.is_null()) {
            r.error = QStringLiteral("用户不存在！");
            return;
        }
        const double fl = account["fl"].get<double>();
        const double rmb = account["rmb"].get<double>();
        const double cj = account["cj"].get<double>();

        const double cjTaken = std::min(cost, std::floor(std::max(0.0, cj)));
        const double rmbTaken = cost - cjTaken;
        if (RoundMoney(rmb - rmbTaken) < 0) {
            r.error = QStringLiteral("您的账户余额不足，本次代购需要%1元，请先充值！").arg(FormatMoney(cost, 0));
            return;
        }
        int64_t fee = 0;
        if (charge.fee)
            fee = std::max<int64_t>(0, *charge.fee);
        else if (!charge.profitShare && !charge.wholeSelection)
            fee = ProxyCoinFee(charge.bets, proxyFeeRate(db));
        if (double(fee) > fl) {
            r.error = QStringLiteral("您的Fenlo币不足，本次需要%1Fenlo币，请先购买Fenlo币！").arg(fee);
            return;
        }

        const double newFl = fl - double(fee);
        const double newRmb = RoundMoney(rmb - rmbTaken);
        const double newCj = RoundMoney(cj - cjTaken);
        db.exec("UPDATE accounts SET fl = ?, rmb = ?, cj = ? WHERE id = ?", {newFl, newRmb, newCj, charge.accountId});
        appendLedger(db, {charge.accountId, LedgerKind::Vouchers, charge.lottery, -cjTaken, newCj, charge.note}, now);
        appendLedger(db, {charge.accountId, LedgerKind::Cash, charge.lottery, -rmbTaken, newRmb, charge.note}, now);
        appendLedger(db, {charge.accountId, LedgerKind::Coins, charge.lottery, -double(fee), newFl, charge.note}, now);
        r.ok = true;
        r.fl = fee;
        r.rmb = rmbTaken;
        r.cj = cjTaken;
    });
    return r;
}
}
