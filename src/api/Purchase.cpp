/*
 * Turns purchase forms into ordered request parameters and wraps them in jobs that the caller
 * still has to start. The plan purchases share one path: a params function fills a TPlanParams,
 * and its partner hands that to Plans::Send with a request id. The batch purchase fills the same
 * container but sets up its own short-key job, and the agreement text is fetched by a plain GET.
 * No state is kept between calls, and the order of the add calls is the order on the wire, so
 * moving one changes the request.
 */
#include "api/Purchase.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

namespace Purchase {


TPlanParams JcProxyBuyParams(const TJcProxyBuyForm& f)
{
    TPlanParams p;
    p.add("fs", f.fs).add("mid", f.mid).add("number", f.number).add("Type", f.type);
    // The four continuous-buying keys must directly follow "Type"; for Types 3 and 4
    // "multiple_option" comes next instead.
    if (f.type == ptContBuy)
        p.add("EntrustCalc", true).add("FirstBuy", true).add("ContBuyType", f.contBuyType).add("ContBuyMoney", f.contBuyMoney);
    p.add("multiple_option", Json::array({f.multipleOption[0], f.multipleOption[1]}));
    p.add("ltid", LotKind::Jc).add("ct", f.ct).add("lten", f.lten).add("issue", f.issue);
    p.addCodeText("code", f.selection).add("pdes", f.description);
    // Unlike the other purchase forms, codes is not optional here, so "bcode" and "bcount" go out
    // even when the list is empty.
    p.addCodeText("bcode", f.codes).add("bcount", f.codeCount).add("cover", f.cover);
    // The test is for presence, not value: a filtModel set to 0 would still be sent.
    if (f.filtModel)
        p.add("jcfiltmodel", *f.filtModel);
    // The conversion picks the integer overload of add; passing the bool itself would send true or
    // false instead of 1 or 0.
    p.add("jcftsyscustom", f.pickLinked ? 1 : 0);
    return p;
}

int JcProxyBuyRequestId(int type)
{
    // Types 3 and 4 both give id 3, so the id alone does not tell an upload now from an entrusted
    // one; "Type" in the parameters does.
    return type == ptContBuy ? ptContBuy : ptPurchase;
}

TKxReqJob* JcProxyBuy(QObject* owner, const TJcProxyBuyForm& form, Plans::TDone done)
{
    return Plans::Send(owner, JcProxyBuyRequestId(form.type), JcProxyBuyParams(form), std::move(done));
}
}

namespace Purchase {

TApiGetJob* ProxyProtocol(QObject* owner, std::function<void(const TProxyProtocolResult&)> done, int timeoutMs)
{
    return Api::GetDocument<TProxyProtocolResult>(
        owner, BaseUrl + QStringLiteral("/news/cfg/wtdgprotocol"), timeoutMs,
        [](const Json& result, TProxyProtocolResult& r) { r.html = JsonRead::AsText(result); }, std::move(done));
}

TPlanParams JcBuyNowParams(const TJcBuyNowForm& f)
{
    TPlanParams p;
    p.add("fs", f.fs).add("mid", f.mid).add("number", f.number).add("Type", ptDuplexPurchase).add("ltid", LotKind::Jc);
    p.add("issue", f.issue).addCodeText("code", f.code).add("pdes", f.pdes).add("multiple", f.multiple);
    // One test guards both keys, so a count never travels without its tickets.
    if (f.tickets)
        p.addCodeText("bcode", *f.tickets).add("bcount", f.ticketCount);
    p.add("cover", f.cover);
    return p;
}

TKxReqJob* JcBuyNow(QObject* owner, const TJcBuyNowForm& form, Plans::TDone done)
{
    return Plans::Send(owner, ptDuplexPurchase, JcBuyNowParams(form), std::move(done));
}
}

namespace Purchase {

TPlanParams DcProxyBuyParams(const TDcProxyBuyForm& f)
{
    TPlanParams p;
    // The win/lose purchase names its kind first, the score purchase right after "Type".
    const bool kindFirst = f.ltid == LotKind::DcSf;
    if (kindFirst)
        p.add("ltid", f.ltid);
    p.add("fs", f.fs).add("mid", f.mid).add("number", f.number).add("Type", f.type);
    // With ltid 3 the key lands here, after "Type"; with 2 it was already added above, and with 0
    // neither branch adds it.
    if (f.ltid != 0 && !kindFirst)
        p.add("ltid", f.ltid);
    p.add("issue", f.issue).addCodeText("code", f.expression).add("pdes", f.description);
    p.add("multiple", f.multiple).add("ct", f.ct);
    if (f.codes)
        p.addCodeText("bcode", *f.codes);
    // "bcount" is sent even when codes is unset and "bcode" was left out.
    p.add("bcount", f.codeCount).add("lten", f.lten).add("cover", f.cover).add("filterservicefee", f.feeOption);
    return p;
}

TKxReqJob* DcProxyBuy(QObject* owner, const TDcProxyBuyForm& form, Plans::TDone done)
{
    return Plans::Send(owner, ptPurchase, DcProxyBuyParams(form), std::move(done));
}
}

