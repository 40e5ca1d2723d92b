#pragma once
// The skeleton of the single-match pages (win/draw/lose TfaDcSpf, and on it the win/lose and
// correct-score pages): the top bar, the toolbar with the issue box, the grid options, the column
// titles, the match grid grouped by sale day, the filter frame with its code rows, the page's
// commands and menus, the settings, the issue load and replay.
//
// What differs between the pages is data, handed to the constructor as a TDcPageProfile (no
// virtual call runs from a constructor), and a few virtual operations: making a group panel and
// adding a row to it, and the row view (TDcRowView) over the panels' rows, which the score page
// gives from its own rows.
//
// Loading: StartIssueLoad needs the page's concrete list class, so each page gives that one call
// in its RefreshIssue (BeginRefresh first, then StartIssueLoad<TList> with UpdateGUI as the view
// update and the toolbar spSkinPanel2 as the panel disabled meanwhile). The list is the page's
// member; its lock is PageUnitLock<TPage>() (a loader of a freed page may still hold it). A load
// swaps a fresh list in, and rows hold their items by shared pointer, so no row points at an item
// a load has freed.
//
// Main thread only.

#include "lottery/uDcCode.h"
#include "lottery/uEventDoc.h"
#include "single/fraDcSpfFilter.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "ui/pages/fraPlayPage.h"
#include "ui/pages/uPageCodeList.h"
#include "ui/rows/uMatchPanel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

class QLineEdit;
class QMenu;
class QTabBar;
class SkinCheckBox;
class TCodeRowGrd;
class TCodeTitleGrd;
class TfrmEventPick;
class TfaDcBetBatch;
class TfmDistribution;
struct TPlanResult;

// What a single-match page is.
struct TDcPageProfile {
    uint8_t kind = 0;                // LotKind
    QString address;                 // the match list's word after MatchDataUrl ("spf", "dcsf", "cbf")
    bool addressPerLoad = false;     // the address is set again before every load
    int passMin = 4, passMax = 12;   // pass types "N串1"
    int matchesMax = 12;             // selected matches at most
    QString expressionTag;           // "SPF" (win/draw/lose and win/lose), "CBF"
    bool bankers = true;
    QString wholePicks;              // a whole match ("310", "30"; empty: every offered score)
    int64_t afterLimit = 100000;     // wanted codes at most
    int64_t beforeLimit = 4000000;   // bets of the selection at most
    int ltid = 0;                    // "ltid" of the plan requests (0: none sent)
    bool fixedCt = false;            // "ct" always 1 (else from the prize mode)
    QString fileWord;                // first part of the saved files' names
    TDcSaveKind saveKind = TDcSaveKind::Spf;
    QString pickKey;                 // prize-range pick ("dcpk", "dcbfpk")
    int guidePage = 0;               // step guide page
    QString guideKey;                // its flag in LocalSettings ("HelpShowDC"; empty: no guide)
    int guideDone = 2;               // the flag's value once shown
    QString title;                   // caption of the page's top label
    // Features.
    bool batch = true;
    bool followUp = true;
    bool clipboard = true;
    bool entry = true;
    bool syndicate = true;
    bool distribution = true;
    bool handicapFilter = true;
    bool priorityFilter = true;
    bool ownSettings = true;
    bool prizeModes = true;
    bool scoreTab = true;            // the tab between win/draw/lose and correct score
};

// One match row as the page reads and writes it.
struct TDcRowView {
    QWidget* row = nullptr;
    TDcItemPtr item;
    int oid = 0;                     // 1-based position of the match in the loaded list
    QString picks;                   // picked outcomes in pick order
    bool banker = false;
    SkinCheckBox* selectBox = nullptr;   // the whole-match box
    bool enabled = false;            // the whole-match box is enabled
    bool shown = false;              // the row is visible (its panel may be folded)
};

