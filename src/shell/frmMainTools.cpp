// The main window's instant-parlay tool list, self-update launch, system restore and shut-down.

#include "shell/frmMain.h"

#include "ui/kit/OpenInBrowser.h"
#include "base/net/uWebReq.h"
#include "shell/fmUpdate.h"
#include "ui/kit/frmMessageBox.h"
#include "shell/uSelfUpdate.h"
#include "shell/uUpdater.h"
#include "jingcai/fraJcSpf.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"
#include "platform/Folders.h"
#include "session/dmMain.h"
#include "platform/ProcessRunner.h"
#include "ui/kit/UiServices.h"
#include "single/fraDcSpf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

// ---- instant-parlay tools -----------------------------------------------------------------------

void TfrmMain::SetKxGuogParam(TProcessHandle AProcessHandle, TWindowHandle AMainWndHandle,
                              const QString& AMainWndClassName, const QString& AMainWndCaption, bool AIsTestType)
{
    FGuogInfoList.SetKxGuogParam(AProcessHandle, AMainWndHandle, AMainWndClassName, AMainWndCaption, AIsTestType);
}

int TfrmMain::QueryKxGuogStatus(const QString& AMainWndClassName, const QString& AMainWndCaption, bool AIsTestType)
{
    return FGuogInfoList.QueryKxGuogStatus(AMainWndClassName, AMainWndCaption, AIsTestType);
}

// ---- self-update ----------------------------------------------------------------------------------

QString ShippedUpdaterPath()
{
    // The updater is looked for beside the running program. An empty result means it is missing or
    // not executable, and PrivateUpdaterCopy passes that on as its own empty result.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-updater");
    return QFileInfo(path).isExecutable() ? path : QString();
}

QString PrivateUpdaterCopy()
{
    const QString source = ShippedUpdaterPath();
    if (source.isEmpty())
        return QString();
    // A fresh copy under a name nobody can guess, in a folder only this user can enter.
    const QString target = Folders::Private() + QStringLiteral("/kx2_updater_%1").arg(QRandomGenerator::system()->generate64(), 0, 16);
    // QFile::copy refuses to overwrite, so a file already bearing this name would make the copy
    // fail.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return QString();
    // QFile::copy takes over the source's permissions; this narrows them to read, write and
    // execute for the owner, who must be able to run and later delete the copy.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return target;
}

QString NewPackageFileName()
{
    // Only builds a name, with a number from 0 to 2147483646. No file is created here, and
    // deleting the package is left to OnNewSoftVersion.
    return Folders::Private() + QStringLiteral("/~kx%1.zip").arg(QRandomGenerator::system()->bounded(2147483647));
}

// Prepares the updater copy, the settings files and the package check, then starts the updater.
// Every failure after the copy exists deletes that copy again, but packageFile remains the
// caller's to remove. After Started both files must stay, because the new process is using them.
TUpdateLaunch LaunchUpdater(const QString& packageUrl, const QString& packageFile, const QString& programPath)
{
    // Comes first so that a missing updater ends the call before any settings file has been
    // touched.
    const QString updater = PrivateUpdaterCopy();
    if (updater.isEmpty())
        return TUpdateLaunch::NoUpdater;

    // The next start begins from the settings the service keeps.
    QFile::remove(UserSettingsFileName());
    // The skip list lives in LocalSettings ("UnDownVersion"); it is stored with it.
    WriteSettingsFile(LocalSettingsFileName(), LocalSettings);

    // The package must pass before the updater is started, since the updater receives only the
    // file's path and the program's path, not the address it came from.
    if (!CheckUpdatePackage(packageUrl, packageFile)) {
        QFile::remove(updater);
        return TUpdateLaunch::BadPackage;
    }
    const QStringList args{packageFile, programPath};
    const QString programFolder = QFileInfo(programPath).absolutePath();
    bool started = false;
    // Elevated rights are requested only if this user cannot write to the program's folder. If the
    // elevated start fails, the plain start below is still tried, so NotStarted means that no
    // attempt succeeded.
    if (!QFileInfo(programFolder).isWritable())
        started = ProcessRunner::startElevated(updater, args);
    if (!started)
        started = ProcessRunner::startDetached(updater, args);
    if (!started) {
        QFile::remove(updater);
        return TUpdateLaunch::NotStarted;
    }
    return TUpdateLaunch::Started;
}

