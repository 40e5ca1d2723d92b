#pragma once
// Whether a control laid over a grid's header lies within the header of its column as the user
// sees it (screen coordinates, whatever the control's parent).
#include <QHeaderView>
#include <QWidget>

inline bool LiesOverHeaderSection(const QHeaderView* h, const QWidget* c, int column)
{
    const QPoint at = h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(column), 0));
    const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
    return r.left() >= at.x() && r.right() < at.x() + h->sectionSize(column) && r.top() >= at.y()
           && r.bottom() < at.y() + h->viewport()->height();
}
