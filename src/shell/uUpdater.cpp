/*
 * Checks for a new version, downloads its package and verifies the package's signature. TUpdater
 * asks the version service in its own thread and passes the outcome to the main thread.
 * TUpdaterDown lives in the main thread and drives a TFileDownLoadThread, whose callbacks it
 * routes back to itself through a guard. TDownLoadMonitor sits inside the download and ends it on
 * a stop request or a long silence. Both thread classes, as used here, free themselves after they
 * finish, and so does TUpdaterDown once its thread has ended.
 */
#include "shell/uUpdater.h"

#include "BuildInfo.h"
#include "base/state/unt_ShareFunc.h"
#include "base/net/MainThreadCall.h"
#include "base/net/unt_http.h"
#include "platform/PackageSignature.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QSaveFile>
#include <QSysInfo>
#include <QTimeZone>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace {
constexpr int BeijingOffsetSecs = 8 * 3600;

// A member of a version entry as text (the list may carry numbers where texts are expected).
QString EntryText(const Json& entry, const char* key)
{
    // A missing or null member gives an empty text, and the number 5 gives "5". An object or array
    // throws, which ends the whole version check in TUpdater::run.
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number() || it->is_boolean())
        return QString::fromStdString(it->dump());
    throw std::invalid_argument("malformed version entry");
}
}

// =============================================================================================
// Helpers

TDateTime GetExeLinkTime(const QString& fileName)
{
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString asked = fileName.isEmpty() ? own : QFileInfo(fileName).canonicalFilePath();
    // The stamp is built into this program, so it can answer for its own file alone.
    // canonicalFilePath is empty for a file that does not exist, which is refused too.
    if (asked.isEmpty() || asked != own)
        throw std::runtime_error("no link time stamp for " + fileName.toStdString());
    // The stamp is in seconds since 1970 UTC; the zone changes how the moment is displayed, not
    // the moment itself.
    return QDateTime::fromSecsSinceEpoch(BuildInfo::LinkTimeUtc, QTimeZone(BeijingOffsetSecs));
}

bool IsSkippedVersion(const QString& version, const Json& unDownVersion)
{
    if (!unDownVersion.is_array())
        return false;
    for (const Json& item : unDownVersion) {
        if (!item.is_string())
            continue;
        // Compared through CompVer and not as text; a result of 0 means equal. Entries that are
        // not strings are passed over.
        if (TShareFunc::CompVer(QString::fromStdString(item.get<std::string>()), version) == 0)
            return true;
    }
    return false;
}

bool IsSkippedVersion(const QString& version)
{
    auto it = LocalSettings.find("UnDownVersion");
    return it != LocalSettings.end() && IsSkippedVersion(version, *it);
}

bool IsWindowsVistaOrLater()
{
    // Takes the part before the first dot: "6.1.7601" gives 6 and true, "5.1.2600" gives 5 and
    // false.
    return QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt() > 5;
}

bool CheckUpdatePackage(const QString& packageUrl, const QString& packageFile, QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        QFile::remove(packageFile);   // a refused package is never used, so it is not kept either
        return false;
    };
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("the package file cannot be read"));
    const QByteArray package = file.readAll();
    // Closed before the checks that may refuse, since some platforms cannot remove a file that is
    // still open.
    file.close();

    QByteArray signature;
    try {
        TZcHttp http;
        http.ConnectTimeout = 30000;
        http.ReadTimeout = 30000;
        // The signature is expected beside the package, at the same address with ".sig" appended.
        // A failed fetch refuses the package just as a wrong signature does.
        signature = http.Get(packageUrl + QStringLiteral(".sig"));
    } catch (const EZcHttpError& e) {
        return refuse(QStringLiteral("the package signature cannot be fetched: ") + e.Message);
    }
    QString why;
    if (!VerifyPackageSignature(package, signature, &why))
        return refuse(why);
    return true;
}

// =============================================================================================
// TUpdater

