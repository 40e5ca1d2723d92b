/*
 * Shows the user's messages in a dialog, five to a page. Choosing a page sets CurPage and sends a
 * request, and its answer rebuilds the whole grid; a click on a title unfolds the text and marks
 * the message read, and one on the cross deletes it. Each message takes two grid rows: a heading
 * row whose hidden columns carry id, status and text, and a folded row below it with a text box.
 * The click handler and CellText() count rows from 1, while QTableWidget counts from 0.
 */
#include "core/frmInterMail.h"

#include "core/frmMain.h"
#include "core/frmMessageBox.h"
#include "core/uReq.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Accepts a string or a whole number; a missing key, null, a fraction or an object gives an empty
// text.
QString Text(const Json& obj, const char* key)
{
    if (!obj.is_object() || !obj.contains(key))
        return QString();
    const Json& v = obj[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<int64_t>());
    return QString();
}

// Goes through Text(), so 12 and "12" read alike, and anything that is no whole number becomes 0,
// which the cursor check treats as no id.
int64_t Int(const Json& obj, const char* key)
{
    bool ok = false;
    const qlonglong n = Text(obj, key).toLongLong(&ok);
    return ok ? n : 0;
}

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
    // Without mouse tracking, cellEntered comes only while a button is pressed.
    grd1->setMouseTracking(true);
    const int widths[] = {0, 130, 95, 290, 35};
    for (int c = 0; c < 5; ++c)
        grd1->setColumnWidth(c, widths[c]);
    connect(grd1, &QTableWidget::cellClicked, this, [this](int row, int col) { grd1ClickCell(row + 1, col); });
    connect(grd1, &QTableWidget::cellEntered, this, [this](int row, int col) {
        // Folded rows and the blank row of an empty list have no id cell, so the id reads as 0 and
        // the arrow stays.
        const bool hand = col == colDelete && Int(Json{{"id", CellText(row + 1, colId).toStdString()}}, "id") > 0;
        grd1->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });

    l1 = new QLabel(QStringLiteral("总数:0　每页：5 页次:1/1"), clientArea());
    l1->setObjectName(QStringLiteral("l1"));
    l1->setGeometry(8, 262, 220, 22);
    const auto nav = [this](const QString& name, const QString& text, const QString& hint, int x) {
        auto* b = new QToolButton(clientArea());
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setGeometry(x, 262, 40, 22);
        return b;
    };
    AdvToolButton3 = nav(QStringLiteral("AdvToolButton3"), QStringLiteral("首页"), QStringLiteral("首页"), 380);
    AdvToolButton5 = nav(QStringLiteral("AdvToolButton5"), QStringLiteral("<<"), QStringLiteral("上一页"), 424);
    AdvToolButton4 = nav(QStringLiteral("AdvToolButton4"), QStringLiteral(">>"), QStringLiteral("下一页"), 468);
    AdvToolButton2 = nav(QStringLiteral("AdvToolButton2"), QStringLiteral("末页"), QStringLiteral("末页"), 512);
    auto* jump = new QLabel(QStringLiteral("跳转到第"), clientArea());
    jump->setGeometry(560, 262, 56, 22);
    cb1 = new QComboBox(clientArea());
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setGeometry(616, 262, 60, 22);
    auto* page = new QLabel(QStringLiteral("页"), clientArea());
    page->setGeometry(680, 262, 20, 22);
    connect(AdvToolButton3, &QToolButton::clicked, this, [this] { SelectPageIndex(0); });
    connect(AdvToolButton5, &QToolButton::clicked, this, [this] { SelectPageIndex(std::max(0, cb1->currentIndex() - 1)); });
    connect(AdvToolButton4, &QToolButton::clicked, this,
            [this] { SelectPageIndex(std::min(cb1->count() - 1, cb1->currentIndex() + 1)); });
    connect(AdvToolButton2, &QToolButton::clicked, this, [this] { SelectPageIndex(cb1->count() - 1); });
    // activated comes from the user's choice only; SelectPageIndex() moves the combo in code and
    // calls cb1Change() itself.
    connect(cb1, &QComboBox::activated, this, [this] { cb1Change(); });

    // Last, because it already loads the first page and needs the grid, the label and the combo.
    FormCreate();
}

