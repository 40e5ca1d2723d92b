#pragma once
// Drops what a drag of the menu setup carries on one of its slots, through real drag-enter and
// drop events, as the platform's drag support would deliver them.
#include "shell/frmMenuSet.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <gtest/gtest.h>

inline void DropOnSlot(TfmMenuSet& d, int n, TDragImage* drag)
{
    TDragLabel* target = d.img(n);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    delete drag;
}

// The ids slots 4 to 7 show (0: empty).
inline QList<int> SlotIds(const TfmMenuSet& d)
{
    QList<int> out;
    for (int n = 4; n <= 7; ++n)
        out << d.img(n)->tag;
    return out;
}