// The selection on show as a value: what a plan request or a purchase is made for.
struct TDcSelection {
    // "SPF|0=3$1=3/1,2=0,3=3/1/0|4*1": the selected rows in grid order, bankers first with "$"
    // (none without bankers, the bankers alone when every match is one), then the pass type.
    QString expression;
    QString matchIds;                    // the service numbers of the selected matches, comma-separated
    QStringList names;                   // "host VS away" of each
    int firstPos = -1, lastPos = -1;     // 0-based positions of the first and last in the loaded list
    int pass = 0;                        // N of the chosen N串1 (0 when none)
};

class TfaDcPage : public TfaPlayPage {
    Q_OBJECT
public:
    TfaDcPage(QWidget* AOwner, const TDcPageProfile& profile);
    ~TfaDcPage() override;

    const TDcPageProfile& Profile() const { return FProfile; }

    // ---- sale days ----
    // The sale day of a kick-off: a kick-off before 10:00 belongs to the day before.
    static QDate SaleDay(const TDateTime& kickoff);
    // "星期五 2026-05-01 [10:00 -- 次日 10:00]".
    static QString SaleDayCaption(const QDate& day);
    static const QTime DayStart;

    // ---- TfaLottery operations ----
    std::shared_ptr<TDcItems> GetEnableMatchItems() override;
    void ClearCode() override;
    void ClearCheck() override;
    void GetConfig() override;
    void SetConfig() override;
    void GetConfig_Local() override;
    void setConfig_Local() override;
    void IssueJobDone(QObject* Sender) override;
    // The batch frame back to the page's defaults: select-all off, "奖金优先", the ratio option
    // with the count "1", the interval box ticked with "60", its lottery kind (the win/lose kind
    // without the type label and choice).
    void InitInterface() override;

    // ---- the grid ----
    // Builds the rows of the loaded matches (see the skips in the .cpp); nothing without matches.
    // Bounds below 0 are no bounds; handicap 0 all, 1 handicap matches only, 2 the others.
    virtual void LoadMatchRows(bool IsEnd, int HandicapFilter, double MaxPriority, double MinPriority, bool ShowSp);
    // The group panels in order.
    QList<TMatchStapGrd*> GridPanels() const;
    // Which matches count in the league and date picker (and so get rows).
    virtual TEventDocRule PageEventRule() const;
    // A match that gets no row at all (tested before every other skip of the build).
    virtual bool ItemGetsNoRow(const TDcItem&) const { return false; }
    // After a load: whether "已截止" is ticked (by default: the list's last match can no longer be
    // planned, its "dt_mk" passed or unreadable).
    virtual bool ListHasEnded() const;
    // Every row of the grid in grid order (the score page gives its own rows).
    virtual QList<TDcRowView> RowViews() const;
    // Writes a row's picks and banker (selection handling as the row's own clicks).
    virtual void SetRowPicks(const TDcRowView& view, const QString& picks, bool banker);
    // Frees the grid's panels.
    void FreeMatchGrid();
    // The priority bounds in the edits (-1 for a text that is no number); false when both are
    // set and the lowest is above the highest.
    bool PriorityBounds(double& min, double& max) const;

    // ---- grid options and tools ----
    void ckEndClick();
    void cmbrqChange();
    void sknbtnyxzClick();
    void ckspClick();
    void ResTitleClick();
    void ScoreTitleClick();
    void TimeTitleClick();
    void actmatcheventExecute();
    void actregainExecute();
    void actrefreshExecute();
    virtual void cbbissueChange();
    void ShowGuide();
    // Rebuilds with the options on show, drops the codes and applies the remembered picks again.
    void RebuildKeepingPicks();

