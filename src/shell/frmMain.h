#pragma once
// The application's main window: the one play page on show (CurLottery) and the switches
// between lottery kinds, the lottery picture bar, the signed-in user and balances in the status
// bar, the sign-in question every window asks (IsLogin), the process-wide not-signed-in hook,
// the menu buttons, the news marquee and the advert.
//
// Created once by the program entry after the data module (its constructor runs the whole
// start-up, sale-stop request first) and destroyed before it.

#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "shell/uGuogTools.h"
#include "shell/uInterMailThread.h"
#include "ui/pages/fraLottery.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class QFrame;
class QLabel;
class QMenu;
class QTabBar;
class QTimer;
class QToolButton;
class TfaHtml;
struct TMailResult;
struct TBalanceResult;

// The current play page: created, replaced and freed only by the main window; owned by its page
// area. Null before the first switch and after the window is gone.
extern TfaLottery* CurLottery;

class TfrmMain : public QWidget, public TLotteryHost {
    Q_OBJECT
public:
    // Builds the window and runs its start-up (FormCreate).
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    static constexpr int MinWidth = 1024;
    static constexpr int MinHeight = 728;

    // ---- services for every window -------------------------------------------------------
    // True at once when !ShowLogin and signed in; otherwise the log-in dialog first (signing in
    // on a request thread when MutiThread), then, when signed in, the page settings (threaded,
    // or another user's settings replaced), menu, mail state and status bar are brought up to
    // date, and the tools of a user who has gone are closed; when nobody is signed in
    // afterwards, the status bar and the mail pictures show it.
    bool IsLogin(bool ShowLogin, bool MutiThread) override;
    // The process-wide not-signed-in hook: true stops the request, false repeats it.
    bool OnReqCheckSignIn(QObject* Sender, bool ADone, const QString& errdesc);
    // Redraws the sign-in part of the status bar from CurUser; sends nothing.
    void refreshBalance() override;
    // Asks the service for the balances; returns after the answer has been handled.
    void actrefreshaccountExecute() override;
    // The status bar's "购买": the coin recharge for 10000 coins, then the balances when it
    // answers 0 or more. "充值": the cash top-up of 100 yuan, then the balances when confirmed.
    void spsknbtntm1Click();
    void spsknbtntm2Click();

    // Kind switches. Callers set SelLotType, LotDetType and JcDgMode first.
    void changelott() override;
    void changeDclottype() override;
    void changeJcTzlottype() override;
    void RequestKind(uint8_t kind, TBetLotDetType detail, bool dgMode) override;
    void SetJcFilterModel(int index) override;
    void RedrawLotteryBar() override;
    void ShowJcBettingStrip() override;
    void pgBatchChange();
    void pgJcFtModelChange();
    // Shows the picture of the bar for CurLotType, JcDgMode and xflag.
    void controlimges();

    // The reminder switches ("ir" and "tr" of UserSettings) and the replay flag.
    bool BanIntervalRemind() const;
    void setBanIntervalRemind(bool value);
    bool BanTestRemind() const;
    void setBanTestRemind(bool value);
    bool allowregain = false;
    bool GetAllowregain() const override { return allowregain; }
    void SetAllowregain(bool value) override { allowregain = value; }
    QWidget* HostWindow() override { return this; }
    static constexpr int GuogMaxCount = 5;
    int GetGuogMaxCount() const { return GuogMaxCount; }

    // ---- instant-parlay tools, self-update, restore and shut-down (frmMainTools.cpp) --------
    // The running tools; the bet log asks QueryKxGuogStatus before it starts one and registers
    // it with SetKxGuogParam after.
    TGuogToolList FGuogInfoList;
    void SetKxGuogParam(TProcessHandle AProcessHandle, TWindowHandle AMainWndHandle, const QString& AMainWndClassName,
                        const QString& AMainWndCaption, bool AIsTestType);
    int QueryKxGuogStatus(const QString& AMainWndClassName, const QString& AMainWndCaption, bool AIsTestType);
    // The handler given to every update check: download, updater start, own end.
    void OnNewSoftVersion(const QString& aVar, const QString& ADlUrl, const QString& info);
    void OpenDownloadPage();
    // "系统还原": sign-in question and confirmation, then RestoreDefaults.
    void mniN5Click();
    void RestoreDefaults();
    static void DeleteDistributionLists();
    // The closing question: true when the window may close.
    bool FormCloseQuery();
    // Closes the running tools (they show the plans of the user who opened them), as at exit:
    // asked to close, terminated after 1.5 s; the list is empty afterwards. Runs at the exit, at
    // the sign-out and when another user signs in.
    void EndUserTools();
    // EndUserTools when userBefore, who was signed in before a sign-in, is not the user now.
    void EndToolsOfUserGone(const QString& userBefore);
    // Tools closed, tool list emptied, mail poller stopped; run before the window goes.
    void FormDestroy();
    // Starts the inter-mail poller (end of the start-up).
    void StartInterMailThread();
    std::shared_ptr<TRefreashInterMailThread::TState> rfintmail;

