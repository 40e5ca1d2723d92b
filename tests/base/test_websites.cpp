// The deployment's site addresses: one rule for all (the setting, else the fallback, without a
// trailing "/"), the web site falling back to the service and the partner's trade site to none.
#include "base/net/uWebReq.h"
#include "base/state/uAppVar.h"
#include "platform/DeploySettings.h"

#include <gtest/gtest.h>

TEST(WebSites, OneRuleForEverySite)
{
    BaseUrl = QStringLiteral("http://127.0.0.1:18480");
    struct Case {
        const char* webUrl;
        const char* tradeUrl;
        const char* web;
        const char* trade;
    };
    const Case cases[] = {
        {"", "", "http://127.0.0.1:18480", ""},
        {"https://www.example.org/", "https://trade.example.org//", "https://www.example.org", "https://trade.example.org"},
        {"https://www.example.org", "https://trade.example.org", "https://www.example.org", "https://trade.example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.webUrl);
        Deploy::setValue(QStringLiteral("WebUrl"), QString::fromUtf8(c.webUrl));
        Deploy::setValue(QStringLiteral("TradeUrl"), QString::fromUtf8(c.tradeUrl));
        EXPECT_EQ(WebSite(), QString::fromUtf8(c.web));
        EXPECT_EQ(TradeSite(), QString::fromUtf8(c.trade));
        EXPECT_EQ(DeployedSite(QStringLiteral("StaticUrl"), WebSite()), QString::fromUtf8(c.web));
    }
    Deploy::setValue(QStringLiteral("WebUrl"), QString());
    Deploy::setValue(QStringLiteral("TradeUrl"), QString());
}
