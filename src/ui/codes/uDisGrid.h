#pragma once
// The grid that shows a pick distribution (lottery/uCodeDis) as numbers, and its text file.
// Main thread only.

#include "lottery/uCodeDis.h"

#include <QString>

class QTableWidget;

// ---- the distribution grid ---------------------------------------------------------------------
// Columns: match number, match name, outcomes 3, 1, 0 (widths 72, 172, 100, 100, 100); two
// header rows, (0,0) and (1,0) spanning both, (2,0) spanning the three outcome columns and
// reading outcomeHeader; rows 24 high; every cell centred. Cells are not editable.
void SetupDisGrid(QTableWidget* grid, const QString& outcomeHeader);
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
