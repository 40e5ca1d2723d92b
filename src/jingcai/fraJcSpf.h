#pragma once
// The jingcai play page (kind LotKind::Jc, win/draw/lose and mixed play).
//
// TfaJcSpf is the page the main window makes for the jingcai kind. Its left part holds the top
// bar (play-mode and betting tabs), the toolbar with the issue box and the match buttons, the
// priority range, the column titles of the match grid and the grid itself; its right part holds
// one of two frames by the detail type: the filter frame TfaJcSpfFilter (filtering layout,
// dtNone) or the betting panel TfaJcBetting (direct-betting layout, dtDaiGo).
//
// Life (see fraLottery.h): TfaLottery::Create<TfaJcSpf>(panel); SetDotType(LotDetType) loads
// the settings (SetConfig) and the first issue; TfaLottery::Free saves them (GetConfig,
// GetConfig_Local) before the controls go.
//
// Loading: the match list JcMatchList is the unit's one list, guarded by the unit's lock while
// a loader thread fills a fresh copy; RefreshIssue starts the loader (TfaLottery::StartIssueLoad)
// with the toolbar spSkinPanel2 disabled meanwhile; UpdateGUI runs on the main thread with the
// fresh list swapped in. curitms points into JcMatchList and is read on the main thread only.
//
// Main thread only.

#include "jingcai/fraJcSpfFilter.h"
#include "ui/pages/fraPlayPage.h"
#include "lottery/uJcGridRule.h"
#include "lottery/uJcSelection.h"
#include "lottery/uJcCode.h"
#include "lottery/uJcList.h"
#include "ui/rows/uMatchPanel.h"
#include "jingcai/frmSpfPick.h"
#include "api/Plans.h"
#include "api/Recommend.h"
#include "lottery/uJcSysCalc.h"
#include "ui/pages/uPageCodeList.h"

#include <QList>
#include <QPointer>
#include <QThread>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QMenu;
class QRandomGenerator;
class QTabBar;
class SkinCheckBox;
class TJcCodeRowGrd;
class TJcCodeTitleGrd;
class TJcMatchStapGrd;
class TfaJcBetting;
class TJcDetailRowGrd;
class TfmSpfPick;
class TfrmEventPick;
struct TJcBuyNowForm;

// The unit's match list and its lock (one of each while a jingcai page exists; null otherwise).
extern TJcList* JcMatchList;
extern QMutex* JcUnitLock;

// ---- the page -----------------------------------------------------------------------------------
class TfaJcSpf : public TfaPlayPage {
    Q_OBJECT
public:
    explicit TfaJcSpf(QWidget* AOwner = nullptr);
    ~TfaJcSpf() override;

    // ---- TfaLottery operations ----
    QString GetSelectCode() override;
    void SetDotType(TBetLotDetType value) override;
    void ClearCode() override;
    void ClearCheck() override;
    void GetConfig() override;
    void SetConfig() override;
    void GetConfig_Local() override;
    void setConfig_Local() override;
    void RefreshIssue() override;
    void IssueJobDone(QObject* Sender) override;

    // Forgets the code list and its display (rows, page box "1", count line 0 and 0); the
    // selection stays.
    void ClearJcCodes();
    // The layout of the filter model and play mode (after SetDotType, a play-mode change and an
    // expert recommendation).
    void ApplyFilterModelLayout();
    // Priority range of the play mode on show: stored into / loaded from Config (filtering
    // layout only).
    void GetCfgJcYXZ();
    void SetCfgJcYXZ();
    // The matches of the loaded list as grid rows (shown-ended box, play mode, priority maximum
    // and minimum, SP shown).
    void BuildMatchGrid(bool showEnded, TJcFiltType mode, double maxPriority, double minPriority, bool showSp);
    // The priority bounds in the edits (-1 for a text that is no number, both -1 outside the
    // filtering layout); false when both are set and the lowest is above the highest.
    bool PriorityBoundsOnShow(double& min, double& max) const;
    // Builds the grid with the grid switches and the priority range on show (no bounds when the
    // range is reversed): the list's load, a play-mode change and the rebuilds below.
    void BuildGridOnShow();
    // Rebuilds with the grid switches and the range on show, empties the codes and puts back the
    // picks of the matches still shown ("已截止", "赛事选择", "赔率筛选").
    void RebuildKeepingPicks();
    // The group panels of the grid, in order.
    QList<TJcMatchStapGrd*> GridPanels() const;
    // A frame reports a change of a match: the row of the match id follows it (kinds 3, 1, 0
    // plain boxes; 7, 5, 4 handicap boxes; 2 unticks the row; 8 its banker).
    void DoMatchChange(int matchId, int kind, bool value);
    // The selection handler: the selection lists from the rows' picks (more than 12 matches:
    // the row of Sender, else the last one, is unticked and the refusal shown), then the pass
    // choices and the selection status. Held off while bupdatecode is off.
    void UpdateSelection(QObject* Sender = nullptr);
    // Picks as "number=picks" items joined by ","; writing ticks them on the rows of those
    // numbers and runs the selection handler once. A text with an item that is not digits,
    // "=" and picks of 3, 1, 0, 7, 5, 4 is refused whole ("请复制正确的号码格式！").
    QString GetHaveIDCode() const;
    void SetHaveIDCode(const QString& value);
    // Frees the grid's rows.
    void FreeMatchGrid();

