/*
 * Shows the batch-filter tasks of the bet log and, under each task, the plans it was split into.
 * The task grid alternates even rows for tasks with odd rows that each hold a detail panel, so
 * task k sits on row 2k and its panel on row 2k + 1. A page of tasks arrives through loadbatch and
 * ShowBatch, which opens the first task; opening one requests its plans, and OnBatchListDone gives
 * them to the panel, which then pages through them without asking again. FRequests guards the task
 * lists and FDetailRequests the plans, so a late reply of either sort is dropped.
 */
#include "records/frmBetLogBatch.h"

#include "records/frmBetLog.h"

#include "base/net/uReq.h"
#include "base/state/Money.h"
#include "lottery/uPlanProtocol.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uGridCell.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {
template <size_t N>
QString TableText(const char* const (&texts)[N], int64_t code)
{
    // The range test is made on the full 64-bit code before it becomes an index, so a negative or
    // unknown code gives an empty text. With three texts, code 2 gives the last one and code 3
    // gives nothing.
    return code >= 0 && code < int64_t(N) ? QString::fromUtf8(texts[code]) : QString();
}

const QColor PrizeRed(Qt::red);
const QColor PrizeSilver(0xC0, 0xC0, 0xC0);
}

QString BatchFilterTypeText(int64_t mkt)
{
    // Code 0 has an empty text of its own, so it looks the same in the grid as a code outside the
    // table.
    static const char* const texts[] = {"", "中奖优先", "奖金优先"};
    return TableText(texts, mkt);
}

QString BatchTaskStateText(int64_t ms)
{
    // The position in the list is the code, so the order must stay: 0 gives the first text, 4 the
    // last, and 5 an empty cell.
    static const char* const texts[] = {"做单中", "进行中", "部分结算", "已结算", "任务撤销"};
    return TableText(texts, ms);
}

QString TBetBatchDetail::TicketStatusText(int64_t code)
{
    return PlanProtocol::PlanStatusText(code);
}

TBetBatchDetail::TBetBatchDetail(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("TBetBatchDetail"));
    setProperty("skin", QStringLiteral("clwhitepanel"));
    setFrameShape(QFrame::NoFrame);
    setGeometry(8, 0, 950, 187);

    // The grid gets exactly one page of rows, once. Paging only rewrites their cells, which is why
    // a plan's row can be its index modulo the page size.
    glbatd = new QTableWidget(FpageNum, ColCount, this);
    glbatd->setObjectName(QStringLiteral("glbatd"));
    glbatd->setGeometry(38, 6, 897, 269);
    glbatd->setHorizontalHeaderLabels({QStringLiteral("订单号"), QStringLiteral("当前方案金额"), QStringLiteral("过滤后注数"),
                                       QStringLiteral("过滤后金额"), QStringLiteral("命中个数"), QStringLiteral("命中场次"),
                                       QStringLiteral("中奖金额"), QStringLiteral("任务状态"), QStringLiteral("做单时间"),
                                       QStringLiteral("方案详情")});
    glbatd->verticalHeader()->hide();
    glbatd->verticalHeader()->setDefaultSectionSize(24);
    glbatd->horizontalHeader()->setFixedHeight(24);
    glbatd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    glbatd->setSelectionBehavior(QAbstractItemView::SelectRows);
    glbatd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    glbatd->setFocusPolicy(Qt::NoFocus);
    // Titles and widths are both given in column order for the ten columns on show; a column added
    // among them needs an entry in both lists.
    static const int widths[] = {70, 110, 74, 108, 56, 56, 104, 84, 170, 64};
    for (int c = 0; c < int(std::size(widths)); ++c)
        glbatd->setColumnWidth(c, widths[c]);
    // From ColIssue on, the columns only carry further values of the plan, so a column meant to be
    // seen has to stand before ColIssue.
    for (int c = ColIssue; c < ColCount; ++c)
        glbatd->setColumnHidden(c, true);
    // The time column takes whatever width the others leave, so its own entry in the widths has no
    // lasting effect.
    glbatd->horizontalHeader()->setSectionResizeMode(ColTime, QHeaderView::Stretch);
    connect(glbatd, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) { DetailClickCell(row, column); });

    nav = new TPageNav(this, QPoint(18, 158), QStringLiteral("总数:%1　每页：10 页次:%2/%3"), FpageNum);
    nav->l1->setObjectName(QStringLiteral("splbll1"));
    nav->l1->setText(QStringLiteral("总数:0　每页：5 页次:1/1"));
    nav->AdvToolButton3->setObjectName(QStringLiteral("spsknbtnAdvToolButton3"));
    nav->AdvToolButton5->setObjectName(QStringLiteral("spsknbtnAdvToolButton5"));
    nav->AdvToolButton4->setObjectName(QStringLiteral("spsknbtnAdvToolButton4"));
    nav->AdvToolButton2->setObjectName(QStringLiteral("spsknbtnAdvToolButton2"));
    nav->AdvToolButton3->setProperty("skin", QStringLiteral("firstbutton"));
    nav->AdvToolButton5->setProperty("skin", QStringLiteral("pagebutton"));
    nav->AdvToolButton4->setProperty("skin", QStringLiteral("pagebutton"));
    nav->AdvToolButton2->setProperty("skin", QStringLiteral("lastbutton"));
    nav->lblGoto->setObjectName(QStringLiteral("splbl1"));
    nav->cb1->setObjectName(QStringLiteral("spcmbcb1"));
    nav->lblPage->setObjectName(QStringLiteral("splblpagecount"));
    nav->cb1->addItem(QStringLiteral("1"));
    // Paging stays within the plans the panel holds.
    nav->OnPageChange = [this] { ShowPage(nav->CurPage); };
}

