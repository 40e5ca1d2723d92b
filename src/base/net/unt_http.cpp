/*
 * Fetches web addresses, either blocking or asynchronously, through the proxy the user has set.
 * The blocking calls describe a request as an Exchange, and perform carries it out in a nested
 * event loop and returns an Outcome. TZcHttp turns a failed Outcome into an exception, while the
 * Inet functions return it as a plain result. InetGetText also keeps successful answers on disk,
 * and the thread's TInetKeptOnly and TInetSameWatch scopes change or observe how it uses those
 * copies. InetGetAsync bypasses perform: its reply and manager free themselves when the request
 * ends.
 */
#include "base/net/unt_http.h"
#include "base/net/CodeDownload.h"
#include "base/state/uAppVar.h"

#include "platform/AnsiCodec.h"
#include "platform/Folders.h"
#include "platform/RegistryStore.h"
#include "platform/SystemProxy.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

// Built during static initialisation and read by NewNetworkRequest for each request, so a new
// value applies from the next request on.
QString UserAgent = BuildUserAgent();

namespace {
const QByteArray kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const QByteArray kAcceptLanguage = "en-us,en;q=0.5";
const QByteArray kAcceptCharset = "ISO-8859-1,utf-8;q=0.7,*;q=0.7";
const QString kInternetSettings = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

// The user's proxy into host and port and whether the system's proxy serves instead (all left
// as they are when the setting says nothing usable). Without the program's own setting the
// system decides.
void readUserProxy(QString& host, int& port, bool& fromSystem)
{
    const RegistryStore& reg = RegistryStore::currentUser();
    const QVariant v = reg.value(kInternetSettings, QStringLiteral("ProxyEnable"));
    if (!v.isValid()) {
        host.clear();
        port = 0;
        fromSystem = true;
        return;
    }
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    // Numbers and words both work: "1" and "true" switch the proxy on, "0" and "false" switch it
    // off.
    const bool enabled = ok ? n != 0 : v.toBool();
    QString server;
    if (enabled)
        server = reg.readString(kInternetSettings, QStringLiteral("ProxyServer"));
    // A parsed setting overrides the system even when it yields no host: a switched-off proxy
    // gives an empty host with fromSystem false, which means a direct connection.
    if (ParseIEProxy(enabled, server, host, port))
        fromSystem = false;
}

// One request as perform needs it. The time-outs are in milliseconds, 30 seconds to connect and 10
// minutes of silence afterwards by default. A non-empty proxyHost takes precedence over
// proxyFromSystem.
struct Exchange {
    QByteArray verb = "GET";
    QString url;
    QByteArray body;
    QByteArray contentType;   // empty: none
    bool browserHeaders = true;
    QString referer;
    int connectTimeout = 30000;
    int readTimeout = 600000;
    QString proxyHost;
    int proxyPort = 0;
    bool proxyFromSystem = true;
};

// What came of an Exchange. A 404 still counts as replied and brings its body; without a reply the
// status stays 0. perform fills in error whatever the result, so success must be judged by replied
// and status, as isSuccess does.
struct Outcome {
    bool replied = false;      // a reply (of any status) arrived
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray rawHeaders;     // status line and headers, CR LF separated, ending with a blank line
    QString error;
};

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Blocks the calling thread until the request has finished or timed out. One timer serves both
// limits: it runs with connectTimeout until the request is out, then restarts with readTimeout at
// each sign of progress. A slow download may therefore last longer than readTimeout as long as
// data keeps coming.
Outcome perform(const Exchange& ex)
{
    Outcome out;
    const QUrl url(ex.url);
    if (!isWebAddress(url)) {
        out.error = QStringLiteral("invalid address");
        return out;
    }
    const std::unique_ptr<QNetworkAccessManager> nam = NewNetworkManager(ex.proxyHost, ex.proxyPort, ex.proxyFromSystem);
    QNetworkRequest req = NewNetworkRequest(url);
    if (ex.browserHeaders) {
        req.setRawHeader("Accept", kAccept);
        req.setRawHeader("Accept-Language", kAcceptLanguage);
        req.setRawHeader("Accept-Charset", kAcceptCharset);
    }
    if (!ex.referer.isEmpty())
        req.setRawHeader("Referer", ex.referer.toUtf8());
    if (!ex.contentType.isEmpty())
        req.setRawHeader("Content-Type", ex.contentType);
    // A plan's code file is its owner's until it is public: its GET names the session.
    const QString codeFiles = CodeDownUrl;
    // The empty test matters, since every address starts with an empty prefix and the session
    // header would then go to all of them.
    if (ex.verb == "GET" && !codeFiles.isEmpty() && ex.url.startsWith(codeFiles)) {
        const QString session = GetSessionID();
        if (!session.isEmpty())
            req.setRawHeader(CodeFileSessionHeader, session.toUtf8());
    }

    // A custom verb: QNAM's own POST adds a Content-Type when none is given.
    QNetworkReply* reply = ex.verb == "GET" ? nam->get(req) : nam->sendCustomRequest(req, ex.verb, ex.body);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool connected = false;
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        // abort makes the reply emit finished, which is what ends the loop; timedOut is set first
        // so that the result is read as a time-out.
        reply->abort();
    });
    // Progress extends the limit only after the connection stands; before that the connect
    // time-out keeps running undisturbed.
    const auto activity = [&] {
        if (connected)
            timer.start(ex.readTimeout);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        connected = true;
        timer.start(ex.readTimeout);
    });
    // A redirect starts a new connection: the connect time-out applies again.
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&] {
        connected = false;
        timer.start(ex.connectTimeout);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, activity);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, activity);
    // A long upload is progress too: the connection stands once bytes go out.
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 sent, qint64) {
        if (sent > 0)
            connected = true;
        activity();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(ex.connectTimeout);
    // A reply that is already finished won't emit finished again, and the loop would never quit.
    // User input is held back while waiting, but timers and other events still run, so callers can
    // be re-entered by those.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Headers may have arrived before a time-out, so a valid status alone isn't enough: the
    // cut-off body must not pass as a reply.
    if (status.isValid() && !timedOut) {
        out.replied = true;
        out.status = status.toInt();
        out.body = reply->readAll();
        out.contentType = reply->rawHeader("Content-Type");
        // The head is rebuilt from the parsed parts, for example "HTTP/1.1 200 OK", and names
        // HTTP/1.1 whatever protocol was spoken.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(out.status) + ' '
            + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() + "\r\n";
        for (const auto& pair : reply->rawHeaderPairs())
            head += pair.first + ": " + pair.second + "\r\n";
        out.rawHeaders = head + "\r\n";
    }
    out.error = timedOut ? QStringLiteral("time-out") : reply->errorString();
    // The reply belongs to the manager, so it is deleted here, before nam goes out of scope.
    delete reply;
    return out;
}

