/*
 * Lists the codes of a choose-9 plan that reach the wanted number of right picks, under the
 * matches they were played on. The first show queues Load(), which waits for the match document,
 * lays out columns and results, then waits for the code lines and judges each against those
 * results. FillMatches() must run before FillRecords(), since it sets both the result codes in kj
 * and the column count that judging, writing and colouring rely on. The window's height is set
 * last, from the number of records.
 */
#include "records/frmProjInfoR9.h"

#include "lottery/uCodeDis.h"
#include "records/uR9PlanLoad.h"
#include "ui/codes/uDisGrid.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int kR9InfoRowHeight = 24;

// A cell's text (the cell made when missing, centred, selectable with its row).
QTableWidgetItem* setCell(QTableWidget* grid, int row, int col, const QString& text)
{
    SetDisCell(grid, col, row, text);
    QTableWidgetItem* item = grid->item(row, col);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A home team's name written downwards: two characters with a gap between them, else up to the
// first three one below the other.
QString downwardsName(const QString& name)
{
    // Names of two characters and of three or more both come to four lines: AB gives blank, A,
    // blank, B, and ABCD gives blank, A, B, C.
    if (name.size() == 2)
        return QStringLiteral("\n") + name[0] + QStringLiteral("\n\n") + name[1];
    QString out;
    for (QChar c : name.left(3))
        out += u'\n' + QString(c);
    return out;
}
}

Tfmprojinfor9::Tfmprojinfor9(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmprojinfor9"));
    PrepareR9PlanWindow(this, 450, 621);

    AdvStringGrid1 = new QTableWidget(clientArea());
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setGeometry(0, 0, 450, 621);
    AdvStringGrid1->horizontalHeader()->hide();
    AdvStringGrid1->verticalHeader()->hide();
    AdvStringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    AdvStringGrid1->verticalHeader()->setDefaultSectionSize(kR9InfoRowHeight);
    AdvStringGrid1->horizontalHeader()->setDefaultSectionSize(25);
    AdvStringGrid1->horizontalHeader()->setMinimumSectionSize(0);
    AdvStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AdvStringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    AdvStringGrid1->setColumnCount(15);
    AdvStringGrid1->setRowCount(HeaderRows);
    AdvStringGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    AdvStringGrid1->setColumnWidth(14, 0);
    AdvStringGrid1->setSpan(0, 0, 3, 1);
    setCell(AdvStringGrid1, 0, 0, QStringLiteral("\n序\n\n号"));
    setCell(AdvStringGrid1, 3, 0, QStringLiteral("彩果"));
    // Wheel events reach a scroll area through its viewport, so the filter goes there and not on
    // the table.
    AdvStringGrid1->viewport()->installEventFilter(this);
}

void Tfmprojinfor9::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    if (FLoadStarted)
        return;
    // Set before the timer fires so that a second show cannot queue another load; Load() sets it
    // as well, so a load run before the first show is not repeated.
    FLoadStarted = true;
    // Loaded once the window is on screen, from the event loop (the load waits for the service).
    QTimer::singleShot(0, this, &Tfmprojinfor9::Load);
}

bool Tfmprojinfor9::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == AdvStringGrid1->viewport() && e->type() == QEvent::Wheel) {
        // One page per turn: up when the wheel turns away from the user.
        const auto* wheel = static_cast<QWheelEvent*>(e);
        const int delta = wheel->angleDelta().y();
        if (delta != 0)
            AdvStringGrid1->verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderPageStepSub
                                                                         : QAbstractSlider::SliderPageStepAdd);
        // Swallowing the event keeps the table from adding its own scrolling to the page step.
        return true;
    }
    return TfrmBase::eventFilter(watched, e);
}

void Tfmprojinfor9::Load()
{
    // The window may be closed and freed while a load waits in an event loop, so self is checked
    // after each wait before a member is touched.
    const QPointer<Tfmprojinfor9> self(this);
    FLoadStarted = true;
    setWindowTitle(flag == 0 ? QStringLiteral("全对记录") : QStringLiteral("错一记录"));
    const auto set = LoadR9PlanMatches(this, issue);
    if (!self)
        return;
    if (set) {
        FillMatches(*set);
        const auto lines = LoadR9PlanCodes(this, hash, QStringLiteral("f"));
        if (!self)
            return;
        if (lines)
            FillRecords(*lines);
    }
    FLoaded = true;
    emit loaded();
}