    // ---- system recommendation and plan risk (fraJcSpfRecommend.cpp) ----
    // The recommendation panel's button: every picked match covers all its results, then the
    // service is asked for the recommended tickets.
    void RecommendClick();
    // The tickets arrived: the code list takes them with multiple 1, then they are registered.
    void OnRateSetMultiDone(const TRateSetMultiResult& r, const TPageRequestTag& tag);
    // Registers the code list as the selection's plan (request "4" without codes).
    void SubmitSysRecommend();
    void OnSysRecommendDone(const TPlanResult& r, const TPageRequestTag& tag);
    // "混合过滤收益" (Ctrl+B) and "计算盈利率跟风险" (F7).
    void acthhriskrateExecute();
    void actriskrateExecute();
    // The code list holds a backup of the codes from before "按收益设置倍数".
    bool HasBackUp = false;
    // ---- end of the recommendation block ----

    // ---- the code list ----
    // Shows a page of the codes (1-based; the list clamps it): rows, pager, count and amount.
    void ShowCodePage(int page);
    // Empties the rows (painting suspended meanwhile); the amount line shows 0.
    void ClearCodeRows();
    // Every code's prize on the selected matches.
    void calcutecodebonus();
    // The code list replaced by text, codes the page made itself (not bought), each priced on
    // the selected matches to the cent.
    void FillCodes(const QString& text);
    // Sum of the multiples, and 2 yuan for each (64 bits).
    int64_t GetTotalMultiple() const;
    int64_t GetTotalAmount() const;
    // Ticked rows among the page's rows that show a code.
    int CountCheckedCodeRows() const;
    // Row and title events.
    void CodeChange(QObject* Sender);
    void MultiChange(QObject* Sender);
    void BonusExit(QObject* Sender);
    void TitleColumnClick(QObject* Sender);
    // "删除选中号码", "清空号码", "后续过滤", "投注分布", "号码提取", "复盘兑奖".
    void actDeleteCodeExecute();
    void actClearCodeExecute();
    void actfilterExecute();
    void actDistributionExecute();
    void actpickcodeExecute();
    void actDuiJiangExecute();

    // ---- page fields ----
    // The code list and what is known of it (one writer of each: uPageCodeList.h); CurCode is
    // its codes.
    TPageCodeList Codes{std::make_unique<TJcCode>()};
    TJcCode& CurCode = Codes.As<TJcCode>();
    TJcCode SoJcCode;
    TJcItems* curitms = nullptr;   // the loaded list's items (not owned)
    // The selection on show: written by the selection handler (UpdateSelection,
    // UpdateSelectionStatus) and emptied with the selection lists, nowhere else.
    TJcSelection Selection;
    QStringList FcodeJcdz, codecambio;
    // The picks as GetHaveIDCode gives them, as the selection handler last saw them.
    QString selectspflist;
    int64_t nChipCount = 0;
    int FMultivaluem = 0, FMultivalueo = 0;
    int FBMindex = 0;
    double FBMValue = 1.0;
    int MultiCode = 0;
    int Fhelpshowtype = 0;
    int Fhelpshowtype_dg = 0;
    TShowTimeType TimeType = stBuyTime;
    TShowScoreType ScoreType = sPriority;
    TShowSpScoreType SpScoreType = ssSP;
    bool IsfltPosiC = false;
    bool BRecomendar = true;
    bool FSpfPickFlag = false;
    QString Fstr;
    QString FIssue;
    Json jseventpick = Json::object();
    TfrmEventPick* JcEventsInputDialog = nullptr;
    TfmSpfPick* JcSpfPickDialog = nullptr;

