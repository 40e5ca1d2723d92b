#pragma once
// Reloading a play page's match list for an issue, the way every page does it:
//
//   worker thread   a fresh list (settings copied from the page's list on the main thread) loads
//                   the issue, under the page unit's lock;
//   main thread     when the page still exists and no later reload of it has started, the fresh
//                   content is swapped into the page's list (rows never point at freed items),
//                   the view is updated, and the end event runs;
//   always          the page's control panel is enabled again when its last reload ends, and a
//                   reload that did not reach its end event (failed, dropped, application
//                   closing) puts the screen cursor back to the default once no other reload of
//                   the page is running. Nothing ever touches a page that has been destroyed.
//
// Typical use in a page's RefreshIssue (TfaLottery::StartIssueLoad wraps it):
//   auto job = StartIssueRefresh<TJcList>(this, FList, PageUnitLock<TfaJcDg>(), issue,
//       SetPageListDefaults<TJcList>,
//       [this] { ShowMatches(); },                       // main thread, after the swap
//       TIssueRefresh::TEndEvent(this, &TfaLottery::IssueJobDone), pnlControl);
//   WaitThreadEnd(job);

#include "base/net/uReq.h"
#include "base/net/unt_http.h"

#include <QMutex>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class TIssueRefresh : public TReqThread {
    Q_OBJECT
public:
    using TEndEvent = TBoundEvent<void(QObject* Sender)>;
    // Worker thread: fills the fresh list; false with the reason in error when it failed.
    using TLoad = std::function<bool(QString* error)>;
    // Main thread: swaps the fresh list in and updates the page.
    using TApply = std::function<void()>;

    // Made on the main thread; page is the page the load belongs to.
    TIssueRefresh(QObject* page, TLoad load, TApply apply);
    ~TIssueRefresh() override;

    TEndEvent OnEnd;
    // Disabled while the load runs (and any later load of the same page).
    QPointer<QWidget> ControlPanel;
    // Held while the load runs (the page unit's lock); may be null.
    QMutex* UnitLock = nullptr;
    // Main thread: called with the reason when the load failed (the page still exists and the
    // load is still its latest).
    std::function<void(const QString& error)> OnError;
    // The page already shows the documents this process loaded last: when the load fetched the
    // same documents again, the page is left as it is (no swap, no update; the end event runs).
    bool LeaveWhenSame = false;

    // Disables the panel, takes the page's next serial and starts the thread. Returns the
    // thread to wait on (it frees itself; hold it in a QPointer).
    QThread* Start();

    // The serial of the latest load started for a page (0 when none).
    static int LatestSerial(const QObject* page);
    // The number of loads of a page that have not ended yet.
    static int Pending(const QObject* page);
    int Serial() const { return FSerial; }

protected:
    void Execute() override;

private:
    QPointer<QObject> FPage;
    bool FSame = false;
    TLoad FLoad;
    TApply FApply;
    int FSerial = 0;
};

// Copies the load settings of a page's match list into a fresh list of the same kind.
template <typename TList>
void CopyListSettings(const TList& from, TList& to)
{
    if constexpr (requires { to.ServerURl = from.ServerURl; })
        to.ServerURl = from.ServerURl;
    if constexpr (requires { to.SetServerURl(from.ServerURl()); })
        to.SetServerURl(from.ServerURl());
    if constexpr (requires { to.AllowBall = from.AllowBall; })
        to.AllowBall = from.AllowBall;
    if constexpr (requires { to.AllowEmptySp = from.AllowEmptySp; })
        to.AllowEmptySp = from.AllowEmptySp;
    if constexpr (requires { to.AllowExpire = from.AllowExpire; })
        to.AllowExpire = from.AllowExpire;
    if constexpr (requires { to.UseCache = from.UseCache; })
        to.UseCache = from.UseCache;
    if constexpr (requires { to.AutoGroup = from.AutoGroup; })
        to.AutoGroup = from.AutoGroup;
    if constexpr (requires { to.UseAutoGroup = from.UseAutoGroup; })
        to.UseAutoGroup = from.UseAutoGroup;
    if constexpr (requires { to.Interval = from.Interval; })
        to.Interval = from.Interval;
    if constexpr (requires { to.SetInterval(from.Interval()); })
        to.SetInterval(from.Interval());
    if constexpr (requires { to.SetAutoSkip(from.AutoSkip()); })
        to.SetAutoSkip(from.AutoSkip());
    if constexpr (requires { to.CodeCount = from.CodeCount; })
        to.CodeCount = from.CodeCount;
}