namespace Purchase {

TPlanParams BuyAgainParams(const TBuyAgainForm& f)
{
    TPlanParams p;
    // "Type" stays ptTest for every lottery; the kind of purchase travels in "pttype".
    p.add("Type", ptTest).add("ltid", f.ltid);
    if (f.ltid == LotKind::Jc) {
        p.add("bte", true).add("tpid", f.planId).add("pttype", f.pttype);
        // An immediate upload (pttype 3) matches neither branch and goes straight on to "cover".
        if (f.pttype == ptEntrust)
            p.add("multiple_option", Json::array({f.multipleOption[0], f.multipleOption[1]}));
        else if (f.pttype == ptContBuy)
            p.add("EntrustCalc", true).add("FirstBuy", true).add("ContBuyType", f.contBuyType)
                .add("ContBuyMoney", f.contBuyMoney);
        p.add("cover", true);
        if (f.mixed)
            p.add("jcfiltmodel", 2);
    } else if (f.ltid == LotKind::R9) {
        p.add("bte", true).add("tpid", f.planId).add("pttype", f.pttype).add("multiple", f.multiple).add("cover", true);
    } else {
        // Every ltid other than 10 and 20 lands here, and "multiple" comes before "bte", whereas
        // choose 9 puts it after "pttype".
        p.add("multiple", f.multiple).add("bte", true).add("tpid", f.planId).add("pttype", f.pttype).add("cover", true);
        p.add("filterservicefee", f.feeOption);
    }
    return p;
}

TKxReqJob* BuyAgain(QObject* owner, const TBuyAgainForm& form, Plans::TDone done)
{
    return Plans::Send(owner, BuyAgainRequestId, BuyAgainParams(form), std::move(done));
}

TPlanParams BatchFilterParams(const TBatchFilterForm& f)
{
    // Starting from an explicit array makes a form without groups send an empty list; the loop
    // keeps the group order.
    Json batch = Json::array();
    for (const TBatchGroupForm& g : f.groups)
        batch.push_back(Json{{"mid", g.mid.toStdString()}, {"count", g.count}, {"code", g.code.toStdString()}});
    TPlanParams p;
    p.add("group_intleap", f.intleap).add("group_leap", f.leap).add("match_interval", f.interval);
    p.add("make_multiple", f.multiple).add("make_mode", f.mode).add("make_type", f.makeType);
    p.add("make_charge", f.charge).add("upload_mode", f.upload).add("issue", f.issue).add("ltid", f.ltid);
    p.add("batch", batch);
    return p;
}

TJsonReqJob* BatchFilter(QObject* owner, const TBatchFilterForm& form, std::function<void(const TBatchFilterResult&)> done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("batchfilter.dcspf"));
    // json() returns a reference into the temporary parameters, which live only until this
    // statement ends, so the reference must not be stored for later use.
    job->RequestParams.params() = BatchFilterParams(form).json();
    job->OnWorkEndEvent = ApiEndEvent<TBatchFilterResult>(
        owner,
        [](const Json& v, TBatchFilterResult& r) {
            r.fl = JsonRead::Number(v, "fl");
            r.rmb = JsonRead::Number(v, "rmb");
            r.cj = JsonRead::Number(v, "cj");
        },
        std::move(done));
    return job;
}

TPlanParams R9PurchaseParams(const TR9PurchaseForm& f)
{
    TPlanParams p;
    p.add("fs", true).add("mid", f.mid).add("number", f.number);
    if (f.groups)
        p.add("multipar", *f.groups);
    p.add("Type", f.type).add("ltid", int(LotKind::R9)).add("issue", f.issue).addCodeText("code", f.code);
    p.add("bo", f.prizeRange).add("pdes", f.description).add("multiple", f.multiple);
    // Here "bcount" precedes "bcode", the reverse of the other purchases.
    if (f.codes)
        p.add("bcount", f.codeCount).addCodeText("bcode", *f.codes);
    p.add("ct", f.ct).add("cover", f.cover);
    return p;
}

TKxReqJob* R9Purchase(QObject* owner, const TR9PurchaseForm& form, Plans::TDone done)
{
    return Plans::Send(owner, ptPurchase, R9PurchaseParams(form), std::move(done));
}
}