    // ---- controls ----
    QTabBar* pgJcRqSpf;      // "混合过滤" / "胜平负过滤"
    QTabBar* pgJcSpfDg;      // "过关投注" / "单关投注" (direct-betting layout)
    QLabel* lblissue;
    SkinButton* btnmatchevent;    // "赛事选择"
    SkinButton* btnspfpick;       // "赔率筛选"
    SkinButton* btnexperts;       // "专家推荐"
    SkinButton* btnguide;         // "过滤引导"
    QFrame* pnlyxz;               // priority range and grid switches
    QLabel* lblyxz;               // "优先值："
    QLineEdit* spnedtyx1;         // priority range, lowest and highest
    QLineEdit* spnedtyx2;
    QLabel* lblyxzto;
    SkinButton* btnyxzok;         // "确定"
    SkinButton* btnyxzhelp;
    SkinCheckBox* ckEnd;          // "已截止": show ended matches
    SkinCheckBox* cksp;           // "竞彩赔率": odds in place of the lottery SP
    QLabel* lblttnum;             // "编号"
    QLabel* lblttmatch;           // "赛事"
    SkinLinkLabel* spsknstdlbl2;     // time kind (click: the next kind)
    QLabel* spSkinLabel3;
    QLabel* lblttteams;           // "主队 VS 客队"
    QLabel* lblttrq;              // "让"
    QLabel* lbltt3;               // "主胜"
    QLabel* lbltt1;               // "平局" / "投注区"
    QLabel* lbltt0;               // "主负"
    QLabel* lblttres;             // "彩果"
    QLabel* lblttall;             // "包"
    SkinLinkLabel* spsknstdlbl10;    // priority / score (click toggles)
    QLabel* spSkinLabel7;
    SkinLinkLabel* splblsp;          // "SP" / score (direct-betting layout)
    QLabel* splbl4;
    QWidget* pnlfiller;           // blank panel below the last row

    TfaJcSpfFilter* faJcSpfFilter1;
    TfaJcBetting* fJcBetting;
    TJcCodeTitleGrd* GrdCodeTitle;
    QList<TJcCodeRowGrd*> lstCodeRow;

    // ---- commands ----
    // (the commands every play page has are the base's)
    QAction *actselectHH, *actExperts, *actTessaro, *actBettingTips, *actmatchevent, *actspfpick, *actriskrate,
        *acthhriskrate, *actdaoru;
    QMenu* pmnresult;   // "结果处理"
    QMenu* pmncode;     // pop-up of the code rows

    // ---- handlers ----
    void cbbissueChange();
    void pgJcRqSpfChange(int index);
    void pgJcSpfDgChange(int index);
    void actregainExecute();
    void actrefreshExecute();
    void actclearselectExecute();
    void actmatcheventExecute();
    void actspfpickExecute();
    void ckEndClick();
    void ckspClick();
    void sknbtnyxzClick();
    void TimeTitleClick();
    void ScoreTitleClick();
    void SpTitleClick();
    void ShowGuide();

    // Scroll positions a wheel notch moves the grid, and the pixels of one position.
    static constexpr int WheelPositions = 5;
    static constexpr int ScrollPosition = 6;

