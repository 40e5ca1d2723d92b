#include "api/Partner.h"

namespace Partner {
namespace {
TJsonReqJob* NewJob(Json params)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("3003"));
    job->RequestParams.params() = std::move(params);
    return job;
}
}

TJsonReqJob* BoundUser(QObject* owner, int site, std::function<void(const TBoundUserResult&)> done)
{
    auto* job = NewJob(Json{{"id", 0}, {"site", site}});
    job->OnWorkEndEvent = ApiEndEvent<TBoundUserResult>(
        owner,
        [](const Json& value, TBoundUserResult& r) {
            if (value.is_array() && !value.empty())
                r.siteUser = JsonRead::Text(value.front(), "siteuser");
        },
        std::move(done));
    return job;
}

TJsonReqJob* Bind(QObject* owner, const QString& userName, const QString& siteUserName,
                  std::function<void(const TBindResult&)> done)
{
    auto* job = NewJob(Json{{"id", 1}, {"user_name", userName.toStdString()}, {"username", siteUserName.toStdString()}});
    job->OnWorkEndEvent = ApiEndEvent<TBindResult>(
        owner, [](const Json& value, TBindResult& r) { r.dirUrl = JsonRead::Text(value, "dirurl"); }, std::move(done));
    return job;
}
}
