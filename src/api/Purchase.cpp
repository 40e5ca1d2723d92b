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
}
