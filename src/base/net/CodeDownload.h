#pragma once
// Code files (CodeDownUrl + hash [+ suffix]) fetched and decoded in one call. Blocking: each
// returns when the file has arrived or the fetch failed.

#include <QString>

// Fetches a code file (CodeDownUrl + hash [+ suffix]) and decodes it; the empty text on any
// failure. DownloadCodeText fetches with InetDownload, HttpDownloadCodeText with TZcHttp.
QString DownloadCodeText(const QString& address);
QString HttpDownloadCodeText(const QString& address);