    // ---- selection: counts, pass types, filter rate, entry of picks, checks, machine pick ----
    // (fraJcSpfSelect.cpp)
    // The most matches a selection may hold.
    static constexpr int MaxSelected = TJcSelection::MaxMatches;
    // The selection on show taken from the grid; counts, status text, filter rate,
    // recommendation count, code-title captions; the current frame is told the selected items
    // and the selection text.
    void UpdateSelectionStatus();
    // The picked rows of the grid in order as a selection, when it can be planned: 2 to 12
    // matches, all in the loaded list. Nothing otherwise. Writes nothing.
    std::optional<TJcSelection> CurrentSelection() const;
    // CurrentSelection, or the refusal shown and nothing: refusal, else "本软件仅支持2串1~12串1，
    // 请选择2~12场比赛！".
    std::optional<TJcSelection> CheckedSelection(const QString& refusal = QString());
    // Tag of the ticked pass choice of the filter frame / of the betting panel's ticked "N串1"
    // box; 0 when none.
    int GetChipMode() const;
    int GetDgChipMode() const;
    // The rate on the bar: label, before counts, wanted count, "pr"; the codes are emptied.
    void ApplyFilterRate();
    // The custom-count panel comes up (the main window's "自定义注数"): the codes are emptied and,
    // with a selection of 2 matches or more, the rate is applied again, so that the wanted count
    // on show (which a recommendation set to its own count meanwhile) is the one the rate gives
    // and the one "智能过滤" sends.
    void ShowCustomCount();
    // A wanted count typed into edtafter (ignored while IsfltPosiC): the rate follows.
    void edtafterChange();
    // A click on the rate bar at (x, y) in its own coordinates; true when it set the rate.
    bool FilterRateClick(const QPoint& at);
    // Writing picks of the expert recommendation: "id,id|outcomes,outcomes".
    void SetSelectCode(const QString& value) override;
    // "录入场次" (EnterMatchNumbers): the listed matches of the numbers typed take the place of the
    // picks, each with every pick its row offers; an empty text empties the picks.
    void actEntryMatchExecute();
    // "机选场次".
    void MachineSelect();
    // The rows a machine pick ticks on the sale day ("yyyy-MM-dd"): among the rows of the day
    // not kicked off (all in replay) that may take a pick (box enabled, match selectable, no
    // picks yet, the priority they show within minPriority..maxPriority by ShownPriorityWithin),
    // all of them when the day holds at most 2 rows, else wanted of them drawn with random.
    QList<TJcDetailRowGrd*> MachinePickRows(const QString& day, int wanted, double minPriority, double maxPriority,
                                            QRandomGenerator& random) const;
    // The recommendation count for the selected matches: the match data is fetched off the main
    // thread and the count shown only while mids still is the selection on show.
    void CalcSysCount(const QString& mids);
    // Checks, each showing its own message when it fails.
    bool CheckCodeCounts();
    bool CheckDgDeadline(int position);
    bool CheckOnePlayPerMatch();
    bool CheckSaleTime();
    // ---- end of the selection block ----

    // ---- plan requests: smart filter, test, save, remark, tips (fraJcSpfPlans.cpp) ----
    // Request "4" of a type (ptNode, ptTest, PtBuy) for the selection on show, after the
    // refusals, the kick-off questions and the count checks; confirmed: a re-send the user
    // confirmed after a repeat refusal ("cover" true).
    void SendFilterRequest(int type, bool confirmed = false);
    // The reply of SendFilterRequest, for the selection it was sent for.
    void OnTestDone(const TPlanResult& r, const TPageRequestTag& tag);
    // Coins a save of the codes on show costs: for each code its multiple + 9.
    int64_t GetSaveCost() const;
    // "智能过滤", "我要测试", "我要保存", "过滤小技巧".
    void actselectExecute();
    void actTestExecute();
    void actbuyExecute();
    void actBettingTipsExecute();
    // Requests (the base's) applies to: the picks, issue, play mode, rate and "ct" on show.
    // ---- end of the plan request block ----

    // ---- expert recommendations (fraJcSpfExperts.cpp) ----
    // "专家推荐" (F10): the expert window for a signed-in user; its picks, taken over to filter
    // ("gl": filtering layout, win/draw/lose play, custom count) or to buy ("tz": direct-betting
    // layout), are ticked on the reloaded grid. Cancelled: nothing changes.
    void actExpertsExecute();
    // The window's answer applied (Rtype, R_MatchStr, R_CodeStr); the match list is reloaded and
    // waited for. False when the page went meanwhile.
    bool ApplyExpertPicks(const QString& rtype, const QString& matchIds, const QString& outcomes);
    // ---- end of the expert block ----

    // ---- code import, export, description, copy and printing (fraJcSpfIo.cpp) ----
    // "号码导入": not in mixed play; the format help, then a text file through the open dialog.
    void actdaoruExecute();
    // Reads a code file of the partner-site form (GBK): picks, pass type, wanted count and the
    // codes priced on the selected matches. False, with the message shown, when it is refused.
    bool ImportCodes(const QString& fileName);
    // The codes in an export format (0 to 4, 7, 8; others give nothing) with the match date
    // codes ids (comma list) and the pass size; format 0 joins the lines by ";".
    QString FormatCodes(const QString& ids, int passSize, int format) const;
    // "本方案的N串1场次组合为：" CR LF, then "第 <number> 场" TAB host "   VS   " away CR LF for
    // each selected match; shortForm: the match lines only.
    QString GetPlanDescription(bool shortForm) const;
    // "号码保存": only with codes from the service or in replay; the save dialog, then the file.
    void SaveCodesToFile();
    // "号码保存": saved codes (or a replay's) go to their text file, other codes are saved as a plan.
    void actSaveCodeExecute();
    // The file name SaveCodesToFile offers.
    QString SaveCodesFileName() const;
    // "获取描述", "复制号码", "粘贴号码" (the clipboard's picks through HaveIDCode), "投注机出票".
    void actGetDescriptionExecute();
    void actcopyExecute();
    void actpasteExecute();
    void actTessaroExecute();
    // ---- end of the import and export block ----