void TfrmMain::OpenDownloadPage()
{
    // An address in DlUrl takes precedence; the page under WebSite() is used only when DlUrl is
    // empty.
    OpenInBrowser(DlUrl.isEmpty() ? WebSite() + QStringLiteral("/html/download.jsp")
                                  : DlUrl);
}

void TfrmMain::OnNewSoftVersion(const QString& aVar, const QString& ADlUrl, const QString& info)
{
    opencount = CountRunningCopies();
    // This count includes the running program itself, so 1 is the normal case and 2 or more stops
    // the update before the dialog appears.
    if (opencount >= 2) {
        ShowErrorBox(this, QStringLiteral("您打开了%1个程序，为保证顺利升级请确保只有一个程序运行！").arg(opencount));
        return;
    }
    const QString packageUrl = ADlUrl.isEmpty() ? BaseUrl + QStringLiteral("/downloads/Orbalin/Orbalin.zip") : ADlUrl;
    const QString packageFile = NewPackageFileName();

    TfmUpdate dialog(this);
    dialog.spsknlbl1->setText(QStringLiteral("新版本更新信息：%1").arg(aVar));
    dialog.spsknmmo1->setPlainText(info);
    // The dialog and LaunchUpdater must be given the same address and file name, because
    // LaunchUpdater checks the file at that path.
    dialog.downurl = packageUrl;
    dialog.zipfile = packageFile;
    // Any answer other than mrOk drops the update, along with whatever part of the package may
    // already be on disk.
    if (UiServices::instance().execDialog(&dialog) != mrOk) {
        QFile::remove(packageFile);
        return;
    }
    // All results but Started are treated alike: the package is deleted and the user gets the
    // download page instead.
    if (LaunchUpdater(packageUrl, packageFile, QCoreApplication::applicationFilePath()) != TUpdateLaunch::Started) {
        QFile::remove(packageFile);
        OpenDownloadPage();
        return;
    }
    // Reached only once the updater is running. The package is deliberately not removed on this
    // path.
    FGuogInfoList.KillGuogTools();
    TShareFunc::killpro();
}

// ---- system restore -------------------------------------------------------------------------------

void TfrmMain::mniN5Click()
{
    // The outcome is read from CurUser.IsLogin afterwards, not from the call, so the restore goes
    // on only for a logged-in user.
    IsLogin(false, true);
    if (!CurUser.IsLogin)
        return;
    if (ShowConfirmBox(this, QStringLiteral("点击确定后，系统将会还原到当前版本的最初状态!")) != mrOk)
        return;
    RestoreDefaults();
}

void TfrmMain::DeleteDistributionLists()
{
    // A list that does not exist is no problem: QFile::remove just returns false and the loop goes
    // on.
    for (const char* name : {"d_disbtn", "r_disbtn", "j_disbtn"})
        QFile::remove(Folders::Temp() + QLatin1Char('/') + QLatin1String(name));
}