TUpdater::TUpdater(TNewVersionEvent AOnNewVersion, TNotifyEvent AOnNoUpdate, bool Opendown, QObject* context)
    : OnNewVersion(std::move(AOnNewVersion)), OnNoUpdateEvent(std::move(AOnNoUpdate)), fOpendown(Opendown),
      FHasContext(context != nullptr), FContext(context)
{
    auto it = LocalSettings.find("UnDownVersion");
    // The skip list is copied here, so the worker thread reads its own copy and not LocalSettings.
    FUnDownVersion = it != LocalSettings.end() ? *it : Json();
    // The object deletes itself after the thread ends, so a pointer from Create must not be
    // deleted or kept past that point.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TUpdater* TUpdater::Create(TNewVersionEvent AOnNewVersion, TNotifyEvent AOnNoUpdate, bool Opendown, QObject* context)
{
    auto* updater = new TUpdater(std::move(AOnNewVersion), std::move(AOnNoUpdate), Opendown, context);
    updater->start();
    return updater;
}

QString TUpdater::VersionKey()
{
    // Format 'f' with 0 decimals writes the milliseconds as plain digits; the default format would
    // turn a 13-digit number into an exponent.
    return QString::number(MilliSecondsSince1970(GetExeLinkTime(QString())), 'f', 0);
}

void TUpdater::run()
{
    try {
        Execute();
    } catch (const std::exception&) {
        // A check that goes wrong ends silently; the next one tries again.
    }
}

void TUpdater::Synchronize(const std::function<void()>& fn)
{
    // Decided by whether a context was given at construction, not by what FContext holds now, so a
    // call tied to a context never turns into an unbound one.
    if (FHasContext)
        CallInMainThread(FContext, fn);
    else
        CallInMainThread(fn);
}

void TUpdater::Execute()
{
    const QString text = InetGetText(VersionUrl + QLatin1Char('/') + VersionKey());
    auto noUpdate = [this] {
        if (OnNoUpdateEvent)
            OnNoUpdateEvent();
    };
    // An empty answer reports no update but leaves OfferedVersions as it was; an answer without a
    // usable result list also empties it.
    if (text.trimmed().isEmpty()) {
        Synchronize(noUpdate);
        return;
    }
    const Json answer = Json::parse(text.toStdString());
    Json offered = Json::array();
    auto result = answer.is_object() ? answer.find("result") : answer.end();
    if (!answer.is_object() || result == answer.end() || !result->is_array() || result->empty()) {
        Synchronize([noUpdate] {
            OfferedVersions = Json::array();
            noUpdate();
        });
        return;
    }

    finfo.clear();
    for (const Json& entry : *result) {
        if (!entry.is_object())
            throw std::invalid_argument("malformed version entry");
        const QString v = EntryText(entry, "v");
        // fOpendown bypasses the skip list. Otherwise, with 2.3 and 2.2 offered and 2.3 skipped,
        // fver and FDUrl both come from 2.2, and finfo describes 2.2 alone.
        if (!fOpendown && IsSkippedVersion(v, FUnDownVersion))
            continue;
        if (fver.isEmpty()) {
            fver = v;
            // The package of the version that is offered, not simply the first entry's.
            FDUrl = EntryText(entry, "u");
        }
        finfo += QStringLiteral("\r\nVersion ") + v + QStringLiteral(" (") + EntryText(entry, "d") +
                 QStringLiteral("):\r\n") + EntryText(entry, "i");
        offered.push_back(v.toStdString());
    }

    // OfferedVersions is assigned inside the handed-over call, just before the callback, so the
    // callback already sees the new list. If all entries were skipped, fver is empty and
    // OnNewVersion does not run.
    Synchronize([this, offered] {
        OfferedVersions = offered;
        if (!fver.isEmpty() && OnNewVersion)
            OnNewVersion(fver, FDUrl, finfo);
    });
}

// =============================================================================================
// TDownLoadMonitor

TDownLoadMonitor::TDownLoadMonitor(TFileDownLoadThread* thread) : FThread(thread) {}

void TDownLoadMonitor::Begin(int stallTimeoutMs)
{
    m_stallTimeoutMs = stallTimeoutMs;
    // -1 differs from any real byte count, so even a first report of 0 bytes restarts the silence
    // clock.
    m_lastProgress = -1;
    m_silence.start();
}

int TDownLoadMonitor::OnProgress(qint64 progress, qint64 progressMax)
{
    Q_UNUSED(progressMax);
    if (ShouldAbort)
        return E_ABORT;
    // A repeated report of the same count is no progress and lets the silence go on.
    if (progress != m_lastProgress) {
        m_lastProgress = progress;
        m_silence.restart();
    }
    return 0;
}

int TDownLoadMonitor::OnTick()
{
    if (ShouldAbort)
        return E_ABORT;
    // With a limit of 60000 the download ends once the byte count has stood still for 60 seconds.
    // A limit of 0 or less turns the check off.
    if (m_stallTimeoutMs > 0 && m_silence.isValid() && m_silence.elapsed() >= m_stallTimeoutMs)
        return E_STALLED;
    return 0;
}

// =============================================================================================
// TFileDownLoadThread

std::atomic<int> TFileDownLoadThread::DefaultStallTimeoutMs{60000};

TFileDownLoadThread::TFileDownLoadThread(const QString& ASrcURL, const QString& ASaveFileName,
                                         TProcessEvent AProgressEvent, TCompleteEvent ACompleteEvent,
                                         TFailEvent AFailEvent, bool CreateSuspended)
    : SourceURL(ASrcURL), SaveFileName(ASaveFileName), OnProcess(std::move(AProgressEvent)),
      OnComplete(std::move(ACompleteEvent)), OnFail(std::move(AFailEvent)),
      StallTimeoutMs(DefaultStallTimeoutMs), FMonitor(std::make_shared<TDownLoadMonitor>(this))
{
    // Starts by itself only when all three callbacks are set; otherwise the creator calls start().
    // Creating it suspended leaves time to change StallTimeoutMs, which Download reads at its
    // beginning.
    if (!CreateSuspended && OnProcess && OnComplete && OnFail)
        start();
}

// Just raises a flag. The download sees it at its next progress report or 100 ms tick, and Begin
// does not clear it, so a stop before the start still counts.
void TFileDownLoadThread::Stop() { FMonitor->ShouldAbort = true; }

void TFileDownLoadThread::run()
{
    // Download returns 0 on success; both outcome callbacks run in this download thread, not in
    // the creator's.
    const int rc = Download();
    if (rc == 0) {
        if (OnComplete)
            OnComplete(this);
    } else if (OnFail) {
        OnFail(this, rc);
    }
}

int TFileDownLoadThread::Download()
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed download
    // leaves an existing file untouched. Without the fallback, open fails where no temporary file
    // can be made.
    QSaveFile out(SaveFileName);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return FileWriteError;

    const std::unique_ptr<QNetworkAccessManager> nam = NewNetworkManager();
    // Declared after the manager so that it is destroyed first; the manager owns its replies and
    // would otherwise delete this one before the unique_ptr does.
    std::unique_ptr<QNetworkReply> reply(nam->get(NewNetworkRequest(QUrl(SourceURL))));

    int code = 0;
    auto stopWith = [&](int rc) {
        // The first reason wins. It is stored before abort(), which itself raises signals and a
        // network error that must not replace it.
        if (code == 0)
            code = rc;
        reply->abort();
    };
    FMonitor->Begin(StallTimeoutMs);

    QEventLoop loop;
    QTimer tick;
    tick.setInterval(100);
    // The loop is the receiver because it lives in this thread; the QThread object belongs to the
    // thread that created it, and slots bound to it would run there.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (const int rc = FMonitor->OnTick())
            stopWith(rc);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (out.write(reply->readAll()) < 0)
            stopWith(FileWriteError);
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (code != 0)
            return;
        FProgress = received;
        // Qt reports an unknown total as -1; it is passed on as 0, which DoProcess ignores.
        FProgressMax = total < 0 ? 0 : total;
        if (const int rc = FMonitor->OnProgress(FProgress, FProgressMax)) {
            stopWith(rc);
            return;
        }
        if (OnProcess)
            OnProcess(this, FProgress, FProgressMax);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    tick.start();
    // A reply that has already finished will not emit finished again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    tick.stop();

    if (code == 0 && reply->error() != QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An HTTP error status is preferred to Qt's own code: a missing page gives 404, while a
        // refused connection has no status and gives Qt's error 1.
        code = status >= 400 ? status : int(reply->error());
    }
    // Fetches bytes still buffered after the last readyRead; this must come before the commit.
    if (code == 0 && out.write(reply->readAll()) < 0)
        code = FileWriteError;
    if (code == 0 && !out.commit())
        code = FileWriteError;
    if (code != 0)
        out.cancelWriting();
    return code;
}

