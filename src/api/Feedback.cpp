/*
 * Wraps the user's text in a request job under method and id 8; the reply fills no fields, so done
 * learns just the status part of TFeedbackResult.
 */
#include "api/Feedback.h"

#include "api/ApiEvent.h"

namespace Feedback {

TKxReqJob* Suggest(QObject* owner, const QString& text, std::function<void(const TFeedbackResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("8"));
    job->Request.setId(Json(8));
    Json& p = job->Request.params();
    p = Json::object();
    p["suggest"] = text.toStdString();
    job->OnWorkEndEvent = ApiEndEvent<TFeedbackResult>(owner, [](const Json&, TFeedbackResult&) {}, std::move(done));
    return job;
}
}
