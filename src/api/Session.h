#pragma once
// api/Session: the account exchanges of the signed-in user (long keys; the method is also the
// id): "5" the balance, "11" the password change. Main thread; each call returns its request job
// NOT started (connect if needed, then Run()), and the end event hands a typed result to done
// on the main thread, bound to owner when one is given (skipped once it has been destroyed).
// Members are read through base/wire/JsonRead.

#include "base/net/uReq.h"

#include <QString>
#include <functional>
#include <optional>

struct TBalanceResult {
    bool ok = false;
    QString error;
    std::optional<double> fl;    // "b", Fenlo coins; nullopt when missing or no number
    std::optional<double> rmb;   // "rmb"
};

struct TPasswordResult {
    bool ok = false;
    QString error;
};

namespace Session {
// "5": {} -> "b", "rmb".
TKxReqJob* Balance(QObject* owner, std::function<void(const TBalanceResult&)> done);
// "11": "Password" the current one, "NPassword" the new one.
TKxReqJob* ChangePassword(QObject* owner, const QString& current, const QString& next,
                          std::function<void(const TPasswordResult&)> done);
}
