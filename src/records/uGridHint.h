#pragma once
// The hints of a record grid's cells: for an event of the grid's viewport, a tool-tip event shows
// hint(row, column) of the cell under the pointer (none when empty) and gives true; any other
// event false. Main thread.

#include <functional>

class QEvent;
class QString;
class QTableWidget;

bool ShowGridHint(QTableWidget* grid, QEvent* e, const std::function<QString(int, int)>& hint);
