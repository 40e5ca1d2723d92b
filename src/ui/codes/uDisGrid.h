#pragma once
// The grid that shows a pick distribution (lottery/uCodeDis) as numbers, and its text file.
// Main thread only.

#include "lottery/uCodeDis.h"

#include <QColor>
#include <QList>
#include <QString>

class QTableWidget;

// ---- the outcome columns -----------------------------------------------------------------------
// How a half pixel of a bar is rounded.
enum class TDisHalf { AwayFromZero, ToEven };

// One outcome column: the code outcome it counts (3, 1 or 0) and its bar and legend colour.
struct TDisOutcome {
    int outcome;
    QColor colour;
};

// The outcome columns of a distribution grid, in order from column 2, and how its bars round.
// Win/draw/lose: 3 blue, 1 yellow, 0 red, halves away from zero. Win/lose: 3 blue, 0 red,
// halves to even.
struct TDisColumns {
    QList<TDisOutcome> outcomes;
    TDisHalf half = TDisHalf::AwayFromZero;

    int count() const { return int(outcomes.size()); }
    // The outcome digits in column order ("310", "30").
    QString digits() const;

    static TDisColumns WinDrawLose();
    static TDisColumns WinLose();
    // The columns a grid holds (a loaded file keeps those it was saved with), read from its
    // second header row: the cells from column 2 on that read "3", "1" or "0", up to the first
    // that does not, coloured as above. Rounded as the win/draw/lose form when a draw column is
    // among them, else as the win/lose form. A grid without outcome headers has none.
    static TDisColumns OfGrid(const QTableWidget* grid);
};

// The total width of the outcome area; each outcome column gets an equal part of it.
inline constexpr int DisOutcomeAreaWidth = 300;

// ---- the distribution grid ---------------------------------------------------------------------
// Columns: match number, match name, then one column per outcome (widths 72, 172 and an equal
// part of 300 each: 100 for three outcomes, 150 for two); two header rows, (0,0) and (1,0)
// spanning both, (2,0) spanning the outcome columns and reading outcomeHeader, row 1 naming the
// outcomes; rows 24 high; every cell centred. Cells are not editable.
void SetupDisGrid(QTableWidget* grid, const QString& outcomeHeader, const TDisColumns& columns);
// The header spans of a grid of the given outcome columns (after its cells were loaded).
void SetDisGridSpans(QTableWidget* grid, const TDisColumns& columns);
// Sets the number of rows (at least the two header rows), keeping the header.
void SetDisGridRows(QTableWidget* grid, int rows);
// The text of a cell ("" when empty); sets a cell's text (creating the item).
QString DisCell(const QTableWidget* grid, int col, int row);
void SetDisCell(QTableWidget* grid, int col, int row, const QString& text);

// ---- the grid's text file ------------------------------------------------------------------------
// "cols,rows", then "cw c,width" per column, then "c,r,text" per non-empty cell (a text with a
// line break has CR as tab, LF as character 8, character 0 as character 1); lines end in CR LF.
QString DisGridToText(const QTableWidget* grid);
// Reads such a text into the grid (size, widths and cells); false when it is not one.
bool DisGridFromText(QTableWidget* grid, const QString& text);
// Writes the grid as UTF-16 with a byte-order mark; false on failure.
bool SaveDisGridFile(const QTableWidget* grid, const QString& path);
// Reads a file written so into the grid; false (grid untouched) when missing or unreadable.
bool LoadDisGridFile(QTableWidget* grid, const QString& path);