Tfmmailinside::~Tfmmailinside() = default;

void Tfmmailinside::Execute(QWidget* owner)
{
    // The guarded pointer becomes null if the dialog is destroyed with its owner while it runs,
    // and deleting null does nothing.
    QPointer<Tfmmailinside> dlg = new Tfmmailinside(owner);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
}

void Tfmmailinside::FormCreate()
{
    grd1->setColumnWidth(colNone, 0);
    for (int c = colId; c <= colText; ++c)
        grd1->setColumnHidden(c, true);
    fp = fc = 0;
    SelectPageIndex(0);
}

void Tfmmailinside::SelectPageIndex(int index)
{
    {
        const QSignalBlocker block(cb1);
        // An empty combo has no index 0 to select.
        if (cb1->count() == 0)
            cb1->addItem(QStringLiteral("1"));
        cb1->setCurrentIndex(std::max(0, index));
    }
    cb1Change();
}

void Tfmmailinside::cb1Change()
{
    CurPage = cb1->currentIndex() + 1;
    LoadPage();
}

void Tfmmailinside::Send(int type, const Json& params, std::function<void(bool, const QString&, const Json&)> done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("intermsginf"));
    // Replaces the whole parameter object, so "type" has to be set after it.
    job->RequestParams.params() = params;
    job->RequestParams.params()["type"] = type;
    job->OnWorkEndEvent = TkxOnWordEnd(this, [done](QObject*, bool ok, const QString& err, const Json& value, const Json&,
                                                   const QString&) { done(ok, err, value); });
    ++FSent[type];
    // If the job is destroyed during Run(), the guard hands on null instead of a dangling pointer.
    QPointer<QThread> guard(job);
    job->Run();
    WaitForRequestThread(guard.data());
}

