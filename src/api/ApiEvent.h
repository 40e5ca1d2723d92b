#pragma once
// What every api call shares: turning a request job's end event into a typed result.
//
// A result type has "bool ok" and "QString error"; ApiResult fills them from the end event and,
// on success only, lets read(value, result) fill the rest. ApiEndEvent makes the end event that
// hands the result to done on the main thread, bound to owner when one is given (the uReq rule:
// skipped once owner has been destroyed).

#include "base/net/uReq.h"

#include <functional>
#include <utility>

template <typename Result, typename Read>
Result ApiResult(bool ok, const QString& errdesc, const Json& value, const Read& read)
{
    Result r;
    r.ok = ok;
    if (ok)
        read(value, r);
    else
        r.error = errdesc;
    return r;
}

template <typename Result, typename Read>
TkxOnWordEnd ApiEndEvent(QObject* owner, Read read, std::function<void(const Result&)> done)
{
    auto onEnd = [read = std::move(read), done = std::move(done)](QObject*, bool ok, const QString& err,
                                                                  const Json& value, const Json&, const QString&) {
        if (done)
            done(ApiResult<Result>(ok, err, value, read));
    };
    return owner ? TkxOnWordEnd(owner, std::move(onEnd)) : TkxOnWordEnd(std::move(onEnd));
}
