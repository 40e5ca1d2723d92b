/*
 * Asks for the reward tasks and reads the answer; GetTasks and ReadReply share Fill, so both give
 * the same result.
 */
#include "api/Tasks.h"

#include "api/ApiEvent.h"
#include "base/wire/JsonRead.h"

namespace Tasks {

namespace {
void Fill(const Json& value, TTaskResult& r)
{
    const Json* list = JsonRead::Member(value, "dl");
    // Only the member's presence counts: an empty "dl" leaves allDone false with no tasks.
    r.allDone = !list;
    if (list && list->is_array())
        for (const Json& task : *list)
            r.tasks.push_back({JsonRead::Whole(task, "utd_id"), JsonRead::Whole(task, "tu_id") != 0});
    // The fallback is -1 because 0 already means the reward is still to be had.
    r.taskStatus = JsonRead::Whole(value, "taskstatus", -1);
}
}

TTaskResult ReadReply(bool ok, const QString& errdesc, const Json& value)
{
    return ApiResult<TTaskResult>(ok, errdesc, value, [](const Json& v, TTaskResult& r) { Fill(v, r); });
}

TJsonReqJob* GetTasks(QObject* owner, TDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("gettask"));
    job->OnWorkEndEvent = ApiEndEvent<TTaskResult>(
        owner, Fill, std::move(done));
    return job;
}
}
