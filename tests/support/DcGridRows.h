#pragma once
// The match rows of a single-match page's grid.
#include "single/fraDcPage.h"
#include "ui/rows/uDcMatchRows.h"

#include <QList>

// Every row of the grid, in grid order.
inline QList<TDcDetailRowGrd*> DcGridRows(const TfaDcPage* p)
{
    QList<TDcDetailRowGrd*> out;
    for (TMatchStapGrd* panel : p->GridPanels())
        for (TDetailRowGrd* r : panel->lstRow)
            out << static_cast<TDcDetailRowGrd*>(r);
    return out;
}

// The row of a match number, or null.
inline TDcDetailRowGrd* DcGridRow(const TfaDcPage* p, int matchNo)
{
    for (TDcDetailRowGrd* row : DcGridRows(p))
        if (row->FDataItm && row->FDataItm->Index == matchNo)
            return row;
    return nullptr;
}

// Ticks every outcome of the first n rows that take picks (their whole-match box).
inline void TickWholeMatches(const TfaDcPage* p, int n)
{
    int ticked = 0;
    for (TDcDetailRowGrd* row : DcGridRows(p))
        if (ticked < n && row->rball->isEnabled()) {
            row->rball->click();
            ++ticked;
        }
}

// Code n (0-based) of four matches: the outcomes of n's base-3 digits, the lowest first.
inline QString FourMatchCode(int n)
{
    QString code;
    for (int k = 0; k < 4; ++k, n /= 3)
        code += QStringLiteral("310").at(n % 3);
    return code;
}
