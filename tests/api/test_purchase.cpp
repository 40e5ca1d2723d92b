// api/Purchase over real HTTP.
#include "ApiRun.h"

#include "ConfigDocs.h"
#include "ServiceDb.h"

#include "api/Purchase.h"

namespace {
// Fetches the proxy-purchase agreement through the real client call and checks both ends: a stored
// text, the empty one included, arrives unchanged, and a failed connection still reaches the done
// callback with an error.
class PurchaseTest : public ApiTest {};

std::optional<TProxyProtocolResult> FetchProtocol()
{
    return Api::RunAndGet<TProxyProtocolResult>([](auto done) { return Purchase::ProxyProtocol(nullptr, done); });
}
}

TEST_F(PurchaseTest, ProxyProtocolReadsTheConfiguredText)
{
    struct Case {
        const char* stored;
        const char* html;
    };
    const Case cases[] = {
        {"<h2>委托代购协议</h2><ol><li>第一条</li></ol>", "<h2>委托代购协议</h2><ol><li>第一条</li></ol>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        vsvc::setServiceCfg(service->db(), "wtdgprotocol", c.stored);
        // Read before the fetch, so the +1 check below proves that the call made a request of its
        // own.
        const int64_t asked = vsvc::proxyProtocolRequests();
        const auto r = FetchProtocol();
        ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end");
        EXPECT_EQ(r->html, QString::fromUtf8(c.html));
        EXPECT_EQ(vsvc::proxyProtocolRequests(), asked + 1);
    }
}

TEST_F(PurchaseTest, ProxyProtocolFailureReachesDone)
{
    // Nothing is expected to listen on port 1, so the connection itself fails.
    BaseUrl = QStringLiteral("http://127.0.0.1:1");
    const auto r = FetchProtocol();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.isEmpty());
}
