#pragma once
// What every api call shares: turning a request job's end event into a typed result.
//
// A result type has "bool ok" and "QString error"; ApiResult fills them from the end event and,
// on success only, lets read(value, result) fill the rest. A result type that also has the
// members of TApiStatus ("errorCode", "elapsed") gets them filled too: new result types derive
// from TApiStatus. ApiEndEvent makes the end event that hands the result to done on the main
// thread, bound to owner when one is given (the uReq rule: skipped once owner has been
// destroyed).

#include "base/net/uReq.h"
#include "base/wire/JsonRead.h"

#include <QString>
#include <cstdint>
#include <functional>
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
Result ApiResult(bool ok, const QString& errdesc, const Json& value, const Read& read,
                 const QString& elapsed = QString())
{
    Result r;
    r.ok = ok;
    if (ok)
        read(value, r);
    else
        r.error = errdesc;
    if constexpr (requires { r.errorCode = int64_t(); }) {
        if (!ok)
            r.errorCode = ApiErrorCode(value);
    }
    if constexpr (requires { r.elapsed = QString(); })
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
