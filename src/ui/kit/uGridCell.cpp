/*
 * Reads and marks the cells of a table whose items are made only once something needs them.
 */
#include "ui/kit/uGridCell.h"

#include <QColor>
#include <QFont>
#include <QTableWidget>

QTableWidgetItem* GridCell(QTableWidget* grid, int row, int col)
{
    QTableWidgetItem* it = grid->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled);
        // The grid takes ownership of the item.
        grid->setItem(row, col, it);
    }
    return it;
}

QString GridText(const QTableWidget* grid, int row, int col)
{
    // Only reads, so an empty cell gets no item.
    const QTableWidgetItem* it = grid->item(row, col);
    return it ? it->text() : QString();
}

void MarkGridCell(QTableWidget* grid, int row, int col, const QColor& colour)
{
    QTableWidgetItem* it = GridCell(grid, row, col);
    it->setForeground(colour);
    QFont f = it->font();
    f.setBold(true);
    it->setFont(f);
}