// Puts settings back in memory first and then copies them into the open page, if that page is the
// matching one. Blocks missing from UserSettings are skipped and not created, so a partly filled
// settings object is acceptable.
void TfrmMain::RestoreDefaults()
{
    setBanTestRemind(false);
    setBanIntervalRemind(false);
    IssueChangeNotRemind = false;
    allowregain = false;

    if (UserSettings.contains("TfaJcSpf") && UserSettings["TfaJcSpf"].is_object()) {
        Json& jc = UserSettings["TfaJcSpf"];
        jc["jc_yxz_hhmin"] = "8.00";
        jc["jc_yxz_hhmax"] = "";
        jc["jc_yxz_spfmin"] = "8.00";
        jc["jc_yxz_spfmax"] = "";
    }
    // Stays null unless lottery type 1 is current and its page really is a TfaDcSpf. The stored
    // values are reset either way; only the edits on screen depend on this pointer.
    auto* dcPage = CurLotType == 1 ? qobject_cast<TfaDcSpf*>(CurLottery) : nullptr;
    if (UserSettings.contains("TfaDcSpf") && UserSettings["TfaDcSpf"].is_object()) {
        Json& dc = UserSettings["TfaDcSpf"];
        dc["dc_yxz_spfmin"] = "10.00";
        dc["dc_yxz_spfmax"] = "";
        if (dcPage) {
            dcPage->spnedtyx1->setText(QStringLiteral("10.00"));
            dcPage->spnedtyx2->setText(QString());
        }
    }
    // Runs after the block was reset above, so the edits receive "8.00" and an empty text. It uses
    // the hh pair, and is skipped in JcDgMode.
    if (CurLotType == 10 && !JcDgMode && UserSettings.contains("TfaJcSpf") && UserSettings["TfaJcSpf"].is_object()) {
        if (auto* jcPage = qobject_cast<TfaJcSpf*>(CurLottery)) {
            const Json& jc = UserSettings["TfaJcSpf"];
            jcPage->spnedtyx1->setText(QString::fromStdString(jc.value("jc_yxz_hhmin", std::string())));
            jcPage->spnedtyx2->setText(QString::fromStdString(jc.value("jc_yxz_hhmax", std::string())));
        }
    }
    DeleteDistributionLists();
    if (UserSettings.contains("TfaDcSpf") && UserSettings["TfaDcSpf"].is_object()) {
        UserSettings["TfaDcSpf"]["FChangefilter"] = 0;
        if (dcPage)
            dcPage->SetChangefilter(0);
    }
    // Existing filter sets are replaced by empty objects, so code reading them still finds an
    // object under the key.
    for (const char* key : {"DcfilterSet", "JcfilterSet"})
        if (UserSettings.contains(key))
            UserSettings[key] = Json::object();
    // There may be no current lottery page, hence the null tests. The checks are cleared before
    // the message, and the issue is refreshed after ShowSuccessBox returns.
    if (CurLottery)
        CurLottery->ClearCheck();
    ShowSuccessBox(this, QStringLiteral("系统还原已成功！"));
    if (CurLottery)
        CurLottery->RefreshIssue();
}

// ---- closing ----------------------------------------------------------------------------------------

bool TfrmMain::FormCloseQuery()
{
    // Only mrYes allows the close; any other result of the box keeps the window open.
    return ShowYesNoBox(this, QStringLiteral("您确认要退出%1?").arg(QApplication::applicationDisplayName())) == mrYes;
}

void TfrmMain::StartInterMailThread()
{
    // The callback can arrive after the window is gone. QPointer turns null when its object is
    // destroyed, whereas a captured this would dangle.
    QPointer<TfrmMain> self(this);
    rfintmail = TRefreashInterMailThread::Create([self](bool hasNew) {
        if (!self)
            return;
        // The flag is stored before RefreshInterMail is called, so the refresh can already see the
        // new state.
        CurUser.HasNewMail = hasNew;
        self->RefreshInterMail();
    });
}

void TfrmMain::EndUserTools()
{
    // The tools are closed while the list still holds their entries; Clear comes second because it
    // discards them.
    FGuogInfoList.CloseGuogTools(1500);
    FGuogInfoList.Clear();
}

void TfrmMain::FormDestroy()
{
    EndUserTools();
    // The thread is stopped while rfintmail still refers to it, and only then is the reference
    // released.
    TRefreashInterMailThread::StopAndWait(rfintmail);
    rfintmail.reset();
}
