/*
 * Builds the request jobs for signing in, registering, signing out, reading the balance and
 * changing the password, and turns the answers into typed results. Each builder allocates a job,
 * writes method, id and whatever parameters it has, and hands the job back without starting it.
 * The end event pairs a member reader with the caller's done. For the sign-in, the filling and the
 * reading are functions of their own, so a caller that runs the request itself gets the same
 * request and result as one using the job.
 */
#include "api/Session.h"

#include "api/ApiEvent.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"

#include <algorithm>
#include <climits>

namespace Session {
namespace {
void ReadSignInMembers(const Json& value, TSignInResult& r)
{
    // Anything but a non-empty object would leave the program without settings.
    const Json* set = JsonRead::Object(value, "set");
    // A null or empty "set" leaves settings at nullopt, so a caller can tell "nothing sent" from
    // settings to apply.
    if (set && !set->empty())
        r.settings = *set;
    r.fl = JsonRead::Number(value, "ba");
    r.rmb = JsonRead::Number(value, "rmb");
    r.cjb = JsonRead::Number(value, "cj");
    r.vipLevel = int32_t(JsonRead::Whole(value, "viplevel"));
    r.registdate = ParseDateTime(JsonRead::Text(value, "sdj"), TDateTime());
}
}

void FillSignIn(TDcJson& request, const QString& userName, const QString& password)
{
    request.setMethod(QStringLiteral("1"));
    // The id is the JSON string "1"; the sign-out and the password change send theirs as numbers.
    request.setId(Json("1"));
    Json& p = request.params();
    // Replaces whatever the caller's request held, so no member of an earlier use goes out with
    // the sign-in.
    p = Json::object();
    p["Username"] = userName.toStdString();
    p["Password"] = password.toStdString();
    p["Version"] = TShareFunc::GetFileVersion(QString(), true).toStdString();
    // LogId is read while the request is filled, not when it is sent; a value stored later does
    // not reach this sign-in.
    p["logid"] = LogId;
}

TSignInResult ReadSignIn(bool ok, const QString& errdesc, const Json& value)
{
    return ApiResult<TSignInResult>(ok, errdesc, value, ReadSignInMembers);
}

TKxReqJob* SignIn(QObject* owner, const QString& userName, const QString& password,
                  std::function<void(const TSignInResult&)> done)
{
    auto* job = new TKxReqJob;
    FillSignIn(job->Request, userName, password);
    job->OnWorkEndEvent = ApiEndEvent<TSignInResult>(owner, ReadSignInMembers, std::move(done));
    return job;
}

TKxReqJob* Register(QObject* owner, const QString& userName, const QString& password, const QString& qq,
                    const QString& phone, const QString& agent, std::function<void(const TRegisterResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("2"));
    job->Request.setId(Json("2"));
    Json& p = job->Request.params();
    p = Json::object();
    p["Username"] = userName.toStdString();
    p["Password"] = password.toStdString();
    p["QQ"] = qq.toStdString();
    p["Phone"] = phone.toStdString();
    p["agent"] = agent.toStdString();
    // TRegisterResult adds nothing to TApiStatus, so the member reader is empty and done gets the
    // status alone.
    job->OnWorkEndEvent = ApiEndEvent<TRegisterResult>(owner, [](const Json&, TRegisterResult&) {}, std::move(done));
    return job;
}

TKxReqJob* SignOut(QObject* owner, const Json& settings, std::function<void(const TSignOutResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("6"));
    job->Request.setId(Json(0));
    // Sets this one member and leaves the rest of the parameters as they are, unlike the builders
    // that first assign a new object.
    job->RequestParams.params()["set"] = settings;
    // The default argument is an empty function, which tests false here; OnWorkEndEvent then stays
    // as the job's constructor left it.
    if (done)
        job->OnWorkEndEvent = ApiEndEvent<TSignOutResult>(owner, [](const Json&, TSignOutResult&) {}, std::move(done));
    return job;
}

TKxReqJob* Balance(QObject* owner, std::function<void(const TBalanceResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("5"));
    job->Request.setId(Json("5"));
    job->OnWorkEndEvent = ApiEndEvent<TBalanceResult>(
        owner,
        [](const Json& value, TBalanceResult& r) {
            // The three balances are optionals: a missing one stays nullopt and cannot be mistaken
            // for a balance of 0. The other members fall back to plain defaults.
            r.fl = JsonRead::NumberMember(value, "b");
            r.rmb = JsonRead::NumberMember(value, "rmb");
            r.cjb = JsonRead::NumberMember(value, "cj");
            r.jyz = JsonRead::Number(value, "jyz");
            // Clamped while still 64 bits wide, because narrowing first would wrap: 3000000000
            // becomes 2147483647, not a negative level.
            r.levelVip = int32_t(std::clamp<int64_t>(JsonRead::Whole(value, "level_vip"), INT32_MIN, INT32_MAX));
            r.mail = JsonRead::Text(value, "mail");
            r.task2 = JsonRead::Boolean(value, "task2");
            r.qq = JsonRead::Text(value, "qq");
            r.mobile = JsonRead::Text(value, "mobile");
            r.task1 = JsonRead::Boolean(value, "task1");
            r.bname = JsonRead::Text(value, "bname");
            r.baddress = JsonRead::Text(value, "baddress");
            r.baccount = JsonRead::Text(value, "baccount");
            r.rname = JsonRead::Text(value, "rname");
            r.icard = JsonRead::Text(value, "icard");
        },
        std::move(done));
    return job;
}

TKxReqJob* ChangePassword(QObject* owner, const QString& current, const QString& next,
                          std::function<void(const TPasswordResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("11"));
    job->Request.setId(Json(11));
    Json& p = job->Request.params();
    p = Json::object();
    // Only the two passwords are written here; the parameters name no account.
    p["Password"] = current.toStdString();
    p["NPassword"] = next.toStdString();
    job->OnWorkEndEvent = ApiEndEvent<TPasswordResult>(owner, [](const Json&, TPasswordResult&) {}, std::move(done));
    return job;
}
}