void Tfmprojinfor9::FillMatches(const TPlanMatchSet& set)
{
    const int n = std::min(int(set.matches.size()), MaxCodeLen);
    QTableWidget* g = AdvStringGrid1;
    g->clearSpans();
    // One number column, n match columns and the hidden column: 14 matches make 16 columns, with
    // the hidden one at index 15.
    g->setColumnCount(n + 2);
    for (int c = 1; c <= n + 1; ++c) {
        g->setColumnWidth(c, 25);
        g->setSpan(0, c, 3, 1);
    }
    g->setSpan(0, 0, 3, 1);
    g->setColumnWidth(n + 1, 0);
    kj = R9ResultCodes(set, n);
    for (int k = 0; k < n; ++k) {
        const TPlanMatch& m = set.matches[size_t(k)];
        setCell(g, 0, k + 1, downwardsName(m.home));
        const QString rs = m.rs;
        // A missing result shows as * and a result of 2 as an empty cell; other values show as
        // they are.
        setCell(g, 3, k + 1, rs.isEmpty() ? QStringLiteral("*") : rs == QLatin1String("2") ? QString() : rs);
    }
}

void Tfmprojinfor9::FillRecords(const QStringList& lines)
{
    Codes = lines;
    QTableWidget* g = AdvStringGrid1;
    const int lastCol = g->columnCount() - 1;
    g->setRowCount(HeaderRows + std::max(rowcount, 0));
    const int want = flag == 0 ? 9 : 8;
    for (const QString& line : std::as_const(Codes)) {
        const TR9LineHits h = JudgeR9Line(line, kj);
        if (h.right != want || h.code.isEmpty())
            continue;
        const int row = HeaderRows + FRecords;
        // The opener's count only sizes the grid to begin with; more records make more rows.
        if (row >= g->rowCount())
            g->setRowCount(row + 1);
        ++FRecords;
        setCell(g, row, 0, QString::number(FRecords));
        // Stopping short of lastCol keeps an overlong code out of the hidden column.
        for (int k = 0; k < h.code.size() && k + 1 < lastCol; ++k)
            setCell(g, row, k + 1, QString(h.code[k]));
        if (flag == 1)
            setCell(g, row, lastCol, QString::number(h.wrongPos));
        // Positions count from 1, so 0 matches no pick and an all-right record gets no blue.
        ColourRecord(row, h.code, flag == 1 ? h.wrongPos : 0);
    }
    SizeToRecords();
}

void Tfmprojinfor9::ColourRecord(int row, const QString& code, int wrongPos)
{
    QTableWidget* g = AdvStringGrid1;
    const int matches = g->columnCount() - 2;
    for (int k = 0; k < code.size() && k < matches; ++k) {
        QColor colour;
        // The order of the tests decides: # stays silver even on a match without result, and the
        // wrong pick turns blue before red is considered.
        if (code[k] == u'#')
            colour = QColor(0xC0, 0xC0, 0xC0);
        else if (k + 1 == wrongPos)
            colour = Qt::blue;
        else if (kj[size_t(k)] == -1)
            colour = Qt::red;
        if (colour.isValid())
            setCell(g, row, k + 1, DisCell(g, k + 1, row))->setBackground(colour);
    }
}

void Tfmprojinfor9::SizeToRecords()
{
    // As high as the records, at most 24 rows (caption and frame included).
    const int rows = std::max(rowcount, FRecords);
    // Five records give (5 + 4) × 24 + 44 = 260; from 20 records on the height stays at 24 × 24 +
    // 44 = 620 and the grid scrolls.
    const int height = rows >= 20 ? 24 * kR9InfoRowHeight + 44 : (rows + HeaderRows) * kR9InfoRowHeight + 44;
    const int client = height - SkinCaptionBar::Height - 2 * SkinFrame::Border;
    setClientSize(clientSize().width(), client);
    AdvStringGrid1->resize(AdvStringGrid1->width(), client);
}