bool isSuccess(const Outcome& o)
{
    return o.replied && o.status >= 200 && o.status < 300;
}

// Decodes by the charset in the Content-Type: text/html; charset="GBK" is split at the semicolon,
// and the quotes are dropped to leave GBK. A missing charset, or one the decoder doesn't know,
// falls back to UTF-8.
QString decodeDeclared(const QByteArray& body, const QByteArray& contentType)
{
    QByteArray charset;
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset="))
            charset = part.mid(8).trimmed().replace('"', "");
    }
    if (!charset.isEmpty()) {
        QStringDecoder dec(charset.constData());
        if (dec.isValid())
            return dec(body);
    }
    return QString::fromUtf8(body);
}

Exchange fromClient(const TZcHttp& http, const QString& url)
{
    Exchange ex;
    ex.url = url;
    ex.referer = http.Referer;
    ex.connectTimeout = http.ConnectTimeout;
    ex.readTimeout = http.ReadTimeout;
    ex.proxyHost = http.ProxyHost;
    ex.proxyPort = http.ProxyPort;
    ex.proxyFromSystem = http.ProxyFromSystem;
    return ex;
}

// The session of the plain GET helpers: the agent and the proxy of the system, no extra headers.
Exchange inetExchange(const QString& url)
{
    Exchange ex;
    ex.url = url;
    ex.browserHeaders = false;
    // The proxy setting is read anew for each request, so a change applies without a restart.
    readUserProxy(ex.proxyHost, ex.proxyPort, ex.proxyFromSystem);
    return ex;
}

// The hash gives a fixed-length file name without the characters of an address that a file name
// can't hold. The same address maps to the same file in later runs too, which lets an old copy
// stand in when the network fails.
QString cachePath(const QString& url)
{
    const QByteArray key = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return Folders::Temp() + QStringLiteral("/inetcache/") + QString::fromLatin1(key);
}

// The kept copy of an answer as it is stored: the headers' size on a line, headers, body.
QByteArray copyBytes(const Outcome& o)
{
    // The size comes first because the headers contain line breaks themselves. A head of just
    // "HTTP/1.1 200 OK" and its blank line is 19 bytes, so the file begins with "19" and a line
    // feed.
    return QByteArray::number(o.rawHeaders.size()) + '\n' + o.rawHeaders + o.body;
}

