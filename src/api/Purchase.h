#pragma once
// api/Purchase: the exchanges of buying a plan by proxy, the only place they are built and their
// answers read. One call per exchange:
//
//   ProxyProtocol   GET "/news/cfg/wtdgprotocol"   -> "result": the proxy-purchase agreement
//                                                     (HTML text; empty when none is configured)
//
// Main thread. Each call makes a request job and returns it NOT started: connect to it if
// needed, then Run() it or hand it to RunRequestAndWait. Its end hands a typed result to done on
// the main thread, also when the exchange failed (ok false, error the reason); when owner is
// given, done is bound to it and skipped once owner has been destroyed. Members are read through
// base/wire/JsonRead.

#include "api/ApiGet.h"

#include <QString>
#include <functional>

struct TProxyProtocolResult {
    bool ok = false;
    QString error;   // the reason when not ok
    QString html;    // the agreement as the service keeps it; may be empty
};

namespace Purchase {
TApiGetJob* ProxyProtocol(QObject* owner, std::function<void(const TProxyProtocolResult&)> done,
                          int timeoutMs = Api::DefaultGetTimeoutMs);
}
