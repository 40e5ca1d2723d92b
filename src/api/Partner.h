#pragma once
// api/Partner: the partner-site exchanges, short-key request "3003", the only place they are
// built and their answers read. The integer "id" picks the operation; one call per id:
//
//   BoundUser   id 0   "site" (0 Pelmora, 1 and 2 two other sites)
//                      -> an array; element 0's "siteuser" is the user's name on that site,
//                         an empty array: none is bound
//   Bind        id 1   "user_name" the signed-in user's name, "username" the name on the
//                      partner site -> "dirurl": the partner's page that completes the binding
//   PlaceProject id 2  a syndicate placed on the partner site: "ReqStr" the partner message,
//                      "optype" 2 (codes now) or 3 (codes later), "project_set", "firstdate",
//                      "cutoffdate", "letid", "lottype", "Issue", "lot_set", "projecttype"
//                      -> "bl" accepted, "msg" the project number (digits) or the partner's
//                         reason, "jid" the service's record of the purchase
//   LinkPlan    id 4   "letid" the user's plan, "colid" the "jid" of a placed syndicate: the
//                      plan whose codes the project gets later -> the done flag alone
//   ProjectLog  id 5   "p" the page from 1, "clot" the kind (1, 10, 20), "site", "dtlen" the
//                      period (0 one week, 1 two weeks, 2 one month, 3 two months)
//                      -> "c" projects in all, "p" pages, "itm" the page's projects (20 a page)
//
// ProjectPageAddress builds the partner trade site's page of a project from the kind and the
// project number, digits only.
//
// The partner-site message itself (the XML of a purchase) and "project_set"/"lot_set" are
// written by lottery/uPartnerProtocol.
//
// Main thread. Each call makes a request job and returns it NOT started: connect to it if
// needed, then Run() it, or hand it to RunRequestAndWait when the window must have the answer
// before it goes on. done gets the typed result on the main thread, also on failure (ok false,
// error the user's message), bound to owner when one is given (skipped once owner has been
// destroyed). Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>
#include <vector>

struct TBoundUserResult : TApiStatus {
    QString siteUser;   // empty when none is bound
};

struct TBindResult : TApiStatus {
    QString dirUrl;     // "dirurl" as the service sent it (open it only when it is http or https)
};

// A syndicate placed on the partner site ("3003" id 2).
struct TPlaceProjectForm {
    QString reqStr;          // "ReqStr": the partner message (a builder's XML text)
    int optype = 2;          // "optype" and "projecttype": 2 codes now, 3 codes later
    QString projectSet;      // "project_set": the builder's values as JSON text
    QString firstDate;       // "firstdate": kick-off of the first match, "yyyy-MM-dd hh:mm:ss"
    QString cutoffDate;      // "cutoffdate": the sale deadline, same form
    int64_t letid = 0;       // "letid": the smart filter's plan number
    int lottype = 1;         // "lottype": 1, 10 or 20
    QString issue;           // "Issue"
    QString lotSet;          // "lot_set": how the codes were made, JSON text
};

struct TPlaceProjectResult : TApiStatus {
    bool accepted = false;   // "bl"
    QString msg;             // "msg" as text: the project number when accepted, else the reason
    int64_t jid = 0;         // "jid"
};

// One page of the partner project log.
struct TProjectLogQuery {
    int page = 1;
    int clot = 1;       // 1 single match, 10 jingcai, 20 choose 9
    int site = 0;       // 0 Pelmora
    int period = 0;     // "dtlen"
};

struct TPartnerProjectRow {
    QString userName;    // "username"
    QString lotIssue;    // "lot_issue"
    QString betId;       // "betid": the service's plan number
    QString lotDate;     // "lot_date": kick-off of the first match
    QString sendDate;    // "send_date": when the syndicate was initiated
    QString projectId;   // "project_id": the partner's project number
    int projectType = -1;     // "project_type"
    int projectStatus = -1;   // "project_status"
};

struct TProjectLogResult : TApiStatus {
    std::vector<TPartnerProjectRow> items;   // "itm"
    int64_t count = 0;                       // "c"
    int64_t pages = 0;                       // "p"
};

namespace Partner {
// The most digits a project number has.
constexpr int MaxProjectIdDigits = 18;
[[nodiscard]] TJsonReqJob* BoundUser(QObject* owner, int site, std::function<void(const TBoundUserResult&)> done);
[[nodiscard]] TJsonReqJob* Bind(QObject* owner, const QString& userName, const QString& siteUserName,
                                std::function<void(const TBindResult&)> done);

// The parameters of a partner purchase, in the order the service reads them.
Json PlaceProjectParams(const TPlaceProjectForm& form);
[[nodiscard]] TJsonReqJob* PlaceProject(QObject* owner, const TPlaceProjectForm& form,
                                        std::function<void(const TPlaceProjectResult&)> done);

// Links plan planId to the syndicate purchase jid ("3003" id 4); ok when the service linked them.
[[nodiscard]] TJsonReqJob* LinkPlan(QObject* owner, int64_t planId, int64_t jid, std::function<void(const TApiStatus&)> done);

Json ProjectLogParams(const TProjectLogQuery& query);
[[nodiscard]] TJsonReqJob* ProjectLog(QObject* owner, const TProjectLogQuery& query,
                                      std::function<void(const TProjectLogResult&)> done);

// The partner trade site's (TradeSite()) page of project projectId of kind clot (1, 10, 20);
// empty when the kind is another, the number is not 1 to MaxProjectIdDigits ASCII digits, or
// no trade site is set.
QString ProjectPageAddress(int clot, const QString& projectId);
}
