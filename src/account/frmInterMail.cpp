/*
 * Lists mail in pages of five and unfolds one message's text under its row. Each message takes two
 * grid rows, its own and a hidden child row with a read-only memo; OnLoadDone rebuilds them for
 * each page. Id, status and text travel in hidden cells, where grd1ClickCell reads them back.
 * Marking and deleting end in OnCountDone, which updates CurUser and the host and, after a
 * deletion, loads page 1 again. Two row counts are in use: the table's own from 0, and one from 1
 * in CellText, grd1ClickCell and expandrow.
 */
#include "account/frmInterMail.h"
#include "ui/kit/uUserBound.h"

#include "api/Mail.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"
#include "base/net/uReq.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>
#include <climits>

namespace {
QPixmap DeletePicture()
{
    QPixmap pix(14, 14);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd4, 0x3c, 0x3c), 2));
    p.drawLine(QPointF(3, 3), QPointF(11, 11));
    p.drawLine(QPointF(11, 3), QPointF(3, 11));
    return pix;
}
}

Tfmmailinside::Tfmmailinside(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmmailinside"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("  站内信"));
    captionBar()->setCloseVisible(true);
    setClientSize(716, 321);
    btnok->hide();
    btncancel->setText(QStringLiteral("关闭"));
    btncancel->setGeometry(630, 290, 75, 25);

    grd1 = new QTableWidget(0, 8, clientArea());
    grd1->setObjectName(QStringLiteral("grd1"));
    grd1->setGeometry(5, 5, 706, 250);
    grd1->setHorizontalHeaderLabels({QString(), QStringLiteral("发送时间"), QStringLiteral("发送人"), QStringLiteral("标题"),
                                     QStringLiteral("删除"), QString(), QString(), QString()});
    grd1->verticalHeader()->hide();
    grd1->verticalHeader()->setDefaultSectionSize(24);
    grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd1->setSelectionMode(QAbstractItemView::NoSelection);
    // Without mouse tracking cellEntered comes only while a button is held, and the hand cursor
    // over the delete cell would not follow the mouse.
    grd1->setMouseTracking(true);
    const int widths[] = {0, 130, 95, 290, 35};
    for (int c = 0; c < 5; ++c)
        grd1->setColumnWidth(c, widths[c]);
    // The table counts rows from 0, grd1ClickCell from 1; hence the + 1 here and the - 1 in
    // CellText.
    connect(grd1, &QTableWidget::cellClicked, this, [this](int row, int col) { grd1ClickCell(row + 1, col); });
    connect(grd1, &QTableWidget::cellEntered, this, [this](int row, int col) {
        const bool hand = col == colDelete && CellText(row + 1, colId).toLongLong() > 0;
        grd1->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });

    nav = new TPageNav(clientArea(), QPoint(8, 262), QStringLiteral("总数:%1　每页：5 页次:%2/%3"), PageSize);
    nav->OnPageChange = [this] { LoadPage(); };

    // Last, because it loads the first page through grd1 and nav, and waits for it before the
    // window is shown.
    FormCreate();
}

Tfmmailinside::~Tfmmailinside() = default;

void Tfmmailinside::Execute(QWidget* owner)
{
    QPointer<Tfmmailinside> dlg = new Tfmmailinside(owner);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
}

void Tfmmailinside::FormCreate()
{
    grd1->setColumnWidth(colNone, 0);
    for (int c = colId; c <= colText; ++c)
        grd1->setColumnHidden(c, true);
    LoadFirstPage();
}

int Tfmmailinside::CurPage() const { return nav->CurPage; }

void Tfmmailinside::LoadFirstPage()
{
    nav->Reset();
    nav->CurPage = 1;
    LoadPage();
}

void Tfmmailinside::Send(int type, TJsonReqJob* job)
{
    // type indexes FSent, so it must lie between 0 and 3.
    ++FSent[type];
    RunRequestAndWait(job);
}

void Tfmmailinside::LoadPage()
{
    nav->CurPage = std::max(nav->CurPage, 1);
    // Qt stacks override cursors, so this call is paired with one restore in the callback, made
    // before OnLoadDone so that an error box does not show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Send(Mail::ListType, Mail::ListPage(this, nav->CurPage, [this](const TMailResult& result) {
        QApplication::restoreOverrideCursor();
        OnLoadDone(result);
    }));
}

