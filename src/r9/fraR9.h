#pragma once
// The choose-9 play page (kind LotKind::R9): the 14 matches of a pools issue with the odds of a
// chosen odds company, picks of 3, 1 and 0 in 9 to 14 matches with bankers, and the filter frame
// TfaR9Filter (fr9fltr1) whose buttons ask the service for codes and whose code area shows them.
//
// Life (see fraLottery.h): TfaLottery::Create<TfaR9>(panel); SetDotType loads the settings
// (SetConfig) and the first issue; TfaLottery::Free saves the page and the frame (GetConfig,
// GetConfig_Local, the frame's groups) before the controls go.
//
// Issues: the issue panel spSkinPanel2 holds the issue box (its first entry "历史期" stands for
// the current issue, the others are past issues for replay), the current-issue box spscrb1, the
// two pre-sale boxes spscrb2 and spscrb3, the odds company box and the top buttons; it is
// disabled while a load runs (TfaLottery::StartIssueLoad over the page's TUr9List, under the
// unit's lock). A past issue loads with the odds company on show; a load whose company is no
// longer on show when it arrives is dropped. UpdateGUI runs on the main thread with the fresh
// list swapped in: the boxes, the deadline and update labels, one TR9DetailRowGrd per match
// ("grdstp" + n, held directly in MatchGrdList) and the odds box choosing "平均赔率".
//
// Replay (复盘) is on while a past issue is chosen: only matches with a result may be picked;
// outside replay only until the issue's official end (FEdate).
//
// Main thread only.

#include "lottery/uR9Code.h"
#include "lottery/uR9List.h"
#include "ui/pages/fraPlayPage.h"
#include "ui/pages/uPageCodeList.h"
#include "r9/fraR9Filter.h"

#include <QList>
#include <array>
#include <QStringList>
#include <optional>

class QMenu;
class SkinCheckBox;
class TR9CodeRowGrd;
class TR9CodeTitleGrd;
class TR9DetailRowGrd;
namespace Plans {
struct TFilterSetStatus;
}
struct TPlanResult;
struct TR9PlanForm;
struct TR9PurchaseForm;

// The picks on show as a value: what a plan request or a purchase is made for.
struct TR9Selection {
    // The choose-9 expression (GetChipCode): 14 positions, "#" for a match without picks,
    // bankers before "$", then the banker choice.
    QString expression;
    QString matchIds;                  // the numbers of the picked matches, comma-separated
    int firstPos = -1, lastPos = -1;   // the first and last picked row's number less one
};

// Which action's count checks run: a plan request (smart filter, test, save) or the purchase.
enum class TR9CountCheck { Plan, Purchase };

class TfaR9 : public TfaPlayPage {
    Q_OBJECT
public:
    explicit TfaR9(QWidget* AOwner = nullptr);
    ~TfaR9() override;

    // ---- TfaLottery operations ----
    void ClearCode() override;
    // Unticks every banker and "包" box of picked rows (their picks go), empties the selection,
    // the code list and its display (page box "1", 0 codes and 0 pages), goes back to the
    // frame's first tab and sets its multiple to 1.
    void ClearCheck() override;
    void GetConfig() override;
    void GetConfig_Local() override;
    void setConfig_Local() override;
    // Loads the issue of the ticked issue box (spscrb2, spscrb3; spscrb1 and none: the current
    // issue), else the past issue of the issue box with the odds company on show.
    void RefreshIssue() override;
    void SetConfig() override;
    // After a load handed back: the step guide once ("HelpShowR9").
    void IssueJobDone(QObject* Sender) override;

    // The title row's 14 columns take the home teams of the items ("主 队" beyond them).
    void UpdateTitle();
    // The code list and its display emptied (rows, page box "1", 0 codes and 0 pages); the
    // purchase flag off. What a reply would apply to has changed.
    void ClearCodeList();
    // Whether the item may be picked: not disabled, and in replay it has a result, outside
    // replay the server time is before the issue's official end.
    bool Selectable(const TDcItem& item) const;
    // The deadline label's state: 0 "代购截止", 1 "官方截止", 2 "做单截止".
    int DeadlineState() const { return FDeadlineState; }
    // The rows in order.
    QList<TR9DetailRowGrd*> MatchRows() const;