// The cells are reused from page to page, so the colour, bold and underline of the earlier plan
// must go along with its text; otherwise an empty or losing row could keep a winner's look. Cells
// that were never filled have no item and are passed over.
void TBetBatchDetail::ClearCells()
{
    for (int r = 0; r < glbatd->rowCount(); ++r)
        for (int c = 0; c < ColCount; ++c)
            if (QTableWidgetItem* item = glbatd->item(r, c)) {
                item->setText(QString());
                item->setForeground(QBrush());
                QFont f = item->font();
                f.setBold(false);
                f.setUnderline(false);
                item->setFont(f);
            }
}

// Takes over a task's plans and shows their first page. The grid is emptied before the list is
// checked, so a value without a list leaves an empty grid and touches neither the stored plans nor
// the page counts.
void TBetBatchDetail::SetRowDataJson(const TBatchTaskPlans& value)
{
    ClearCells();
    if (!value.hasList)
        return;
    FRowDataJson = value;
    Ftotalcount = int(value.plans.size());
    // Rounds up and never goes below 1, which ShowPage needs for its clamp. With a page size of 5,
    // 12 plans give (12 + 4) / 5 = 3 pages, and no plans still give one page.
    Fpagecount = std::max(1, (Ftotalcount + FpageNum - 1) / FpageNum);
    // Clearing and refilling the box changes its current index; with signals blocked, this does
    // not pass for the user choosing a page while the list is half built.
    nav->cb1->blockSignals(true);
    nav->cb1->clear();
    for (int k = 1; k <= Fpagecount; ++k)
        nav->cb1->addItem(QString::number(k));
    nav->cb1->blockSignals(false);
    ShowPage(1);
}

// Shows one page of the plans already held. A page number outside the range lands on the first or
// last page, and the pager's own CurPage is set to the corrected number so that both agree.
void TBetBatchDetail::ShowPage(int a)
{
    a = std::clamp(a, 1, Fpagecount);
    nav->CurPage = a;
    nav->l1->setText(nav->CountText(Ftotalcount, a, Fpagecount));
    ClearCells();
    nav->cb1->blockSignals(true);
    nav->cb1->setCurrentIndex(a - 1);
    nav->cb1->blockSignals(false);
    // Page 3 of 12 plans at 5 a page runs from index 10 up to, but not including, 12; these go to
    // grid rows 0 and 1, and the other rows stay cleared.
    const int from = (a - 1) * FpageNum;
    const int to = std::min(a * FpageNum, int(FRowDataJson.plans.size()));
    for (int k = from; k < to; ++k)
        FillRow(k % FpageNum, FRowDataJson.plans[size_t(k)]);
}

