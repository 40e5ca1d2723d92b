#pragma once
// The cells of the read-only grids (distributions, plan windows): an item made on first use,
// centred both ways, enabled and not selectable or editable. Main thread only.

class QColor;
class QString;
class QTableWidget;
class QTableWidgetItem;

// The item of a cell, made (empty) when the cell has none yet.
QTableWidgetItem* GridCell(QTableWidget* grid, int row, int col);
// The text of a cell ("" when it has no item).
QString GridText(const QTableWidget* grid, int row, int col);
// The cell's text in colour and bold.
void MarkGridCell(QTableWidget* grid, int row, int col, const QColor& colour);
