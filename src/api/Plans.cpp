/*
 * Builds the plan requests for the different lotteries, together with the tips and filter set
 * requests, and reads their replies. For a plan, a form goes through its Params function into a
 * TPlanParams, and Send puts that into a job; Fill reads the reply, and a wrapper around done adds
 * the request type and the repeat flag. Tips and the filter sets bypass Send and use short jobs of
 * their own. No job is started here.
 */
#include "api/Plans.h"

#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

TPlanParams& TPlanParams::add(const char* key, const QString& value)
{
    // Adding a key that is already present replaces its value, here and in the other overloads.
    m_params[key] = value.toStdString();
    return *this;
}

TPlanParams& TPlanParams::add(const char* key, int64_t value)
{
    m_params[key] = value;
    return *this;
}

TPlanParams& TPlanParams::add(const char* key, bool value)
{
    m_params[key] = value;
    return *this;
}

TPlanParams& TPlanParams::add(const char* key, const Json& value)
{
    m_params[key] = value;
    return *this;
}

TPlanParams& TPlanParams::addCodeText(const char* key, const QString& text)
{
    // Codes are sent encoded; Fill applies DecodeCodeText to the "code" of a reply, so callers
    // handle plain text on both sides.
    return add(key, EncodeCodeText(text));
}

namespace Plans {
namespace {
void Fill(const Json& v, TPlanResult& r)
{
    r.info = JsonRead::Text(v, "Info");
    r.hash = JsonRead::Text(v, "hash");
    // hasCode tells a reply that has a code member, even an empty one, from a reply without it.
    if (const Json* code = JsonRead::Member(v, "code")) {
        r.hasCode = true;
        r.code = DecodeCodeText(JsonRead::AsText(*code));
    }
    r.bo = JsonRead::Text(v, "bo");
    // Splitting an empty text gives one empty part, not none, so without this test a missing "bo"
    // would add a prize of 0.
    if (!r.bo.isEmpty()) {
        const QStringList parts = r.bo.split(QLatin1Char(','));
        r.prizes.reserve(size_t(parts.size()));
        // A part that is no number becomes 0 instead of being dropped, so the later prizes keep
        // their positions: "5,x,3" gives 5, 0, 3.
        for (const QString& p : parts)
            r.prizes.push_back(JsonRead::AsNumber(Json(p.toStdString())).value_or(0));
    }
    r.id = JsonRead::Whole(v, "id");
    r.fl = JsonRead::Number(v, "fl");
    r.rmb = JsonRead::Number(v, "rmb");
    r.cj = JsonRead::Number(v, "cj");
    if (const Json* ainfo = JsonRead::Member(v, "ainfo")) {
        r.ainfo1 = JsonRead::Text(*ainfo, "s1");
        r.ainfo2 = JsonRead::Text(*ainfo, "s2");
    }
}

}

TKxReqJob* Send(QObject* owner, int requestId, const TPlanParams& params, TDone done)
{
    auto* job = new TKxReqJob;
    job->Request.setMethod(QStringLiteral("4"));
    // The request id and the "Type" inside params describe the same operation, so callers must
    // give both the same value; the request functions below take them from one form or one
    // constant.
    job->Request.setId(Json(requestId));
    job->RequestParams.params() = params.json();
    job->OnWorkEndEvent = ApiEndEvent<TPlanResult>(
        owner, Fill,
        TDone([requestId, done = std::move(done)](const TPlanResult& result) {
            if (!done)
                return;
            // The result arrives as const, so the request-specific fields are set on a copy.
            // requestId is captured by value because this runs after Send has returned.
            TPlanResult r = result;
            r.type = requestId;
            // Tested just for failures: a repeat is recognised from the error text, judged
            // together with the request id.
            r.repeat = !r.ok && PlanProtocol::IsRepeatError(requestId, r.error);
            done(r);
        }));
    return job;
}

TPlanParams JcParams(const TJcPlanForm& f)
{
    TPlanParams p;
    p.add("fs", f.fs).add("mid", f.mid).add("number", f.number).add("Type", f.type).add("ltid", f.ltid);
    p.add("lten", f.lten).addCodeText("code", f.selection);
    // Without codes neither "bcode" nor "bcount" is sent. DcParams differs: it sends the count
    // either way.
    if (f.codes)
        p.addCodeText("bcode", *f.codes).add("bcount", f.codeCount);
    p.add("issue", f.issue).add("ct", f.ct);
    p.add("multiple_option", Json::array({f.multipleOption[0], f.multipleOption[1]}));
    // A purchase is always sent with cover true, whatever the form says; other types follow the
    // form. DcParams and R9Params apply the same rule.
    p.add("repl", f.replay).add("cover", f.type == PtBuy || f.cover);
    if (f.filtModel)
        p.add("jcfiltmodel", *f.filtModel);
    // Sent as the number 1 or 0, unlike the flags above, which go out as true or false.
    p.add("jcftsyscustom", f.pickLinked ? 1 : 0);
    return p;
}

TKxReqJob* JcRequest(QObject* owner, const TJcPlanForm& form, TDone done)
{
    return Send(owner, form.type, JcParams(form), std::move(done));
}

TPlanParams DcParams(const TDcPlanForm& f)
{
    TPlanParams p;
    p.add("fs", f.fs).add("mid", f.mid).add("number", f.number).add("Type", f.type);
    // An ltid of 0 means none was set, and the key is left out instead of being sent as 0.
    if (f.ltid != 0)
        p.add("ltid", f.ltid);
    p.add("issue", f.issue).addCodeText("code", f.expression);
    if (f.codes)
        p.addCodeText("bcode", *f.codes);
    p.add("bcount", f.codeCount).add("ct", f.ct).add("repl", f.replay).add("lten", f.lten);
    p.add("cover", f.type == PtBuy || f.cover);
    return p;
}

TKxReqJob* DcRequest(QObject* owner, const TDcPlanForm& form, TDone done)
{
    return Send(owner, form.type, DcParams(form), std::move(done));
}

TPlanParams R9Params(const TR9PlanForm& f)
{
    TPlanParams p;
    p.add("fs", f.fs).add("mid", f.mid).add("number", f.number);
    if (f.groups)
        p.add("multipar", *f.groups);
    // The lottery is fixed to R9 here, while the other two forms carry their own ltid.
    p.add("Type", f.type).add("ltid", int(LotKind::R9)).addCodeText("code", f.code).add("bo", f.prizeRange);
    if (f.codes)
        p.add("bcount", f.codeCount).addCodeText("bcode", *f.codes);
    p.add("multiple", 1).add("issue", f.issue).add("ct", f.ct).add("repl", f.replay);
    p.add("cover", f.type == PtBuy || f.cover);
    return p;
}

namespace {
// A syndicate window's save of Type type.
TPlanParams SyndicateParams(const TSyndicateSaveForm& f, int type)
{
    // Shared by the ordinary and the entrusted save, which differ in the type passed in and in the
    // keys the entrusted one adds. The branches decide which of the selection, codes and lottery
    // id are sent.
    TPlanParams p;
    p.add("fs", true).add("Type", type).add("issue", f.issue).add("mid", f.mid);
    // Jc and R9 send "bcode" even when the form has no codes, then as encoded empty text. The last
    // branch leaves the key out in that case.
    const QString codes = f.codes.value_or(QString());
    if (f.kind == LotKind::Jc) {
        // Jc sends the finished codes without the selection, so f.selection has no effect for this
        // kind.
        p.add("ltid", int(LotKind::Jc)).addCodeText("bcode", codes).add("bcount", f.codeCount);
    } else if (f.kind == LotKind::R9) {
        p.addCodeText("code", f.selection).add("ltid", int(LotKind::R9)).addCodeText("bcode", codes);
        p.add("bcount", f.codeCount).add("repl", false).add("bo", f.prizeRange);
    } else {
        // No "ltid" goes out for the remaining kinds, so a new kind that needs one must get a
        // branch of its own.
        p.addCodeText("code", f.selection);
        if (f.codes)
            p.addCodeText("bcode", *f.codes);
        p.add("bcount", f.codeCount);
    }
    p.add("multiple", 1).add("ct", f.ct).add("lten", f.lten).add("number", f.number);
    return p;
}
}

TPlanParams SyndicateSaveParams(const TSyndicateSaveForm& f)
{
    return SyndicateParams(f, PtBuy);
}

TPlanParams EntrustedSaveParams(const TEntrustedSaveForm& f)
{
    // Starts from the same parameters as an ordinary save, under the entrusted type, and adds the
    // three keys that mark the calculation.
    TPlanParams p = SyndicateParams(f.save, ptEntrustCalc);
    p.add("EntrustCalc", true).add("EntrustId", f.entrustId).add("FirstCalc", true);
    return p;
}

TKxReqJob* SaveEntrustedPlan(QObject* owner, const TEntrustedSaveForm& form, TDone done)
{
    // The type here must match the one EntrustedSaveParams writes, since Send labels the result
    // and judges a repeat by it.
    return Send(owner, ptEntrustCalc, EntrustedSaveParams(form), std::move(done));
}

TKxReqJob* SaveSyndicatePlan(QObject* owner, const TSyndicateSaveForm& form, TDone done)
{
    return Send(owner, PtBuy, SyndicateSaveParams(form), std::move(done));
}

TKxReqJob* R9Request(QObject* owner, const TR9PlanForm& form, TDone done)
{
    return Send(owner, form.type, R9Params(form), std::move(done));
}

TJsonReqJob* Tips(QObject* owner, TTipsDone done, const QStringList& names)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("3005"));
    // Created as an array up front, so that no names gives [] and not null.
    Json list = Json::array();
    for (const QString& n : names)
        list.push_back(n.toStdString());
    job->RequestParams.params() = Json{{"name", std::move(list)}};
    job->OnWorkEndEvent = ApiEndEvent<TTipsResult>(
        owner,
        [](const Json& v, TTipsResult& r) {
            // A reply of another shape leaves tips empty without turning the status into a
            // failure.
            if (!v.is_array())
                return;
            for (const Json& e : v) {
                // Entries may be objects with a "t" member or plain values, and empty texts are
                // dropped: [{"t":"A"},"B",""] gives A and B.
                const QString t = e.is_object() ? JsonRead::Text(e, "t") : JsonRead::AsText(e);
                if (!t.isEmpty())
                    r.tips << t;
            }
        },
        std::move(done));
    return job;
}