void TBetBatchDetail::FillRow(int row, const TPlanRecord& rec)
{
    auto put = [&](int col, const QString& text) { GridCell(glbatd, row, col)->setText(text); };
    // While this holds, the hits, the matches hit and the prize are shown as dashes, and the prize
    // gets no colour even if the record carries a figure.
    const bool unknown = rec.p == 1;
    const int64_t ca = int64_t(rec.ca);
    const double prize = double(rec.tm) * rec.ra;
    put(ColId, QString::number(rec.id));
    put(ColCo, FormatMoneyText(double(rec.co)));
    // The bet count is worked out from the filtered amount by whole-number division: an amount of
    // 100 shows 50 bets.
    put(ColBets, QString::number(ca / 2));
    put(ColCa, FormatMoneyText(double(ca)));
    put(ColHits, unknown ? QStringLiteral("---") : QString::number(rec.hc));
    put(ColHitMatches, unknown ? QStringLiteral("---") : QString::number(rec.ha));
    put(ColPrize, unknown ? QStringLiteral("---") : FormatMoneyText(prize));
    put(ColStatus, TicketStatusText(rec.ts));
    put(ColTime, rec.d);
    put(ColAction, rec.ps == 1   ? QStringLiteral("正在直播")
                   : rec.ps == 3 ? QStringLiteral("修改对阵")
                                 : QStringLiteral("即时过关"));
    put(ColIssue, rec.i);
    put(ColMatches, rec.m);
    put(ColHash, rec.h);
    put(ColCategory, QString::number(rec.cat));
    put(ColPass, rec.cm);
    put(ColTs, QString::number(rec.ts));
    put(ColProgress, QString::number(rec.p));
    put(ColMultiple, QString::number(rec.tm));
    put(ColPs, QString::number(rec.ps));
    put(ColMkt, rec.mkt);
    // A record without a positive id keeps its texts but gets no underline or prize colour, in
    // line with RowHasPlan, which does not count it as a plan.
    if (rec.id <= 0)
        return;
    for (int col : {ColCo, ColCa, ColHits, ColHitMatches, ColPrize, ColAction}) {
        QTableWidgetItem* item = GridCell(glbatd, row, col);
        QFont f = item->font();
        f.setUnderline(true);
        item->setFont(f);
    }
    // Only a known prize above zero is marked, in silver instead of red for state 3.
    if (!unknown && prize > 0)
        MarkGridCell(glbatd, row, ColPrize, rec.p == 3 ? PrizeSilver : PrizeRed);
}

// Reads the id back from the cell. An empty or missing number converts to 0, so a cleared row
// counts as having no plan.
bool TBetBatchDetail::RowHasPlan(int row) const
{
    return GridText(glbatd, row, ColId).toLongLong() > 0;
}

void TBetBatchDetail::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Made 187 high with the pager 29 above the bottom edge; the bet log's cell is taller.
    const int y = height() - 29;
    // Only the vertical position changes; each control keeps the x it was given. At the initial
    // height of 187 this gives y = 158, the position the pager was built with, and at a height of
    // 300 it gives 271.
    for (QWidget* w : {static_cast<QWidget*>(nav->l1), static_cast<QWidget*>(nav->AdvToolButton3),
                       static_cast<QWidget*>(nav->AdvToolButton5), static_cast<QWidget*>(nav->AdvToolButton4),
                       static_cast<QWidget*>(nav->AdvToolButton2), static_cast<QWidget*>(nav->lblGoto),
                       static_cast<QWidget*>(nav->cb1), static_cast<QWidget*>(nav->lblPage)})
        w->move(w->x(), y);
}

// ---- the bet log's batch tab ----------------------------------------------------------------

namespace {
const QString kPlanPager = QStringLiteral("总数:%1　每页：20 页次:%2/%3");
const QString kBatchPager = QStringLiteral("总数:%1　每页：5 页次:%2/%3");
const QColor DetailBlue(0x00, 0x00, 0xFF);
const QColor TaskPrizeRed(0xCE, 0x00, 0x00);
// The notes' step on the batch tab: the second note, then the history note, below the first.
constexpr int kNoteStep = 23;
}

