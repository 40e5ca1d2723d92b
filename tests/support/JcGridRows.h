#pragma once
// The match rows of the jingcai page's grid.
#include "jingcai/fraJcSpf.h"
#include "ui/rows/uJcMatchRows.h"

#include <QList>

// Every row of the grid, in grid order.
inline QList<TJcDetailRowGrd*> JcGridRows(const TfaJcSpf* p)
{
    QList<TJcDetailRowGrd*> out;
    for (TJcMatchStapGrd* panel : p->GridPanels())
        for (TDetailRowGrd* r : panel->lstRow)
            out << static_cast<TJcDetailRowGrd*>(r);
    return out;
}
