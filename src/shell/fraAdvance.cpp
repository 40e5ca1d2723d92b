/*
 * Shows a linked picture in the embedded browser for a limited time. setpicpath checks both
 * addresses, wakes the page, loads the body made by AdvertBody and starts tmrHide. The timer, the
 * close button and a refused address all end in Rest, which hides the frame and freezes the page.
 * The link has to be set before the picture, because setpicpath reads it for both the check and
 * the body.
 */
#include "shell/fraAdvance.h"

#include "base/state/uAppVar.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr int kAdvanceWidth = 260, kHeight = 60, kCloseSize = 16;

QIcon CloseGlyph()
{
    QPixmap pm(kCloseSize, kCloseSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return QIcon(pm);
}
}

TfaAdvance::TfaAdvance(QWidget* owner) : TfaHtml(owner)
{
    setObjectName(QStringLiteral("faAdvance"));
    resize(kAdvanceWidth, kHeight);
    hide();
    fWBContainer->SetShowScrollBars(false);
    fWBContainer->SetCSS(QString());

    btnclose = new QToolButton(this);
    btnclose->setObjectName(QStringLiteral("btnclose"));
    btnclose->setToolTip(QStringLiteral("关闭"));
    btnclose->setAutoRaise(true);
    btnclose->setIcon(CloseGlyph());
    btnclose->setIconSize(QSize(kCloseSize, kCloseSize));
    btnclose->setCursor(Qt::PointingHandCursor);
    btnclose->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:0}"));
    btnclose->setGeometry(kAdvanceWidth - kCloseSize, 0, kCloseSize, kCloseSize);
    btnclose->raise();
    connect(btnclose, &QToolButton::clicked, this, &TfaAdvance::btncloseClick);

    tmrHide = new QTimer(this);
    tmrHide->setObjectName(QStringLiteral("tmrHide"));
    tmrHide->setSingleShot(true);
    connect(tmrHide, &QTimer::timeout, this, &TfaAdvance::tmrHideTimer);

    // The link opens a new window (target "_blank"): it goes to the user's browser instead.
    SetLinksToBrowser(true);
}

// The host test matters beside the scheme: an address can parse and begin with http yet name no
// host. Schemes such as file or javascript fail the comparison.
bool TfaAdvance::IsWebAddress(const QString& address)
{
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString TfaAdvance::AdvertBody(const QString& pic, const QString& link)
{
    // Both texts go in through one arg call, which does not search inserted text for place
    // markers. With chained calls, a link containing "%1F" would have its "%1" replaced by the
    // picture address.
    return QStringLiteral("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"10\">\r\n"
                          "<style type=\"text/css\">\r\n"
                          "body {width: 260px; height: 60px; border: 0; margin: 0; padding: 0; overflow: hidden}\r\n"
                          ".edimg {width: 260px; height: 60px; border: 0; margin: 0; padding: 0}\r\n"
                          "</style>\r\n"
                          "<body>\r\n"
                          "<div class=\"divbox\"><a href=\"%1\" target=\"_blank\"><img class=\"edimg\" src=\"%2\" /></a></div>\r\n"
                          "</body>")
        .arg(link.toHtmlEscaped(), pic.toHtmlEscaped());
}

bool TfaAdvance::setpicpath(const QString& value)
{
    // Stored before the check, so picpath() also returns an address that was refused.
    Fpicpath = value;
    // Addresses from the service: a picture or link that is not a web address shows no advert.
    if (!IsWebAddress(value) || !IsWebAddress(Flinkpath)) {
        Rest();
        return false;
    }
    // Rest may have frozen the page, so it is made active before the new body is loaded.
    WebBrowser1->page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    SetHtml(AdvertBody(value, Flinkpath));
    show();
    btnclose->raise();
    if (CommercialsTime == 0)
        CommercialsTime = 10;
    // A value of 15 gives 15000 ms, 0 has just become 10 and gives 10000, and a negative one is
    // raised to 1 second. Starting a running timer restarts it, so a new picture gets its full
    // time.
    tmrHide->start(std::max(1, CommercialsTime) * 1000);
    // Lets pending show and paint events run before returning; other slots can run inside this
    // call too.
    QCoreApplication::processEvents();
    return true;
}

void TfaAdvance::tmrHideTimer()
{
    Rest();
}

void TfaAdvance::btncloseClick()
{
    Rest();
}

void TfaAdvance::Rest()
{
    // Stopped here because the close button can come before the timeout.
    tmrHide->stop();
    hide();
    // The page reloads itself every ten seconds; once the advert is off the screen its page is
    // frozen (no timers, no reloads) until a new picture wakes it.
    QWebEnginePage* page = WebBrowser1->page();
    // Qt keeps a visible page active, so freezing is requested only when hiding the frame has made
    // the page invisible.
    if (!page->isVisible())
        page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
}

void TfaAdvance::resizeEvent(QResizeEvent* e)
{
    TfaHtml::resizeEvent(e);
    // At a width of 260 the button's left edge is at 244, which keeps it flush with the right
    // side.
    btnclose->move(width() - kCloseSize, 0);
    btnclose->raise();
}