// =============================================================================================
// TUpdaterDown

TUpdaterDown::TUpdaterDown(bool CreateSuspended)
    : StallTimeoutMs(TFileDownLoadThread::DefaultStallTimeoutMs),
      FAborted(std::make_shared<std::atomic<bool>>(false))
{
    if (!CreateSuspended)
        QTimer::singleShot(0, this, &TUpdaterDown::Start);
}

TUpdaterDown::~TUpdaterDown()
{
    *FAborted = true;
    // The thread is not waited for: it notices the stop and deletes itself, and the raised abort
    // flag silences its remaining hand-backs.
    if (aRunThread)
        aRunThread->Stop();
    EndCursor();
}

void TUpdaterDown::Start()
{
    // Makes a second call harmless, for instance a manual Start before the constructor's timer
    // fires.
    if (FStarted)
        return;
    FStarted = true;
    Execute();
}

void TUpdaterDown::Execute()
{
    if (ProgressBar)
        ProgressBar->setMaximum(100);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCursorShown = true;

    // The download thread reaches this object only in the main thread, through a guard, and
    // only while the download has not been aborted.
    QPointer<TUpdaterDown> self(this);
    const QPointer<QObject> context(this);
    // A shared copy of the flag, so a queued hand-back can read it after this object is gone.
    auto aborted = FAborted;
    auto handBack = [self, context, aborted](std::function<void(TUpdaterDown*)> fn) {
        CallInMainThread(
            context,
            [self, aborted, fn] {
                if (self && !*aborted)
                    fn(self.data());
            },
            aborted.get());
    };
    aRunThread = new TFileDownLoadThread(
        URl, zipfile,
        [handBack](TFileDownLoadThread*, qint64 progress, qint64 progressMax) {
            handBack([=](TUpdaterDown* d) { d->DoProcess(progress, progressMax); });
        },
        [handBack](TFileDownLoadThread*) { handBack([](TUpdaterDown* d) { d->DoComplete(); }); },
        [handBack](TFileDownLoadThread*, int code) { handBack([code](TUpdaterDown* d) { d->DoFail(code); }); },
        true);
    // Set before the thread starts, which is why it is created suspended.
    aRunThread->StallTimeoutMs = StallTimeoutMs;
    TFileDownLoadThread* thread = aRunThread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this] {
        aRunThread = nullptr;
        // The object frees itself once the thread has ended, also after a failure or an Abort, so
        // its holder must not delete it later.
        deleteLater();
    });
    thread->start();
}