// The addresses whose copies this process stored (a copy from an earlier run is used only when
// the network fails).
QMutex keptLock;
// Shared by all threads and touched only under keptLock. Addresses are added but not removed, so
// the set grows with the number of different addresses fetched.
QSet<QString> keptThisRun;

bool keptByThisRun(const QString& url)
{
    QMutexLocker lock(&keptLock);
    return keptThisRun.contains(url);
}

// QSaveFile replaces the old copy only at commit, so a reader finds either the old or the new copy
// whole. When writing fails the old file stays and the address isn't marked as kept by this run.
void storeCopy(const QString& url, const Outcome& o)
{
    QDir().mkpath(Folders::Temp() + QStringLiteral("/inetcache"));
    QSaveFile f(cachePath(url));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(copyBytes(o));
    if (f.commit()) {
        QMutexLocker lock(&keptLock);
        keptThisRun.insert(url);
    }
}

bool loadCopy(const QString& url, Outcome& o);

// The body is the document; the headers carry times of their own.
bool sameAsCopy(const QString& url, const Outcome& o)
{
    Outcome kept;
    // A copy from an earlier run doesn't count, so the first fetch of an address in this run is
    // reported as different even if the body is equal.
    return keptByThisRun(url) && loadCopy(url, kept) && kept.body == o.body;
}

// The scopes of the calling thread (TInetKeptOnly, TInetSameWatch).
thread_local int keptOnlyDepth = 0;
// Each depth counts the nested scopes of its kind. The results beside it belong to the thread, not
// to one scope object, and are reset when an outermost scope opens.
thread_local bool keptOnlyMissed = false;
thread_local int sameWatchDepth = 0;
thread_local bool sameWatchDiffered = false;
thread_local int sameWatchFetched = 0;

// Reads back what copyBytes wrote. Only successful answers are stored, so the status is given as
// 200 whatever 2xx code it had. The content type isn't restored, and o is left unchanged when the
// file is missing or its first line is no valid size.
bool loadCopy(const QString& url, Outcome& o)
{
    QFile f(cachePath(url));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const int headSize = f.readLine().trimmed().toInt(&ok);
    if (!ok || headSize < 0)
        return false;
    o.rawHeaders = f.read(headSize);
    o.body = f.readAll();
    o.replied = true;
    o.status = 200;
    return true;
}
}

// For example 10, 0 and true give "Mozilla/5.0 (Windows NT 10.0; WOW64) Firefox/11.0".
QString BuildUserAgent(int major, int minor, bool is64Bit)
{
    return QStringLiteral("Mozilla/5.0 (Windows NT %1.%2%3) Firefox/11.0")
        .arg(major)
        .arg(minor)
        .arg(is64Bit ? QStringLiteral("; WOW64") : QString());
}

QString BuildUserAgent()
{
    // The version numbers the system reports: the kernel's major and minor release.
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    int minor = 0;
    if (parts.size() > 1) {
        // Only the leading digits count, so a minor part such as "4-rc1" gives 4; without any
        // digits it is 0.
        QString digits;
        for (QChar c : parts[1]) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        minor = digits.toInt();
    }
    return BuildUserAgent(major, minor, QSysInfo::currentCpuArchitecture().contains(QLatin1String("64")));
}

EZcHttpError::EZcHttpError(const QString& message, int statusCode, QByteArray body)
    : std::runtime_error(message.toStdString()), Message(message), StatusCode(statusCode), Body(std::move(body))
{
}

TZcHttp::TZcHttp()
{
    LoadIEProxy(*this);
}

namespace {
// Sends the request for a client and throws unless the status is 2xx. ResponseCode and ContentType
// are set before the throw, so they describe the failed request as well; ResponseCode is 0 when no
// reply came. An HTTP error carries its status and body in the exception, a network failure only
// the text.
QByteArray run(TZcHttp& http, const Exchange& ex)
{
    const Outcome o = perform(ex);
    http.ResponseCode = o.status;
    http.ContentType = o.contentType;
    if (!o.replied)
        throw EZcHttpError(o.error);
    if (!isSuccess(o))
        throw EZcHttpError(QStringLiteral("HTTP/1.1 %1").arg(o.status), o.status, o.body);
    return o.body;
}
}

