#pragma once
// api/Session: the account exchanges (long keys): "1" the sign-in, "2" the registration, "6" the
// sign-out with the user's settings, "5" the balance, "11" the password change. Main thread; each
// call returns its request job
// NOT started (connect if needed, then Run()), and the end event hands a typed result to done
// on the main thread, bound to owner when one is given (skipped once it has been destroyed).
// Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

struct TSignInResult : TApiStatus {
    std::optional<Json> settings;   // "set" when a non-empty object (null, {} and others: nullopt)
    double fl = 0;                  // "ba"
    double rmb = 0;                 // "rmb"
    double cjb = 0;                 // "cj"
    int32_t vipLevel = 0;           // "viplevel"
    QDateTime registdate;           // "sdj", invalid when missing or unreadable
};

struct TRegisterResult : TApiStatus {};

struct TSignOutResult : TApiStatus {};

struct TBalanceResult : TApiStatus {
    std::optional<double> fl;    // "b", Fenlo coins; nullopt when missing or no number
    std::optional<double> rmb;   // "rmb"
    std::optional<double> cjb;   // "cj", prize vouchers
    // What the account centre shows besides the balances.
    double jyz = 0;              // "jyz", the experience
    int32_t levelVip = 0;        // "level_vip", the VIP level
    QString mail;                // "mail", the bound e-mail address
    bool task2 = false;          // "task2": the e-mail address is bound
    QString qq;                  // "qq"
    QString mobile;              // "mobile", the bound mobile number
    bool task1 = false;          // "task1": the mobile number is bound
    QString bname;               // "bname", the bank's code
    QString baddress;            // "baddress", the branch
    QString baccount;            // "baccount", the card number
    QString rname;               // "rname", the real name
    QString icard;               // "icard", the identity number
};

struct TPasswordResult : TApiStatus {};

namespace Session {
// "1" (id "1"): "Username" as given (not trimmed), "Password", "Version" (the program's version
// with build number), "logid" (LogId). FillSignIn writes it into request (for the blocking
// sign-in); ReadSignIn reads an answer into the typed result.
[[nodiscard]] TKxReqJob* SignIn(QObject* owner, const QString& userName, const QString& password,
                  std::function<void(const TSignInResult&)> done);
void FillSignIn(TDcJson& request, const QString& userName, const QString& password);
TSignInResult ReadSignIn(bool ok, const QString& errdesc, const Json& value);
// "2" (id "2"): "Username", "Password", "QQ", "Phone", "agent" as given.
[[nodiscard]] TKxReqJob* Register(QObject* owner, const QString& userName, const QString& password, const QString& qq,
                    const QString& phone, const QString& agent, std::function<void(const TRegisterResult&)> done);
// "6" (id 0): "set" the user's settings. Without done the job has no end event at all (it never
// calls back into the main thread, so a plain wait on it is safe).
[[nodiscard]] TKxReqJob* SignOut(QObject* owner, const Json& settings, std::function<void(const TSignOutResult&)> done = {});
// "5" (id "5"): {} -> "b", "rmb", "cj" and the account centre's members (TBalanceResult).
[[nodiscard]] TKxReqJob* Balance(QObject* owner, std::function<void(const TBalanceResult&)> done);
// "11": "Password" the current one, "NPassword" the new one.
[[nodiscard]] TKxReqJob* ChangePassword(QObject* owner, const QString& current, const QString& next,
                          std::function<void(const TPasswordResult&)> done);
}
