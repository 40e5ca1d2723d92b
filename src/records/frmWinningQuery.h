#pragma once
// "中奖查询": other users' plans of one lottery kind and issue, real or test plans, page by page,
// as the service publishes them (a plain GET, api/Winning::Query); no sign-in is needed. The main
// window creates it, shows it modally and frees it; it takes the main window's kind itself.
//
// The selector cbblt, the issue combo, the user box (Enter), the tabs, the query button and the
// three filter combos over the grid's headers restart the list at page 1; a kind change asks
// without an issue, and the reply's issue list fills the issue combo without a second query.
// The window keeps the records of the page on show as data (TWinningRow, in row order) and the row
// actions decide from them; the hidden columns (14 to 18, 24 to 26) show the record's other
// members and are never read back.
//
// Every query moves the TPageRequests generation on: a reply of an older query is dropped, and
// a reply after the window has gone never reaches it. While a query runs the issue combo and
// the tabs are disabled; its end always comes (api/ApiGet.h) and gives them back, a failure in
// the error box with the grid and labels as they were.
//
// Row actions (data rows from 0; a row's plan is reachable only once its code-file hash is
// published, after the issue's sale): a click on a choose-9 "全对"/"错一" count opens that plan's
// records (Tfmprojinfor9) without blocking; a double click on a user name puts the name into the
// user box without a query, on a choose-9 combination record's filter kind shows its parameters,
// and on the kind's acting cells opens the plan's content or code-list window (loaded under the
// program's waiting window, then modal), saves its codes after filtering ("过滤后金额" outside the
// proxy list) or, choose 9, opens its distribution (not blocking). Every
// action runs under the hour-glass; a double-click action also holds FCanClick false, so no
// other click is served meanwhile. The windows that do not block belong to this window and close
// with it.

#include "records/uBetLogRow.h"
#include "records/uRowActionGuard.h"
#include "api/Winning.h"
#include "base/state/uLotVar.h"
#include "ui/kit/frmBase.h"
#include "ui/pages/uPageRequest.h"

#include <QPointer>

class QComboBox;
class THeaderPins;
class QLabel;
class QLineEdit;
class QTabBar;
class QTableWidget;
class QThread;
class SkinButton;
class TPageNav;
class TWaitJobs;
class TfmProjInfo;
struct TPlanWindow;

// A plan of the winning query as the window keeps it: the record, the issue the page is of and
// what the window decides from it.
struct TWinningRow {
    TWinningRecord rec;
    TRecordLot lot = TRecordLot::DcSpf;
    bool dg = false;                 // the jingcai proxy-bet list
    QString issue;                   // the issue the page was asked for
    TFilterKind kind = TFilterKind::Plain;
    QString kindText;                // under "过滤种类"
    QString passText;                // under "过关方式"
    int64_t multiple = 1;            // under "倍数"
    double prize = 0;                // the prize shown; 0 while not known
    QString prizeText;               // under "中奖金额"
    bool SinglePass() const { return passText == QStringLiteral("单关"); }
};

class TfmWinningQuery : public TfrmBase {
    Q_OBJECT
public:
    // Grid columns.
    enum {
        ColUser, ColPass, ColFilterKind, ColFilterType, ColFirstMatch, ColCo, ColRatio, ColCa, ColCb, ColHits,
        ColHitMatches, ColMultiple, ColPrize, ColMade, ColHash, ColMatches, ColProgress, ColDeleted, ColDg,
        ColAllRight, ColAllRightRate, ColOneWrong, ColOneWrongRate, ColSpread, ColSp, ColComb, ColFullName, ColCount
    };

    explicit TfmWinningQuery(QWidget* owner = nullptr);

    uint8_t clot = LotKind::DcSpf;
    bool Fdg = false;
    QString fusername;
    int chosemode = 0;
    int maketype = 0;
    int syscusttype = 0;
    int64_t rs = 0;
    TRowLock FCanClick;   // rows take clicks; held only by a row action (TRowActionGuard)

    QComboBox* cbblt;
    QComboBox* cbbissue;
    QLineEdit* adveduser;
    QTabBar* pg1;
    SkinButton* btn1;
    QComboBox* spcmb1;
    QComboBox* spcmb2;
    QComboBox* spcmb3;
    QTableWidget* gl1;
    TPageNav* nav;
    QLabel* spSkinLabel1;
    QLabel* spsknlbl2;
    QLabel* spSkinLabel3;
    QLabel* spSkinLabel4;
    QLabel* lblkj;
    QLabel* EllipsLabel2;
    QLabel* splblupdatetime;

    void LayoutFilterCombos();
    void pg1Change();
    void cb1Change();
    void cbbltChange();
    void cbbissueChange();
    void spcmb1Change();
    void spcmb2Change();
    void spcmb3Change();
    void btn1Click();
    // The query of the page on show (what load1 sends).
    TWinningQuery Query() const;
    void load1();
    void OnDone1(const TWinningResult& r);

    int CurPage1() const;
    // The query under way (tests wait on it); null when none.
    QThread* LoadJob() const;
    // The address of the last query.
    const QString& LastAddress() const { return FLastAddress; }
    // The rows the last reply filled.
    int RecordCount() const { return FRecords; }
    // The hint of a data cell ("" none) and whether it acts on a double click (underlined).
    QString CellHint(int row, int column) const;
    bool CellUnderlined(int row, int column) const;

    // The grid's click and double click on a data row (row from 0).
    void gl1ClickCell(int row, int column);
    void gl1DblClickCell(int row, int column);
    // The plan of a data row; null outside the page on show.
    const TWinningRow* RowAt(int row) const;
    // The content window while it is shown modally (null otherwise).
    QPointer<TfmProjInfo> pinfo;
    // The record and distribution windows opened from this window that are still open.
    QList<QWidget*> OpenWindows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ResetFilters();
    void SetColumns();
    // The filter combos over their columns' headers.
    THeaderPins* FFilterPins = nullptr;
    void FillRow(int row, const TWinningRow& plan);
    bool IsComb(int row) const;
    // True when the click reached the plan (the row then becomes the current one).
    bool R9Click(const TWinningRow& plan, int column);
    void JcDblClick(const TWinningRow& plan, int column);
    void DcDblClick(const TWinningRow& plan, int column);
    void R9DblClick(const TWinningRow& plan, int column);
    // The plan's code-file hash; empty: the box `text` is shown and false answered.
    bool PlanHasHash(const TWinningRow& plan, const QString& text);
    // Loads a plan window under the waiting window and shows it modally; freed afterwards.
    void ShowPlanWindow(TPlanWindow made);
    void KeepOpenWindow(QWidget* w);
    // The plan's codes after filtering saved to text files (SavePlanCodes with this window's
    // choices: its "F" file, the shown user name and the page's issue in the names).
    void SaveRowCodes(const TWinningRow& plan);

    TPageRequests FRequests;
    QPointer<QThread> FJob;
    TWaitJobs* FWaitJobs;
    int FRecords = 0;
    std::vector<TWinningRow> FRows;   // the plans of the page on show, in row order
    QString FLastAddress;
    QString FAskedIssue;   // the issue of the query under way ("" none)
    QList<QPointer<QWidget>> FOpenWindows;
};
