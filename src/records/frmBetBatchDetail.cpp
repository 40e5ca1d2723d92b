/*
 * Shows the plans of one batch task in a paged grid and opens the window or action that belongs to
 * a double-clicked cell. SetRowDataJson takes the whole list and works out the page count, then
 * ShowPage and FillRow write one page of it into a fixed set of rows. RecordAt goes the other way,
 * from a grid row and the pager's current page back to the held plan, so nav->CurPage must match
 * the page on show. DetailClickCell acts on a copy of that plan, because the panel can change or
 * go away while a window is open.
 */
#include "records/frmBetBatchDetail.h"

#include "records/uGuogLaunch.h"
#include "records/uPlanCodeSave.h"
#include "records/uRecordWindows.h"
#include "records/uRowActions.h"

#include "base/state/Money.h"
#include "lottery/uPlanProtocol.h"
#include "ui/kit/uGridCell.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>
#include <iterator>

namespace {
const QColor PrizeRed(Qt::red);
const QColor PrizeSilver(0xC0, 0xC0, 0xC0);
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
    // Widths of the ten titled columns. The 170 of the time column gives way to the stretch mode
    // set below.
    static const int widths[] = {70, 110, 74, 108, 56, 56, 104, 84, 170, 64};
    for (int c = 0; c < int(std::size(widths)); ++c)
        glbatd->setColumnWidth(c, widths[c]);
    // The columns from ColIssue on hold further plan fields in text form and are kept out of
    // sight.
    for (int c = ColIssue; c < ColCount; ++c)
        glbatd->setColumnHidden(c, true);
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

void TBetBatchDetail::ClearCells()
{
    // Rows and items stay in place; only text, colour, bold and underline are reset. Without the
    // font and colour reset, a row left blank or filled with another plan would keep the last
    // plan's underline or prize mark.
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

void TBetBatchDetail::SetRowDataJson(const TBatchTaskPlans& value)
{
    ClearCells();
    if (!value.hasList) {
        // No rows on show: none of the plans held before may be acted on.
        FRowDataJson.plans.clear();
        return;
    }
    FRowDataJson = value;
    Ftotalcount = int(value.plans.size());
    // Rounds up, so with 10 to a page 23 plans give (23 + 9) / 10 = 3 pages. An empty list still
    // counts as one page, which keeps the range in ShowPage's clamp valid.
    Fpagecount = std::max(1, (Ftotalcount + FpageNum - 1) / FpageNum);
    // Clearing and refilling the box changes its current index. Its signals are held back so this
    // does not count as a page choice by the user.
    nav->cb1->blockSignals(true);
    nav->cb1->clear();
    for (int k = 1; k <= Fpagecount; ++k)
        nav->cb1->addItem(QString::number(k));
    nav->cb1->blockSignals(false);
    ShowPage(1);
}

void TBetBatchDetail::ShowPage(int a)
{
    a = std::clamp(a, 1, Fpagecount);
    // Stores the clamped page, not the one asked for, since RecordAt finds plans through it.
    nav->CurPage = a;
    nav->l1->setText(nav->CountText(Ftotalcount, a, Fpagecount));
    // The last page may fill only some of the rows; the others must not keep text from the page
    // before.
    ClearCells();
    nav->cb1->blockSignals(true);
    nav->cb1->setCurrentIndex(a - 1);
    nav->cb1->blockSignals(false);
    // With 10 to a page, page 2 of 13 plans covers indexes 10 to 12 and fills rows 0 to 2.
    const int from = (a - 1) * FpageNum;
    const int to = std::min(a * FpageNum, int(FRowDataJson.plans.size()));
    for (int k = from; k < to; ++k)
        FillRow(k % FpageNum, FRowDataJson.plans[size_t(k)]);
}

void TBetBatchDetail::FillRow(int row, const TPlanRecord& rec)
{
    auto put = [&](int col, const QString& text) { GridCell(glbatd, row, col)->setText(text); };
    // While p is 1 the hit and prize cells show dashes, and the prize gets no colour even if the
    // record carries a figure.
    const bool unknown = rec.p == 1;
    const int64_t ca = int64_t(rec.ca);
    // The prize is ra multiplied by tm: 120.5 with a tm of 3 shows as 361.5. The colour test below
    // uses this same product.
    const double prize = double(rec.tm) * rec.ra;
    put(ColId, QString::number(rec.id));
    put(ColCo, FormatMoneyText(double(rec.co)));
    // One bet costs 2, so an amount of 48 shows as 24 bets. ca was cut to a whole number before,
    // and the division drops any remainder.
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
    // A record without a positive id still shows its text but gets no underline, in step with
    // RowHasPlan, which refuses clicks on it.
    if (rec.id <= 0)
        return;
    // These are the columns DetailClickCell answers to. Keep the two lists alike, or an underlined
    // cell does nothing on a double click.
    for (int col : {ColCo, ColCa, ColHits, ColHitMatches, ColPrize, ColAction}) {
        QTableWidgetItem* item = GridCell(glbatd, row, col);
        QFont f = item->font();
        f.setUnderline(true);
        item->setFont(f);
    }
    // Only a known prize above zero is marked: silver when p is 3, red otherwise.
    if (!unknown && prize > 0)
        MarkGridCell(glbatd, row, ColPrize, rec.p == 3 ? PrizeSilver : PrizeRed);
}

const TPlanRecord* TBetBatchDetail::RecordAt(int row) const
{
    if (row < 0 || row >= FpageNum)
        return nullptr;
    const int64_t k = int64_t(std::max(1, nav->CurPage) - 1) * FpageNum + row;
    return k < int64_t(FRowDataJson.plans.size()) ? &FRowDataJson.plans[size_t(k)] : nullptr;
}

bool TBetBatchDetail::RowHasPlan(int row) const
{
    const TPlanRecord* plan = RecordAt(row);
    return plan && plan->id > 0;
}

void TBetBatchDetail::resizeEvent(QResizeEvent* e)
{
    // Only the vertical place changes, so the pager parts keep their spacing. At a height of 187
    // this gives 158, the place they were built at.
    QFrame::resizeEvent(e);
    // Made 187 high with the pager 29 above the bottom edge; the bet log's cell is taller.
    const int y = height() - 29;
    for (QWidget* w : {static_cast<QWidget*>(nav->l1), static_cast<QWidget*>(nav->AdvToolButton3),
                       static_cast<QWidget*>(nav->AdvToolButton5), static_cast<QWidget*>(nav->AdvToolButton4),
                       static_cast<QWidget*>(nav->AdvToolButton2), static_cast<QWidget*>(nav->lblGoto),
                       static_cast<QWidget*>(nav->cb1), static_cast<QWidget*>(nav->lblPage)})
        w->move(w->x(), y);
}

// ---- a plan row's double click ------------------------------------------------------------

void TBetBatchDetail::DetailClickCell(int row, int column)
{
    // Blank rows and plans without a positive id stop here, as does any double click while
    // FCanClick is false.
    if (!RowHasPlan(row) || !FCanClick)
        return;
    // The plan as it stands now; after a wait its row is found again by its id.
    const TPlanRecord plan = *RecordAt(row);
    // Settles first whether the column acts at all, before the guard is set up. The money, hit and
    // prize columns stop for a plan that RefusedAsEntrusted turns down; the action column skips
    // that test because it handles such plans in its own branch below.
    switch (column) {
    case ColCo:
    case ColCa:
    case ColHits:
    case ColHitMatches:
    case ColPrize:
        if (RefusedAsEntrusted(this, plan.cat, plan.ts))
            return;
        break;
    case ColAction: break;
    default: return;
    }
    // Works on the flag tested at the top and stays in scope until the method returns, so it spans
    // whatever action runs below.
    TRowActionGuard guard(&FCanClick);
    const QPointer<TBetBatchDetail> self(this);
    const TRecordLot lot = FLot;
    // Batch plans are the user's own single-match plans and never score plans.
    TPlanWindowAsk ask;
    // Filled from the copy, so the request does not depend on the held list staying the same.
    ask.lot = lot;
    ask.issue = plan.i;
    ask.mid = plan.m;
    ask.hash = plan.h;
    ask.pass = plan.cm;
    switch (column) {
    case ColCo: RunPlanWindow(this, MakePlanContentWindow(this, ask)); break;
    case ColCa: SaveBatchPlanCodes(this, lot, plan); break;
    case ColHits:
    case ColHitMatches:
    case ColPrize: RunPlanWindow(this, MakePlanCodeListWindow(this, ask)); break;
    case ColAction:
        // An entrusted plan without a ticket can have its matches changed; other plans go on to
        // the parlay window.
        if (EntrustedNotTicketed(plan.cat, plan.ts)) {
            const QString newmid = ModifyPlanMatches(this, {lot, plan.i, plan.m, plan.h, QString(), plan.id});
            // The panel may be gone after the wait, so self is tested before any member is used.
            // An empty result means there is no new match text to take over.
            if (!self || newmid.isEmpty())
                break;
            // Searched by id because the list or the page may have changed during the wait and the
            // clicked row may now show another plan. If the id is no longer held, nothing is
            // altered.
            for (TPlanRecord& held : FRowDataJson.plans)
                if (held.id == plan.id)
                    held.m = newmid;
            // The hidden match cell is brought into line as well, wherever the plan now stands on
            // the page. When it is on another page no cell is touched, and FillRow writes the new
            // text once that page is shown.
            for (int r = 0; r < FpageNum; ++r)
                if (const TPlanRecord* shown = RecordAt(r); shown && shown->id == plan.id)
                    GridCell(glbatd, r, ColMatches)->setText(newmid);
        } else {
            // The lot picks the launcher: DcSf has its own, and every other lot uses
            // OpenBatchDcGuog.
            RunGuogLauncher(this, lot == TRecordLot::DcSf ? OpenBatchDcSfGuog : OpenBatchDcGuog, TGuogBatchParam{plan, this});
        }
        break;
    default: break;
    }
}
