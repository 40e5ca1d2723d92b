#include "api/Tasks.h"

#include "base/wire/JsonRead.h"

namespace Tasks {

TTaskResult ReadReply(bool ok, const QString& errdesc, const Json& value)
{
    TTaskResult r;
    r.ok = ok;
    if (!ok) {
        r.error = errdesc;
        return r;
    }
    const Json* list = JsonRead::Member(value, "dl");
    r.allDone = !list;
    if (list && list->is_array())
        for (const Json& task : *list)
            r.tasks.push_back({JsonRead::Whole(task, "utd_id"), JsonRead::Whole(task, "tu_id") != 0});
    r.taskStatus = JsonRead::Whole(value, "taskstatus", -1);
    return r;
}

TJsonReqJob* GetTasks(QObject* owner, TDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("gettask"));
    auto onEnd = [done = std::move(done)](QObject*, bool ok, const QString& err, const Json& value, const Json&,
                                          const QString&) {
        if (done)
            done(ReadReply(ok, err, value));
    };
    job->OnWorkEndEvent = owner ? TkxOnWordEnd(owner, std::move(onEnd)) : TkxOnWordEnd(std::move(onEnd));
    return job;
}
}
