/*
 * Makes the jobs for the expert records and for the matches a record names, and turns both replies
 * into typed results. List fills in its request, and FillList unpacks the answer once the job
 * ends. Matches has no request code of its own: it borrows the plan match query in Records and
 * converts the set it gets through ExpertMatches. Both hand the job back unstarted, so nothing
 * happens until the caller runs it.
 */
#include "api/Experts.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "api/Records.h"

#include <QRegularExpression>

namespace Experts {
namespace {
void FillList(const Json& v, TExpertsResult& r)
{
    r.pages = JsonRead::Whole(v, "p");
    r.count = JsonRead::Whole(v, "c");
    // The braces fill TExpertRecord by position, so a field moved or inserted in that struct needs
    // the same change here.
    if (const Json* l = JsonRead::Array(v, "l"))
        for (const Json& e : *l)
            r.records.push_back({JsonRead::Text(e, "dt"), JsonRead::Whole(e, "rc"), JsonRead::Whole(e, "ht"),
                                 JsonRead::Whole(e, "ac"), JsonRead::Text(e, "rc"), JsonRead::Text(e, "ht"),
                                 JsonRead::Text(e, "mc"), JsonRead::Text(e, "co"), JsonRead::Text(e, "pdt")});
}

TExpertMatchesResult ExpertMatches(const TPlanMatchSet& set)
{
    TExpertMatchesResult r;
    // Copies just the status part of the set, so a failed query passes its outcome on to done.
    static_cast<TApiStatus&>(r) = set;
    for (const TPlanMatch& m : set.matches)
        r.matches.push_back({m.cl, m.name, m.id, m.dt, m.home, m.away, m.sp3, m.sp1, m.sp0, m.spfRs, m.i});
    return r;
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
    // A recommendation names its matches by ids only (no sale day).
    static const QRegularExpression ids(QStringLiteral("\\A[0-9]+(,[0-9]+)*\\z"));
    // The pattern must cover the whole text: "12,34" goes through as it is, while "12," or "12,
    // 34" is replaced by an empty QString.
    return Records::PlanMatchData(owner, Records::KindJc, QString(), ids.match(mc).hasMatch() ? mc : QString(),
                                  [done = std::move(done)](const TPlanMatchSet& set) {
                                      if (done)
                                          done(ExpertMatches(set));
                                  },
                                  timeoutMs);
}
}
