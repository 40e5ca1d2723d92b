#pragma once
// What the program's log may show of an address. An address can carry a one-time login key, a
// session or a password in its query or its user part, so every message (ours and Qt's own,
// such as the browser launcher's "Unable to detect a web browser to launch '...'") passes
// through one filter that keeps the scheme, host, port and path of each address and drops the
// rest. GUI-free; the message filter is installed once, at program start, from the main thread.

#include <QString>

class QUrl;

// "https://host:port/path" of an address: no user name or password, query or fragment.
QString LoggableAddress(const QUrl& url);
// The text with every address in it ("scheme://...") cut to its loggable form, and every
// "key=", "skey=", "sid=", "session...=", "pwd=", "password=" value outside an address replaced
// by "***".
QString RedactAddresses(const QString& text);
// Puts a message handler in front of the one in place that passes every message on redacted.
// A second call does nothing.
void InstallLogRedaction();
