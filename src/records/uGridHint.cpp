/*
 * Answers tool-tip events of a table with text that a callback supplies for each cell.
 */
#include "records/uGridHint.h"

#include <QHelpEvent>
#include <QTableWidget>
#include <QToolTip>

bool ShowGridHint(QTableWidget* grid, QEvent* e, const std::function<QString(int, int)>& hint)
{
    if (e->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(e);
    // indexAt expects viewport coordinates, which pos() gives only for an event of the viewport.
    const QModelIndex at = grid->indexAt(help->pos());
    const QString text = at.isValid() ? hint(at.row(), at.column()) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, grid->viewport());
    return true;
}
