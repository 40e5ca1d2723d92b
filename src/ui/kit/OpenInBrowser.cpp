#include "ui/kit/OpenInBrowser.h"

#include "ui/kit/UiServices.h"

#include <QUrl>

bool OpenInBrowser(const QString& url)
{
    const QUrl address(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return UiServices::instance().openUrl(address);
}
