#pragma once
// api/Interviews: the expert interviews list, exchange "customerinterview" (short keys):
// "ps" page size and "p" page -> "p" pages, "c" interviews, "l" entries. Main thread; the call
// returns its request job NOT started (connect if needed, then Run()), and the end event hands
// a TInterviewResult to done on the main thread, bound to owner when one is given (skipped once
// it has been destroyed). Which answer is stale is the caller's to tell (it knows its latest
// page request). Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>
#include <vector>

struct TInterviewEntry {
    QString issue;
    QString username;
    QString title;
    QString value;          // the interview's text
    double totalbonus = 0;
    Json data;              // the entry as it came (the row keeps it)
};

struct TInterviewResult : TApiStatus {
    int64_t pages = 0;
    int64_t count = 0;
    std::vector<TInterviewEntry> entries;
};

namespace Interviews {
using TDone = std::function<void(const TInterviewResult&)>;

[[nodiscard]] TJsonReqJob* ListPage(QObject* owner, int pageSize, int page, TDone done);
TInterviewResult ReadReply(bool ok, const QString& errdesc, const Json& value);
TInterviewEntry ReadEntry(const Json& entry);
}
