#include "app/AppEntry.h"

#include "core/SkinKit.h"
#include "core/VxAss.h"
#include "core/dmMain.h"
#include "core/uAppVar.h"
#include "core/uReq.h"
#include "core/unt_http.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace AppEntry {
namespace {
constexpr int StartupWaitMs = 15000;
}

void InitUnits()
{
    UserAgent = BuildUserAgent();
    InitReqUnit();
    InitClientInfo();
}

void FinalizeUnits()
{
    FinalizeReqUnit();
    UserAgent.clear();
    ResetAppVars();
}

int Run(QApplication& app)
{
    app.setApplicationName(QStringLiteral("vornex"));
    InitUnits();
    ApplySkin(app);
    QApplication::setApplicationDisplayName(QStringLiteral("Vornex彩票软件"));

    int code = 0;
    {
        // The data module reads both settings files, loads the service configuration, starts
        // its refresh thread and reports the start; its destruction stores the settings,
        // stops the thread and signs out.
        dm = new Tdm;
        // The main window and the waiting window join here. Until they do, the message loop
        // runs only until the start-up exchanges (configuration, start-up report) have ended.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!dm->CfgReq && !dm->LogIdReq)
                loop.quit();
        });
        poll.start(50);
        QTimer::singleShot(StartupWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        delete dm;
        dm = nullptr;
    }
    FinalizeUnits();
    return code;
}
}
