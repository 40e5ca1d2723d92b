#include "api/Purchase.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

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
    p.add("fs", true).add("mid", f.mid).add("number", f.number).add("Type", 5).add("ltid", 10);
    p.add("issue", f.issue).addCodeText("code", f.code).add("pdes", f.pdes).add("multiple", f.multiple);
    if (f.tickets)
        p.addCodeText("bcode", *f.tickets).add("bcount", f.ticketCount);
    p.add("cover", f.cover);
    return p;
}

TKxReqJob* JcBuyNow(QObject* owner, const TJcBuyNowForm& form, Plans::TDone done)
{
    return Plans::Send(owner, 5, JcBuyNowParams(form), std::move(done));
}
}
