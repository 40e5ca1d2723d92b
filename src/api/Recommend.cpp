/*
 * Builds two unstarted request jobs and the readers that turn their replies into typed results.
 * The ticket request counts the match ids it sends and hands that count to its reader, which keeps
 * just the lines whose code has that many characters. The match-data request puts its argument
 * into the address as it is, but first checks that it holds digits and commas alone.
 */
#include "api/Recommend.h"

#include "api/ApiEvent.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

#include <QRegularExpression>

namespace Recommend {

QStringList ValidTicketLines(const QString& codes, int n)
{
    static const QRegularExpression line(QStringLiteral("\\A([310754#]+)(:\\d{1,9})?\\z"));
    QStringList out;
    for (QStringView raw : QStringView(codes).split(u'\n', Qt::SkipEmptyParts)) {
        const QString text = raw.trimmed().toString();
        const QRegularExpressionMatch m = line.match(text);
        // Group 1 is the code without its units, so those do not count towards the length: with n
        // = 2, "31:5" is kept and "310:5" is dropped.
        if (m.hasMatch() && m.capturedLength(1) == n)
            out << text;
    }
    return out;
}

TJsonReqJob* RateSetMulti(QObject* owner, int jtlot, const QString& mids, int64_t units,
                          std::function<void(const TRateSetMultiResult&)> done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("JcRateSetMulti"));
    job->RequestParams.params() = Json{{"jtlot", jtlot}, {"mid", mids.toStdString()}, {"jtcount", units}};
    // Empty pieces are skipped, so "101,,102" counts 2 matches, not 3.
    const int n = int(mids.split(u',', Qt::SkipEmptyParts).size());
    job->OnWorkEndEvent = ApiEndEvent<TRateSetMultiResult>(
        owner,
        [n](const Json& v, TRateSetMultiResult& r) { r.codes = ValidTicketLines(JsonRead::Text(v, "codes"), n); },
        std::function<void(const TRateSetMultiResult&)>([done = std::move(done)](const TRateSetMultiResult& result) {
            TRateSetMultiResult r = result;
            // The refusal is recognised by its text alone; with any other wording it stays an
            // ordinary error.
            r.noTickets = !r.ok && r.error == PlanProtocol::NoTicketsText();
            if (done)
                done(r);
        }));
    return job;
}

TApiGetJob* MatchData(QObject* owner, const QString& idsOrIssue, int timeoutMs,
                      std::function<void(const TJcMatchDataResult&)> done)
{
    static const QRegularExpression safe(QStringLiteral("\\A[0-9,]+\\z"));
    // An address built from anything else would not be the document's: the job fails at once.
    const QString url = safe.match(idsOrIssue).hasMatch() ? BaseUrl + QStringLiteral("/bf/jc/spf/") + idsOrIssue
                                                          : QString();
    return Api::GetDocument<TJcMatchDataResult>(
        owner, url, timeoutMs, [](const Json& v, TJcMatchDataResult& r) { r.matches = PlanProtocol::ReadJcMatchData(v); },
        std::move(done));
}
}
