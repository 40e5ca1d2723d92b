#pragma once
// "投注记录": the signed-in user's plans as the service keeps them, one lottery kind and one page
// of 20 at a time, with the returns summary below the grid. The main window creates it, shows
// it modally and frees it; it takes the main window's kind (CurLotType, JcDgMode) itself.
//
// The service does the querying (request "7", api/Records::BetLog); the window builds the query
// from the selector cbblt, the tab, the radios, the two dates and the status filter, and shows
// the reply. The window keeps the plans of the page on show as data (TBetLogRow, in row order):
// the row actions take a row's plan as a value and, after any wait, find its row again by the
// plan's id. The hidden columns 16 to 22, 24 to 30 and 32 show the record's other members; nothing
// reads them back.
//
// Changing the selector, the tab, a radio, a date or the status filter is a reset: the page
// counts start again and page 1 is loaded. Every request carries a TPageRequests tag; a reply
// of an older request is dropped, and a reply after the window has gone never reaches it. A
// failed request shows the error box and changes nothing.
//
// The single-match kinds have a third tab, "  批量过滤 ": the user's batch-filter tasks, five a
// page, shown by the widget batchTab (records/frmBetLogBatch) in place of gl1. The window asks for
// the pages of tasks and hands each to the tab; the tab opens the tasks' plans itself.

#include "records/uRowActionGuard.h"
#include "api/Plans.h"
#include "records/uBetLogRow.h"
#include "api/Records.h"
#include "base/state/uLotVar.h"
#include "ui/kit/frmBase.h"
#include "ui/pages/fraBet.h"
#include "ui/pages/uPageRequest.h"

#include <QPointer>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QThread;
class TReqThread;
class TBetLogBatchTab;
class TPageNav;
class TWaitJobs;
struct TBuyAgainForm;
struct TBetLogExportList;

// One summary panel: lines of grey texts and red (or silver) bold values.
struct TSummaryPanel {
    QWidget* panel = nullptr;
    std::vector<std::vector<QLabel*>> values;   // per line, the value labels in order
    std::vector<QLabel*> lineEnds;              // the last text of each line
};

class TfmBetLog : public TfrmBase {
    Q_OBJECT
public:
    // Grid columns.
    enum {
        ColId, ColIssue, ColPass, ColFilterKind, ColFilterType, ColCo, ColRatio, ColCa, ColCb, ColHits, ColHitMatches,
        ColMultiple, ColEstimate, ColPrize, ColStatus, ColTime, ColHash, ColMatches, ColProgress, ColDeleted,
        Col20, ColSp, ColDownload, ColAction, ColCategory, ColTs, ColComb, ColTmo, ColTmv, Col29, ColMkt, ColRemark,
        ColRemarkText, ColCount
    };
    static constexpr int PageSize = 20;

    explicit TfmBetLog(QWidget* owner = nullptr);
    ~TfmBetLog() override;

    uint8_t clot = LotKind::DcSpf;
    bool Fdg = false;
    int ATabIndex = 0;
    TRowLock FCanClick;   // rows take clicks; held only by a row action (TRowActionGuard)
    int Fshowbetlog = 0;
    TSettingsMember Config;

    QComboBox* cbblt;
    QTabBar* pg1;
    QRadioButton* rbyouxian;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QDateEdit* dtp1;
    QDateEdit* dtp2;
    QComboBox* spcmb1;
    QTableWidget* gl1;
    TPageNav* nav;
    SkinButton* btndownexcel;
    SkinButton* sknbtnyxzhelp;
    QLabel* lblhistory;
    TSummaryPanel GridPanel1, GridPanel2, GridPanel3;

    // The batch tab over gl1's place, and its two notes above the history note.
    TBetLogBatchTab* batchTab;
    QLabel* lblbatch1;
    QLabel* lblbatch2;

    void InitConfig();
    virtual void GetConfig();
    virtual void SetConfig();

    void LayoutForLottery();
    void cbbltChange();
    void pg1Change();
    void cb1Change();
    int Getstatus() const;
    // The query of the page on show (what load1 sends).
    TBetLogQuery Query() const;
    void load1();
    void OnDone1(const TBetLogResult& r);
    void ShowDc(const TBetLogResult& r);
    void ShowJc(const TBetLogResult& r);
    void ShowR9(const TBetLogResult& r);
    void sknbtnyxzhelpClick();
    // The kind's column widths, the time column taking the room the other shown columns leave
    // beside the vertical scroll bar (others giving up spare room where that is too little).
    void FitColumns();

    // Whether the batch tab is on show (tab 2, single-match kinds only).
    bool IsBatchTab() const;
    // The query of the task page on show (what loadbatch sends).
    TBatchTaskQuery BatchQuery() const;
    void loadbatch();
    void OnBatchDone(const TBatchTaskList& r);
    // The pager and the summary of a page of tasks, then the tasks to the batch tab, which opens
    // the first one (waiting: the window may be gone afterwards).
    void ShowBatch(const TBatchTaskList& r);
    void changestatebatch(int ap1, int ac1);

