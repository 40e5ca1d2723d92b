#pragma once
// The base of every play page (single-match win/draw/lose, win/lose and correct-score pages, the
// jingcai page, the jingcai single-match proxy-buy page and the choose-9 page).
//
// Life of a page (the main window drives steps 3 to 5 and 7 to 8):
//   1. auto* page = TfaLottery::Create<TfaDcSpf>(sknpnlmain);   // construct, then
//                                                             // AfterConstruction (setConfig_Local)
//   3. page->SetDotType(LotDetType);     // shows the sub-frame, applies Config, first RefreshIssue
//   4. page->show(); page->InitInterface();
//   5. another detail type: page->GetConfig(); page->SetDotType(v); the same one: ClearCheck()
//   7. UserSettings replaced by a log-in or registration: page->ReloadConfig()
//   8. TfaLottery::Free(page);          // BeforeDestruction (saves the page's and its frames'
//                                       // settings), then delete
// A page still alive when its owner goes away must have had BeforeDestruction() called first
// (the main window does that for CurLottery before it is destroyed).
//
// The main window is reached through TLotteryHost (the window registers itself with
// SetLotteryHost); without a host the page answers from CurUser and keeps the replay flag in
// a process-wide value of its own.
//
// Settings keys: the page's run-time class name (its moc class name), so every page class must
// carry Q_OBJECT.

#include "ui/kit/LotteryHost.h"
#include "ui/pages/fraBet.h"
#include "lottery/uDcList.h"
#include "ui/pages/uIssueRefresh.h"

#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QThread;
class QTimer;
class QLabel;
class SkinButton;


// The lock a page unit's loaders hold while they fill a list (one per page class). It lives as
// long as the process: a loader of a freed page may still hold it.
template <typename TPage>
QMutex* PageUnitLock()
{
    static QMutex lock;
    return &lock;
}

// The screen cursor: the hourglass while busy, the default otherwise. Not stacked: setting the
// default ends every hourglass.
void SetScreenCursorBusy(bool busy);
bool ScreenCursorBusy();

// The caption LoadAgentInfo gives the main window: title, "【", agent name, "】 - ", version when
// both the agent code and name are known, otherwise title, " - ", version.
QString AgentCaption(const QString& title, const QString& agentCode, const QString& agentName,
                     const QString& version);

// ---- the four pieces of the news marquee page ------------------------------------------------
// The main window builds the page as MarqueeStyle + MarqueeBodyHead + items + MarqueeListTail +
// MarqueeScript; each item is "<li><a class=\"texta\" href=... target=\"_blank\">...</a><br></li>".
extern QString MarqueeStyle;
extern QString MarqueeBodyHead;
extern QString MarqueeListTail;
extern QString MarqueeScript;
// Fills the four pieces once per process (later calls do nothing). The background picture comes
// from the deployment setting "StaticUrl", else "WebUrl". Called at program start; a page's
// creation calls it as well.
void InitMarqueePieces();

class TfaLottery : public Tfabase {
    Q_OBJECT
public:
    // Constructs T, then AfterConstruction: use this to create pages.
    template <typename T, typename... Args>
    static T* Create(Args&&... args)
    {
        T* page = new T(std::forward<Args>(args)...);
        page->AfterConstruction();
        return page;
    }
    // BeforeDestruction, then delete (null is ignored).
    static void Free(TfaLottery* page);

    // Fills the parent's client area, sets the main window's caption, switches the server-time
    // label's timer on. Applies no settings (see SetDotType); Config and Config_local are bound
    // in AfterConstruction (before that they are scratch objects that nothing keeps).
    explicit TfaLottery(QWidget* AOwner = nullptr);
    ~TfaLottery() override;

    // Runs after the whole construction: InitConfig, then setConfig_Local. Once.
    void AfterConstruction();
    // Runs before destruction: GetConfig, GetConfig_Local, both settings stored; then every
    // betting frame on the page saves its own. Stops a running WaitThreadEnd. Once.
    void BeforeDestruction();
    bool Destroying() const { return FDestroying; }

