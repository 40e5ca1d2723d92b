#pragma once
// The cells of the read-only grids (distributions, plan windows): an item made on first use,
// centred both ways, enabled and not selectable or editable. Main thread only.

class QTableWidget;
class QTableWidgetItem;

// The item of a cell, made (empty) when the cell has none yet.
QTableWidgetItem* GridCell(QTableWidget* grid, int row, int col);
