#pragma once
// api/Mail: the in-site mail exchange "intermsginf" (short keys), the only place it is built and
// its answer read. One call per use of the exchange; its "type" parameter names the use:
//
//   type 0  one page of the list   "p" page          -> "p" pages, "c" messages, "l" entries
//   type 1  delete one message     "id", "p" page    -> "newcount"
//   type 2  mark one message read  "id"              -> "newcount"
//   type 3  the unread count                         -> "newcount"
//
// Main thread. Each call makes a request job (base/net/uReq) and returns it NOT started: connect
// to it if needed, then Run() it. Its end event hands a TMailResult to done on the main thread;
// when owner is given, done is bound to it and skipped once owner has been destroyed. Members
// are read through base/wire/JsonRead; "newcount" is a whole number (anything else counts 0).

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>
#include <vector>

struct TMailEntry {
    QString id;
    QString answerdate;
    QString answeruser;
    QString answertitle;
    QString status;     // "1" unread, "2" read
    QString servicer;
    bool unread = false;   // status reads 1
};

struct TMailResult : TApiStatus {
    int64_t newCount = 0;   // types 1 to 3
    int64_t pages = 0;      // type 0
    int64_t count = 0;      // type 0
    std::vector<TMailEntry> entries;   // type 0
    bool HasNewMail() const { return newCount > 0; }
};

namespace Mail {
enum : int { ListType = 0, DeleteType = 1, ReadType = 2, CountType = 3 };
using TDone = std::function<void(const TMailResult&)>;

[[nodiscard]] TJsonReqJob* ListPage(QObject* owner, int page, TDone done);
[[nodiscard]] TJsonReqJob* Delete(QObject* owner, int64_t id, int page, TDone done);
[[nodiscard]] TJsonReqJob* MarkRead(QObject* owner, int64_t id, TDone done);
[[nodiscard]] TJsonReqJob* NewCount(QObject* owner, TDone done);

// The typed result of one answer (what the calls hand to done).
TMailResult ReadReply(int type, bool ok, const QString& errdesc, const Json& value);
}
