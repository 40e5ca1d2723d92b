#pragma once
// A private X server for the tests that need real window-system events (enter, leave, focus,
// pointer moves), which the offscreen platform never sends. The test program's entry starts it
// before the application object exists and points the application at it (DISPLAY, the xcb
// platform); it is ended when the program ends. Without Xvfb on the machine the application
// runs offscreen and every test that needs the display skips with the reason.

#include <QString>

namespace XvfbDisplay {
// Starts Xvfb on a free display (Xvfb picks it: -displayfd) and sets DISPLAY and
// QT_QPA_PLATFORM=xcb; otherwise leaves QT_QPA_PLATFORM=offscreen. Call once, first thing.
void Start();
bool Running();
// Why there is no display ("Xvfb is not installed", ...).
QString Reason();
}

// Skips the calling test when no private X server runs.
#define E2E_NEEDS_DISPLAY()                                                             \
    do {                                                                                \
        if (!XvfbDisplay::Running())                                                    \
            GTEST_SKIP() << "no X server for window-system events: "                    \
                         << XvfbDisplay::Reason().toStdString();                        \
    } while (false)
