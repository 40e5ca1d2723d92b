#include "api/Records.h"

#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"

#include <QRegularExpression>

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

QString CodeFileAddress(const QString& hash, const QString& suffix)
{
    static const QRegularExpression digest(QStringLiteral("\\A[0-9A-Fa-f]{32}\\z"));
    static const QRegularExpression kind(QStringLiteral("\\A[oOfF]?\\z"));
    if (!digest.match(hash).hasMatch() || !kind.match(suffix).hasMatch())
        return QString();
    return CodeDownUrl + hash + suffix;
}

TApiGetJob* PlanCodeText(QObject* owner, const QString& hash, const QString& suffix, TCodeDone done, int timeoutMs)
{
    return Api::Get(owner, CodeFileAddress(hash, suffix), timeoutMs, [done = std::move(done)](const TApiGetReply& reply) {
        if (done)
            done(ReadCodeFile(reply));
    });
}
}
