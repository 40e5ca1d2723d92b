/*
 * Pairs a blocking fetch with DecodeCodeFile; failure becomes an empty QString, through
 * InetDownload's result in one routine and a caught std::exception in the other.
 */
#include "base/net/CodeDownload.h"

#include "base/net/unt_http.h"
#include "base/wire/DcFun.h"

QString DownloadCodeText(const QString& address)
{
    QByteArray body;
    if (!InetDownload(address, body))
        return QString();
    return DecodeCodeFile(body);
}

QString HttpDownloadCodeText(const QString& address)
{
    try {
        TZcHttp http;
        return DecodeCodeFile(http.Get(address));
    } catch (const std::exception&) {
        return QString();
    }
}
