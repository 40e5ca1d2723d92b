/*
 * Fills the start-up report and reads its answer. Report combines both for an ordinary job, while
 * FillReport and ReadReport serve a job that handles its own end; both ways go through
 * ReadMembers, so they yield the same result.
 */
#include "api/Startup.h"

#include "api/ApiEvent.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"

namespace Startup {
namespace {
void ReadMembers(const Json& value, TStartupResult& r)
{
    // toInt gives 0 for an empty text, for one like "12a" and for a number beyond the int range.
    r.logId = JsonRead::Text(value, "logid").toInt();
    r.serverTime = ParseDateTime(JsonRead::Text(value, "servertime"), QDateTime());
}
}

void FillReport(TKxReqJob& job, const TStartupFacts& facts)
{
    job.Request.setMethod(QStringLiteral("analyse.add"));
    job.Request.setId(Json("analyse.add"));
    Json& p = job.RequestParams.params();
    p["key"] = facts.key.toStdString();
    p["sys"] = facts.sys.toStdString();
    p["bits"] = facts.bits.toStdString();
    p["vh"] = facts.vh.toStdString();
    p["ver"] = facts.ver.toStdString();
    p["agent"] = facts.agent.toStdString();
}

TStartupResult ReadReport(bool ok, const QString& errdesc, const Json& value)
{
    return ApiResult<TStartupResult>(ok, errdesc, value, ReadMembers);
}

TKxReqJob* Report(QObject* owner, const TStartupFacts& facts, std::function<void(const TStartupResult&)> done)
{
    auto* job = new TKxReqJob;
    FillReport(*job, facts);
    job->OnWorkEndEvent = ApiEndEvent<TStartupResult>(owner, ReadMembers, std::move(done));
    return job;
}
}