    // The settings key: the run-time class name.
    QString ClassName() const;

    // ---- properties ----
    TBetLotDetType DotType() const { return FDotType; }
    bool WaitThread() const { return FWaitThread; }
    void SetWaitThread(bool value) { FWaitThread = value; }

    // Items of the enabled rows, assigned by the page (shared: the page keeps its list); the
    // setter gives the batch frame a copy.
    const std::shared_ptr<TDcItems>& AllMatchItems() const { return FAllMatchItems; }
    void SetAllMatchItems(std::shared_ptr<TDcItems> value);
    const std::shared_ptr<TDcSfItems>& AllDcSfMatchItems() const { return FAllDcSfMatchItems; }
    void SetAllDcSfMatchItems(std::shared_ptr<TDcSfItems> value);

    const QString& issuecur() const { return Fissuecur; }
    // Stores the issue and writes it into the batch frame's issuecur.
    void Setissuecur(const QString& value);

    // The main window's replay flag; the setter also tells the proxy-buy and batch frames.
    bool GetAllowregain() const;
    void SetAllowregain(bool value);
    // The reminder switches: members "ir" and "tr" of UserSettings (missing: false).
    bool GetBanIntervalRemind() const;
    void SetBanIntervalRemind(bool value);
    bool GetBanTestRemind() const;
    void SetBanTestRemind(bool value);

    // The filter frame, or none.
    QPointer<TfaBet> GlFrame;
    QPointer<TfaBet> CurFrame() const { return curFrame; }
    QPointer<TfaBet> ProxyBuyFrame() const { return DgFrame; }
    QPointer<TfaBet> BatchBetFrame() const { return BatchFrame; }

    // ---- virtual operations, in slot order ----
    virtual QString GetSelectCode();                                   // 1
    virtual void SetSelectCode(const QString& value);                  // 2
    virtual void SetDotType(TBetLotDetType value);                     // 3
    // A new non-owning list of the items of the enabled rows; none in the base.
    virtual std::shared_ptr<TDcItems> GetEnableMatchItems();           // 4
    virtual std::shared_ptr<TDcSfItems> GetEnableDcSfMatchItems();     // 5
    virtual void ClearCode();                                          // 6
    virtual void ClearCheck();                                         // 7
    virtual void InitInterface();                                      // 8
    virtual void GetConfig();                                          // 9
    virtual void GetConfig_Local();                                    // 10
    virtual void setConfig_Local();                                    // 11
    virtual void RefreshIssue();                                       // 12
    // RefreshIssue, then ClearCode.
    virtual void ReloadPara();                                         // 13
    virtual void SetConfig();                                          // 14
    virtual void UpdatePreferential();                                 // 15

    // ---- other operations ----
    // Binds Config to the page's member of UserSettings and Config_local to its member of
    // LocalSettings (each created empty when missing).
    void InitConfig();
    // For every betting frame whose parent is the page: InitConfig, SetConfig; then the page's
    // own InitConfig and SetConfig.
    void ReloadConfig();
    bool IsLogin(bool ShowLogin);
    void refreshBalance();
    // AllMatchItems := GetEnableMatchItems; the batch frame forgets its codes.
    void GetAllEnableMatchItems();
    void GetAllDcSfEnableMatchItems();
    // With WaitThread set, waits for the loader while the message loop runs, until it ends, the
    // page is being destroyed or the application terminates. Returns at once otherwise. The
    // page may have been destroyed when this returns: callers hold a QPointer to it.
    void WaitThreadEnd(QThread* AThread);
    // End event of every issue loader: the screen cursor back to the default.
    virtual void IssueJobDone(QObject* Sender);
    // Writes ServerTime ("yyyy-MM-dd hh:mm") into sklblservertime.
    void ServerTimerTimer();
    // Sets the main window's caption from the application title, agent and version.
    void LoadAgentInfo();

