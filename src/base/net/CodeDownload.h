#pragma once
// Code files (CodeDownUrl + hash [+ suffix]) fetched and decoded in one call. Blocking: each
// returns when the file has arrived or the fetch failed.

#include <QString>

// The request header in which every GET of a code file names the client's session (the HTTP
// transport adds it): the service serves a plan's files to its owner only until they are public.
inline constexpr const char* CodeFileSessionHeader = "X-Vornex-Session";

// Fetches a code file (CodeDownUrl + hash [+ suffix]) and decodes it; the empty text on any
// failure. DownloadCodeText fetches with InetDownload, HttpDownloadCodeText with TZcHttp.
QString DownloadCodeText(const QString& address);
QString HttpDownloadCodeText(const QString& address);

