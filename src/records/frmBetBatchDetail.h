#pragma once
// TBetBatchDetail: the panel under a batch task's row in the bet log's batch tab, showing the
// task's plans ten a page. The panel pages within the plans it was given; it sends no request.
// A double click on a plan row runs that plan's action (DetailClickCell) with the plan taken as a
// value; after any wait its row is found again by the plan's id. Main thread.

#include "records/uBetLogRow.h"
#include "records/uRowActionGuard.h"
#include "api/Records.h"

#include <QFrame>
#include <cstdint>

class QTableWidget;
class TPageNav;

class TBetBatchDetail : public QFrame {
public:
    // Plan grid columns; 10 to 19 hidden.
    enum {
        ColId, ColCo, ColBets, ColCa, ColHits, ColHitMatches, ColPrize, ColStatus, ColTime, ColAction,
        ColIssue, ColMatches, ColHash, ColCategory, ColPass, ColTs, ColProgress, ColMultiple, ColPs, ColMkt, ColCount
    };

    explicit TBetBatchDetail(QWidget* owner = nullptr);

    QTableWidget* glbatd;
    TPageNav* nav;   // splbll1, the four buttons, splbl1, spcmbcb1, splblpagecount

    int Fpagecount = 1;
    int Ftotalcount = 0;
    int FpageNum = 10;
    int64_t Fgroupid = 0;
    TRowLock FCanClick;   // rows take clicks; held only by a row action (TRowActionGuard)
    TRecordLot FLot = TRecordLot::DcSpf;   // the task's lottery: single match or win/lose

    int pagenum() const { return FpageNum; }
    int64_t groupid() const { return Fgroupid; }
    const TBatchTaskPlans& RowDataJson() const { return FRowDataJson; }
    // Empties the grid; a reply with a list keeps it and shows its page 1 (the page box refilled),
    // one without keeps the paging text and box as they were.
    void SetRowDataJson(const TBatchTaskPlans& value);
    // Page a (from 1) of the plans.
    void ShowPage(int a);

    static QString TicketStatusText(int64_t code);
    // The plan of a grid row on the page on show; null for an empty row.
    const TPlanRecord* RecordAt(int row) const;
    // Whether a data row reacts to clicks (it has an order number).
    bool RowHasPlan(int row) const;
    // A double click on the plan grid: row the grid row, column a grid column. An entrusted plan not yet ticketed is refused on the viewing cells; "当前方案金额"
    // opens its content, the hit and prize cells its code list, "方案详情" modifies an entrusted
    // plan's matches (the grid and the cached plans take the new ones) or starts the tool,
    // "过滤后金额" saves its codes; the hour-glass and FCanClick false while one runs.
    void DetailClickCell(int row, int column);

protected:
    // The pager keeps its distance from the bottom edge when the panel takes its cell's height.
    void resizeEvent(QResizeEvent* e) override;

private:
    void ClearCells();
    void FillRow(int row, const TPlanRecord& rec);

    TBatchTaskPlans FRowDataJson;
};