void Tfmmailinside::LoadPage()
{
    // A combo without a selection gives index -1 and so page 0.
    CurPage = std::max(CurPage, 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Send(0, Json{{"p", CurPage}}, [this](bool ok, const QString& err, const Json& value) {
        // Undoes the override set above before OnLoadDone() can open an error box under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        OnLoadDone(ok, err, value);
    });
}

void Tfmmailinside::OnLoadDone(bool ok, const QString& errdesc, const Json& value)
{
    if (!ok) {
        ShowErrorBox(this, errdesc);
        return;
    }
    // Everything is cleared first. The grid frees the memos of the rows it drops, so every page
    // gets five new ones.
    grd1->clearSpans();
    grd1->setRowCount(0);
    expandrow = 0;
    lstmemo.clear();
    for (int i = 1; i <= PageSize; ++i) {
        // Owned by the dialog until setCellWidget() passes it to the grid.
        auto* mm = new QPlainTextEdit(this);
        mm->setObjectName(QStringLiteral("mm%1").arg(i));
        mm->setReadOnly(true);
        mm->resize(650, 100);
        mm->hide();
        lstmemo << mm;
    }
    changestate(int(Int(value, "p")), int(Int(value, "c")));

    const Json list = value.is_object() && value.contains("l") && value["l"].is_array() ? value["l"] : Json::array();
    // No more messages than text boxes, since lstmemo[k] below is indexed by message.
    const int n = std::min<int>(int(list.size()), PageSize);
    // Three messages give six rows; with none, one blank row remains, which has no id and ignores
    // clicks.
    grd1->setRowCount(n == 0 ? 1 : 2 * n);
    for (int k = 0; k < n; ++k) {
        const Json& m = list[k];
        const int r = MessageRow(k) - 1;
        const bool unread = Int(m, "status") == 1;
        // The order matches the columns: the last three go into hidden ones, and "servicer"
        // supplies the text shown on unfolding.
        const QString cells[] = {QString(), Text(m, "answerdate"), Text(m, "answeruser"), Text(m, "answertitle"),
                                 QString(), Text(m, "id"), Text(m, "status"), Text(m, "servicer")};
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
    // Text boxes beyond the last message were not handed to the grid. Dropping them keeps entry k
    // of lstmemo paired with message k: with two messages, three are deleted.
    while (lstmemo.size() > n)
        delete lstmemo.takeLast();
}

void Tfmmailinside::changestate(int p, int c)
{
    // The list of pages is rebuilt only by page 1; on other pages it stays, and with it the user's
    // selection.
    if (CurPage == 1) {
        const QSignalBlocker block(cb1);
        cb1->clear();
        for (int i = 1; i <= std::max(1, p); ++i)
            cb1->addItem(QString::number(i));
        cb1->setCurrentIndex(std::min(CurPage, cb1->count()) - 1);
    }
    // The totals only grow while paging, so a later page that reports 0 does not wipe them. After
    // a deletion OnCountDone() sets both to 0 first, or the smaller totals would not show.
    fp = std::max(fp, p);
    fc = std::max(fc, c);
    l1->setText(QStringLiteral("总数:%1　每页：5 页次:%2/%3").arg(fc).arg(CurPage).arg(std::max(fp, 1)));
}

QString Tfmmailinside::CellText(int row, int col) const
{
    const QTableWidgetItem* item = grd1->item(row - 1, col);
    return item ? item->text() : QString();
}

void Tfmmailinside::CollapseAll()
{
    // Text rows sit at the odd grid rows 1, 3, 5 and so on.
    for (int r = 1; r < grd1->rowCount(); r += 2)
        grd1->setRowHidden(r, true);
}

void Tfmmailinside::Expand(int row) { grd1->setRowHidden(row, false); }

void Tfmmailinside::grd1ClickCell(int ARow, int ACol)
{
    // Counting from 1, headings have odd numbers and text rows even ones.
    if (ARow < 1 || ARow % 2 == 0)
        return;
    const int64_t id = CellText(ARow, colId).toLongLong();
    if (id <= 0)
        return;
    if (ACol == colDelete) {
        grd1->setRowHidden(ARow, true);
        CollapseAll();
        expandrow = 0;
        // The message is not taken out of the grid here; OnCountDone() reloads from page 1 once
        // the request has succeeded.
        Send(1, Json{{"id", id}, {"p", CurPage}},
             [this](bool ok, const QString& err, const Json& value) { OnCountDone(ok, err, value, true); });
        return;
    }
    if (ACol != colTitle)
        return;
    // Heading row 5 belongs to message (5 - 1) / 2 = 2, the third one.
    const int k = (ARow - 1) / 2;
    if (k < lstmemo.size())
        lstmemo[k]->setPlainText(CellText(ARow, colText));
    if (CellText(ARow, colStatus) == QLatin1String("1")) {
        // Marked read at once, so a second click sends nothing.
        grd1->item(ARow - 1, colStatus)->setText(QStringLiteral("2"));
        for (int c = 0; c < 5; ++c)
            if (QTableWidgetItem* item = grd1->item(ARow - 1, c))
                item->setForeground(QColor(0x80, 0x80, 0x80));
        // No reload here, as it would fold the row that this click opens.
        Send(2, Json{{"id", id}},
             [this](bool ok, const QString& err, const Json& value) { OnCountDone(ok, err, value, false); });
    }
    // A second click on an open title leaves it open.
    if (ARow != expandrow) {
        CollapseAll();
        Expand(ARow);   // the child row below (grid rows count from 0)
        expandrow = ARow;
    }
}

// Common end of deleting and marking read: both answers bring a fresh "newcount" for the user's
// flag. On failure neither the flag nor the grid is touched here.
void Tfmmailinside::OnCountDone(bool ok, const QString& errdesc, const Json& value, bool reload)
{
    if (!ok) {
        ShowErrorBox(this, errdesc);
        return;
    }
    CurUser.HasNewMail = Int(value, "newcount") > 0;
    if (frmMain)
        frmMain->RefreshInterMail();
    if (reload) {
        fp = fc = 0;
        SelectPageIndex(0);
    }
}
