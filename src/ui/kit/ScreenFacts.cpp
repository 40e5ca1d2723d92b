/*
 * Reads the primary screen's colour depth and size through Qt.
 */
#include "ui/kit/ScreenFacts.h"

#include <QGuiApplication>
#include <QScreen>

namespace MachineFacts {
ScreenInfo PrimaryScreen()
{
    ScreenInfo info;
    // primaryScreen() needs a GUI application; without one the default ScreenInfo goes back.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return info;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return info;
    info.depth = screen->depth();
    info.width = screen->geometry().width();
    info.height = screen->geometry().height();
    return info;
}
}
