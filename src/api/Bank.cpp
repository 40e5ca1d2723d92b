/*
 * Builds the coin purchase as a long-key job whose empty reader leaves done with just the status
 * members of the result.
 */
#include "api/Bank.h"

#include "api/ApiEvent.h"

namespace Bank {
TKxReqJob* BuyCoins(QObject* owner, double rmb, std::function<void(const TBuyCoinsResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("12"));
    job->Request.setId(Json(12));
    job->RequestParams.params()["rmb"] = rmb;
    job->OnWorkEndEvent = ApiEndEvent<TBuyCoinsResult>(owner, [](const Json&, TBuyCoinsResult&) {}, std::move(done));
    return job;
}
}
