#include "app/AppEntry.h"

#include "core/uAppVar.h"

#include <QApplication>

namespace AppEntry {
void InitUnits()
{
    ResetAppVars();
}

void FinalizeUnits()
{
    ResetAppVars();
}

int Run(QApplication& app)
{
    QApplication::setApplicationDisplayName(QString());
    app.setApplicationName(QStringLiteral("vornex"));
    app.setProperty("title", QStringLiteral("Vornex彩票软件"));
    InitUnits();
    const int code = 0;
    FinalizeUnits();
    return code;
}
}