// Builds the batch grid, its panels and its notes once, all hidden. It copies geometry and style
// from gl1 and lblhistory, so both must already be built and placed, and the other batch methods
// rely on what it creates.
void TfmBetLog::PrepareBatchTab(QWidget* client)
{
    grdbatch = new QTableWidget(2 * BatchPageSize, BColCount, client);
    grdbatch->setObjectName(QStringLiteral("grdbatch"));
    grdbatch->setGeometry(gl1->geometry());
    grdbatch->setHorizontalHeaderLabels({QString(), QStringLiteral("订单号"), QStringLiteral("期号"),
                                         QStringLiteral("过关方式"), QStringLiteral("过滤类型"), QStringLiteral("投注金额"),
                                         QStringLiteral("倍数"), QStringLiteral("分组"), QStringLiteral("组内跳场"),
                                         QStringLiteral("组间跳场"), QStringLiteral("场次间隔"), QStringLiteral("中奖总金额"),
                                         QStringLiteral("任务状态"), QStringLiteral("发起时间"), QStringLiteral("查看详情")});
    grdbatch->verticalHeader()->hide();
    grdbatch->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdbatch->verticalHeader()->setDefaultSectionSize(24);
    grdbatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdbatch->setSelectionMode(QAbstractItemView::NoSelection);
    grdbatch->setFocusPolicy(Qt::NoFocus);
    // cellEntered is only emitted with mouse tracking on; without it the pointer would not change
    // over the detail cells.
    grdbatch->setMouseTracking(true);
    // Without a minimum of 0 the header would not let LayoutBatchGrid shrink a column to nothing,
    // which is how it removes columns from view.
    grdbatch->horizontalHeader()->setMinimumSectionSize(0);
    grdbatch->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdbatch->horizontalHeader()->setSectionResizeMode(BColTime, QHeaderView::Stretch);
    grdbatch->hide();

    // Under task k its detail row: columns 1 to 14 one cell holding panel k, hidden while the
    // node is closed.
    for (int k = 0; k < BatchPageSize; ++k) {
        auto* panel = new TBetBatchDetail(grdbatch);
        panel->setObjectName(QStringLiteral("betbgrd%1").arg(k + 1));
        const int row = 2 * k + 1;
        grdbatch->setRowHeight(row, BatchDetailHeight);
        grdbatch->setSpan(row, BColId, 1, BColCount - BColId);
        // The grid owns the panel from here on; lstbatchdet only keeps pointers, in task order, so
        // that row / 2 finds the panel of a task row.
        grdbatch->setCellWidget(row, BColId, panel);
        grdbatch->setRowHidden(row, true);
        lstbatchdet.push_back(panel);
    }
    // Queued: the opening waits for the service, and the grid's own click handling must be over
    // by then (the window may even go during that wait).
    connect(grdbatch, &QTableWidget::cellClicked, this, [this](int row, int column) { grdbatchClickCell(row, column); },
            Qt::QueuedConnection);
    connect(grdbatch, &QTableWidget::cellEntered, this, [this](int row, int column) {
        // The same conditions under which grdbatchClickCell reacts, except that the task already
        // open also shows the hand.
        const bool hand = column == BColDetail && row % 2 == 0 && GridText(grdbatch, row, BColId).toLongLong() != 0;
        grdbatch->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });

    // The first note takes the history note's original place and never moves, so its y serves
    // ShowTabGrid as the fixed point for placing the history note.
    const QRect note = lblhistory->geometry();
    lblbatch1 = MakeLabel(client, QStringLiteral("每页显示5个批量过滤任务，点击“查看详情”可查看该任务的分组方案。"), note,
                          "lblbatch1");
    lblbatch2 = MakeLabel(client, QStringLiteral("任务的中奖总金额为其全部分组方案的中奖金额之和，结算完成前可能变动。"),
                          note.translated(0, kNoteStep), "lblbatch2");
    for (QLabel* l : {lblbatch1, lblbatch2}) {
        l->setAlignment(lblhistory->alignment());
        l->setStyleSheet(lblhistory->styleSheet());
        l->hide();
    }

    // A detail reply after the window has closed is no longer wanted.
    connect(this, &QDialog::finished, this, [this] { FDetailRequests.SelectionChanged(); });
}

void TfmBetLog::LayoutBatchGrid()
{
    // The 0 for the time column is a placeholder: that column is skipped below because it
    // stretches. The full table is applied on every call, so the filter column gets its width back
    // after a win/lose list.
    static const int widths[BColCount] = {0, 70, 64, 61, 68, 76, 40, 40, 64, 64, 64, 80, 64, 0, 64};
    for (int c = 0; c < BColCount; ++c)
        if (c != BColTime)
            grdbatch->setColumnWidth(c, widths[c]);
    // Win/lose tasks have one filter type.
    if (clot == LotKind::DcSf)
        grdbatch->setColumnWidth(BColFilterType, 0);
}

