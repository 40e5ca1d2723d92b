/*
 * Shows a fixed-size help picture in a dialog that a mouse click closes. A label holding the
 * picture fills the dialog, and a transparent button lies over part of it; the label's mouse
 * releases, caught by the event filter, and the button's clicked signal both end in accept().
 */
#include "records/frmhelpshowsingle.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

const char* const BetLogHelpPath = ":/help/betlog.jpg";

namespace {
// 7 x 7 corner ellipses.
constexpr double CornerRadius = 3.5;
}

Tfmhelpshowsingle::Tfmhelpshowsingle(QWidget* owner) : THelpFrame(owner, CornerRadius)
{
    setObjectName(QStringLiteral("fmhelpshowsingle"));
    setStyleSheet(QStringLiteral("#fmhelpshowsingle { background: #1c2633; }"));
    imghelp = new QLabel(this);
    imghelp->setObjectName(QStringLiteral("imghelp"));
    imghelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imghelp->setPixmap(QPixmap(QString::fromLatin1(BetLogHelpPath)));
    imghelp->setGeometry(0, 0, BetLogHelpSize.width(), BetLogHelpSize.height());
    // The label has no clicked signal, so its releases are picked up through eventFilter.
    imghelp->installEventFilter(this);
    // Created after the label, so it stacks above it and takes the mouse within its rectangle.
    btnspclose = new QPushButton(this);
    btnspclose->setObjectName(QStringLiteral("btnspclose"));
    btnspclose->setFlat(true);
    btnspclose->setFocusPolicy(Qt::NoFocus);
    btnspclose->setCursor(Qt::PointingHandCursor);
    btnspclose->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    btnspclose->setGeometry(BetLogHelpClose);
    connect(btnspclose, &QPushButton::clicked, this, &QDialog::accept);
    resize(BetLogHelpSize);
}

bool Tfmhelpshowsingle::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == imghelp && e->type() == QEvent::MouseButtonRelease) {
        accept();
        // True ends the event here; other events go on to the base class.
        return true;
    }
    return THelpFrame::eventFilter(watched, e);
}
