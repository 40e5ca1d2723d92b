/*
 * Builds the mail requests and reads their answers by type. The four public calls differ in their
 * type and parameters and share Make, which builds the job. Fill reads the answer for both the
 * jobs and ReadReply, and the type passed along decides which fields it sets.
 */
#include "api/Mail.h"

#include "api/ApiEvent.h"
#include "base/wire/JsonRead.h"

namespace Mail {
namespace {
void Fill(int type, const Json& value, TMailResult& r)
{
    // Delete, mark and count answers end here with the list fields at their defaults, so a caller
    // that deleted a message has to ask for the page again to see the new list.
    if (type != ListType) {
        r.newCount = JsonRead::Whole(value, "newcount");
        return;
    }
    r.pages = JsonRead::Whole(value, "p");
    r.count = JsonRead::Whole(value, "c");
    if (const Json* list = JsonRead::Array(value, "l"))
        for (const Json& m : *list)
            r.entries.push_back({JsonRead::Text(m, "id"), JsonRead::Text(m, "answerdate"),
                                 JsonRead::Text(m, "answeruser"), JsonRead::Text(m, "answertitle"),
                                 JsonRead::Text(m, "status"), JsonRead::Text(m, "servicer"),
                                 JsonRead::Whole(m, "status") == 1});
}

TJsonReqJob* Make(QObject* owner, int type, Json params, TDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("intermsginf"));
    // Set here for every call, so the type sent is the one the end event below uses to read the
    // answer.
    params["type"] = type;
    job->RequestParams.params() = std::move(params);
    job->OnWorkEndEvent = ApiEndEvent<TMailResult>(
        owner, [type](const Json& v, TMailResult& r) { Fill(type, v, r); }, std::move(done));
    return job;
}
}

TMailResult ReadReply(int type, bool ok, const QString& errdesc, const Json& value)
{
    return ApiResult<TMailResult>(ok, errdesc, value, [type](const Json& v, TMailResult& r) { Fill(type, v, r); });
}

TJsonReqJob* ListPage(QObject* owner, int page, TDone done)
{
    return Make(owner, ListType, Json{{"p", page}}, std::move(done));
}

TJsonReqJob* Delete(QObject* owner, int64_t id, int page, TDone done)
{
    return Make(owner, DeleteType, Json{{"id", id}, {"p", page}}, std::move(done));
}

TJsonReqJob* MarkRead(QObject* owner, int64_t id, TDone done)
{
    return Make(owner, ReadType, Json{{"id", id}}, std::move(done));
}

TJsonReqJob* NewCount(QObject* owner, TDone done)
{
    return Make(owner, CountType, Json::object(), std::move(done));
}
}