    // ---- selection ----
    // The picks as "number=picks" items ("T" after a banker's picks) joined by ","; writing ticks
    // them on the enabled rows of those numbers.
    QString GetHaveIDCode() const;
    void SetHaveIDCode(const QString& value);
    // The selection handler of every group panel (held off while bupdatecode is off).
    virtual void UpdateSelection(QObject* Sender = nullptr);
    // The frames' OnMatchChange: only (-1, -1) acts: every shown enabled row ticked or not.
    void DoMatchChange(int A, int B, bool Value);
    // Forgets the codes on show (rows, the code list, page box "1", count line 0 and 0).
    void DropCodes();
    // Empties the ten code rows.
    void ClearCodeRows();
    // The pass choices for N selected matches with CurrentDanSel bankers (all bankers count as
    // none): from max(bankers, passMin) up to N enabled, the kept choice only with bankers, else
    // the box of N; none below the range ("处理前" 0, "处理后" empty).
    void UpdateChipModes(int N);
    // Tag of the first ticked pass choice; 0 when none.
    int GetChipMode() const;
    // Status text, bet count (from passMin matches), the rate's counts, the code title.
    void UpDateState();
    void UpdateCodeTitle();
    // The selection part of the bet expression: "k=p/p/T" items of the selected matches in grid
    // order (k from 0), bankers first with "$".
    virtual QString GetSelectionText() const;
    // The picks of the selected rows ("T" after a banker's) joined by ",".
    QString GetPickList() const;
    // The rate on the bar: label, counts, wanted count, "pr"; the codes dropped.
    void ApplyFilterRate();
    // A typed wanted count (ignored while IsfltPosiC): the rate follows.
    void edtafterChange();
    // The selected matches in SelMatchOId order as a description (PlanDescriptionText), without
    // its head when NoHead.
    QString GetDescription(bool NoHead) const;
    // "获取描述": the description dialog with the pass type, or "请先选择比赛场次！".
    void actGetDescriptionExecute();
    // "复制号码", "粘贴号码", "录入场次".
    void actcopyExecute();
    void actpasteExecute();
    void actEntryMatchExecute();

    // ---- the code list ----
    // A prize above this shows as it (the stored prize stays).
    static constexpr double PrizeShownMax = 5000000;
    // Page APage of the codes (held to the pages there are) in the rows, the count line and the
    // page box; in replay the outcomes of a hit code in red.
    void ShowCode(int APage);
    // The ticked rows from the top down to the first empty row.
    int CountCheckedCodeRows() const;
    // The first removal from a code list remembers the wanted count (0 when empty).
    void NoteFirstRemoval();
    void actDeleteCodeExecute();
    void actClearCodeExecute();
    // "号码提取": the prize ranges of the pick dialog; a code whose prize lies in none goes.
    void actpickcodeExecute();
    // "复盘兑奖" (replay only): the hit lines, then page 1 with the hits marked.
    void actDuiJiangExecute();
    // The replay check's hit lines of the codes on show (marks the hits).
    virtual QString ReplayHitLines();
    // "投注分布": the distribution of the codes over the selected matches (flag "d"), modal.
    void actDistributionExecute();
    // The window it opens (its outcome columns), freed when it closes.
    virtual TfmDistribution* NewDistributionWindow();
    // "号码保存": the codes of a saved or bought plan (or in replay) to text files, else the plan save.
    void actSaveCodeExecute();
    void SaveCodesToTxt();

    // ---- plan requests: smart filter, test, save (fraDcPagePlans.cpp) ----
    // The selected rows as a selection, from passMin matches; nothing below. Writes nothing.
    std::optional<TDcSelection> CurrentSelection() const;
    // The same whatever the count of selected matches.
    TDcSelection SelectionOnShow() const;
    // Request "4" of a type (ptNode, ptTest, PtBuy) for the selection on show after the
    // refusals, the kick-off questions and the count checks; confirmed: a re-send the user
    // confirmed after a repeat refusal ("cover" true).
    void Test(int type, bool confirmed = false);
    // The reply of Test, for the selection it was sent for.
    void OnTestDone(const TPlanResult& r, const TPageRequestTag& tag);
    // A save is free now (the welfare windows, the user's registration date).
    bool SaveIsFree() const;
    // Coins a save of n codes costs: 10 a code, 0 when free.
    int64_t GetSaveCost(int64_t n) const;
    // "智能过滤", "我要测试", "我要保存".
    void actselectExecute();
    void actTestExecute();
    void actbuyExecute();
    // Requests (the base's) applies to: the picks, issue, rate and wanted count on show.