// Sends the fields as a form and reports failure by its result instead of an exception; reply is
// then left as it was. The user's proxy setting is read again first and may replace a proxy set by
// hand, which Get and the other Post leave alone.
bool TZcHttp::Post(const QString& url, const QStringList& fields, QByteArray& reply)
{
    LoadIEProxy(*this);
    QByteArray form;
    for (const QString& field : fields) {
        if (!form.isEmpty())
            form += '&';
        if (!ForceEncodeParams) {
            form += field.toUtf8();
            continue;
        }
        // Only the first "=" separates name and value, so "a=b c=d" is sent as "a=b%20c%3Dd".
        // Without ForceEncodeParams the field goes out as given, and the caller must have encoded
        // it.
        const qsizetype eq = field.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? field : field.left(eq);
        form += QUrl::toPercentEncoding(name);
        if (eq >= 0)
            form += '=' + QUrl::toPercentEncoding(field.mid(eq + 1));
    }
    Exchange ex = fromClient(*this, url);
    ex.verb = "POST";
    ex.body = form;
    ex.contentType = "application/x-www-form-urlencoded";
    try {
        reply = run(*this, ex);
        return true;
    } catch (const EZcHttpError&) {
        return false;
    }
}

QByteArray TZcHttp::Post(const QString& url, const QByteArray& body)
{
    Exchange ex = fromClient(*this, url);
    // No content type is set, so the request goes out without one.
    ex.verb = "POST";
    ex.body = body;
    return run(*this, ex);
}

QByteArray TZcHttp::Get(const QString& url)
{
    return run(*this, fromClient(*this, url));
}

QString TZcHttp::Text(const QString& url)
{
    const QByteArray body = Get(url);
    // ContentType is the one Get has just stored, so the fetch must come before the decoding.
    return decodeDeclared(body, ContentType);
}

bool ParseIEProxy(bool enabled, const QString& server, QString& host, int& port)
{
    if (!enabled) {
        host.clear();
        port = 0;
        return true;
    }
    if (server.size() <= 6)
        return false;
    QString s = server.toLower();
    const qsizetype http = s.indexOf(QLatin1String("http="));
    if (http >= 0) {
        s = s.mid(http + 5, 100);
        const qsizetype semi = s.indexOf(QLatin1Char(';'));
        if (semi >= 1)
            s = s.left(semi);
    }
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    bool ok = false;
    const int value = colon < 0 ? 0 : s.mid(colon + 1, 10).toInt(&ok, 10);
    // An address without a numeric port counts as no proxy: "myproxy" clears the host and still
    // returns true.
    if (colon < 0 || !ok) {
        host.clear();
        port = 0;
        return true;
    }
    host = s.left(colon);
    port = value;
    return true;
}

void LoadIEProxy(TZcHttp& http)
{
    readUserProxy(http.ProxyHost, http.ProxyPort, http.ProxyFromSystem);
}

// The seconds limit connecting and silence separately, so the whole call can take longer. A
// failure and an empty page both give an empty text; TryHttpGet tells them apart.
QString HttpGetText(const QString& url, int seconds)
{
    try {
        TZcHttp http;
        http.ConnectTimeout = seconds * 1000;
        http.ReadTimeout = seconds * 1000;
        return http.Text(url);
    } catch (const EZcHttpError&) {
        return QString();
    }
}

bool TryHttpGet(const QString& url, QString& text)
{
    try {
        TZcHttp http;
        text = http.Text(url);
        return true;
    } catch (const EZcHttpError&) {
        text.clear();
        return false;
    }
}

// True means that a reply of any status came, so the body of an error page is written to the
// target as well.
bool InetDownload(const QString& url, QIODevice& target)
{
    const Outcome o = perform(inetExchange(url));
    if (!o.replied)
        return false;
    target.write(o.body);
    return true;
}

bool InetDownload(const QString& url, QByteArray& target)
{
    QBuffer buffer(&target);
    // Append keeps what target already holds and adds the new bytes behind it.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    return InetDownload(url, buffer);
}

// Within a TInetKeptOnly scope only copies stored by this run are used, and the network isn't
// touched. Otherwise the address is fetched: a success is stored, an error status returns its page
// without storing it, and a missing reply falls back to a copy from any run. The text is decoded
// by FromAnsi, whatever charset the answer declares.
QString InetGetText(const QString& url, bool headers)
{
    Outcome o;
    if (keptOnlyDepth > 0) {
        if (!keptByThisRun(url) || !loadCopy(url, o)) {
            keptOnlyMissed = true;
            return QString();
        }
    } else {
        o = perform(inetExchange(url));
        if (isSuccess(o)) {
            if (sameWatchDepth > 0) {
                ++sameWatchFetched;
                // The comparison must precede storeCopy, which overwrites the old copy; afterwards
                // each answer would equal itself.
                sameWatchDiffered = sameWatchDiffered || !sameAsCopy(url, o);
            }
            storeCopy(url, o);
        } else {
            sameWatchDiffered = true;
            if (!o.replied && !loadCopy(url, o))
                return QString();
        }
    }
    return (headers ? FromAnsi(o.rawHeaders) : QString()) + FromAnsi(o.body);
}