    // ---- multiple optimisation (fraJcSpfMultiples.cpp) ----
    // Mode 0 every code value, 1 a least prize of value per code, 2 the planned amount value
    // spread by prize, 3 spread evenly (these four first bring back the backup), 4 the system
    // recommendation for value yuan in place of the codes. Remembered in FMultivaluem and
    // FMultivalueo; the current page is shown again.
    void OptimizeMultiples(int mode, int64_t value);
    // The codes, multiples and prizes kept in SoJcCode (HasBackUp), and put back once.
    void BackupCodes();
    void RestoreBackupCodes();
    // The recommendation for units two-yuan bets over the selected matches (the issue's market
    // odds fetched and waited for) put into the code list; nothing changes when nobody signs
    // in, the fetch fails, a mixed-play match has another handicap than one goal or no ticket
    // weighs anything.
    void FillSysRecommendHH(int64_t units);
    void FillSysRecommendSPF(int64_t units);
    // "平均设置倍数", "方案金额设置倍数", "按收益设置倍数" and a change of the planned amount.
    void MultiChoiceClick();
    // The title's "设置" buttons: the dialog, then mode 0 (prize: mode 1) and no choice ticked.
    void MultiSetClick(bool prize);
    // ---- end of the multiple optimisation block ----

    // ---- purchases: the betting panel's parlay, the proxy purchase, the web follow-up filter ----
    // (fraJcSpfBuy.cpp)
    // Each purchase keeps its button (or command) disabled from the press until its request has
    // ended, so one press buys once. A repeat refusal asks once (TRepeatDialog); the confirmed
    // re-send carries "confirmed" in its tag and sends "cover" true; its refusal is only shown.
    // "立即投注": the panel's parlay bought at once after the checks, the waited balance refresh
    // and the confirmation.
    void BuyPassBet(bool confirmed = false);
    // "我要代购": the filtered codes bought by proxy through the confirmation dialog (upload now,
    // entrusted upload or continuous top-up buying).
    void actShoppingExecute(bool confirmed = false);
    // The purchases of the codes on show and of the betting panel's parlay as values; nothing
    // without a plannable selection.
    std::optional<TPurchaseSnapshot> PurchaseOnShow() const;
    std::optional<TPurchaseSnapshot> PassBetOnShow() const;
    // "发起合买": the filtered codes handed to the syndicate start dialog.
    void acthemaiExecute();
    // What both need of the filtered codes: signed in, codes there, sales open, the selection
    // (returned), the first match's deadline and the code counts; each refusal shown.
    std::optional<TJcSelection> CheckFilteredPlan();
    // The wanted number of codes a test, save, purchase or syndicate of the codes on show sends
    // ("number"): the count of the system recommendation on show, else the custom panel's
    // "处理后" (fallback when that is no number).
    int64_t PlanWantedCount(int64_t fallback) const;
    // "后续过滤" of the betting panel: the panel's bets filtered on the service's page, then the
    // kept tickets bought at the multiple the user chose.
    void StartWebFilter();
    void BuyWebFilterCodes(const QStringList& tickets, int multiple, bool confirmed = false);
    // The multiple of the last web follow-up filter purchase.
    int ffiltemultiple = 1;
    // A purchase request of the page is under way.
    bool Buying() const;
    // The purchase flows: the panel's parlay, the proxy purchase, the web filter's tickets (their
    // waited balance refresh may be wrapped by a test).
    TPagePurchase FPassBetBuy{this, Requests}, FDaiGoBuy{this, Requests}, FWebBuy{this, Requests};
    // ---- end of the purchase block ----

signals:
    // The selection handler ran.
    void selectionUpdated();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The title and the panels take the score/priority and SP/score kinds.
    void ApplyScoreTitles();
    void BuildTopBar();
    void BuildToolbar();
    void BuildGridTitles();
    void BuildCodeRows();
    void BuildCommands();
    void LayoutLeft();
    // Main thread, after a load swapped in: the issue box, the pick document and the grid.
    void UpdateGUI(const QString& issue);
    // Main thread, after a failed load.
    void LoadFailed(const QString& issue);
    // Empties the selection lists (the grid's ticks stay).
    void ClearSelectionLists();
    // Pass choices: "2串1" up to the count's (at most 4) enabled; none below 2 matches.
    void UpdateChipModes(int count);
    // Column titles of the outcomes for the layout and play mode.
    void ShowOutcomeTitles();
    void SetCodeCellsReadOnly(bool readOnly);

