#pragma once
// The proxy the system gives, in place of the Windows proxy configuration where the program's
// own settings say nothing: the environment's http_proxy / https_proxy with no_proxy (lower or
// upper case), else the desktop's setting through Qt's system proxy query. Addresses on this
// machine (localhost, *.localhost, 127.0.0.0/8, ::1) never go through a proxy, so the local
// service is reached directly whatever the environment says.
//
// no_proxy: entries separated by commas or blanks; "*" bypasses every host; a name matches
// itself and its subdomains (a leading "." or "*." is ignored), optionally only on one port
// ("host:8080"); an IP address matches itself, a network ("10.0.0.0/8") its addresses.
// A proxy variable is "[http://][user:password@]host[:port]" (port 80) or socks5:// / socks5h://
// (port 1080); other schemes cannot be spoken, and a request then connects directly.

#include <QList>
#include <QNetworkProxy>
#include <QString>

class QUrl;

namespace SystemProxy {
// The proxies to try for the query, first choice first; never empty.
QList<QNetworkProxy> ForQuery(const QNetworkProxyQuery& query);
QList<QNetworkProxy> ForUrl(const QUrl& url);

// True for a host on this machine.
bool IsLoopbackHost(const QString& host);
// True when the no_proxy text lists the host (port: the port asked for, -1 when unknown).
bool Bypassed(const QString& noProxy, const QString& host, int port);

// A factory that answers with ForQuery, for a network manager (which takes it over).
class Factory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;
};
}