    // ---- proxy purchase and syndicate start (fraDcPageBuy.cpp) ----
    // "我要代购": the checks, the confirmation, the balances (refreshed and waited for), then
    // request "4" Type 3 (upload now) or 4 (entrusted). The command stays off from the press
    // until the purchase's answer; confirmed: the re-send after a repeat refusal ("cover" true).
    void actShoppingExecute(bool confirmed = false);
    // "发起合买": the checks, then the syndicate dialog with the plan.
    void acthemaiExecute();
    // A purchase (or its checks) is under way.
    bool Buying() const { return FPurchase.Busy(); }
    // The purchase flow (its waited balance refresh may be wrapped by a test).
    TPagePurchase FPurchase{this, Requests};
    // The "Type" of the last purchase sent.
    int FDgReqType = 0;

    // ---- follow-up filters (fraDcPageFilter.cpp) ----
    // "后续过滤" (F8): while Changefilter is 1 the filter service's form in the web filter window,
    // its answer replacing the codes (its "返回" the local filter); else the local filter.
    void actfilterExecute();
    // "actfilter_old" (Shift+F8): the local filter, which may open the web form from inside.
    void actfilter_oldExecute();
    // The filter service's form of the selected rows and the codes on show, written to a new
    // ".html" file; empty, after "请复制正确的号码格式！", when a row cannot be read or the file
    // cannot be written.
    QString BuildWebFilterFields();

    // ---- machine choice ("机选场次") ----
    // MachineSelect until it reports done, then the remembered answer Fstr goes.
    void actMachineSelExecute();
    // One round of the machine choice: the dialog over the sale days of the matches that count,
    // the rows that suit its answer ticked (every one below 6 matches of the day in the range,
    // else as many as asked drawn at random), the shortfall told. True when done; false asks
    // again (a count of 0, or "返回重选").
    virtual bool MachineSelect();
    // The answer of the last round, offered again by the dialog.
    QString Fstr;
    // A match counts for the machine pick in replay or until its kick-off.
    bool CountsForMachinePick(const TDcItem& item) const;
    // Its sale day as "yyyy-MM-dd".
    static QString SaleDayText(const TDcItem& item);
    // The sale days of the matches that count, in list order, each once per run.
    QStringList MachinePickDays() const;

    // ---- batch betting ----
    // The batch frame (hidden until batch mode; none on a page without batch betting).
    TfaDcBetBatch* fDcBetbatch = nullptr;
    // The batch selection kept in the settings ("selmatchid", "selmatchvalue") ticked again on
    // the rows that take picks.
    void LoadSaveData();

    // ---- page fields ----
    // The code list and what is known of it (one writer of each: uPageCodeList.h); CurCode is
    // its codes.
    TPageCodeList Codes{std::make_unique<TDcCode>()};
    TDcCode& CurCode = Codes.As<TDcCode>();
    TDcItems* curitms = nullptr;   // the loaded list's items (not owned)
    QStringList SelMatchID, SelMatchOId;
    int CurrentSel = 0, CurrentDanSel = 0;
    int FOldCurrentSel = 0, FOldCurrentDanSel = 0;
    int64_t nChipCount = 0;
    QString selectspflist;
    bool IsfltPosiC = false;
    TShowTimeType TimeType = stBuyTime;
    TShowScoreType ScoreType = sPriority;
    TShowResType ResType = sDan;
    int DgServiceFreeModal = 0;
    int Fhelpshowtype = 0;
    bool FirstLoadDone = false;
    Json jseventpick = Json::object();
    TfrmEventPick* DcEventsInputDialog = nullptr;

    // The code list's web follow-up filter flag (1 web form, 0 local filter).
    void SetChangefilter(int Value) { FChangefilter = Value; }
    int Changefilter() const { return FChangefilter; }

