#include "base/state/unt_StrFunc.h"

#include "base/state/unt_ShareFunc.h"

#include <QUrl>

int TStrFunc::GetCharCount(QChar c, const QString& str)
{
    return TShareFunc::GetCharCount(c, str);
}

QString TStrFunc::UrlUtf8Encode(const QString& szInput)
{
    // The unreserved characters of an address are exactly the ones kept.
    return QString::fromLatin1(QUrl::toPercentEncoding(szInput));
}