namespace {
TJsonReqJob* FilterSetJob(const char* method)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QString::fromLatin1(method));
    return job;
}

// Values go in by position, so the order here must follow the fields of TFilterSet.
TFilterSet ReadFilterSet(const Json& e)
{
    return {JsonRead::Whole(e, "id"), JsonRead::Text(e, "name"), JsonRead::Text(e, "remark"), JsonRead::Text(e, "dt"),
            JsonRead::Text(e, "value")};
}
}

TJsonReqJob* ListFilterSets(QObject* owner, int lt, int type, int page, TFilterSetListDone done, const QString& query)
{
    // Reads one page, up to FilterSetPageSize sets as asked by "pc"; list elements that are no
    // objects are skipped, so sets can be shorter than the page the service sent.
    TJsonReqJob* job = FilterSetJob("1007");
    Json& p = job->RequestParams.params();
    p["lt"] = lt;
    p["q"] = query.toStdString();
    p["type"] = type;
    p["p"] = page;
    p["pc"] = FilterSetPageSize;
    job->OnWorkEndEvent = ApiEndEvent<TFilterSetList>(
        owner,
        [](const Json& v, TFilterSetList& r) {
            r.count = JsonRead::Whole(v, "c");
            r.pages = JsonRead::Whole(v, "p");
            if (const Json* list = JsonRead::Array(v, "l"))
                for (const Json& e : *list)
                    if (e.is_object())
                        r.sets.push_back(ReadFilterSet(e));
        },
        std::move(done));
    return job;
}