bool TfmBetLog::IsBatchTab() const
{
    return (clot == LotKind::DcSpf || clot == LotKind::DcSf) && !Fdg && pg1->currentIndex() == 2;
}

void TfmBetLog::ShowTabGrid(bool batch)
{
    gl1->setVisible(!batch);
    grdbatch->setVisible(batch);
    lblbatch1->setVisible(batch);
    lblbatch2->setVisible(batch);
    // Measured from the first note and not from the label's current place, so repeated calls do
    // not make it drift: it goes 46 below on the batch tab and back to the original height
    // otherwise.
    lblhistory->move(lblhistory->x(), lblbatch1->y() + (batch ? 2 * kNoteStep : 0));
    // The help button belongs to the plan grid's estimated-prize header.
    sknbtnyxzhelp->setVisible(!batch && (clot == LotKind::DcSpf || clot == LotKind::DcSf) && !Fdg);
    nav->SetFormat(batch ? kBatchPager : kPlanPager, batch ? BatchPageSize : PageSize);
    // Whatever task detail is awaited belongs to the list that is left.
    FDetailRequests.SelectionChanged();
}

TBatchTaskQuery TfmBetLog::BatchQuery() const
{
    TBatchTaskQuery q;
    // The pager may stand at 0 when there are no pages, while a request always asks for page 1 or
    // later.
    q.page = std::max(1, nav->CurPage);
    q.start = dtp1->date();
    q.end = dtp2->date();
    q.ltid = clot;
    // Kind 1 hides the radios; their last state counts.
    q.filter = RadioFilter();
    return q;
}

void TfmBetLog::loadbatch()
{
    // The tag is taken before the request starts, so a reset or a newer request made while it runs
    // turns its reply stale.
    const TPageRequestTag tag = ListTag();
    RunList(Records::BatchTasks(this, BatchQuery(), [this, tag](const TBatchTaskList& r) {
        if (FRequests.IsCurrent(tag))
            OnBatchDone(r);
    }));
}

void TfmBetLog::OnBatchDone(const TBatchTaskList& r)
{
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    ShowBatch(r);
}

void TfmBetLog::changestatebatch(int ap1, int ac1)
{
    nav->changestate(ap1, ac1);
}

// An open node is a task row whose detail row is visible. Odd rows, negative rows and rows with
// nothing beneath them count as closed.
bool TfmBetLog::NodeOpen(int row) const
{
    return row >= 0 && row % 2 == 0 && row + 1 < grdbatch->rowCount() && !grdbatch->isRowHidden(row + 1);
}

// Replaces the page of tasks. Old nodes are closed and their awaited plans disowned before any
// cell is filled, so a late detail reply cannot land in a panel that now belongs to another task.
void TfmBetLog::ShowBatch(const TBatchTaskList& r)
{
    grdbatch->setUpdatesEnabled(false);
    for (int k = 0; k < BatchPageSize; ++k)
        grdbatch->setRowHidden(2 * k + 1, true);
    // No row counts as open now; with the old value kept, a click on the new task in that row
    // would be ignored.
    expandrow = -1;
    FDetailRequests.SelectionChanged();
    for (int k = 0; k < BatchPageSize; ++k)
        for (int c = 0; c < BColCount; ++c)
            delete grdbatch->takeItem(2 * k, c);
    // Clamped as 64-bit values before the conversion, so an oversized or negative count from the
    // service cannot wrap around in an int.
    changestatebatch(int(std::clamp<int64_t>(r.pages, 0, TPageNav::MaxPages)),
                     int(std::clamp<int64_t>(r.count, 0, std::numeric_limits<int>::max())));
    // The grid has rows and panels for one page only, so tasks beyond that are not shown.
    FBatchTasks = int(std::min<size_t>(r.tasks.size(), BatchPageSize));
    // An empty page sets the summary to zero, while a page of tasks that came without a summary
    // leaves the panels as they are.
    if (r.tasks.empty())
        ZeroSummaries();
    else if (r.hasSummary)
        ShowSummary(r.summary);
    for (int k = 0; k < FBatchTasks; ++k)
        FillTask(2 * k, r.tasks[size_t(k)]);
    // Painting must be back on before the first node opens, because that call waits with the
    // window in view and the grid may no longer exist when it returns.
    grdbatch->setUpdatesEnabled(true);
    if (FBatchTasks > 0)
        grdbatchExpandNode(0);   // waits; the window may be gone afterwards
}