    // New-mail state: asks the count and waits; shows the mail pictures from CurUser.
    void querynewInterMail();
    void RefreshInterMail() override;
    // pnlstatus shows the text.
    void SetStatusText(const QString& text) override;

    void loadsalestop();

    // ---- actions ---------------------------------------------------------------------------
    void actloginExecute();
    void actlogoutExecute();
    void actregisterExecute();
    // The account centre, modally; its OK (the award-task picture) runs "actawardtask".
    void actmyaccountExecute();
    void acthelpcenterExecute();
    void acthomepageExecute();
    void actbbsExecute();
    void actbfzbExecute();
    void actFootballDataExecute();
    void actSocceInfoExecute();
    void actupdateExecute();
    void actSetupExecute();
    void actrulesExecute();
    void actintroductionExecute();

    // The actions by name ("actlogin", ...): caption and whether the window can run it now.
    // Actions whose windows are not part of the program yet are listed disabled.
    struct TAction {
        QString caption;
        std::function<void()> run;
        bool enabled = true;
        bool signedIn = false;   // asks IsLogin(false, true) first and stops when it says no
    };
    const std::map<QString, TAction>& actions() const { return m_actions; }
    // Runs an action by name when it is enabled (after the sign-in question for the actions
    // that need a signed-in user); false when it did not run.
    bool runAction(const QString& name);

    // ---- menus, marquee, advert ------------------------------------------------------------
    void RefreshMenu();
    void RefreshMarquee();
    void LoadCommercials();
    // Opens a web page in the browser, signed in when a one-time key can be had.
    void loginBrowseUrl(const QString& url);
    QString GetLoginKey();
    // The marquee page last shown (tests).
    const QString& marqueeHtml() const { return m_marqueeHtml; }

    // The request jobs of the news and advert (tests wait on them).
    QPointer<QThread> newsJob;
    QPointer<QThread> advertJob;

    // ---- state -------------------------------------------------------------------------------
    bool Bnew = false;
    int imgcount = 0;
    int xflag = 0;
    int opencount = 0;

    // ---- controls ------------------------------------------------------------------------------
    QWidget* pnltop = nullptr;            // the window's top bar (logo, marquee, menu buttons)
    QWidget* sknpnlmain = nullptr;        // page area, parent of CurLottery
    QWidget* spSkinPanel1 = nullptr;      // lottery picture bar
    QWidget* spsknpnlleft0 = nullptr;
    QFrame* spSkinPanel2 = nullptr;       // sub-frame strip above the page
    QLabel* spSkinPanel2Caption = nullptr;
    QTabBar* pgBatch = nullptr;
    QTabBar* pgJcFtModel = nullptr;
    QTabBar* pgNomernal = nullptr;
    QWidget* spSkinStatusBar1 = nullptr;
    QLabel* pnlversion = nullptr;
    QLabel* pnlloginfo = nullptr;
    QLabel* pnlstatus = nullptr;
    QLabel* pnlloginfo1 = nullptr;
    QPushButton* spsknbtnrefresh = nullptr;
    QPushButton* spsknbtntm1 = nullptr;
    QPushButton* spsknbtntm2 = nullptr;
    SkinLinkLabel* lblloginfo = nullptr;
    SkinLinkLabel* spsknlbl1 = nullptr;
    QPushButton* spSkinButton1 = nullptr;   // register
    QPushButton* spSkinButton2 = nullptr;   // sign in
    QPushButton* spsknspdbtnvip = nullptr;
    QPushButton* spsknspdbtn2 = nullptr;    // inter-mail
    QLabel* imgvip = nullptr;
    QLabel* imgmail = nullptr;
    QLabel* imgemailno = nullptr;
    QPushButton* btnlogo = nullptr;
    QPushButton* btnsuggest = nullptr;
    QPushButton* btncustomservice = nullptr;
    QToolButton* btnwindowmenu = nullptr;
    QToolButton* btnminimize = nullptr;
    QToolButton* btnclose = nullptr;
    QMenu* sknpmn1 = nullptr;
    QPushButton* btnmenu[8] = {};
    TfaHtml* fhtmlmarquee = nullptr;
    // Set by the program entry: the marquee's browser view is made after the window's first
    // paint, so the window shows before the browser engine starts.
    static inline bool ShowBeforeBrowser = false;
    QTimer* MarqueeTime = nullptr;
    QTimer* tmr1 = nullptr;
    QWidget* faAdvance1 = nullptr;   // the advert frame, when one is shown

