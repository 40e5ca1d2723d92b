/*
 * Builds a small window that asks the user to wait, kept on top and centred on the primary screen.
 */
#include "ui/kit/frmwaiting.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

Tfmwaiting* fmwaiting = nullptr;

Tfmwaiting::Tfmwaiting(QWidget* owner) : SkinWindow(owner)
{
    setObjectName(QStringLiteral("fmwaiting"));
    setWindowTitle(QStringLiteral("请等待..."));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setProperty("skin", QStringLiteral("skinwait"));
    captionBar()->setMinimizeVisible(false);
    captionBar()->setCloseVisible(false);
    setClientSize(260, 70);

    lbl1 = new QLabel(QStringLiteral("正在加载请稍侯..."), clientArea());
    lbl1->setObjectName(QStringLiteral("lbl1"));
    SetSkin(lbl1, QStringLiteral("label"));
    lbl1->setAlignment(Qt::AlignCenter);
    lbl1->setGeometry(0, 0, 260, 70);

    // Comes after setClientSize, as the centring needs the final size; without a screen the window
    // is not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