    // Whether a data row reacts to clicks (its pass-type cell is not empty).
    bool gl1CanClickCell(int row) const;
    // The grid column of a position counted over the shown columns (16 is the action column,
    // 17 the remark column of the test tab).
    static int ShownToColumn(int shown);
    // The hint of a cell ("" none).
    QString CellHint(int row, int column) const;
    // Whether the cell acts on a double click (drawn underlined).
    bool CellUnderlined(int row, int column) const;

    // Buys the plan of a data row again by proxy (the row's "购买方案"; the row actions call it):
    // the kind's confirmation; for single-match and choose-9 plans the balances refreshed from
    // the service and checked, a shortage offering its top-up; for jingcai plans the plan amount
    // checked against the single amount; then request "4" (Purchase::BuyAgain), waited for with
    // the message loop running, and its answer (OnDaiGoDone). The window may go meanwhile: the
    // purchase then stops, or its answer reaches nothing. The list is not reloaded.
    void BuyPlanAgain(int row);
    void BuyPlanAgain(const TBetLogRow& plan);
    // A purchase's answer: the failure shown, or the charge taken off the balances and the
    // success told.
    void OnDaiGoDone(const TPlanResult& r);

    // "导出excel" (records/uBetLogExport): the whole list or batch tab on show into an xlsx file;
    // the button stays disabled until the export has ended. The sheet and the default name
    // (Cogerfilename) are those of the click; a reply after the window has gone is dropped.
    void btndownexcelClick();
    void OnDoneExcel(const TBetLogExportList& list);
    QString Cogerfilename() const;
    // The export's request under way (tests wait on it); null when none.
    QThread* ExportJob() const { return FExportJob; }

    // Row actions (frmBetLogActions.cpp). A double click on gl1: row the plan's grid row (0 the
    // first plan), shown the column's position among the columns shown (ShownToColumn). It does
    // nothing on a row without pass type or while FCanClick is false; it refuses to show an
    // entrusted plan not yet ticketed, opens a choose-9 plan's combination parameters, runs the
    // row action of the list's kind and, on the test tab, edits the remark.
    void gl1DblClickCell(int row, int shown);
    // The row action of a cell (column: a grid column) in the list of any kind: a project
    // window, the code save, or the action column's modify, buy again or tool start; the
    // hour-glass and FCanClick false while one runs.
    void ClickCell(int row, int column);
    // Sends a plan's remark (Records::ModifyRemark, owned by this window, not waited for); the
    // request under way is returned for tests to wait on.
    QThread* savemark(int vType, int64_t vId, const QString& vMark);
    void OnSaveremarkDone(const TRemarkResult& r);

    // The list request under way (tests wait on it); null when none.
    QThread* LoadJob() const { return FJob; }
    // The rows the last reply filled.
    int RecordCount() const { return FRecords; }
    // The plan of a data row; null outside the page on show.
    const TBetLogRow* RowAt(int row) const;
    // The data row of a plan on show; -1 when the page on show has it no more.
    int RowOfPlan(int64_t id) const;
    int CurPage1() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuyDcAgain(const TBetLogRow& plan);
    void BuyR9Again(const TBetLogRow& plan);
    void BuyJcAgain(const TBetLogRow& plan);
    void SendBuyAgain(const TBuyAgainForm& form);

    enum class TCellAction { None, Content, CodeSave, CodeList, Detail };
    TCellAction CellAction(const TBetLogRow& plan, int column);
    void ClickCell(const TBetLogRow& plan, int column);
    bool ModifyMatchesOf(const TBetLogRow& plan);
    void ActionColumn(const TBetLogRow& plan);
    void StartGuog(const TBetLogRow& plan);
    // The remark of a test plan: its row found again by the plan's id after the dialog.
    void EditRemark(const TBetLogRow& plan);
    // 0 all, 1 or 2 the radio checked (also while the radios are hidden).
    int RadioFilter() const;
    // The tag of a list request for the page on show (CurPage at least 1).
    TPageRequestTag ListTag();
    // Starts a list request with the hour-glass; LoadJob() is it until the next.
    void RunList(TReqThread* job);
    void FillList(const TBetLogResult& r);
    void FillRow(int row, const TBetLogRow& plan);
    void ShowSummary(const TBetLogSummary& s);
    void ZeroSummaries();
    void PrepareBatchTab(QWidget* client);
    // Shows the batch tab, its notes and the batch pager's format (batch) or the plan grid's.
    void ShowTabGrid(bool batch);
    void ClearCells();
    void HoverRow(int row);
    bool IsR9Comb(int row) const;
    // A cell's text as shown (the hints of cells too narrow for it); never read for a decision.
    QString CellText(int row, int column) const;

    TPageRequests FRequests;
    QPointer<QThread> FJob;
    QPointer<QThread> FExportJob;
    TWaitJobs* FWaitJobs;
    std::vector<TBetLogRow> FRows;   // the plans of the page on show, in row order
    int FRecords = 0;
    int FHoverRow = -1;
};