TJsonReqJob* StoreFilterSet(QObject* owner, int lt, int type, const QString& name, const QString& remark,
                            const QString& value, TFilterSetDone done)
{
    TJsonReqJob* job = FilterSetJob("1008");
    Json& p = job->RequestParams.params();
    // Storing and deleting share method 1008, and "del" tells them apart. A store sends the set's
    // content and no id, so a caller that needs the new id has to list the sets again.
    p["del"] = false;
    p["lt"] = lt;
    p["type"] = type;
    p["name"] = name.toStdString();
    p["remark"] = remark.toStdString();
    p["value"] = value.toStdString();
    job->OnWorkEndEvent = ApiEndEvent<TFilterSetStatus>(owner, [](const Json&, TFilterSetStatus&) {}, std::move(done));
    return job;
}

TJsonReqJob* DeleteFilterSet(QObject* owner, int lt, int type, int64_t id, TFilterSetDone done)
{
    TJsonReqJob* job = FilterSetJob("1008");
    Json& p = job->RequestParams.params();
    // With "del" true the set is named by its id, as found in a ListFilterSets result, along with
    // the lt and type it is filed under.
    p["del"] = true;
    p["id"] = id;
    p["lt"] = lt;
    p["type"] = type;
    job->OnWorkEndEvent = ApiEndEvent<TFilterSetStatus>(owner, [](const Json&, TFilterSetStatus&) {}, std::move(done));
    return job;
}
}
