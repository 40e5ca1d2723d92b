#pragma once
// HTTP transport: the client class TZcHttp with browser-like request headers, fixed time-outs
// and the user's proxy, and the plain GET helpers. Every call makes its own
// QNetworkAccessManager in the calling thread and waits in a local event loop, so it may run on
// the main thread or on any worker thread.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QIODevice;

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
    QString ProxyHost;           // empty: direct connection
    int ProxyPort = 0;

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

// Reads the proxy of the current user (Internet Settings "ProxyEnable" and "ProxyServer") into
// the client.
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