    // The bar is one picture view whose content changes; hiding and showing one view per
    // picture made the window system report the pointer leaving the bar at every change.
    QLabel* imgbar = nullptr;
    // The 25 pictures of the bar by name ("img1", "img35", ...).
    std::map<QString, QPixmap> barPictures;
    // The name of the picture now shown.
    QString shownBarPicture() const { return m_barPicture; }
    // The item of the bar under the vertical position y while kindShown is on show.
    static int BarItemAt(int y, uint8_t curLotType, bool jcDgMode);
    // Where the bar's top left corner sits in the window.
    static QPoint BarTopLeft();

    // The VIP picture of a level (0 to 7; other levels show level 0's frame with the number).
    static QPixmap VipPicture(int level);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildControls();
    void BuildTopBar();
    void BuildStatusBar();
    void BuildPictureBar();
    void BuildActions();
    void PlaceStatusBarControls();
    // The advert at the top right of the page area, under the top bar: never over the sign-in
    // corner ("登录", "注册") or the window's buttons.
    void PlaceAdvert();
    void FormCreate();

    void LotteryBarMouseMove(int y);
    // The pointer left the bar; a leave that the redraw itself causes is not handled again.
    void actimgmouseleaveExecute();
    void actimgclickExecute();

    // Frees the page on show (its settings are saved first); errors while freeing are reported
    // as false when tolerate is set.
    void FreeCurLottery();
    // Step B3 of a switch: the new page is shown and built.
    void ShowNewPage();
    void SetStripSkin(const QString& skin, const QString& caption);
    void SetTabIndexByCode(QTabBar* bar, int index);

    void OnLoadsalestopDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&);
    void OnRefreshDone(const TBalanceResult& result);
    void OnqueryInterMailDone(const TMailResult& result);
    void OnGetnewsDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&);
    void OnGetCommercialsDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&);

    void tmr1Timer();
    void DrawMenuNewBadge(QPushButton* button);
    void OpenWebAction(const QString& configured, const QString& builtin);
    void SetMenuButton(int index, int id);

    std::map<QString, TAction> m_actions;
    QString m_marqueeHtml;
    bool m_tabByCode = false;
    bool m_dragging = false;
    QString m_barPicture;
    bool m_inBarLeave = false;
    QPoint m_dragOffset;
    QPointer<QPushButton> m_badgeButton;
};

extern TfrmMain* frmMain;

// ---- menu information (shared with the menu setup) --------------------------------------------
// The first entry of the list whose "id" equals id; an empty object when none.
Json FindMenuInfoById(const Json& list, int64_t id);
// True when one comma-separated item of list, read as an integer, equals id. Items that are not
// integers are skipped.
bool IdInCommaList(const QString& list, int64_t id);
// The built-in menu information: ids 0 to 13 with their hints; ids 11, 12, 13 new.
Json BuiltinMenuInf();
// True when some entry other than id 0 is new and its id is not in "hpnewmenu". Installs the
// built-in list first when MenuInf is empty.
bool HasUnseenNewMenu();
// A picture drawn for the main window: "pngnewb", "pngnewr" (the badge).
QPixmap LoadPngResource(const QString& name);