// Fills a task's row, which must be an even one. The amount is the multiple times the single
// amount, so 3 times 200 is shown as 600; it is multiplied as a double and cannot overflow an
// integer.
void TfmBetLog::FillTask(int row, const TBatchTask& t)
{
    auto set = [&](int c, const QString& text) {
        QTableWidgetItem* item = GridCell(grdbatch, row, c);
        item->setText(text);
        return item;
    };
    set(BColId, QString::number(t.id));
    set(BColIssue, t.i);
    set(BColPass, t.cm);
    set(BColFilterType, BatchFilterTypeText(t.mkt));
    set(BColAmount, FormatMoney(double(t.mm) * t.ca, 2));
    set(BColMultiple, QString::number(t.mm));
    set(BColGroups, QString::number(t.gc));
    set(BColSkipIn, t.gil);
    set(BColSkipBetween, t.gl);
    set(BColInterval, QString::number(t.mi));
    set(BColPrize, FormatMoneyText(t.ra));
    set(BColState, BatchTaskStateText(t.ms));
    set(BColTime, t.d);
    QTableWidgetItem* detail = set(BColDetail, QStringLiteral("查看详情"));
    // A task without an id keeps a plain cell, matching the click handler, which refuses such a
    // row.
    if (t.id != 0) {
        detail->setForeground(DetailBlue);
        QFont f = detail->font();
        f.setUnderline(true);
        detail->setFont(f);
    }
    if (t.ra > 0)
        MarkGridCell(grdbatch, row, BColPrize, TaskPrizeRed);
}

void TfmBetLog::grdbatchClickCell(int row, int column)
{
    // Leaving out the open row keeps a second click from requesting the same plans again; a node
    // closes only when another opens or a new page arrives.
    if (column != BColDetail || row < 0 || row % 2 != 0 || row == expandrow)
        return;
    if (GridText(grdbatch, row, BColId).toLongLong() == 0)
        return;
    grdbatchExpandNode(row);
}

void TfmBetLog::grdbatchExpandNode(int row)
{
    expandrow = row;
    if (row < 0 || row % 2 != 0 || row / 2 >= BatchPageSize)
        return;
    const int panel = row / 2;
    const int64_t taskId = GridText(grdbatch, row, BColId).toLongLong();
    // Exactly one detail row stays visible. Opening row 4 shows panel 2 on row 5 and hides the
    // other panels.
    for (int k = 0; k < BatchPageSize; ++k)
        grdbatch->setRowHidden(2 * k + 1, k != panel);
    LoadBatchDetail(taskId, panel);
}

void TfmBetLog::LoadBatchDetail(int64_t taskId, int panel)
{
    if (panel < 0 || panel >= int(lstbatchdet.size()))
        return;
    // Each opening is a generation of its own: only the latest one's reply fills its panel.
    FDetailRequests.SelectionChanged();
    const TPageRequestTag tag = FDetailRequests.Tag();
    // The panel may be destroyed during the wait; the guarded pointer then turns null and the
    // reply is dropped.
    const QPointer<TBetBatchDetail> target(lstbatchdet[size_t(panel)]);
    auto* job = Records::BatchTaskPlans(this, taskId, [this, tag, target](const TBatchTaskPlans& r) {
        if (FDetailRequests.IsCurrent(tag) && target)
            OnBatchListDone(r, target);
    });
    // Stored before the wait, since no member may be touched after it.
    FDetailJob = job;
    RunRequestAndWait(job);
    // Nothing after the wait: the window may have closed or gone meanwhile.
}

void TfmBetLog::OnBatchListDone(const TBatchTaskPlans& r, TBetBatchDetail* panel)
{
    // The task id comes from the reply, so the panel is labelled with the task its plans belong
    // to, whichever row is open.
    panel->Fgroupid = r.taskId;
    // A failure shows nothing: the grid empties, the paging text stays.
    panel->SetRowDataJson(r.ok ? r : TBatchTaskPlans{});
    panel->FLot = clot;
}
