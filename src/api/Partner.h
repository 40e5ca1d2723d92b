#pragma once
// api/Partner: the partner-site exchanges, short-key request "3003", the only place they are
// built and their answers read. The integer "id" picks the operation; one call per id:
//
//   BoundUser   id 0   "site" (0 Pelmora, 1 and 2 two other sites)
//                      -> an array; element 0's "siteuser" is the user's name on that site,
//                         an empty array: none is bound
//   Bind        id 1   "user_name" the signed-in user's name, "username" the name on the
//                      partner site -> "dirurl": the partner's page that completes the binding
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

struct TBoundUserResult : TApiStatus {
    QString siteUser;   // empty when none is bound
};

struct TBindResult : TApiStatus {
    QString dirUrl;     // "dirurl" as the service sent it (open it only when it is http or https)
};

namespace Partner {
[[nodiscard]] TJsonReqJob* BoundUser(QObject* owner, int site, std::function<void(const TBoundUserResult&)> done);
[[nodiscard]] TJsonReqJob* Bind(QObject* owner, const QString& userName, const QString& siteUserName,
                                std::function<void(const TBindResult&)> done);
}
