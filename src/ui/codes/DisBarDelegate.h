#pragma once
// The item delegate of the distribution grid (ui/codes/uDisGrid): the outcome cells as
// stacked bars. Main thread only.

#include "ui/codes/uDisGrid.h"

#include <QStyledItemDelegate>
#include <vector>

class QTableWidget;

// Draws the outcome cells of rows from 2 on as bars while bars are on: the area of the outcome
// columns (from the first bar column, 2 unless set, one pixel in at the sides and the bottom)
// white, then one bar per outcome from the left in the column's colour, each as wide as the area
// times the share read back from its cell (rounded as the columns say), with a black frame when
// they have any width. Other cells, or all cells with bars off or without outcome columns, show
// their text in the item's own alignment (centred unless set), font and text colour (black when
// it has none).
class TDisBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDisBarDelegate(QTableWidget* grid, const TDisColumns& columns);
    bool ShowMap = true;
    // The outcome columns drawn (a window showing a loaded file sets those of the file).
    void SetColumns(const TDisColumns& columns) { m_columns = columns; }
    const TDisColumns& Columns() const { return m_columns; }
    // The column the outcome area begins at (a grid with more columns before its outcomes).
    void SetFirstColumn(int column) { m_first = column; }
    int FirstColumn() const { return m_first; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The bar widths for an area width and the row's outcome cell texts, in column order.
    static std::vector<int> BarWidths(int areaWidth, const QStringList& cellTexts, TDisHalf half);

private:
    QTableWidget* m_grid;
    TDisColumns m_columns;
    int m_first = 2;
};
