#include "api/Experts.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

#include <QRegularExpression>

namespace Experts {
namespace {
void FillList(const Json& v, TExpertsResult& r)
{
    r.pages = JsonRead::Whole(v, "p");
    r.count = JsonRead::Whole(v, "c");
    if (const Json* l = JsonRead::Array(v, "l"))
        for (const Json& e : *l)
            r.records.push_back({JsonRead::Text(e, "dt"), JsonRead::Whole(e, "rc"), JsonRead::Whole(e, "ht"),
                                 JsonRead::Whole(e, "ac"), JsonRead::Text(e, "rc"), JsonRead::Text(e, "ht"),
                                 JsonRead::Text(e, "mc"), JsonRead::Text(e, "co"), JsonRead::Text(e, "pdt")});
}

void FillMatches(const Json& v, TExpertMatchesResult& r)
{
    const Json* list = PlanProtocol::JcMatchList(v);
    if (!list)
        return;
    for (const Json& m : *list)
        r.matches.push_back({JsonRead::Whole(m, "cl"), JsonRead::Text(m, "name"), JsonRead::Text(m, "id"),
                             JsonRead::Text(m, "dt"), JsonRead::Text(m, "home"), JsonRead::Text(m, "awary"),
                             JsonRead::Text(m, "spf_sp3"), JsonRead::Text(m, "spf_sp1"), JsonRead::Text(m, "spf_sp0"),
                             JsonRead::Text(m, "spf_rs"), JsonRead::Text(m, "i").trimmed()});
}
}

TJsonReqJob* List(QObject* owner, int ct, int page, std::function<void(const TExpertsResult&)> done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("3001"));
    job->RequestParams.params() = Json{{"ct", ct}, {"p", page}, {"pc", PerPage}};
    job->OnWorkEndEvent = ApiEndEvent<TExpertsResult>(owner, FillList, std::move(done));
    return job;
}

TApiGetJob* Matches(QObject* owner, const QString& mc, std::function<void(const TExpertMatchesResult&)> done,
                    int timeoutMs)
{
    static const QRegularExpression ids(QStringLiteral("\\A[0-9]+(,[0-9]+)*\\z"));
    const QString url = ids.match(mc).hasMatch() ? BaseUrl + QStringLiteral("/dz/jc/spf/") + mc : QString();
    return Api::GetDocument<TExpertMatchesResult>(owner, url, timeoutMs, FillMatches, std::move(done));
}
}
