#pragma once
// api/Purchase: the exchanges of buying a plan by proxy, the only place they are built and their
// answers read. One call per exchange:
//
//   ProxyProtocol   GET "/news/cfg/wtdgprotocol"   -> "result": the proxy-purchase agreement
//                                                     (HTML text; empty when none is configured)
//   JcBuyNow        request "4" Type 5 (api/Plans)  -> a jingcai plan bought at once; TPlanResult
//                                                     with "fl", "rmb", "cj" taken and the plan "id"
//
// Main thread. Each call makes a request job and returns it NOT started: connect to it if
// needed, then Run() it or hand it to RunRequestAndWait. Its end hands a typed result to done on
// the main thread, also when the exchange failed (ok false, error the reason); when owner is
// given, done is bound to it and skipped once owner has been destroyed. Members are read through
// base/wire/JsonRead.

#include "api/ApiGet.h"
#include "api/Plans.h"

#include <QString>
#include <functional>
#include <optional>

struct TProxyProtocolResult {
    bool ok = false;
    QString error;   // the reason when not ok
    QString html;    // the agreement as the service keeps it; may be empty
};

// A jingcai plan bought at once (request "4", request id 5, Type 5, "ltid" 10). Parameters in the
// service's order: "fs" true, "mid", "number", "Type", "ltid", "issue", "code", "pdes",
// "multiple", then "bcode" and "bcount" when tickets are given, "cover".
struct TJcBuyNowForm {
    QString mid;                    // the match ids, comma-separated
    int64_t number = 0;             // the bets of the expression
    QString issue;
    QString code;                   // the bet expression ("SPF|selection|N*1[|...]"), sent packed
    QString pdes;                   // the plan description
    int64_t multiple = 1;
    std::optional<QString> tickets; // "bcode": "code:multiple" lines, sent packed; unset: neither
                                    // "bcode" nor "bcount" is sent
    int64_t ticketCount = 0;        // "bcount"
    bool cover = false;
};

namespace Purchase {
TPlanParams JcBuyNowParams(const TJcBuyNowForm& form);
TKxReqJob* JcBuyNow(QObject* owner, const TJcBuyNowForm& form, Plans::TDone done);

TApiGetJob* ProxyProtocol(QObject* owner, std::function<void(const TProxyProtocolResult&)> done,
                          int timeoutMs = Api::DefaultGetTimeoutMs);
}
