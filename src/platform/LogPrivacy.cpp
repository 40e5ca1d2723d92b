/*
 * Filters log messages so that secrets in them do not reach the message handler behind it. Once
 * installed, the handler passes each message through RedactAddresses, which rebuilds the text
 * piece by piece with LoggableAddress shortening the addresses, then masks secret values still
 * left.
 */
#include "platform/LogPrivacy.h"

#include <QRegularExpression>
#include <QUrl>

#include <atomic>

namespace {

QtMessageHandler previousHandler = nullptr;

void RedactingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    previousHandler(type, context, RedactAddresses(message));
}

} // namespace

QString LoggableAddress(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString RedactAddresses(const QString& text)
{
    // An address runs to the first blank or quote (Qt quotes the address it logs).
    static const QRegularExpression address(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s'"<>()]+)"));
    // A value ends at a blank, quote, "&", comma, semicolon or ")", so "key=abc&x=1" becomes
    // "key=***&x=1".
    static const QRegularExpression secret(
        QStringLiteral(R"(\b(s?key|sid|session\w*|pwd|pass(?:word)?)=[^&\s'",;)]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(done, m.capturedStart() - done);
        const QUrl url(m.captured(), QUrl::TolerantMode);
        // What cannot be read as an address loses everything after its host part.
        out += url.isValid() ? LoggableAddress(url) : m.captured().section(QLatin1Char('/'), 0, 2);
        // The next copy of plain text starts behind this address; the original address itself is
        // not copied.
        done = m.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out.replace(secret, QStringLiteral("\\1=***"));
}

void InstallLogRedaction()
{
    static std::atomic<bool> installed{false};
    // exchange lets one call through; a second would make the handler its own predecessor and
    // recurse without end.
    if (installed.exchange(true))
        return;
    previousHandler = qInstallMessageHandler(RedactingHandler);
}