    // ---- controls ----
    QTabBar* pgDcSpfScore = nullptr;   // "胜平负" / "比分"
    SkinButton* btnmatchevent;   // "赛事选择"
    SkinButton* btnadvanced;     // "高级选项" (menu sknpmn1)
    SkinButton* spskinhelp;      // "过滤引导"
    QFrame* pnloption;           // grid options
    SkinCheckBox* ckEnd;         // "已截止"
    SkinCheckBox* cksp;          // "参考SP"
    QLabel* lblrq;
    QComboBox* cmbrq;            // "全部" / "让球" / "非让球"
    QLabel* lblyxz;              // "优先："
    QLineEdit* spnedtyx1;
    QLabel* lblyxzto;            // "——"
    QLineEdit* spnedtyx2;
    SkinButton* sknbtnyxz;       // "确定"
    SkinButton* sknbtnyxzhelp;   // help centre tab 5
    SkinLinkLabel* spsknstdlbl2; // time column: "代购截止" ...
    QLabel* spsknstdlbl7;        // "平局"
    SkinLinkLabel* spsknstdlbl11;   // banker / result column (HTML)
    SkinLinkLabel* spsknstdlbl10;   // "优先" / "比分"
    QWidget* sknpnlblank;        // blank panel under the last panel
    TfaDcFilterFrame* fdcspfltr1;
    TCodeTitleGrd* GrdCodeTitle;
    QList<TCodeRowGrd*> lstCodeRow;

    // ---- commands (besides the base's) and menus ----
    QAction *actfilter_old, *actmatchevent;
    QMenu* sknpmn1;   // "高级选项"
    QMenu* sknpmn2;   // "结果处理"
    QMenu* sknpmn3;   // the code rows' pop-up
    QMenu* sknpmn4;   // "高级后续过滤" / "普通后续过滤"

    // Header texts of the banker / result column.
    static const QString DanHeader;
    static const QString ResHeader;
    static constexpr int WheelPositions = 5;
    static constexpr int ScrollPosition = 6;

signals:
    // The selection handler ran.
    void selectionUpdated();

protected:
    // A new group panel in the grid and a row of item at 1-based position xid added to it.
    virtual TMatchStapGrd* MakeGroupPanel(QWidget* parent);
    virtual void AddRow(TMatchStapGrd* panel, TDcItemPtr item, int xid);

    // The first part of every RefreshIssue: "复盘兑奖" only in replay, the kind tab disabled.
    // Returns the issue to load.
    QString BeginRefresh();
    // After a load swapped list in (main thread): see the .cpp. issue: the issue the load was
    // started for (empty: the current one).
    void UpdateGUI(const QString& issue, TDcList& list, QMutex* unitLock);
    // After a failed load.
    void LoadFailed(const QString& issue, TDcList& list, QMutex* unitLock);

    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildTopBar();
    void BuildToolbar();
    void BuildOptions();
    void BuildTitles();
    void BuildGrid();
    void BuildCodeRows();
    void BuildCommands();
    void WireSelection();
    void WireCodeList();
    void WirePlans();
    void WireBuying();
    void WireFollowUp();
    // The follow-up filters' checks: signed in, codes, the counts (JcWebFilterCountError of the
    // before-count and the codes). False ends the command.
    bool CheckFollowUp();
    // The checks the purchase and the syndicate start share: signed in, codes, the selection,
    // the first match's deadlines and the code counts. False ends the command.
    bool CheckFilteredPlan();
    // The purchase of the codes on show as a value; nothing without a selection.
    std::optional<TPurchaseSnapshot> PurchaseOnShow() const;
    // "本软件仅支持4串1~12串1，请选择4~12场比赛！" for the page's pass types and matches.
    QString PassRangeText() const;
    // The row of rows a click came from (Sender or one of its parents), else null.
    static QWidget* RowOfSender(QObject* Sender, const QList<TDcRowView>& rows);
    // Unticks a row's picks and banker (selection updates held off meanwhile).
    void UntickRow(const TDcRowView& view);
    void LayoutLeft();
    void ApplyResTitle();
    void ApplyScoreTitle();
    void BuildGridOnShow(double min, double max);

    TDcPageProfile FProfile;
    int FChangefilter = 0;
};
