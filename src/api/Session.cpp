#include "api/Session.h"

#include "api/ApiEvent.h"
#include "base/wire/JsonRead.h"

namespace Session {

TKxReqJob* Balance(QObject* owner, std::function<void(const TBalanceResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("5"));
    job->Request.setId(Json("5"));
    job->OnWorkEndEvent = ApiEndEvent<TBalanceResult>(
        owner,
        [](const Json& value, TBalanceResult& r) {
            r.fl = JsonRead::NumberMember(value, "b");
            r.rmb = JsonRead::NumberMember(value, "rmb");
        },
        std::move(done));
    return job;
}

TKxReqJob* ChangePassword(QObject* owner, const QString& current, const QString& next,
                          std::function<void(const TPasswordResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("11"));
    job->Request.setId(Json(11));
    Json& p = job->Request.params();
    p = Json::object();
    p["Password"] = current.toStdString();
    p["NPassword"] = next.toStdString();
    job->OnWorkEndEvent = ApiEndEvent<TPasswordResult>(owner, [](const Json&, TPasswordResult&) {}, std::move(done));
    return job;
}
}
