#include "records/frmBetLogBatch.h"

#include "records/frmBetBatchDetail.h"

#include "base/net/uReq.h"
#include "base/state/Money.h"
#include "ui/kit/uGridCell.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor DetailBlue(0x00, 0x00, 0xFF);
const QColor TaskPrizeRed(0xCE, 0x00, 0x00);

QString TextOf(const QStringList& texts, int64_t code)
{
    return code >= 0 && code < texts.size() ? texts[int(code)] : QString();
}
} // namespace

QString BatchFilterTypeText(int64_t mkt)
{
    static const QStringList texts{QString(), QStringLiteral("中奖优先"), QStringLiteral("奖金优先")};
    return TextOf(texts, mkt);
}

QString BatchTaskStateText(int64_t ms)
{
    static const QStringList texts{QStringLiteral("做单中"), QStringLiteral("进行中"), QStringLiteral("部分结算"),
                                   QStringLiteral("已结算"), QStringLiteral("任务撤销")};
    return TextOf(texts, ms);
}

TBetLogBatchTab::TBetLogBatchTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BetLogBatchTab"));
    grdbatch = new QTableWidget(2 * PageSize, BColCount, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdbatch);
    grdbatch->setObjectName(QStringLiteral("grdbatch"));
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
    grdbatch->setMouseTracking(true);
    grdbatch->horizontalHeader()->setMinimumSectionSize(0);
    grdbatch->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdbatch->horizontalHeader()->setSectionResizeMode(BColTime, QHeaderView::Stretch);

    // Under task k its detail row: columns 1 to 14 one cell holding panel k, hidden while the
    // node is closed.
    for (int k = 0; k < PageSize; ++k) {
        auto* panel = new TBetBatchDetail(grdbatch);
        panel->setObjectName(QStringLiteral("betbgrd%1").arg(k + 1));
        const int row = 2 * k + 1;
        grdbatch->setRowHeight(row, DetailHeight);
        grdbatch->setSpan(row, BColId, 1, BColCount - BColId);
        grdbatch->setCellWidget(row, BColId, panel);
        grdbatch->setRowHidden(row, true);
        lstbatchdet.push_back(panel);
    }
    // Queued: the opening waits for the service, and the grid's own click handling must be over
    // by then (the tab may even go during that wait).
    connect(grdbatch, &QTableWidget::cellClicked, this, [this](int row, int column) { grdbatchClickCell(row, column); },
            Qt::QueuedConnection);
    connect(grdbatch, &QTableWidget::cellEntered, this, [this](int row, int column) {
        const bool hand = column == BColDetail && TaskIdAt(row) != 0;
        grdbatch->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    SetLot(FLot);
}

void TBetLogBatchTab::SetLot(TRecordLot lot)
{
    FLot = lot;
    static const int widths[BColCount] = {0, 70, 64, 61, 68, 76, 40, 40, 64, 64, 64, 80, 64, 0, 64};
    for (int c = 0; c < BColCount; ++c)
        if (c != BColTime)
            grdbatch->setColumnWidth(c, widths[c]);
    // Win/lose tasks have one filter type.
    if (lot == TRecordLot::DcSf)
        grdbatch->setColumnWidth(BColFilterType, 0);
}

void TBetLogBatchTab::DropDetails()
{
    FDetailRequests.SelectionChanged();
}

int64_t TBetLogBatchTab::TaskIdAt(int row) const
{
    if (row < 0 || row % 2 != 0 || size_t(row / 2) >= FTaskIds.size())
        return 0;
    return FTaskIds[size_t(row / 2)];
}

bool TBetLogBatchTab::NodeOpen(int row) const
{
    return row >= 0 && row % 2 == 0 && row + 1 < grdbatch->rowCount() && !grdbatch->isRowHidden(row + 1);
}

void TBetLogBatchTab::ShowTasks(const std::vector<TBatchTask>& tasks)
{
    grdbatch->setUpdatesEnabled(false);
    for (int k = 0; k < PageSize; ++k)
        grdbatch->setRowHidden(2 * k + 1, true);
    expandrow = -1;
    DropDetails();
    for (int k = 0; k < PageSize; ++k)
        for (int c = 0; c < BColCount; ++c)
            delete grdbatch->takeItem(2 * k, c);
    FBatchTasks = int(std::min<size_t>(tasks.size(), PageSize));
    FTaskIds.assign(PageSize, 0);
    for (int k = 0; k < FBatchTasks; ++k) {
        FTaskIds[size_t(k)] = tasks[size_t(k)].id;
        FillTask(2 * k, tasks[size_t(k)]);
    }
    grdbatch->setUpdatesEnabled(true);
    if (FBatchTasks > 0)
        grdbatchExpandNode(0);   // waits; the tab may be gone afterwards
}

void TBetLogBatchTab::FillTask(int row, const TBatchTask& t)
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
    if (t.id != 0) {
        detail->setForeground(DetailBlue);
        QFont f = detail->font();
        f.setUnderline(true);
        detail->setFont(f);
    }
    if (t.ra > 0)
        MarkGridCell(grdbatch, row, BColPrize, TaskPrizeRed);
}

void TBetLogBatchTab::grdbatchClickCell(int row, int column)
{
    if (column != BColDetail || row < 0 || row % 2 != 0 || row == expandrow)
        return;
    if (TaskIdAt(row) == 0)
        return;
    grdbatchExpandNode(row);
}

void TBetLogBatchTab::grdbatchExpandNode(int row)
{
    expandrow = row;
    if (row < 0 || row % 2 != 0 || row / 2 >= PageSize)
        return;
    const int panel = row / 2;
    const int64_t taskId = TaskIdAt(row);
    for (int k = 0; k < PageSize; ++k)
        grdbatch->setRowHidden(2 * k + 1, k != panel);
    LoadBatchDetail(taskId, panel);
}

void TBetLogBatchTab::LoadBatchDetail(int64_t taskId, int panel)
{
    if (panel < 0 || panel >= int(lstbatchdet.size()))
        return;
    // Each opening is a generation of its own: only the latest one's reply fills its panel.
    FDetailRequests.SelectionChanged();
    const TPageRequestTag tag = FDetailRequests.Tag();
    const QPointer<TBetBatchDetail> target(lstbatchdet[size_t(panel)]);
    auto* job = Records::BatchTaskPlans(this, taskId, [this, tag, target](const TBatchTaskPlans& r) {
        if (FDetailRequests.IsCurrent(tag) && target)
            OnBatchListDone(r, target);
    });
    FDetailJob = job;
    RunRequestAndWait(job);
    // Nothing after the wait: the tab may have gone meanwhile.
}

void TBetLogBatchTab::OnBatchListDone(const TBatchTaskPlans& r, TBetBatchDetail* panel)
{
    panel->Fgroupid = r.taskId;
    panel->FLot = FLot;
    // A failure shows nothing: the grid empties, the paging text stays.
    panel->SetRowDataJson(r.ok ? r : TBatchTaskPlans{});
}