TInetKeptOnly::TInetKeptOnly()
{
    // Only the outermost scope clears the flag, so a miss in an inner scope stays visible to the
    // outer one.
    if (keptOnlyDepth++ == 0)
        keptOnlyMissed = false;
}

TInetKeptOnly::~TInetKeptOnly()
{
    --keptOnlyDepth;
}

bool TInetKeptOnly::Missed() const
{
    return keptOnlyMissed;
}

TInetSameWatch::TInetSameWatch()
{
    if (sameWatchDepth++ == 0) {
        sameWatchDiffered = false;
        sameWatchFetched = 0;
    }
}

TInetSameWatch::~TInetSameWatch()
{
    --sameWatchDepth;
}

bool TInetSameWatch::AllSame() const
{
    // At least one successful fetch is required, so a scope that fetched nothing, or read only
    // kept copies, doesn't report "all same".
    return sameWatchFetched > 0 && !sameWatchDiffered;
}

// An explicit host wins, then the system's proxies; with neither, the manager connects directly.
// The manager takes ownership of the factory.
std::unique_ptr<QNetworkAccessManager> NewNetworkManager(const QString& proxyHost, int proxyPort, bool fromSystem)
{
    auto nam = std::make_unique<QNetworkAccessManager>();
    if (!proxyHost.isEmpty())
        nam->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxyHost, quint16(proxyPort)));
    else if (fromSystem)
        nam->setProxyFactory(new SystemProxy::Factory);
    else
        nam->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    return nam;
}

std::unique_ptr<QNetworkAccessManager> NewNetworkManager()
{
    QString host;
    int port = 0;
    // These starting values matter: an unusable setting leaves them unchanged, and the system's
    // proxy is then used.
    bool fromSystem = true;
    readUserProxy(host, port, fromSystem);
    return NewNetworkManager(host, port, fromSystem);
}

// Sets the default for network objects without a proxy of their own. Managers from
// NewNetworkManager carry their own and are unaffected.
void ApplyUserProxyToApplication()
{
    QString host;
    int port = 0;
    bool fromSystem = true;
    readUserProxy(host, port, fromSystem);
    if (host.isEmpty() && fromSystem) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return;
    }
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(host.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                      : QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port)));
}

QNetworkRequest NewNetworkRequest(const QUrl& url)
{
    QNetworkRequest req(url);
    // Redirects are followed from http to https but not from https back to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setRawHeader("User-Agent", UserAgent.toLatin1());
    return req;
}

// Starts a GET and returns at once. An unusable address gives null, and done is then not called.
// The reply deletes itself after finishing, so the caller must not keep the pointer beyond that.
// If context is destroyed earlier, done isn't called, but the request still runs to its end and
// frees itself.
QNetworkReply* InetGetAsync(const QString& url, int timeoutMs, QObject* context,
                            std::function<void(const TInetReply&)> done)
{
    const QUrl address(url);
    if (!isWebAddress(address))
        return nullptr;
    QNetworkRequest req = NewNetworkRequest(address);
    if (timeoutMs > 0)
        req.setTransferTimeout(timeoutMs);
    // One manager per request; the request's end frees it.
    QNetworkAccessManager* nam = NewNetworkManager().release();
    QNetworkReply* reply = nam->get(req);
    QObject::connect(reply, &QObject::destroyed, nam, &QObject::deleteLater);
    // deleteLater takes effect only once control is back in the event loop, so done can still read
    // the reply although this connection is made first.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    if (done) {
        QObject::connect(reply, &QNetworkReply::finished, context ? context : reply, [reply, done = std::move(done)] {
            TInetReply r;
            r.Reply = reply;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            r.StatusCode = status.isValid() ? status.toInt() : 0;
            r.Ok = reply->error() == QNetworkReply::NoError && r.StatusCode >= 200 && r.StatusCode < 300;
            // An aborted reply is already closed and can't be read, so its body stays empty.
            if (reply->isOpen())
                r.Body = reply->readAll();
            if (!r.Ok)
                r.Error = reply->errorString();
            done(r);
        });
    }
    return reply;
}

// Cancels a pending InetGetAsync request without calling done. The pointer must still be alive: a
// request that has finished deletes itself, so its holder has to forget it by then.
void DropInetRequest(QNetworkReply* request)
{
    if (!request)
        return;
    // Cuts off the answer (and the deletion at the end, done here instead); the manager is
    // still freed with the request.
    QObject::disconnect(request, &QNetworkReply::finished, nullptr, nullptr);
    // abort emits finished at once, which is why the connections are cut before it.
    request->abort();
    request->deleteLater();
}