// What a play page's loader sets on its fresh match list (the prepare step of StartIssueRefresh):
// the handicap read, no cached document, ended matches kept.
template <typename TList>
void SetPageListDefaults(TList& list)
{
    list.AllowBall = true;
    list.UseCache = false;
    list.AllowExpire = true;
}

// Loads a list for an issue on the calling (worker) thread; never throws.
template <typename TList>
bool LoadListIssue(TList& list, const QString& issue, QString* error)
{
    if constexpr (requires { list.TryLoadIssue(issue, error); }) {
        return list.TryLoadIssue(issue, error);
    } else {
        try {
            list.SetIssue(issue);
            return true;
        } catch (const std::exception& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
        } catch (...) {
            if (error)
                *error = QStringLiteral("unknown error");
        }
        return false;
    }
}

// Main thread: fills pageList for issue from the documents this process has loaded before
// (TInetKeptOnly), then runs updateView; nothing is touched and false comes back when any
// document is missing or the page unit's loader is busy.
template <typename TList>
bool ShowKeptIssue(TList& pageList, QMutex* unitLock, const QString& issue,
                   const std::function<void(TList& fresh)>& prepare, const std::function<void()>& updateView)
{
    TList kept;
    CopyListSettings(pageList, kept);
    if (prepare)
        prepare(kept);
    if (unitLock && !unitLock->tryLock())
        return false;
    bool loaded = false;
    {
        TInetKeptOnly keptOnly;
        loaded = LoadListIssue(kept, issue, nullptr) && !keptOnly.Missed();
    }
    if (unitLock)
        unitLock->unlock();
    if (!loaded)
        return false;
    pageList.Swap(kept);
    if (updateView)
        updateView();
    return true;
}

// Starts the reload of pageList for issue (see the top of this file). prepare runs on the main
// thread on the fresh list after the page list's settings were copied into it; updateView runs
// on the main thread after the swap, then onEnd(the job). Returns the thread to wait on.
// showKept (a page's first load): when this process has loaded the issue's documents before,
// the page shows them at once (ShowKeptIssue) and the reload refreshes it behind.
template <typename TList>
QThread* StartIssueRefresh(QObject* page, TList& pageList, QMutex* unitLock, const QString& issue,
                           const std::function<void(TList& fresh)>& prepare, std::function<void()> updateView,
                           TIssueRefresh::TEndEvent onEnd, QWidget* controlPanel = nullptr,
                           std::function<void(const QString&)> onError = {}, bool showKept = false)
{
    const bool shown = showKept && ShowKeptIssue(pageList, unitLock, issue, prepare, updateView);
    auto fresh = std::make_shared<TList>();
    CopyListSettings(pageList, *fresh);
    if (prepare)
        prepare(*fresh);
    QPointer<QObject> guard(page);
    TList* target = &pageList;
    auto* job = new TIssueRefresh(
        page, [fresh, issue](QString* error) { return LoadListIssue(*fresh, issue, error); },
        [guard, target, fresh, updateView = std::move(updateView)] {
            if (!guard)
                return;
            target->Swap(*fresh);
            if (updateView)
                updateView();
        });
    job->OnEnd = std::move(onEnd);
    job->ControlPanel = controlPanel;
    job->UnitLock = unitLock;
    job->OnError = std::move(onError);
    job->LeaveWhenSame = shown;
    return job->Start();
}