void Tfmmailinside::OnLoadDone(const TMailResult& result)
{
    if (!result.ok) {
        ShowErrorBox(this, result.error);
        return;
    }
    // Everything is cleared first. The grid frees the memos of the rows it drops, so every page
    // gets five new ones.
    grd1->clearSpans();
    grd1->setRowCount(0);
    expandrow = 0;
    lstmemo.clear();
    for (int i = 1; i <= PageSize; ++i) {
        auto* mm = new QPlainTextEdit(this);
        mm->setObjectName(QStringLiteral("mm%1").arg(i));
        mm->setReadOnly(true);
        mm->resize(650, 100);
        mm->hide();
        lstmemo << mm;
    }
    nav->changestate(int(std::clamp<int64_t>(result.pages, 0, TPageNav::MaxPages)),
                     int(std::clamp<int64_t>(result.count, 0, INT_MAX)));

    const int n = std::min<int>(int(result.entries.size()), PageSize);
    // Two rows per message: 5 give 10. With none, one row without items stays, and clicks on it
    // fail the id test in grd1ClickCell.
    grd1->setRowCount(n == 0 ? 1 : 2 * n);
    for (int k = 0; k < n; ++k) {
        const TMailEntry& m = result.entries[size_t(k)];
        // Message k = 2 has MessageRow 5, so it lies in table row 4 and its memo in row 5.
        const int r = MessageRow(k) - 1;
        const bool unread = m.unread;
        // Same order as Column; the field servicer fills colText.
        const QString cells[] = {QString(), m.answerdate, m.answeruser, m.answertitle,
                                 QString(), m.id, m.status, m.servicer};
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == colTitle ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            item->setForeground(unread ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
            if (c == colDelete)
                item->setIcon(QIcon(DeletePicture()));
            grd1->setItem(r, c, item);
        }
        // The child row: the message text across the four visible columns, folded at first.
        grd1->setSpan(r + 1, colTime, 1, 4);
        grd1->setRowHeight(r + 1, 100);
        QPlainTextEdit* mm = lstmemo[k];
        grd1->setCellWidget(r + 1, colTime, mm);
        mm->show();
        grd1->setRowHidden(r + 1, true);
    }
    // Memos without a message were put in no cell, so the grid does not own them; with n = 3 the
    // last two go.
    while (lstmemo.size() > n)
        delete lstmemo.takeLast();
}

QString Tfmmailinside::CellText(int row, int col) const
{
    const QTableWidgetItem* item = grd1->item(row - 1, col);
    return item ? item->text() : QString();
}

void Tfmmailinside::CollapseAll()
{
    for (int r = 1; r < grd1->rowCount(); r += 2)
        grd1->setRowHidden(r, true);
}

void Tfmmailinside::Expand(int row) { grd1->setRowHidden(row, false); }

void Tfmmailinside::grd1ClickCell(int ARow, int ACol)
{
    // Counted from 1, message rows are odd and child rows even.
    if (ARow < 1 || ARow % 2 == 0)
        return;
    const int64_t id = CellText(ARow, colId).toLongLong();
    if (id <= 0)
        return;
    if (ACol == colDelete) {
        grd1->setRowHidden(ARow, true);
        CollapseAll();
        expandrow = 0;
        // true makes OnCountDone reload from page 1 once the service has accepted the deletion.
        Send(Mail::DeleteType,
             Mail::Delete(this, id, nav->CurPage, [this](const TMailResult& result) { OnCountDone(result, true); }));
        return;
    }
    if (ACol != colTitle)
        return;
    // Rows 1, 3, 5 give k = 0, 1, 2, the inverse of MessageRow. The memo stays empty until a click
    // on the title copies the text in.
    const int k = (ARow - 1) / 2;
    if (k < lstmemo.size())
        lstmemo[k]->setPlainText(CellText(ARow, colText));
    if (CellText(ARow, colStatus) == QLatin1String("1")) {
        // Marked read at once, so a second click sends nothing.
        grd1->item(ARow - 1, colStatus)->setText(QStringLiteral("2"));
        for (int c = 0; c < 5; ++c)
            if (QTableWidgetItem* item = grd1->item(ARow - 1, c))
                item->setForeground(QColor(0x80, 0x80, 0x80));
        // false, because a reload would replace the rows that the unfolding below still works on.
        Send(Mail::ReadType, Mail::MarkRead(this, id, [this](const TMailResult& result) { OnCountDone(result, false); }));
    }
    if (ARow != expandrow) {
        CollapseAll();
        Expand(ARow);   // the child row below (grid rows count from 0)
        expandrow = ARow;
    }
}

void Tfmmailinside::OnCountDone(const TMailResult& result, bool reload)
{
    // A failed request leaves CurUser.HasNewMail as it was and reloads nothing.
    if (!result.ok) {
        ShowErrorBox(this, result.error);
        return;
    }
    CurUser.HasNewMail = result.HasNewMail();
    if (TLotteryHost* host = LotteryHost())
        host->RefreshInterMail();
    if (reload)
        LoadFirstPage();
}
