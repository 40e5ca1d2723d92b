/*
 * Chooses the proxies for a request in a fixed order. An empty host or one on this machine gets a
 * direct connection; next the environment variable for the scheme decides, unless the bypass list
 * names the host; only without such a variable is the desktop's setting asked. The URL and factory
 * entry points end in the same query function. The environment is read anew for each query that
 * gets that far, so a change there counts from the next one on.
 */
#include "platform/SystemProxy.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString environmentValue(const char* lower, const char* upper)
{
    // The lower-case name wins; a blank value counts as unset and lets the upper-case one speak.
    QByteArray value = qgetenv(lower);
    if (value.trimmed().isEmpty())
        value = qgetenv(upper);
    return QString::fromLocal8Bit(value).trimmed();
}

QNetworkProxy proxyFromVariable(const QString& value)
{
    const QUrl url(value.contains(QLatin1String("://")) ? value : QStringLiteral("http://") + value);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy;
    if (scheme == QLatin1String("http"))
        proxy = QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), quint16(url.port(80)));
    else if (scheme == QLatin1String("socks5") || scheme == QLatin1String("socks5h"))
        proxy = QNetworkProxy(QNetworkProxy::Socks5Proxy, url.host(), quint16(url.port(1080)));
    else
        return QNetworkProxy(QNetworkProxy::NoProxy);
    // User and password are percent-encoded in the variable: "p%40ss" is handed to the proxy as
    // "p@ss".
    proxy.setUser(url.userName(QUrl::FullyDecoded));
    proxy.setPassword(url.password(QUrl::FullyDecoded));
    return proxy;
}

// Expects host as hostOf returns it, in lower case and without a closing dot or brackets.
// hostAddress is null when the host is a name; names are not resolved, so address and network
// entries match only hosts written as addresses.
bool entryMatches(QString entry, const QString& host, const QHostAddress& hostAddress, int port)
{
    if (entry == QLatin1String("*"))
        return true;
    if (entry.contains(QLatin1Char('/'))) {
        // parseSubnet reports a malformed network with a prefix length of -1, and such an entry
        // matches nothing.
        const auto subnet = QHostAddress::parseSubnet(entry);
        return !hostAddress.isNull() && subnet.second >= 0 && hostAddress.isInSubnet(subnet);
    }
    // "[::1]:8080", "host:8080": the port limits the entry.
    int entryPort = -1;
    const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
    const bool bracketed = entry.startsWith(QLatin1Char('['));
    // In "[::1]:8080" the last colon follows the bracket, and "host:8080" has just one colon, so
    // both carry a port. A bare "::1" has two colons and stays whole as an address.
    if (colon > 0 && (bracketed ? entry.at(colon - 1) == QLatin1Char(']') : entry.count(QLatin1Char(':')) == 1)) {
        bool ok = false;
        entryPort = entry.mid(colon + 1).toInt(&ok);
        if (!ok)
            return false;
        entry.truncate(colon);
    }
    if (bracketed && entry.endsWith(QLatin1Char(']')))
        entry = entry.mid(1, entry.size() - 2);
    // An unknown port (-1) never equals the entry's, so an entry with a port does not match then.
    if (entryPort >= 0 && entryPort != port)
        return false;
    const QHostAddress entryAddress(entry);
    if (!entryAddress.isNull())
        return !hostAddress.isNull() && entryAddress.isEqual(hostAddress);
    if (entry.startsWith(QLatin1String("*.")))
        entry.remove(0, 2);
    else if (entry.startsWith(QLatin1Char('.')))
        entry.remove(0, 1);
    if (entry.endsWith(QLatin1Char('.')))
        entry.chop(1);
    entry = entry.toLower();
    return !entry.isEmpty() && (host == entry || host.endsWith(QLatin1Char('.') + entry));
}

QString hostOf(const QString& host)
{
    QString h = host.toLower();
    // "localhost." is the fully qualified spelling of "localhost"; both must compare equal.
    if (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    return h;
}

} // namespace

namespace SystemProxy {

bool IsLoopbackHost(const QString& host)
{
    const QString h = hostOf(host);
    if (h == QLatin1String("localhost") || h.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

bool Bypassed(const QString& noProxy, const QString& host, int port)
{
    const QString h = hostOf(host);
    const QHostAddress address(h);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& entry : noProxy.split(separators, Qt::SkipEmptyParts))
        if (entryMatches(entry.trimmed(), h, address, port))
            return true;
    return false;
}

QList<QNetworkProxy> ForQuery(const QNetworkProxyQuery& query)
{
    const QString host = query.peerHostName();
    if (host.isEmpty() || IsLoopbackHost(host))
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    const QString scheme = query.protocolTag().toLower();
    // Any scheme other than https falls under http_proxy.
    const QString variable = scheme == QLatin1String("https") ? environmentValue("https_proxy", "HTTPS_PROXY")
                                                               : environmentValue("http_proxy", "HTTP_PROXY");
    if (!variable.isEmpty()) {
        int port = query.peerPort();
        if (port < 0)
            port = scheme == QLatin1String("https") ? 443 : 80;
        if (Bypassed(environmentValue("no_proxy", "NO_PROXY"), host, port))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        // A variable that is set but unusable gives a direct connection; the desktop's setting is
        // not tried after it.
        return {proxyFromVariable(variable)};
    }
    QList<QNetworkProxy> desktop = QNetworkProxyFactory::systemProxyForQuery(query);
    if (desktop.isEmpty())
        desktop << QNetworkProxy(QNetworkProxy::NoProxy);
    return desktop;
}

QList<QNetworkProxy> ForUrl(const QUrl& url)
{
    return ForQuery(QNetworkProxyQuery(url));
}

QList<QNetworkProxy> Factory::queryProxy(const QNetworkProxyQuery& query)
{
    return ForQuery(query);
}

} // namespace SystemProxy
