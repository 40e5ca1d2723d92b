#pragma once
// "  批量过滤 ", the bet log's third tab on the single-match kinds: the user's batch-filter tasks,
// five a page, in the task grid grdbatch. Each task row is a node over a detail row holding one
// TBetBatchDetail panel; one node is open at a time, and opening it fetches the task's plans anew
// (Records::BatchTaskPlans), waiting with the message loop running. Each detail reply goes to the
// panel and task it was asked for, and only while that opening is still the latest one: a later
// opening, a new page of tasks, DropDetails (the tab left, the window closed) or the tab's end
// drops it.
//
// The bet log asks for the pages of tasks (its pager, dates and radios make the query) and hands
// each page to ShowTasks; the tab knows nothing of the window it sits in. Main thread.

#include "records/uBetLogRow.h"
#include "api/Records.h"
#include "ui/pages/uPageRequest.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

class QTableWidget;
class QThread;
class TBetBatchDetail;

// "中奖优先" (1), "奖金优先" (2); "" for any other kind.
QString BatchFilterTypeText(int64_t mkt);
// "做单中" (0), "进行中", "部分结算", "已结算", "任务撤销" (4); "" outside.
QString BatchTaskStateText(int64_t ms);

class TBetLogBatchTab : public QWidget {
public:
    // Task grid columns (0 is the node column, width 0).
    enum {
        BColNode, BColId, BColIssue, BColPass, BColFilterType, BColAmount, BColMultiple, BColGroups, BColSkipIn,
        BColSkipBetween, BColInterval, BColPrize, BColState, BColTime, BColDetail, BColCount
    };
    static constexpr int PageSize = 5;
    static constexpr int DetailHeight = 307;

    explicit TBetLogBatchTab(QWidget* parent = nullptr);

    // The task grid and the five task panels "betbgrd1" to "betbgrd5" in row order. Task k (from
    // 0) sits in grid row 2k, its panel in row 2k + 1.
    QTableWidget* grdbatch;
    std::vector<TBetBatchDetail*> lstbatchdet;
    int expandrow = -1;   // the grid row of the task whose node is open; -1 none

    // The lottery of the tasks (single match or win/lose); win/lose tasks have no filter type.
    void SetLot(TRecordLot lot);
    // Fills the task rows (the first five tasks); every node closed, then the first task opened,
    // which waits: the tab may be gone afterwards.
    void ShowTasks(const std::vector<TBatchTask>& tasks);
    // A click on "查看详情" of a task row other than the open one opens it.
    void grdbatchClickCell(int row, int column);
    // Opens the node of the task in row (closing the others) and loads its plans.
    void grdbatchExpandNode(int row);
    // Fetches the plans of a task into panel index (0 to 4), waiting with the message loop
    // running. The tab may be destroyed during the wait: nothing here touches it afterwards, and
    // a reply that is no longer wanted is dropped.
    void LoadBatchDetail(int64_t taskId, int panel);
    // Whatever task detail is awaited is no longer wanted.
    void DropDetails();
    // Whether the node of a task row is open (its detail row shown).
    bool NodeOpen(int row) const;
    // The tasks the last page filled.
    int BatchTaskCount() const { return FBatchTasks; }
    // The task-detail request under way (tests wait on it); null when none.
    QThread* DetailJob() const { return FDetailJob; }

private:
    void FillTask(int row, const TBatchTask& task);
    // The id of the task in a task row of the page on show; 0 none.
    int64_t TaskIdAt(int row) const;
    void OnBatchListDone(const TBatchTaskPlans& r, TBetBatchDetail* panel);

    TRecordLot FLot = TRecordLot::DcSpf;
    TPageRequests FDetailRequests;   // one generation per task opening
    QPointer<QThread> FDetailJob;
    int FBatchTasks = 0;
    std::vector<int64_t> FTaskIds;   // the ids of the tasks on show, in task order
};
