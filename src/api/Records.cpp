#include "api/Records.h"

#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"

namespace Records {

const QString CodeFileFailedText = QStringLiteral("计算号码获取失败！");

TJsonReqJob* ModifyRemark(QObject* owner, int ltid, int64_t id, const QString& remark, TRemarkDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("modifyremark"));
    job->RequestParams.params() = Json{{"ltid", ltid}, {"id", id}, {"remark", remark.toStdString()}};
    job->OnWorkEndEvent = ApiEndEvent<TRemarkResult>(owner, [](const Json&, TRemarkResult&) {}, std::move(done));
    return job;
}

TPlanCodeResult ReadCodeFile(const TApiGetReply& reply)
{
    TPlanCodeResult r;
    r.elapsed = QString::number(reply.elapsedMs);
    if (reply.ok)
        r.text = DecodeCodeFile(reply.body);
    r.ok = !r.text.isEmpty();
    if (!r.ok) {
        r.error = CodeFileFailedText;
        r.errorCode = reply.ok ? 0 : reply.status;
    }
    return r;
}

TApiGetJob* PlanCodeText(QObject* owner, const QString& hash, const QString& suffix, TCodeDone done, int timeoutMs)
{
    return Api::Get(owner, CodeDownUrl + hash + suffix, timeoutMs, [done = std::move(done)](const TApiGetReply& reply) {
        if (done)
            done(ReadCodeFile(reply));
    });
}
}
