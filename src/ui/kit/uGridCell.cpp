#include "ui/kit/uGridCell.h"

#include <QTableWidget>

QTableWidgetItem* GridCell(QTableWidget* grid, int row, int col)
{
    QTableWidgetItem* it = grid->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled);
        grid->setItem(row, col, it);
    }
    return it;
}
