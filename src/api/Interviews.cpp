#include "api/Interviews.h"

#include "base/wire/JsonRead.h"

namespace Interviews {

TInterviewEntry ReadEntry(const Json& entry)
{
    return {JsonRead::Text(entry, "issue"), JsonRead::Text(entry, "username"), JsonRead::Text(entry, "title"),
            JsonRead::Text(entry, "value"), JsonRead::Number(entry, "totalbonus"), entry};
}

TInterviewResult ReadReply(bool ok, const QString& errdesc, const Json& value)
{
    TInterviewResult r;
    r.ok = ok;
    if (!ok) {
        r.error = errdesc;
        return r;
    }
    r.pages = JsonRead::Whole(value, "p");
    r.count = JsonRead::Whole(value, "c");
    if (const Json* list = JsonRead::Array(value, "l"))
        for (const Json& entry : *list)
            r.entries.push_back(ReadEntry(entry));
    return r;
}

TJsonReqJob* ListPage(QObject* owner, int pageSize, int page, TDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("customerinterview"));
    Json& p = job->RequestParams.params();
    p["ps"] = pageSize;
    p["p"] = page;
    auto onEnd = [done = std::move(done)](QObject*, bool ok, const QString& err, const Json& value, const Json&,
                                          const QString&) {
        if (done)
            done(ReadReply(ok, err, value));
    };
    job->OnWorkEndEvent = owner ? TkxOnWordEnd(owner, std::move(onEnd)) : TkxOnWordEnd(std::move(onEnd));
    return job;
}
}
