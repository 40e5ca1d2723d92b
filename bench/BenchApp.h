#pragma once
// The application every widget benchmark runs in: offscreen unless told otherwise, with the
// program's style sheets applied once.
#include "core/SkinKit.h"

#include <QApplication>

inline QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        ApplySkin(*a);   // the program's sheet, the rows' rules included
        return a;
    }();
    return *app;
}
