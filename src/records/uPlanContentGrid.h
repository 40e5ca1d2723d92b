#pragma once
// What the plan content windows share: their grid (fixed rows, centred cells, no scroll bars,
// nothing editable), the red bold marking of a cell, the banker tick, the red pass-type row,
// the plan's pick list read into position -> codes, and the two waited-for fetches of a plan's
// match document and "o" code text.
#include "api/Records.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

class QTableWidget;
class QWidget;

namespace PlanGrid {

// The grid of a content window: rows x cols, rows of the given height, header rows and
// columns of the view hidden (the window draws its own headers into the first rows).
QTableWidget* MakeGrid(QWidget* parent, int rows, int cols, int rowHeight);
// The fill of the header rows.
QColor HeaderBack();
// Header cells spanning both header rows, each text below an empty line.
void TallHeaders(QTableWidget* grid, std::initializer_list<std::pair<int, const char*>> cells);
// The columns of a win/draw/lose content grid.
struct TSpfColumns {
    int no, league, home, away, let, pick, sp, result, kjSp, banker;
};
// The two header rows of a win/draw/lose content grid: tall headers of number, league, teams,
// handicap, result, settled SP and banker; "投注内容" over the three pick columns from pick and
// both rows; "SP值" over the three SP columns from sp with "胜", "平", "负" under it; painted.
void LayOutSpfHeader(QTableWidget* grid, const TSpfColumns& c);
// The header rows filled with HeaderBack().
void PaintHeader(QTableWidget* grid, int headerRows);
// Column col takes the width the other columns leave of width.
void FitColumn(QTableWidget* grid, int col, int width);
// A league cell: the name on the league's colour, in white.
void SetLeague(QTableWidget* grid, int row, int col, const QString& text, int64_t colour);
// The green banker tick in a cell.
void PutBanker(QTableWidget* grid, int row, int col);
// Row `row` made the grid's last, one red cell across every column holding text.
void AddPassRow(QTableWidget* grid, int row, const QString& text);

// A number of a record: 0 when the text is none (or not finite).
double Num(const QString& text);
// The pick list "0=3/1$1=0,2=7" (MarkDanTuoItems, then PlanCodeRead::NameValues) read into position -> codes with the banker mark last
// ("0" -> "3/1/T", "1" -> "0/F", ...); the first item of a position counts.
QHash<QString, QString> PickItems(const QString& picks);

// The match document of a plan (Records::PlanMatchData), waited for; on failure the box
// Records::PlanInfoFailedText over owner and nothing.
std::optional<TPlanMatchSet> FetchMatches(QWidget* owner, int kind, const QString& issue, const QString& ids);
// The jingcai entry whose "i" is id; none when the set has no such match.
const TPlanMatch* FindJcMatch(const TPlanMatchSet& set, const QString& id);
// The code text of hashWithSuffix (digest and one-letter kind), waited for; none when it
// cannot be fetched or read.
std::optional<QString> FetchCodeText(QObject* owner, const QString& hashWithSuffix);
}
