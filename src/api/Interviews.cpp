/*
 * Asks for a page of interviews and converts the reply into entries. Fill does the reading for
 * both ways in: the job made by ListPage and ReadReply, which takes an answer already at hand, so
 * the two give the same result.
 */
#include "api/Interviews.h"

#include "api/ApiEvent.h"
#include "base/wire/JsonRead.h"

namespace Interviews {

TInterviewEntry ReadEntry(const Json& entry)
{
    // The fields go in by position; the last one keeps the complete entry, including members that
    // have no field here.
    return {JsonRead::Text(entry, "issue"), JsonRead::Text(entry, "username"), JsonRead::Text(entry, "title"),
            JsonRead::Text(entry, "value"), JsonRead::Number(entry, "totalbonus"), entry};
}

namespace {
void Fill(const Json& value, TInterviewResult& r)
{
    r.pages = JsonRead::Whole(value, "p");
    r.count = JsonRead::Whole(value, "c");
    if (const Json* list = JsonRead::Array(value, "l"))
        for (const Json& entry : *list)
            r.entries.push_back(ReadEntry(entry));
}
}

TInterviewResult ReadReply(bool ok, const QString& errdesc, const Json& value)
{
    return ApiResult<TInterviewResult>(ok, errdesc, value, [](const Json& v, TInterviewResult& r) { Fill(v, r); });
}

TJsonReqJob* ListPage(QObject* owner, int pageSize, int page, TDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("customerinterview"));
    Json& p = job->RequestParams.params();
    p["ps"] = pageSize;
    p["p"] = page;
    job->OnWorkEndEvent = ApiEndEvent<TInterviewResult>(
        owner, Fill, std::move(done));
    return job;
}
}