    // ---- selection: picks, bankers, the expression, automatic choice, copy and paste ----
    // (fraR9Select.cpp)
    // The rows' check click (Sender: the box clicked, or none): the selection lists and counts
    // from the rows, the banker and match limits, the interval reminder, the state line; the
    // codes go. Nothing while bupdatecode is off.
    void MatchCheckClick(QObject* Sender);
    // The banker-choice line (eliplbl5, eliplbl6, advcbb1) for the counts.
    void UpdateBankerLine();
    // The line's parts left to right: count, words, choice, "场".
    std::array<QWidget*, 4> BankerLine() const { return {eliplbl6, eliplbl5, advcbb1, eliplbl5tail}; }
    void advcbb1Change();
    // The status line, the bet count, the mode text and the frame's before and after counts.
    void UpDateState();
    // The picks as a selection from 9 matches; nothing below. Writes nothing.
    std::optional<TR9Selection> CurrentSelection() const;
    // The numbers and "host VS away" names of every match of the issue on show.
    void IssueMatches(QStringList& ids, QStringList& names) const;
    // The same expression for counting (14 positions however many rows).
    void GetChipCode(QString& ACode) const;
    // The picks of the rows as a comma list, "#" for a row without picks; empty without rows.
    QString GetHaveIDCode() const;
    // Takes such a list (also "(3)(31)##(0)") into the rows; "请复制正确的号码格式！" at the
    // first item that is no picks, the items before it kept.
    void SetHaveIDCode(const QString& value);
    // The same followed by "$" + Fcbbindex.
    QString GetHaveAutoSelCode() const;
    void SetHaveAutoSelCode(const QString& value);
    // "智能选场次", "复制号码", "粘贴号码".
    void actautoselmatchExecute();
    void actcopyExecute();
    void actpasteExecute();
    // "添加到组合参数": the page's checks, then the frame adds the group.
    void AddParamClick();
    // The number in advcbb1 (0 when none).
    int BankerChoice() const;

    // ---- the code list (fraR9Codes.cpp) ----
    // Shows page APage of the codes (the list keeps it within its pages): rows, page box and
    // count line; in replay the outcomes of winning codes in red.
    void ShowCode(int APage);
    // "删除选中号码": the ticked rows' codes go in one pass; the first removal by hand notes the
    // after count.
    void actDeleteCodeExecute();
    // "号码导入": a text file of codes in place of the list; a cancelled dialog changes nothing.
    void actopencodeExecute();
    // "复盘兑奖" (replay only): the winning codes marked and counted.
    void actDuiJiangExecute();
    // "后续过滤": signed in and with codes, the local follow-up filter over the codes (the shared
    // condition dialog over the page's items; the code list notes what it removed).
    void actfilterExecute();
    // "投注分布": the distribution window over the codes and the matches of the last GetCode.
    void actDistributionExecute();
    // "号码保存": with codes from the service (saved or bought) or in replay, SaveCodesToTxt;
    // otherwise the codes are saved as a plan (actbuyExecute).
    void actSaveCodeExecute();
    // The codes in an export format to a text file ("任选9场_<issue>期_<user>_<n>注.txt" offered);
    // only with a code hash or in replay.
    void SaveCodesToTxt();
    // The issue on show: the issue box's past issue, else the ticked issue box's; empty when none.
    QString GetIssueText() const;

