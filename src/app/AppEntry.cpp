#include "app/AppEntry.h"
#include "app/QuitSignals.h"
#include "ui/kit/ScreenFacts.h"

#include "ui/kit/SkinKit.h"
#include "session/VxAss.h"
#include "session/dmMain.h"
#include "shell/frmMain.h"
#include "platform/LogPrivacy.h"
#include "platform/ProcessHelpers.h"
#include "shell/frmWelcome.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/frmwaiting.h"
#include "base/state/uAppVar.h"
#include "base/net/uReq.h"
#include "base/net/unt_http.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/pages/fraLottery.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace AppEntry {

void InitUnits()
{
    UserAgent = BuildUserAgent();
    // The browser engine takes its proxy when its first page is made.
    ApplyUserProxyToApplication();
    InitReqUnit();
    InitClientInfo(MachineFacts::PrimaryScreen());
    InitMarqueePieces();
    // Settings that cannot be stored are kept in memory and the user is told, once.
    SettingsWriteFailedHook = [](const QString& path, const QString& reason) {
        ShowErrorBox(nullptr, QStringLiteral("设置无法保存到“%1”。").arg(path), reason);
    };
}

void FinalizeUnits()
{
    FinalizeReqUnit();
    SettingsWriteFailedHook = nullptr;
    UserAgent.clear();
    ResetAppVars();
}

bool InstallQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int Run(QApplication& app)
{
    // No log line shows an address's key or session, Qt's own included.
    InstallLogRedaction();
    app.setApplicationName(QStringLiteral("vornex"));
    if (!InstallQtTranslations(app))
        qWarning("Qt's Chinese translations (package qt6-translations-l10n) are missing; its dialogs speak English");
    // A signal or the session manager ends the program the way closing the main window does,
    // settings stored.
    if (!QuitSignals::Install(QuitSignals::QuitApplication))
        qWarning("Signals cannot be routed to the shut-down; they end the program without saving");
    InitUnits();
    // This copy counts from the start (the update check refuses while others run); the files
    // of copies that were killed go on the way. Pages a killed run left in the temporary folder
    // go too, while no other copy may be showing them.
    RegisterRunningCopy();
    if (CountRunningCopies() == 1)
        RemoveTempFiles(QStringLiteral(".html"));
    ApplySkin(app);

    // The splash shows until the main window's start-up first runs the message loop.
    QPointer<TfmWelcome> welcome = new TfmWelcome;
    welcome->show();
    welcome->repaint();
    QApplication::setApplicationDisplayName(QStringLiteral("Vornex彩票软件"));

    // The data module reads both settings files, loads the service configuration, starts its
    // refresh thread and reports the start; its destruction stores the settings, stops the
    // thread and signs out.
    dm = new Tdm;
    // The main window's creation runs its whole start-up; it shows before the browser engine
    // has started.
    TfrmMain::ShowBeforeBrowser = true;
    auto* mainWindow = new TfrmMain;
    // New mail is asked for in the background while the program runs.
    mainWindow->StartInterMailThread();
    mainWindow->show();
    fmwaiting = new Tfmwaiting;
    // The message loop ends when the main window, the last window on screen, closes.
    fmwaiting->setAttribute(Qt::WA_QuitOnClose, false);
    // A request to quit that came while the windows were made ends the program at once.
    const int code = QuitSignals::Requested() ? 0 : app.exec();

    // Shut-down, the last created first: the waiting window, the main window (the page on show
    // stores its settings), the data module (settings written, refresh thread stopped, sign-out).
    delete fmwaiting;
    fmwaiting = nullptr;
    delete mainWindow;
    delete welcome.data();   // only when the message loop never ran long enough to close it
    delete dm;
    dm = nullptr;
    FinalizeUnits();
    QuitSignals::Uninstall();
    return code;
}
}