void TUpdaterDown::DoProcess(qint64 progress, qint64 progressMax)
{
    if (progressMax == 0)
        return;
    // Truncated, not rounded: 299 of 300 bytes gives 99.67 and shows 99.
    FPosition = int(std::trunc(double(progress) / double(progressMax) * 100.0));
    if (ProgressBar)
        ProgressBar->setValue(FPosition);
}

void TUpdaterDown::DoComplete()
{
    // The cursor is restored and the result stored before the callback, so a dialog opened there
    // has a normal cursor and can read FResultCode.
    EndCursor();
    FResultCode = 0;
    if (onOk)
        onOk();
}

void TUpdaterDown::DoFail(int code)
{
    EndCursor();
    FResultCode = code;
    if (onError)
        onError();
}

void TUpdaterDown::Abort()
{
    *FAborted = true;
    // Neither callback runs after an abort. The object itself stays until the thread's end deletes
    // it.
    onOk = nullptr;
    onError = nullptr;
    if (aRunThread)
        aRunThread->Stop();
    EndCursor();
}

void TUpdaterDown::EndCursor()
{
    // Qt stacks override cursors, so each set needs exactly one restore. The flag ensures that,
    // although completion, failure, Abort and the destructor all come here.
    if (FCursorShown && QCoreApplication::instance()) {
        FCursorShown = false;
        QApplication::restoreOverrideCursor();
    }
}

void TUpdaterDown::killpro() { TShareFunc::killpro(); }