    // ---- plan requests, purchase and syndicate start (fraR9Plans.cpp) ----
    // "智能过滤": signed in, the removals forgotten, then Test(ptNode).
    void actselectExecute();
    // "我要测试": signed in and with codes, Test(ptTest).
    void actTestExecute();
    // "我要保存": codes saved or bought, or replay: SaveCodesToTxt. Otherwise 9 matches, signed
    // in, codes, the coins (10 a code) and the question, then Test(PtBuy).
    void actbuyExecute();
    // Smart filter (ptNode), test (ptTest) or save (PtBuy): the checks (each refusal shown),
    // then request "4" of PlanForm. The frame's tabs are off during the checks; the plan
    // commands until the request has ended. confirmed: the re-send after a repeat question.
    void Test(int type, bool confirmed = false);
    // Signed in (the log-in dialog when nobody is) and with codes ("没有投注号码，请先智能过滤！").
    // False also when the page went during the log-in.
    bool SignedInWithCodes();
    // The selection, or the pass-range refusal shown and nothing (below 9 matches).
    std::optional<TR9Selection> CheckedSelection();
    // What Test sends for the selection and the page as it stands.
    TR9PlanForm PlanForm(const TR9Selection& selection, int type, bool confirmed) const;
    // The answer of Test's request (tag: what it was sent for).
    void OnTestDone(const TPlanResult& r, const TPageRequestTag& tag);
    // "我要代购": the checks, the confirmation (TfmDgConfirmR9), the balances refreshed and
    // covered (coins first), then Purchase::R9Purchase; the command is off until the answer.
    void actShoppingExecute(bool confirmed = false);
    // The purchase of the codes on show as a value; nothing without a selection.
    std::optional<TPurchaseSnapshot> PurchaseOnShow() const;
    // What the purchase of a snapshot sends for the confirmation's choice.
    static TR9PurchaseForm PurchaseForm(const TPurchaseSnapshot& s, const TPurchaseChoice& choice, bool cover);
    // "发起合买": the checks, then the plan handed to TfmHeMaiLogin.
    void acthemaiExecute();
    // The plan description ("pdes") of the selected matches, with its head line.
    QString GetDescription() const;
    // The coin fee is waived: first tab, the codes the whole selection (not imported).
    bool WholeSelection() const;
    bool Buying() const { return FPurchase.Busy(); }
    bool Requesting() const { return FPlanSlot.Busy(); }

    // ---- stored filter settings (fraR9Settings.cpp) ----
    // Settings of this page are kept on the service with "lt" LotKind::R9 and this kind.
    static constexpr int FilterSetKind = 1;
    // "保存设置": with 9 to 14 matches and signed in, a name asked for, then the picks and the
    // frame's values stored under it (not waited for; the command is off until the answer).
    void actsetsaveExecute();
    // "调出设置": signed in, the stored settings listed (TfmFilterSetsave); the chosen one taken.
    void actsetoutExecute();
    // The value stored: compact wire JSON of {"mc": {"mc": GetHaveAutoSelCode()}, "ft": the
    // frame's FilterValues()}.
    QString FilterSettingValue() const;
    // Takes a stored value back: ClearCheck, the picks of "mc" (no bankers), "ft" into the frame;
    // what is missing or unreadable gives the defaults.
    void TakeFilterSetting(const QString& value);
    // The store's answer: "保存成功", the taken-name text for 1105, else the error.
    void OnSettingSaveDone(const Plans::TFilterSetStatus& r);

    // ---- handlers ----
    void cbbissueChange();
    // A click on an issue box (spscrb1 current, spscrb2 and spscrb3 pre-sale).
    void spscrbClick(SkinCheckBox* box);
    void cbboddsChange();
    // The deadline label (caption, "▼" and time): the next state.
    void DeadlineClick();
    void actregainExecute();
    void actrefreshExecute();
    void ShowGuide();

    // ---- page fields ----
    // The code list and what is known of it (one writer of each: uPageCodeList.h); CurCode is
    // its codes.
    TPageCodeList Codes{std::make_unique<TR9Code>()};
    TR9Code& CurCode = Codes.As<TR9Code>();
    TR9Items* curitms = nullptr;   // the loaded list's items (not owned)
    QStringList SelMatchID, SelMatchOId;
    int CurrentSel = 0;
    int curdansel = 0;
    int64_t nChipCount = 0;
    QString r9codemode;
    int Fcbbindex = 0;
    bool FcurIsLoad = false;
    int FDgReqType = 3;
    bool FBIssueVer = true;
    QString FCurIssue;
    int Fhelpshowtype = 0;
    int APageCount = 0;
    QString Codeinfo1, Codeinfo2;
    // Requests (the base's) applies to: the picks, the issue and the filter settings on show.
    TUr9List FList;
    // The purchase flow (its waited balance refresh may be wrapped by a test).
    TPagePurchase FPurchase{this, Requests};

