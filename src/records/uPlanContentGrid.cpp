/*
 * Builds and fills the table grids of plan windows and fetches the data shown in them. MakeGrid
 * gives a bare, read-only table; the header helpers then write into its first rows as ordinary
 * cells, so data rows have to start below them. The cell helpers work on a grid and column numbers
 * given by the caller and keep no state. The fetch functions block in Api::RunAndGet until an
 * answer or a failure, and return an empty optional when there is nothing to use.
 */
#include "records/uPlanContentGrid.h"

#include "lottery/uPlanCodeRead.h"

#include "api/ApiEvent.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uGridCell.h"

#include <QHeaderView>
#include <QTableWidget>
#include <cmath>

namespace PlanGrid {

QTableWidget* MakeGrid(QWidget* parent, int rows, int cols, int rowHeight)
{
    auto* sg = new QTableWidget(rows, cols, parent);
    sg->setObjectName(QStringLiteral("sg"));
    sg->horizontalHeader()->hide();
    sg->verticalHeader()->hide();
    sg->verticalHeader()->setDefaultSectionSize(rowHeight);
    sg->verticalHeader()->setMinimumSectionSize(10);
    sg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg->horizontalHeader()->setMinimumSectionSize(0);
    sg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg->setFrameShape(QFrame::NoFrame);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionMode(QAbstractItemView::NoSelection);
    sg->setFocusPolicy(Qt::NoFocus);
    return sg;
}

QColor HeaderBack()
{
    return QColor(0xEE, 0xF2, 0xF8);
}

void TallHeaders(QTableWidget* grid, std::initializer_list<std::pair<int, const char*>> cells)
{
    for (const auto& [col, text] : cells) {
        grid->setSpan(0, col, 2, 1);
        GridCell(grid, 0, col)->setText(QLatin1Char('\n') + QString::fromUtf8(text));
    }
}

// pick and sp each stand for three adjacent columns: with sp at 8, columns 8, 9 and 10 get the
// outcomes in row 1. The SP caption spans row 0 only, which leaves row 1 free for them.
void LayOutSpfHeader(QTableWidget* grid, const TSpfColumns& c)
{
    TallHeaders(grid, {{c.no, "赛事编号"}, {c.league, "赛事"}, {c.home, "主队"}, {c.let, "让"}, {c.away, "客队"},
                       {c.result, "彩果"}, {c.kjSp, "SP值"}, {c.banker, "胆"}});
    grid->setSpan(0, c.pick, 2, 3);
    GridCell(grid, 0, c.pick)->setText(QStringLiteral("投注内容"));
    grid->setSpan(0, c.sp, 1, 3);
    GridCell(grid, 0, c.sp)->setText(QStringLiteral("SP值"));
    const char* outcomes[3] = {"胜", "平", "负"};
    for (int i = 0; i < 3; ++i)
        GridCell(grid, 1, c.sp + i)->setText(QString::fromUtf8(outcomes[i]));
    PaintHeader(grid, 2);
}

void PaintHeader(QTableWidget* grid, int headerRows)
{
    for (int r = 0; r < headerRows; ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            GridCell(grid, r, c)->setBackground(HeaderBack());
}

void FitColumn(QTableWidget* grid, int col, int width)
{
    // The other columns need their final widths before this runs. With 600 to fill and 520 taken,
    // the column gets 80; with 640 taken it gets 0, and the others are not reduced.
    int others = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (c != col)
            others += grid->columnWidth(c);
    grid->setColumnWidth(col, std::max(0, width - others));
}

void SetLeague(QTableWidget* grid, int row, int col, const QString& text, int64_t colour)
{
    QTableWidgetItem* league = GridCell(grid, row, col);
    league->setText(text);
    league->setBackground(LeagueColor(colour));
    league->setForeground(Qt::white);
}

void PutBanker(QTableWidget* grid, int row, int col)
{
    // The view is created without a parent because setCellWidget hands it to the table, which
    // deletes it with the cell or when another widget replaces it.
    auto* tick = new TPngView(TRowImageList::Tile310, nullptr);
    tick->setImageIndex(5);
    grid->setCellWidget(row, col, tick);
}

void AddPassRow(QTableWidget* grid, int row, const QString& text)
{
    // The row has to exist before it can be spanned. Setting the count also cuts off rows that
    // stood below it.
    grid->setRowCount(row + 1);
    grid->setSpan(row, 0, 1, grid->columnCount());
    QTableWidgetItem* it = GridCell(grid, row, 0);
    it->setText(text);
    it->setForeground(QColor(0xFF, 0x00, 0x00));
}

double Num(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QHash<QString, QString> PickItems(const QString& picks)
{
    return PlanCodeRead::NameValues(MarkDanTuoItems(picks));
}

std::optional<TPlanMatchSet> FetchMatches(QWidget* owner, int kind, const QString& issue, const QString& ids)
{
    std::optional<TPlanMatchSet> set = Api::RunAndGet<TPlanMatchSet>(
        [&](auto done) { return Records::PlanMatchData(owner, kind, issue, ids, done); });
    // An answer that is ok but lists no matches passes as a success, so callers must be ready for
    // an empty list.
    if (set && set->ok)
        return set;
    ShowErrorBox(owner, Records::PlanInfoFailedText);
    return std::nullopt;
}

const TPlanMatch* FindJcMatch(const TPlanMatchSet& set, const QString& id)
{
    // The ids are compared exactly, without trimming, and the first match wins. The result points
    // into set and is valid only as long as set lives unchanged.
    for (const TPlanMatch& m : set.matches)
        if (m.i == id)
            return &m;
    return nullptr;
}

std::optional<QString> FetchCodeText(QObject* owner, const QString& hashWithSuffix)
{
    const auto [digest, suffix] = Records::SplitHashSuffix(hashWithSuffix);
    // The two names are captured as copies by hand because a lambda cannot capture structured
    // bindings by default before C++20. Unlike FetchMatches, a failure here shows no box; telling
    // the user is left to the caller.
    const std::optional<TPlanCodeResult> code = Api::RunAndGet<TPlanCodeResult>(
        [&, digest = digest, suffix = suffix](auto done) { return Records::PlanCodeText(owner, digest, suffix, done); });
    if (code && code->ok)
        return code->text;
    return std::nullopt;
}
}
