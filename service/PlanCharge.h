#pragma once
// What buying a plan costs, taken from the buyer's account: the one price and coin-fee rule of
// every purchase the service accepts (single-match, batch, jingcai, choose-9, buying again).
// A purchase handler checks its own input, then calls chargePlan inside (or before) the
// transaction that stores the plan; a refusal leaves every balance as it was.
//
// Price: bets x 2 x multiple yuan (a multiple below 1 counts 1), or the whole-yuan amount the
// caller's purchase names (a jingcai plan amount, which need not be a multiple of 2), paid with the prize vouchers
// first, then with cash, by the client's own voucher rule (SplitVouchers, base/state/Money):
// vouchers count in whole yuan only (a balance of 30.9 pays at most 30), as the confirmation
// dialogs show it; the rest comes from cash. Refused with a text when the vouchers and the
// cash together are short.
//
// Coin fee (Fenlo币), unless the caller passes a fee of its own rule:
//   - none when the buyer chose the profit share ("filterservicefee" 1) or when the codes are the
//     whole selection (nothing was filtered);
//   - otherwise ProxyCoinFee(bets, proxyFeeRate(db)) (base/state/Money, the client's own rule):
//     bets x 10 x (1 - "v" of the entry "1" of the configuration's "preferential"), rounded half
//     to even, at least 1. The multiple never enters the fee.
// Refused with a text when the coins are short.
//
// What was taken is written to the accounts table and the ledger through moveBalances
// (service/Ledger.h: one row per balance that changed, amounts negative, the balance after),
// in one transaction.
//
// buyPlan is a whole purchase on the plan store: the repeat check, this charge, the plan and an
// optional row of the purchase's own (e.g. a proxy purchase's "proxy_buys" row) in ONE
// transaction (keepPlan, service/PlanStore.h), then the reply.

#include "PlanStore.h"
#include "ServiceDb.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

using Json = nlohmann::ordered_json;

namespace vsvc {

struct PlanCharge {
    int64_t accountId = 0;
    int64_t bets = 0;       // codes bought (after filtering); must be at least 1
    int64_t multiple = 1;   // below 1 counts 1; the caller checks its upper limit
    int lottery = 0;        // the lottery id of the ledger rows
    QString note;           // the ledger rows' text (e.g. "代购方案 123")
    bool profitShare = false;      // "filterservicefee" 1: 5% of the profit later, no coins now
    bool wholeSelection = false;   // the codes are the whole selection: no coins
    // A fee by the caller's own rule (e.g. the choose-9 purchase of a saved plan): taken as it
    // stands, in place of the rule above (0: no coins).
    std::optional<int64_t> fee;
    // A price in whole yuan by the caller's own rule, in place of bets x 2 x multiple.
    std::optional<int64_t> amount;
};

struct PlanChargeResult {
    bool ok = false;
    QString error;      // the message for the user when refused
    int64_t fl = 0;     // coins taken
    double rmb = 0;     // cash taken (yuan)
    double cj = 0;      // prize vouchers taken (yuan)
    // {"fl": ..., "rmb": ..., "cj": ...}: what the purchase reply carries.
    Json taken() const;
};

// Takes the price and the coin fee of one purchase from the account (see above). Never throws
// for a refusal; a database failure throws DbError and rolls the charge back.
PlanChargeResult chargePlan(ServiceDb& db, const PlanCharge& charge, const QDateTime& now);

// The coins a saved plan costs (plan.fl, 0: none) taken from its account with the ledger's text
// "保存方案", inside the transaction that keeps the plan (keepStoredCodes, PlanStore.h). Answers
// the refusal's text when the coins are short (nothing taken), empty when taken.
QString chargeSaveCoins(ServiceDb& db, const StoredPlan& plan, const QDateTime& now);

// The ledger's text of a purchase of the lottery: the lottery's name (LotTypeName: "北单",
// "胜负过关", "北单比分", "竞彩", "任九") followed by what was bought ("代购", "批量代购").
QString purchaseNote(int lottery, const QString& what);

// 1 - "v" of the entry "1" of the configured "preferential" (1.0 when it is not configured).
double proxyFeeRate(ServiceDb& db);

// One purchase of a plan: plan (its "fl" becomes the coins taken), cover (the request's
// "cover"), charge, and extra (may be empty: rows of the purchase's own, given the plan id).
struct PlanPurchase {
    StoredPlan plan;
    bool cover = false;
    PlanCharge charge;
    std::function<void(int64_t planId)> extra;
};
// Keeps and charges the purchase in one transaction. Answers {"fl", "rmb", "cj"} (what was
// taken), "id", "hash" (the code file) and "Info" (empty). Refused with the plan Type's repeat
// text (PlanProtocol::RepeatText) when the account bought it before and cover is false, or with
// chargePlan's text; a refusal takes and keeps nothing.
MethodResult buyPlan(ServiceDb& db, const PlanPurchase& purchase, const QDateTime& now);

// Several plans bought as one purchase (a batch task): one charge for them all, every plan
// stored (no repeat check: each is a new plan of its own) and extra(ids) (the rows of the
// purchase's own, given the plans' ids in order), all in ONE transaction. Answers
// {"fl", "rmb", "cj"} (what was taken); refused with chargePlan's text, taking and keeping
// nothing.
struct PlansPurchase {
    std::vector<StoredPlan> plans;
    PlanCharge charge;
    std::function<void(const std::vector<int64_t>& planIds)> extra;
};
MethodResult buyPlans(ServiceDb& db, const PlansPurchase& purchase, const QDateTime& now);
}