    // ---- system recommendation and plan risk ----
    // The chosen matches with the page's SPs and handicaps and the issue's market odds, fetched
    // and waited for; nothing when the fetch failed or the page went away.
    std::optional<std::vector<TJcMatchData>> RiskMatchData();
    // Signed in, codes there and the pass 2串1 chosen.
    bool RiskStart();
    void ShowRisk(const TJcRiskResult& r);
    void WireRecommendation();
    // The recommendation panel's "处理后": the codes on show, no more than the bets of the
    // selection ("处理前").
    void ShowAfterCount();
    // The planned amount of the codes on show: two yuan a code (its change handler held off).
    void ShowPlannedAmountOfCodes();
    // The code list is empty: the figures drawn from codes go back to their start (the
    // recommended count, "处理后", and the planned amount unless the user has changed it since).
    void ForgetCodeFigures();
    // The planned amount the codes set last (0: none since the list was last empty).
    int FPlanAmountOfCodes = 0;
    // The number of codes the system recommendation on show registered (0: none since the list
    // was last empty or filtered anew). "处理后" shows no more than the bets of the selection, so
    // that the count check lets the plan go, while its requests name the codes it holds.
    int64_t FRecommendedCount = 0;

    // ---- the code list ----
    void ConnectCodeList();
    void MarkHitRow(TJcCodeRowGrd* row);
    // The first removal by hand notes the wanted count.
    void NoteFirstRemoval();
    void RunPageLocalFilter();
    // Import and export: the commands wired; the pass size ticked in the filter frame (2 when
    // none).
    void ConnectCodeIo();
    int TickedPassSize() const;
    // Multiple optimisation: its controls wired; the recommendation fill of either play.
    void ConnectMultiples();
    void FillSysRecommend(bool mixed, int64_t units);

    // ---- selection (fraJcSpfSelect.cpp) ----
    // A row counts for the machine pick: its match has not kicked off (any match in replay).
    bool MachinePickOpen(const TJcDetailRowGrd* row) const;
    // A row can take every pick it offers: its all box shown and enabled.
    static bool TakesWholePick(const TJcDetailRowGrd* row);
    // Ticks every pick a row offers through its all boxes (the machine pick, typed numbers); the
    // row events reach the selection handler, which the caller holds off.
    static void TickWholeRow(TJcDetailRowGrd* row);
    // Unticks a row's pick lines and its banker (selection updates held off meanwhile).
    void UntickRow(TJcDetailRowGrd* row);
    // Shows a recommendation count on the result title.
    void ShowSysCount(int count);
    // Connects the filter frame's rate, pass and code-type controls and the selection commands.
    void WireSelection();
    // Rows of the grid in order.
    QList<TJcDetailRowGrd*> GridRows() const;
    // The picked rows of the grid in order as a selection, whatever their count.
    TJcSelection GridSelection() const;
    // ---- end of the selection block ----
    // ---- plan requests (fraJcSpfPlans.cpp) ----
    // The code list filled from a plan reply, shown from its first page.
    void ShowFilledCodes();
    // Connects the plan commands.
    void WirePlans();
    // ---- end of the plan request block ----
    // ---- purchases (fraJcSpfBuy.cpp) ----
    void WireBuying();
    // The betting panel's parlay of a snapshot (PassBetOnShow).
    static TJcBuyNowForm PassBetForm(const TPurchaseSnapshot& s, bool cover);

    // The smart filter, test and save requests (fraJcSpfPlans.cpp), and the system
    // recommendation's registration (fraJcSpfRecommend.cpp).
    TRequestSlot FSysRecommendSlot;
    // ---- end of the purchase block ----
    QKeySequence FDistributionKey;
    // The unit's match list while this page exists (JcMatchList points to it).
    std::unique_ptr<TJcList> FJcList;
};
