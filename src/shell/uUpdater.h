#pragma once
// Checking the service for newer versions of the program and downloading the update package.
//
// TUpdater asks the version list once on a worker thread and reports in the main thread.
// TUpdaterDown (main thread) runs a TFileDownLoadThread that downloads the package into a file
// with a QNetworkReply (a manager from the HTTP transport, so the user's proxy and the client's
// User-Agent apply); TDownLoadMonitor watches that download for a stop request and for silence.
// Progress and the result are handed to the main thread with CallInMainThread.

#include "base/state/uAppVar.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QProgressBar;

// The link time of an executable as a TDateTime in UTC+8 (the service's reckoning). The program
// carries its own link time as a build constant; any other file has none and throws
// std::runtime_error.
TDateTime GetExeLinkTime(const QString& fileName);
// True when "UnDownVersion" of LocalSettings lists a version equal to version by CompVer
// ("2.6" equals "2.6.0"). Throws std::invalid_argument when a version text is not numeric.
bool IsSkippedVersion(const QString& version);
bool IsSkippedVersion(const QString& version, const Json& unDownVersion);
// True when the system's major version number is above 5.
bool IsWindowsVistaOrLater();

// Checks a downloaded package against the signature the service publishes beside it
// (packageUrl + ".sig") and the deployment's update-signing key. A package that fails this
// check must not be used.
bool CheckUpdatePackage(const QString& packageUrl, const QString& packageFile, QString* error = nullptr);

// One check of the version list. Create() starts it; the thread frees itself when done.
class TUpdater : public QThread {
    Q_OBJECT
public:
    // (version text, package address, notes)
    using TNewVersionEvent = std::function<void(const QString&, const QString&, const QString&)>;
    using TNotifyEvent = std::function<void()>;

    // Starts a check. Opendown: offer versions even when the user declined them before.
    // The events run in the main thread; with a context object they are dropped once it is
    // destroyed. AOnNoUpdate may be empty.
    static TUpdater* Create(TNewVersionEvent AOnNewVersion, TNotifyEvent AOnNoUpdate, bool Opendown,
                            QObject* context = nullptr);

    // The key the version list is asked with: the program's link time at UTC+8 in milliseconds
    // since 1970, as a decimal number.
    static QString VersionKey();

    TNewVersionEvent OnNewVersion;
    TNotifyEvent OnNoUpdateEvent;

protected:
    void run() override;

private:
    TUpdater(TNewVersionEvent AOnNewVersion, TNotifyEvent AOnNoUpdate, bool Opendown, QObject* context);
    void Execute();
    // Runs fn in the main thread and waits for it; dropped when the context has gone.
    void Synchronize(const std::function<void()>& fn);

    bool fOpendown;
    QString fver;
    QString FDUrl;
    QString finfo;
    Json FUnDownVersion;   // the declined versions when the check started
    bool FHasContext;
    QPointer<QObject> FContext;
};

// Watches one download: answers each progress report, and the periodic tick, with 0 to go on
// or an abort code once the download was told to stop or has been silent too long.
class TDownLoadMonitor {
public:
    static constexpr int E_ABORT = int(0x80004004);
    static constexpr int E_STALLED = int(0x800C000B);   // the connection stayed silent too long

    explicit TDownLoadMonitor(class TFileDownLoadThread* thread);

    class TFileDownLoadThread* FThread;
    std::atomic<bool> ShouldAbort{false};

    // Restarts the silence clock; called when the download starts.
    void Begin(int stallTimeoutMs);
    // A progress report: bytes so far and expected (0 when unknown).
    int OnProgress(qint64 progress, qint64 progressMax);
    // Called periodically while the download runs.
    int OnTick();

private:
    QElapsedTimer m_silence;
    qint64 m_lastProgress = -1;
    int m_stallTimeoutMs = 0;
};

// Downloads SourceURL into SaveFileName on a thread of its own. The file is replaced only by
// a complete download; a failed one leaves no partial package. The result code: 0 for success,
// else a QNetworkReply error, an HTTP status (400..599), TDownLoadMonitor::E_ABORT or
// E_STALLED, or FileWriteError.
class TFileDownLoadThread : public QThread {
    Q_OBJECT
public:
    using TProcessEvent = std::function<void(TFileDownLoadThread*, qint64, qint64)>;
    using TCompleteEvent = std::function<void(TFileDownLoadThread*)>;
    using TFailEvent = std::function<void(TFileDownLoadThread*, int)>;

    static constexpr int FileWriteError = -1;
    // How long a download may stay without data before it ends as failed.
    static std::atomic<int> DefaultStallTimeoutMs;

    // Starts at once unless CreateSuspended or one of the events is empty.
    TFileDownLoadThread(const QString& ASrcURL, const QString& ASaveFileName, TProcessEvent AProgressEvent,
                        TCompleteEvent ACompleteEvent, TFailEvent AFailEvent, bool CreateSuspended);

    QString SourceURL;
    QString SaveFileName;
    TProcessEvent OnProcess;
    TCompleteEvent OnComplete;
    TFailEvent OnFail;
    int StallTimeoutMs;

    qint64 FProgress = 0;
    qint64 FProgressMax = 0;
    std::shared_ptr<TDownLoadMonitor> FMonitor;

    // Tells the download to stop (any thread); it ends as failed with E_ABORT.
    void Stop();

protected:
    void run() override;

private:
    int Download();
};

// The package download behind the update dialog. Set the fields, then Start(). The handlers
// run in the main thread; after Abort() none of them runs. The object frees itself once its
// download thread has ended.
class TUpdaterDown : public QObject {
    Q_OBJECT
public:
    explicit TUpdaterDown(bool CreateSuspended = true);
    ~TUpdaterDown() override;

    QString URl;
    QString zipfile;
    QPointer<QProgressBar> ProgressBar;
    std::function<void()> onOk;
    std::function<void()> onError;
    int StallTimeoutMs;

    int FPosition = 0;
    TFileDownLoadThread* aRunThread = nullptr;
    int ResultCode() const { return FResultCode; }

    void Start();
    // Stops the download; no progress or result reaches the handlers afterwards.
    void Abort();

    // Ends the own process at once, like TShareFunc::killpro.
    [[noreturn]] static void killpro();

private:
    void Execute();
    void DoProcess(qint64 progress, qint64 progressMax);
    void DoComplete();
    void DoFail(int code);
    void EndCursor();

    // Shared with the download thread, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> FAborted;
    bool FStarted = false;
    bool FCursorShown = false;
    int FResultCode = 0;
};
