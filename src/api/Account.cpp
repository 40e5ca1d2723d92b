/*
 * Turns typed arguments into request jobs and their replies into typed results. Each exchange
 * pairs a params builder, which can be called without making a job, with a call that puts those
 * params into a job and attaches an ApiEndEvent. ShortKeyJob, ShortKeyChange and ChangeJob hold
 * the set-up that several calls share. No job is run here; the caller gets it idle.
 */
#include "api/Account.h"

namespace Account {
namespace {
// Used by both Experience and SaveExperience; ApiResult calls it on success only, so a failure
// leaves both texts empty.
void ReadExperience(const Json& value, TExperienceResult& r)
{
    r.dt = JsonRead::Text(value, "dt");
    r.value = JsonRead::Text(value, "value");
}

void FillRecords(const Json& value, TRecordsResult& r)
{
    // A reply whose "l" is missing or no array leaves rows empty, while the page figures and sums
    // below are still read.
    if (const Json* list = JsonRead::Array(value, "l"); list && list->is_array())
        for (const Json& e : *list)
            r.rows.push_back({JsonRead::Text(e, "d"), JsonRead::Text(e, "t"), JsonRead::Number(e, "r"),
                              JsonRead::Number(e, "e"), JsonRead::Number(e, "b"), JsonRead::Text(e, "m")});
    r.pages = JsonRead::Whole(value, "p");
    r.count = JsonRead::Whole(value, "c");
    const Json& s = JsonRead::At(value, "s");
    r.expenseCount = JsonRead::Whole(s, "ec");
    r.incomeCount = JsonRead::Whole(s, "rc");
    r.expenseSum = JsonRead::Number(s, "es");
    r.incomeSum = JsonRead::Number(s, "rs");
}

// Sets no end event: the caller must assign OnWorkEndEvent before the job is run, or the answer
// never reaches done.
TJsonReqJob* ShortKeyJob(const char* method, Json params)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QString::fromLatin1(method));
    job->RequestParams.params() = std::move(params);
    return job;
}
}

// The combo's order differs from that of the codes, so the index cannot be sent as it is: index 3
// becomes 20 and index 4 becomes 10, while -1 (no selection in a Qt combo) falls to 0.
int RecordsTypeOfIndex(int index)
{
    switch (index) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 20;
    case 4:
        return 10;
    default:
        return 0;
    }
}

Json RecordsParams(const TRecordsQuery& q)
{
    Json p = Json::object();
    p["Type"] = q.type;
    p["p"] = q.page;
    p["Dt"] = q.period;
    p["pc"] = q.pageSize;
    p["a"] = q.account;
    return p;
}

// Goes through the same FillRecords as the job of Records, so both read a reply alike, but elapsed
// stays empty here as none is passed. With ok false the rows and sums keep their defaults.
TRecordsResult ReadRecords(bool ok, const QString& errdesc, const Json& value)
{
    return ApiResult<TRecordsResult>(ok, errdesc, value, FillRecords);
}

TKxReqJob* Records(QObject* owner, const TRecordsQuery& query, std::function<void(const TRecordsResult&)> done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("9"));
    job->Request.setId(Json(9));
    job->RequestParams.params() = RecordsParams(query);
    job->OnWorkEndEvent = ApiEndEvent<TRecordsResult>(owner, FillRecords, std::move(done));
    return job;
}

Json ActivateVoucherParams(const QString& code)
{
    return Json{{"cjqcode", code.toStdString()}};
}

TJsonReqJob* ActivateVoucher(QObject* owner, const QString& code, std::function<void(const TVoucherResult&)> done)
{
    auto* job = ShortKeyJob("caijinactivate", ActivateVoucherParams(code));
    // cj is read on success only and is otherwise 0, so done must look at ok to tell a failure
    // from a credit of nothing.
    job->OnWorkEndEvent = ApiEndEvent<TVoucherResult>(
        owner, [](const Json& value, TVoucherResult& r) { r.cj = JsonRead::Number(value, "cj"); }, std::move(done));
    return job;
}

Json ExperienceParams(int lt)
{
    return Json{{"lt", lt}};
}

// Shares method "3002" with SaveExperience; the params here carry no "value", there they do, and
// that is the only difference between the two requests.
TJsonReqJob* Experience(QObject* owner, int lt, std::function<void(const TExperienceResult&)> done)
{
    auto* job = ShortKeyJob("3002", ExperienceParams(lt));
    job->OnWorkEndEvent = ApiEndEvent<TExperienceResult>(owner, ReadExperience, std::move(done));
    return job;
}

Json SaveExperienceParams(int lt, const QString& value)
{
    return Json{{"lt", lt}, {"value", value.toStdString()}};
}

TJsonReqJob* SaveExperience(QObject* owner, int lt, const QString& value,
                            std::function<void(const TExperienceResult&)> done)
{
    auto* job = ShortKeyJob("3002", SaveExperienceParams(lt, value));
    job->OnWorkEndEvent = ApiEndEvent<TExperienceResult>(owner, ReadExperience, std::move(done));
    return job;
}

