#pragma once
// HTTP transport: the one place where network managers are made and where the user's proxy and
// the client's User-Agent are set. It holds the client class TZcHttp with browser-like request
// headers and fixed time-outs, the plain GET helpers, and the asynchronous GET.
//
// The blocking calls (TZcHttp, HttpGetText, TryHttpGet, InetDownload, InetGetText) make their
// own QNetworkAccessManager in the calling thread and wait in a local event loop: they belong on
// worker threads (the request jobs, the match-list loads, the update check), and may run on the
// main thread only where a short freeze is acceptable. InetGetAsync runs on the calling thread's
// message loop and answers there (the main thread's windows). Other code that needs a manager
// of its own (the package download) takes it from NewNetworkManager, never constructs one.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;
class QUrl;

// The User-Agent of every request; built once when the program starts.
extern QString UserAgent;

// "Mozilla/5.0 (Windows NT <major>.<minor>[; WOW64]) Firefox/11.0" from the system's version
// numbers, "; WOW64" on a 64-bit system.
QString BuildUserAgent();
QString BuildUserAgent(int major, int minor, bool is64Bit);

// A failed exchange: no connection, a time-out, or an HTTP status outside 200..299 (StatusCode
// then holds the status and Body the reply's body).
class EZcHttpError : public std::runtime_error {
public:
    EZcHttpError(const QString& message, int statusCode = 0, QByteArray body = {});
    QString Message;
    int StatusCode;
    QByteArray Body;
};

class TZcHttp {
public:
    TZcHttp();

    QString Referer;
    bool ForceEncodeParams = true;
    int ConnectTimeout = 30000;  // ms until the request has been sent
    int ReadTimeout = 600000;    // ms of silence allowed while waiting for the reply
    QString ProxyHost;           // empty: the system's proxy (ProxyFromSystem) or a direct connection
    int ProxyPort = 0;
    bool ProxyFromSystem = true; // no setting of the program's own: the system's proxy serves

    // Details of the last reply.
    int ResponseCode = 0;
    QByteArray ContentType;

    // Posts form fields ("name=value" each) as a urlencoded form after reloading the proxy;
    // the reply's body goes into reply. Any failure gives false.
    bool Post(const QString& url, const QStringList& fields, QByteArray& reply);
    // Posts a body as it is, without a Content-Type; returns the reply's body. Throws
    // EZcHttpError.
    QByteArray Post(const QString& url, const QByteArray& body);
    // The GET of the address as bytes. Throws EZcHttpError.
    QByteArray Get(const QString& url);
    // The GET of the address as text, decoded as the reply declares (UTF-8 when it declares
    // nothing). Throws EZcHttpError.
    QString Text(const QString& url);
};

// Reads the proxy of the current user (Internet Settings "ProxyEnable" and "ProxyServer" of
// RegistryStore::currentUser()) into the client. Without "ProxyEnable" the program has no
// setting of its own and the system's proxy serves (platform/SystemProxy: the environment's
// http_proxy, https_proxy and no_proxy, else the desktop's setting; never for this machine's
// own addresses).
void LoadIEProxy(TZcHttp& http);
// The parse behind LoadIEProxy. Returns false when the setting leaves the proxy unchanged;
// otherwise host and port (empty and 0: no proxy).
bool ParseIEProxy(bool enabled, const QString& server, QString& host, int& port);

// The GET of the address as text with both time-outs set to the given seconds; the empty text
// on any failure.
QString HttpGetText(const QString& url, int seconds);
// The GET with the client's own time-outs; false on any failure.
bool TryHttpGet(const QString& url, QString& text);

// Fetches the address with no extra headers and appends the body to target. True when the
// address could be opened (a reply arrived, whatever its status).
bool InetDownload(const QString& url, QIODevice& target);
bool InetDownload(const QString& url, QByteArray& target);
// The document at the address decoded as GBK, with the raw response headers (CR LF separated)
// in front when headers is set; the empty text when it cannot be opened. When the network
// fails, the copy kept from the last successful fetch of the same address is returned.
QString InetGetText(const QString& url, bool headers = false);

// While one lives, InetGetText on the calling thread answers from the copies this process kept
// of its own earlier fetches only and never goes to the network (the empty text for an address
// it has not fetched yet). Missed: an address asked had no such copy.
class TInetKeptOnly {
public:
    TInetKeptOnly();
    ~TInetKeptOnly();
    TInetKeptOnly(const TInetKeptOnly&) = delete;
    TInetKeptOnly& operator=(const TInetKeptOnly&) = delete;
    bool Missed() const;
};

// While one lives, it follows the fetches of InetGetText on the calling thread. AllSame: at least
// one document was fetched and every one was the same as the copy kept from this process's last
// fetch of its address (a failed fetch counts as a change).
class TInetSameWatch {
public:
    TInetSameWatch();
    ~TInetSameWatch();
    TInetSameWatch(const TInetSameWatch&) = delete;
    TInetSameWatch& operator=(const TInetSameWatch&) = delete;
    bool AllSame() const;
};

// ---- managers and requests ---------------------------------------------------------------
// A manager for the calling thread with the given proxy (empty host: the system's proxy when
// fromSystem, else a direct connection).
std::unique_ptr<QNetworkAccessManager> NewNetworkManager(const QString& proxyHost, int proxyPort,
                                                         bool fromSystem = false);
// A manager for the calling thread with the user's proxy, read now (see LoadIEProxy).
std::unique_ptr<QNetworkAccessManager> NewNetworkManager();
// Gives the user's proxy to what takes the application's proxy, the browser engine: the
// program's own setting as the application proxy, else the system's configuration. Call once
// at start, before the first page is made.
void ApplyUserProxyToApplication();
// A request for url with the client's User-Agent, redirects only where they stay as safe (never
// from https to http), and no cache.
QNetworkRequest NewNetworkRequest(const QUrl& url);

// ---- the asynchronous GET ----------------------------------------------------------------
// What one asynchronous GET brought.
struct TInetReply {
    QNetworkReply* Reply = nullptr;   // the request answered (as InetGetAsync returned it)
    bool Ok = false;                  // a reply with a status of 200..299 arrived
    int StatusCode = 0;               // the HTTP status; 0 when no reply arrived
    QByteArray Body;
    QString Error;                    // why it failed, when it did
};

// Starts a GET of url with the user's proxy and the client's User-Agent on the calling thread's
// message loop. timeoutMs (0: none) limits the wait for the connection and each silence while
// the reply arrives; a time-out ends the request as failed. done runs once, on context's thread
// (the calling thread), when the request has ended - unless context has been destroyed or the
// request was dropped before. Returns the request, which frees itself (and its manager) after
// done; null, with no call of done, when url is not an http or https address.
QNetworkReply* InetGetAsync(const QString& url, int timeoutMs, QObject* context,
                            std::function<void(const TInetReply&)> done);
// Drops a request of InetGetAsync (null: nothing): done is not called, the request is aborted
// and freed.
void DropInetRequest(QNetworkReply* request);
