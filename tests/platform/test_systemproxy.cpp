// The system's proxy: the environment's variables, no_proxy and this machine's own addresses.
#include "platform/SystemProxy.h"

#include "ProxyEnvironment.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {
QString describe(const QList<QNetworkProxy>& proxies)
{
    const QNetworkProxy& p = proxies.value(0);
    switch (p.type()) {
    case QNetworkProxy::NoProxy:
        return QStringLiteral("direct");
    case QNetworkProxy::HttpProxy:
        return QStringLiteral("http %1:%2").arg(p.hostName()).arg(p.port());
    case QNetworkProxy::Socks5Proxy:
        return QStringLiteral("socks5 %1:%2").arg(p.hostName()).arg(p.port());
    default:
        return QStringLiteral("type %1").arg(int(p.type()));
    }
}
}

TEST(SystemProxy, EnvironmentVariablesNoProxyAndLoopback)
{
    struct Case { const char* http; const char* https; const char* noProxy; const char* url; const char* expected; };
    const Case cases[] = {
        {"http://p.lan:3128", "", "", "http://a.example/doc", "http p.lan:3128"},
        {"p.lan:3128", "", "", "http://a.example/", "http p.lan:3128"},             // no scheme
        {"http://p.lan", "", "", "http://a.example/", "http p.lan:80"},
        {"socks5h://s.lan:9050", "", "", "http://a.example/", "socks5 s.lan:9050"},
        {"https://p.lan:443", "", "", "http://a.example/", "direct"},               // cannot be spoken
        {"", "http://s.lan:8443", "", "https://a.example/", "http s.lan:8443"},
        {"http://p.lan:3128", "http://s.lan:8443", "", "https://a.example/", "http s.lan:8443"},
        // This machine's own addresses never go through a proxy.
        {"http://p.lan:3128", "", "", "http://127.0.0.1:18480/doc", "direct"},
        {"http://p.lan:3128", "", "", "http://127.8.9.1/", "direct"},
        {"http://p.lan:3128", "", "", "http://localhost:8080/", "direct"},
        {"http://p.lan:3128", "", "", "http://api.localhost/", "direct"},
        {"http://p.lan:3128", "", "", "http://[::1]:8080/", "direct"},
        // no_proxy: names with their subdomains, addresses, networks, ports, "*".
        {"http://p.lan:3128", "", "example.org", "http://www.example.org/", "direct"},
        {"http://p.lan:3128", "", "example.org", "http://EXAMPLE.org./", "direct"},
        {"http://p.lan:3128", "", "example.org", "http://badexample.org/", "http p.lan:3128"},
        {"http://p.lan:3128", "", "x.net, .example.org", "http://example.org/", "direct"},
        {"http://p.lan:3128", "", "*.example.org", "http://a.b.example.org/", "direct"},
        {"http://p.lan:3128", "", "*", "http://a.example/", "direct"},
        {"http://p.lan:3128", "", "10.0.0.0/8", "http://10.1.2.3/", "direct"},
        {"http://p.lan:3128", "", "10.0.0.0/8", "http://11.1.2.3/", "http p.lan:3128"},
        {"http://p.lan:3128", "", "192.168.1.5", "http://192.168.1.5:81/", "direct"},
        {"http://p.lan:3128", "", "intra:8080", "http://intra:8080/", "direct"},
        {"http://p.lan:3128", "", "intra:8080", "http://intra/", "http p.lan:3128"},
    };
    for (const Case& c : cases) {
        ProxyEnvironment env(c.http, c.https, c.noProxy);
        EXPECT_EQ(describe(SystemProxy::ForUrl(QUrl(QString::fromLatin1(c.url)))), QString::fromLatin1(c.expected))
            << c.http << " " << c.noProxy << " " << c.url;
    }

    // Credentials in the variable reach the proxy, decoded; upper-case names serve too.
    ProxyEnvironment env("http://u:p%40ss@p.lan:3128");
    const QNetworkProxy p = SystemProxy::ForUrl(QUrl(QStringLiteral("http://a.example/"))).value(0);
    EXPECT_EQ(p.user(), QStringLiteral("u"));
    EXPECT_EQ(p.password(), QStringLiteral("p@ss"));
    qunsetenv("http_proxy");
    qputenv("HTTP_PROXY", "http://upper.lan:1");
    qputenv("NO_PROXY", "skip.example");
    EXPECT_EQ(describe(SystemProxy::ForUrl(QUrl(QStringLiteral("http://a.example/")))), QStringLiteral("http upper.lan:1"));
    EXPECT_EQ(describe(SystemProxy::ForUrl(QUrl(QStringLiteral("http://skip.example/")))), QStringLiteral("direct"));
}
