#include "app/AppEntry.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The browser views (marquee, advert, report pages) are small and mostly still: drawn by the
    // software scene graph they cost a fraction of what a software OpenGL stack (the only one on
    // machines without a graphics driver) spends on every frame. A user's own choice stays.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    return AppEntry::Run(app);
}