    // The usual body of a RefreshIssue: hourglass, then the list reloaded for issue on a loader
    // thread (see uIssueRefresh.h) with IssueJobDone as end event, then WaitThreadEnd. The page
    // may have been destroyed when this returns (only while WaitThread is set). The first load of
    // a page whose documents this process loaded before (the page was shown before) shows them
    // at once, and the load refreshes them behind.
    template <typename TList>
    void StartIssueLoad(TList& list, QMutex* unitLock, const QString& issue,
                        const std::function<void(TList& fresh)>& prepare, std::function<void()> updateView,
                        QWidget* controlPanel = nullptr, std::function<void(const QString&)> onError = {})
    {
        SetScreenCursorBusy(true);
        const bool first = !FIssueLoadStarted;
        FIssueLoadStarted = true;
        QThread* job = StartIssueRefresh<TList>(this, list, unitLock, issue, prepare, std::move(updateView),
                                                TIssueRefresh::TEndEvent(this, &TfaLottery::IssueJobDone),
                                                controlPanel, std::move(onError), first);
        WaitThreadEnd(job);
    }

    // The issue a RefreshIssue loads: the text of the issue box when it has items and its
    // selected item is not the first, else empty (the service's current issue).
    static QString IssueToLoad(const class QComboBox* cbbissue);
    // A load of the current issue (IssueToLoad empty) that returned issues fills an emptied issue
    // box with them, the first chosen, without raising the box's change.
    static void RefillIssueBox(class QComboBox* cbbissue, const QStringList& issues);

    // The user chose the issue at index in the page's issue box: the picks go (ClearCheck),
    // replay follows the box (a history issue, any but the first, turns it on; the current one
    // off), with remind the issue-change reminder (TIssueChangeDialog, the replay note for a
    // history issue) is shown unless it was silenced (IssueChangeNotRemind; its box is kept only
    // after OK), then the chosen issue's list is loaded (RefreshIssue). False when the page went
    // meanwhile.
    bool IssueChosen(int index, bool remind);
    // "复盘": the replay question (TfmRegain) over the issues of cbbissue, the current one chosen,
    // with message under them when one is given; on OK the chosen issue becomes the box's
    // (which acts as a change of issue).
    void AskReplayIssue(class QComboBox* cbbissue, const QString& message = QString());

    // The main window's status bar text (nothing without a host).
    void SetStatusText(const QString& text);
    // The kick-off interval reminder of a selection (kick-offs in grid order): with two or more
    // matches and the reminder not silenced ("ir"), more than 60 whole minutes between the first
    // and the last kick-off shows TBanIntervalDialog; only OK stores its "不再提醒" box. The picks
    // stay whatever the answer.
    void CheckMatchInterval(const QList<TDateTime>& kickoffs);

    // Designed controls.
    QFrame* sknpnlL;
    QFrame* sknpnlLtop;
    QLabel* spsknlbl1;
    SkinButton* skbtnservertime;
    QLabel* sklblservertime;
    QTimer* ServerTimer;

signals:
    // BeforeDestruction has started (a running WaitThreadEnd ends).
    void destroyingPage();

protected:
    // Binds the settings when AfterConstruction has not (a page made without Create).
    void EnsureConfigBound();
    // Shows frame (when present) as the current sub-frame, hides the others, ClearCode.
    void ShowSubFrame(TfaBet* frame);

    TSettingsMember Config{&UserSettings};
    TSettingsMember Config_local{&LocalSettings};
    QPointer<TfaBet> curFrame;
    QPointer<TfaBet> DgFrame;
    QPointer<TfaBet> BatchFrame;

private:
    TBetLotDetType FDotType = dtNone;
    bool FWaitThread = false;
    bool FAfterDone = false;
    bool FDestroying = false;
    bool FIssueLoadStarted = false;
    std::shared_ptr<TDcItems> FAllMatchItems;
    std::shared_ptr<TDcSfItems> FAllDcSfMatchItems;
    QString Fissuecur;
};
