#pragma once
// The item delegate of the distribution grid (ui/codes/uDisGrid): the outcome cells as
// stacked bars. Main thread only.

#include <QStyledItemDelegate>
#include <array>

class QTableWidget;

// Draws the outcome cells of rows from 2 on as bars while bars are on: the area of columns 2 to 4
// (one pixel in at the sides and the bottom) white, then blue, yellow and red bars from the left,
// each as wide as the area times the share read back from its cell (rounded), with a black frame
// when they have any width. Other cells, or all cells with bars off, show their text centred.
class TDisBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDisBarDelegate(QTableWidget* grid);
    bool ShowMap = true;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The widths of the three bars (3, 1, 0) for an area width and the row's three cell texts.
    static std::array<int, 3> BarWidths(int areaWidth, const QString& t3, const QString& t1, const QString& t0);

private:
    QTableWidget* m_grid;
};
