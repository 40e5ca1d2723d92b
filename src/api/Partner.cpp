/*
 * Builds the partner-site requests and reads their answers. Each call puts its operation's id and
 * parameters into a job from NewJob and attaches an end event that picks the fields of that
 * operation. The calls feed one another: the jid read by PlaceProject is what LinkPlan sends to
 * tie a plan to the purchase, and a project number can be turned into a page address by
 * ProjectPageAddress, which sends no request.
 */
#include "api/Partner.h"

#include "base/net/uWebReq.h"

namespace Partner {
namespace {
TJsonReqJob* NewJob(Json params)
{
    // Every operation here goes out under the same method, so params must already carry the "id"
    // that tells them apart.
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("3003"));
    job->RequestParams.params() = std::move(params);
    return job;
}
}

TJsonReqJob* BoundUser(QObject* owner, int site, std::function<void(const TBoundUserResult&)> done)
{
    auto* job = NewJob(Json{{"id", 0}, {"site", site}});
    job->OnWorkEndEvent = ApiEndEvent<TBoundUserResult>(
        owner,
        [](const Json& value, TBoundUserResult& r) {
            // An empty array is a normal answer, not an error: siteUser then stays empty. The
            // check also keeps front() from being called on an empty array, which is undefined.
            if (value.is_array() && !value.empty())
                r.siteUser = JsonRead::Text(value.front(), "siteuser");
        },
        std::move(done));
    return job;
}

TJsonReqJob* Bind(QObject* owner, const QString& userName, const QString& siteUserName,
                  std::function<void(const TBindResult&)> done)
{
    // The two names are easy to swap: "user_name" takes userName and "username" takes
    // siteUserName.
    auto* job = NewJob(Json{{"id", 1}, {"user_name", userName.toStdString()}, {"username", siteUserName.toStdString()}});
    job->OnWorkEndEvent = ApiEndEvent<TBindResult>(
        owner, [](const Json& value, TBindResult& r) { r.dirUrl = JsonRead::Text(value, "dirurl"); }, std::move(done));
    return job;
}

Json PlaceProjectParams(const TPlaceProjectForm& f)
{
    // optype is sent twice, as "optype" and as "projecttype", so a form with optype 3 gives 3
    // under both keys.
    return Json{{"id", 2},
                {"ReqStr", f.reqStr.toStdString()},
                {"optype", f.optype},
                {"project_set", f.projectSet.toStdString()},
                {"firstdate", f.firstDate.toStdString()},
                {"cutoffdate", f.cutoffDate.toStdString()},
                {"letid", f.letid},
                {"lottype", f.lottype},
                {"Issue", f.issue.toStdString()},
                {"lot_set", f.lotSet.toStdString()},
                {"projecttype", f.optype}};
}

TJsonReqJob* PlaceProject(QObject* owner, const TPlaceProjectForm& form,
                          std::function<void(const TPlaceProjectResult&)> done)
{
    auto* job = NewJob(PlaceProjectParams(form));
    job->OnWorkEndEvent = ApiEndEvent<TPlaceProjectResult>(
        owner,
        [](const Json& value, TPlaceProjectResult& r) {
            // accepted is separate from the ok of the status part. A request can succeed while the
            // partner turns the purchase down, so callers have to test both before using msg as a
            // project number or jid for LinkPlan.
            r.accepted = JsonRead::Boolean(value, "bl");
            r.msg = JsonRead::Text(value, "msg");
            r.jid = JsonRead::Whole(value, "jid");
        },
        std::move(done));
    return job;
}

TJsonReqJob* LinkPlan(QObject* owner, int64_t planId, int64_t jid, std::function<void(const TApiStatus&)> done)
{
    // jid must come from an accepted PlaceProject answer; note that "letid" carries the plan and
    // "colid" the purchase.
    auto* job = NewJob(Json{{"id", 4}, {"letid", planId}, {"colid", jid}});
    // The reply carries nothing beyond the done flag.
    job->OnWorkEndEvent = ApiEndEvent<TApiStatus>(owner, [](const Json&, TApiStatus&) {}, std::move(done));
    return job;
}

Json ProjectLogParams(const TProjectLogQuery& q)
{
    return Json{{"id", 5}, {"p", q.page}, {"clot", q.clot}, {"site", q.site}, {"dtlen", q.period}};
}

TJsonReqJob* ProjectLog(QObject* owner, const TProjectLogQuery& query, std::function<void(const TProjectLogResult&)> done)
{
    auto* job = NewJob(ProjectLogParams(query));
    job->OnWorkEndEvent = ApiEndEvent<TProjectLogResult>(
        owner,
        [](const Json& value, TProjectLogResult& r) {
            // count and pages describe the complete log, while items holds just the page that was
            // asked for, so count may be larger than items.size().
            r.count = JsonRead::Whole(value, "c");
            r.pages = JsonRead::Whole(value, "p");
            // Rows are filled by position in TPartnerProjectRow. The type and status fall back to
            // -1 instead of 0, so a missing value can be told from a real 0.
            if (const Json* list = JsonRead::Array(value, "itm"); list && list->is_array())
                for (const Json& e : *list)
                    r.items.push_back({JsonRead::Text(e, "username"), JsonRead::Text(e, "lot_issue"),
                                       JsonRead::Text(e, "betid"), JsonRead::Text(e, "lot_date"),
                                       JsonRead::Text(e, "send_date"), JsonRead::Text(e, "project_id"),
                                       int(JsonRead::Whole(e, "project_type", -1)),
                                       int(JsonRead::Whole(e, "project_status", -1))});
        },
        std::move(done));
    return job;
}

QString ProjectPageAddress(int clot, const QString& projectId)
{
    const char* path = nullptr;
    // The kind picks both the page and its lottype, which is a different number: kind 10 with
    // project "123" gives the trade site followed by
    // "/trade/inc/project_jcinfo.html?lottype=27&projectid=123".
    switch (clot) {
    case 1: path = "/trade/inc/project_dcinfo.html?lottype=25&projectid="; break;
    case 10: path = "/trade/inc/project_jcinfo.html?lottype=27&projectid="; break;
    case 20: path = "/trade/inc/project_zcinfo.html?lottype=1&projectid="; break;
    default: return QString();
    }
    // Length and digits are checked before the number is appended, so it cannot add a further
    // parameter or path to the address.
    if (projectId.isEmpty() || projectId.size() > MaxProjectIdDigits)
        return QString();
    for (QChar c : projectId)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    // Read on each call, so a changed trade site takes effect with the next address built.
    const QString site = TradeSite();
    if (site.isEmpty())
        return QString();
    return site + QLatin1String(path) + projectId;
}
}