    // ---- controls ----
    QLabel* lblissue;            // "期号："
    SkinCheckBox* spscrb1;       // the current issue
    SkinCheckBox* spscrb2;       // the pre-sale issues
    SkinCheckBox* spscrb3;
    QLabel* lblodds;
    QComboBox* cbbodds;          // odds companies
    SkinButton* btnautosel;      // "智能选场次"
    SkinButton* btnguide;        // "过滤引导"
    SkinButton* btnadvanced;     // "高级选项" (menu)
    QFrame* pnlinfo;
    SkinLinkLabel* lbldeadline;  // "代购截止" / "官方截止" / "做单截止"
    SkinLinkLabel* lbldown;      // "▼"
    SkinLinkLabel* lbltime;      // the deadline's time
    QLabel* lblupdatetime;       // "数据最新更新时间：..."
    QFrame* pnldan;              // the banker-choice line
    QLabel* eliplbl5;            // "场必选场次中任选"
    QLabel* eliplbl6;            // banker count
    QLabel* eliplbl5tail;        // "场" after the choice
    QComboBox* advcbb1;          // banker matches each code takes
    TfaR9Filter* fr9fltr1;
    TR9CodeTitleGrd* GrdCodeTitle;
    QList<TR9CodeRowGrd*> lstCodeRow;

    // ---- commands ----
    // (the commands every play page has are the base's)
    QAction *actopencode, *actsetout, *actsetsave, *actautoselmatch;
    QMenu* pmnadvanced;   // "高级选项"
    QMenu* pmncode;       // pop-up of the code rows
    QMenu* pmnresult;     // "结果处理"

    // Scroll positions a wheel notch moves the match rows, and the pixels of one position.
    static constexpr int WheelPositions = 5;
    static constexpr int ScrollPosition = 6;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QAction* AddAction(QAction*& act, const char* name, const QString& caption, const QKeySequence& key);
    void BuildIssuePanel();
    void BuildTitles();
    void BuildCodeRows();
    void BuildCommands();
    void LayoutLeft();
    // Main thread, after a load swapped in; issue and odds as the load was started with.
    void UpdateGUI(const QString& issue, const QString& odds);
    // Main thread, after a failed load: no rows.
    void LoadFailed();
    // Frees the rows and empties the selection.
    void FreeMatchRows();
    // A row's three captions from its item's odds, the drawn outcome in red (outside replay the
    // other two cleared).
    void ShowRowOdds(TR9DetailRowGrd* row);
    // The deadline label and time for the state.
    void ShowDeadline();
    // Ticks one issue box (or none) without running its click.
    void TickIssueBox(SkinCheckBox* box);
    // What every issue change does after the load was started: the codes go.
    void AfterIssueChange();
    // Selection (fraR9Select.cpp): the expression's two lists and the match numbers.
    void BuildExpression(QStringList& bankers, QStringList& others, QStringList& ids) const;
    // Takes a comma list into the rows (with the "(" form when parens); see SetHaveIDCode.
    void TakePicks(const QString& value, bool parens);
    // Wires the selection commands and the frame controls the page handles.
    void WireSelection();
    // The selection lists and counts from the rows.
    void CountSelection();
    // Code list: the pager and commands wired.
    void WireCodeList();
    // "保存设置" and "调出设置" wired.
    void WireSettings();
    // The plan, purchase and syndicate commands wired.
    void WirePlans();
    // The sale window against the server clock: not started, or ended endMinutes before the
    // issue's official end; each refusal shown.
    bool CheckSaleTimes(int endMinutes);
    // The counts of the active tab and their limits; each refusal shown. The first tab: the
    // after count above 0 and not above the before count. The second: groups present, a before
    // count of at least 1 and, for a plan request, no group asking for more codes than the
    // before count.
    bool CheckPlanCounts(TR9CountCheck check);
    // The prize range "min-max" of the frame.
    QString PrizeRangeText() const;
    bool SecondTab() const;
    // The frame's tab controls on or off.
    void SetTabsEnabled(bool on);
    // Unticks a row's banker and picks through the all box's click (the row's pictures follow;
    // the page's handler runs unless bupdatecode is off).
    static void ClearRowPicks(TR9DetailRowGrd* row);

    int FDeadlineState = 0;
};
