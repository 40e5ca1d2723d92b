#pragma once
// api/Startup: the start-up report "analyse.add" (long keys, id "analyse.add"): what the client
// tells about itself when it starts, answered with a log id (carried by later sign-ins) and the
// service time. Main thread. Report returns its request job NOT started (connect if needed, then
// Run()); its end event hands a TStartupResult to done on the main thread, bound to owner when one
// is given (skipped once it has been destroyed). A job class of its own fills itself with
// FillReport and reads its answer with ReadReport. Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QDateTime>
#include <QString>
#include <functional>

// What the report tells; each goes out as text.
struct TStartupFacts {
    QString key;     // "key", the machine key
    QString sys;     // "sys", the system's name
    QString bits;    // "bits", the screen's colour depth
    QString vh;      // "vh", the screen size "WxH"
    QString ver;     // "ver", the program's version with build number
    QString agent;   // "agent"
};

struct TStartupResult : TApiStatus {
    int32_t logId = 0;       // "logid" (0 when missing or no number)
    QDateTime serverTime;    // "servertime", invalid when missing or unreadable
};

namespace Startup {
[[nodiscard]] TKxReqJob* Report(QObject* owner, const TStartupFacts& facts, std::function<void(const TStartupResult&)> done);
void FillReport(TKxReqJob& job, const TStartupFacts& facts);
TStartupResult ReadReport(bool ok, const QString& errdesc, const Json& value);
}
