#pragma once
// What every api call shares: turning a request job's end event into a typed result.
//
// Every typed result of an api call derives from TApiStatus (ok, error, errorCode, elapsed) and
// carries its outcomes as data; ApiResult fills those from the end event and, on success only,
// lets read(value, result) fill the rest. (The raw reply of a document GET, TApiGetReply, is
// what ReadDocument turns into such a result.) ApiEndEvent makes the end event that hands the result to done on the main
// thread, bound to owner when one is given (the uReq rule: skipped once owner has been
// destroyed). Api::RunAndGet runs one call to its end in a nested event loop and returns its
// result (windows that must wait for an answer, and the tests).

#include "base/net/uReq.h"
#include "base/wire/JsonRead.h"

#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The members every typed result carries.
struct TApiStatus {
    bool ok = false;
    QString error;           // the user's message when not ok
    int64_t errorCode = 0;   // a failure's numeric code: the short-key "e" when it is a number
                             // (1101 .. 1104), a document GET's HTTP status; else 0
    QString elapsed;         // the elapsed time of the request as the service reported it (its
                             // "e"/"c", milliseconds); a document GET's own measure; may be empty
};

// The numeric code of a failure's value (the short-key "e": a number or a text of digits); 0
// for anything else (the long-key "error" object).
inline int64_t ApiErrorCode(const Json& value)
{
    if (value.is_object() || value.is_array())
        return 0;
    return JsonRead::AsWhole(value).value_or(0);
}

// elapsed: the end event's AElapsedTicks (empty when none came).
template <typename Result, typename Read>
    requires std::derived_from<Result, TApiStatus>
Result ApiResult(bool ok, const QString& errdesc, const Json& value, const Read& read,
                 const QString& elapsed = QString())
{
    Result r;
    r.ok = ok;
    if (ok)
        read(value, r);
    else
        r.error = errdesc;
    if (!ok)
        r.errorCode = ApiErrorCode(value);
    r.elapsed = elapsed;
    return r;
}

template <typename Result, typename Read>
TkxOnWordEnd ApiEndEvent(QObject* owner, Read read, std::function<void(const Result&)> done)
{
    auto onEnd = [read = std::move(read), done = std::move(done)](QObject*, bool ok, const QString& err,
                                                                  const Json& value, const Json&,
                                                                  const QString& elapsed) {
        if (done)
            done(ApiResult<Result>(ok, err, value, read, elapsed));
    };
    return owner ? TkxOnWordEnd(owner, std::move(onEnd)) : TkxOnWordEnd(std::move(onEnd));
}

namespace Api {
// Runs one api call to its end with the message loop running (RunRequestAndWait) and hands back
// the typed result its end event delivered; nullopt when none came (the application closed
// first). call gets the done callback and returns the call's job, not started:
//   auto r = Api::RunAndGet<TBalanceResult>([](auto done) { return Session::Balance(nullptr, done); });
// The result lives on the heap, so a job that ends after an early return writes nowhere stale.
template <typename Result, typename Call>
std::optional<Result> RunAndGet(Call call)
{
    auto out = std::make_shared<std::optional<Result>>();
    RunRequestAndWait(call([out](const Result& r) { *out = r; }));
    return *out;
}
}
