#pragma once
// The advert frame of the main window: a 260 x 60 picture that links to a page, with a close
// button at its top right; it hides itself after CommercialsTime seconds.
//
//   faAdvance1->move(...);             // the main window's PlaceAdvert()
//   faAdvance1->setlinkpath(linkurl);
//   faAdvance1->setpicpath(picpath);   // shows the advert and starts the hide timer
//
// Both addresses come from the service: only http and https addresses are shown, and they go
// into the page escaped. A click on the picture opens the link in the user's browser.

#include "ui/kit/fraHtml.h"

class QTimer;
class QToolButton;

class TfaAdvance : public TfaHtml {
    Q_OBJECT
public:
    explicit TfaAdvance(QWidget* owner = nullptr);

    QString picpath() const { return Fpicpath; }
    QString linkpath() const { return Flinkpath; }
    void setlinkpath(const QString& value) { Flinkpath = value; }
    // Shows the page of the picture (linked to linkpath) and starts the hide timer. An address
    // that is not http or https shows nothing and leaves the frame hidden; false then.
    bool setpicpath(const QString& value);

    // The page body shown for a picture and a link (both already checked).
    static QString AdvertBody(const QString& pic, const QString& link);
    // True for an http or https address with a host.
    static bool IsWebAddress(const QString& address);

    QToolButton* btnclose;   // 关闭
    QTimer* tmrHide;         // single shot, CommercialsTime seconds

    // "关闭": hides the frame at once.
    void btncloseClick();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void tmrHideTimer();
    // Hides the frame and freezes its page.
    void Rest();
    QString Fpicpath;
    QString Flinkpath;
};