namespace {
// The reader is empty because no data is taken from the reply to a change: done learns the outcome
// from ok, error and errorCode. The method goes as text and the id as a number, so "15" pairs with
// 15.
TKxReqJob* ChangeJob(QObject* owner, const char* method, int id, Json params, TChangeDone done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QString::fromLatin1(method));
    job->Request.setId(Json(id));
    job->RequestParams.params() = std::move(params);
    job->OnWorkEndEvent = ApiEndEvent<TAccountChangeResult>(owner, [](const Json&, TAccountChangeResult&) {}, std::move(done));
    return job;
}
}

Json ProfileParams(const TProfileForm& form)
{
    Json p = Json::object();
    // An unset optional leaves its key out altogether, whereas one holding an empty text is still
    // sent as an empty string; to omit the name, leave it unset.
    if (form.rname)
        p["rname"] = form.rname->toStdString();
    if (form.icard)
        p["icard"] = form.icard->toStdString();
    p["QQ"] = form.qq;
    p["Password"] = form.password.toStdString();
    return p;
}

TKxReqJob* SaveProfile(QObject* owner, const TProfileForm& form, TChangeDone done)
{
    return ChangeJob(owner, "15", 15, ProfileParams(form), std::move(done));
}

Json IdentityParams(const QString& rname, const QString& icard)
{
    return Json{{"rname", rname.toStdString()}, {"icard", icard.toStdString()}};
}

// Same method and id as SaveProfile and SaveBankCard; the three requests differ only in the keys
// they carry.
TKxReqJob* SaveIdentity(QObject* owner, const QString& rname, const QString& icard, TChangeDone done)
{
    return ChangeJob(owner, "15", 15, IdentityParams(rname, icard), std::move(done));
}

Json BankCardParams(const TBankCardForm& form)
{
    return Json{{"bname", form.bankCode.toStdString()},
                {"baddress", form.branch.toStdString()},
                {"baccount", form.cardNumber.toStdString()},
                {"Password", form.password.toStdString()}};
}

TKxReqJob* SaveBankCard(QObject* owner, const TBankCardForm& form, TChangeDone done)
{
    return ChangeJob(owner, "15", 15, BankCardParams(form), std::move(done));
}

Json WithdrawParams(double yuan, const QString& password)
{
    return Json{{"ba", yuan}, {"Password", password.toStdString()}};
}

TKxReqJob* Withdraw(QObject* owner, double yuan, const QString& password, TChangeDone done)
{
    return ChangeJob(owner, "14", 14, WithdrawParams(yuan, password), std::move(done));
}

Json TransferCoinsParams(const QString& receiver, int64_t coins, const QString& password)
{
    return Json{{"Username", receiver.toStdString()}, {"fl", coins}, {"Password", password.toStdString()}};
}

TKxReqJob* TransferCoins(QObject* owner, const QString& receiver, int64_t coins, const QString& password, TChangeDone done)
{
    return ChangeJob(owner, "16", 16, TransferCoinsParams(receiver, coins, password), std::move(done));
}

Json SmsCodeParams(const TSmsCodeForm& form)
{
    return Json{{"mobile", form.mobile.toStdString()},
                {"smsParam", form.code.toStdString()},
                {"smsTypeId", form.bind ? 7 : 6}};
}

TKxReqJob* SendSmsCode(QObject* owner, const TSmsCodeForm& form, TChangeDone done)
{
    return ChangeJob(owner, "21", 21, SmsCodeParams(form), std::move(done));
}

namespace {
// The short-key counterpart of ChangeJob, differing in the job type and in setting no id.
TJsonReqJob* ShortKeyChange(QObject* owner, const char* method, Json params, TChangeDone done)
{
    auto* job = ShortKeyJob(method, std::move(params));
    job->OnWorkEndEvent = ApiEndEvent<TAccountChangeResult>(owner, [](const Json&, TAccountChangeResult&) {}, std::move(done));
    return job;
}
}

Json BindMobileParams(const TMobileBindForm& form)
{
    // bind travels as a JSON boolean here, unlike SmsCodeParams, which turns the same choice into
    // 7 or 6.
    return Json{{"itype", 1}, {"mvalue", form.mobile.toStdString()}, {"bind", form.bind}, {"smsParam", form.code.toStdString()}};
}

TJsonReqJob* BindMobile(QObject* owner, const TMobileBindForm& form, TChangeDone done)
{
    return ShortKeyChange(owner, "bindmobile", BindMobileParams(form), std::move(done));
}

Json BindEmailParams(const TEmailBindForm& form)
{
    return Json{{"id", 0}, {"email", form.email.toStdString()}, {"bind", form.bind}, {"username", form.userName.toStdString()}};
}

TJsonReqJob* BindEmail(QObject* owner, const TEmailBindForm& form, TChangeDone done)
{
    return ShortKeyChange(owner, "bindemail", BindEmailParams(form), std::move(done));
}
}
