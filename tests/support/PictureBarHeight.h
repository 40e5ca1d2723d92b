#pragma once
// Where to point at an item of the main window's lottery picture bar in the layout on show.
#include "base/state/uAppVar.h"
#include "shell/frmMain.h"

// The middle of the longest stretch of the bar where the given item lies in the layout on show;
// -1 when it has none.
inline int PictureBarHeightOf(int item)
{
    int best = -1, bestLength = 0, start = -1;
    for (int y = 0; y <= 557; ++y) {
        const bool in = y < 557 && TfrmMain::BarItemAt(y, CurLotType, JcDgMode) == item;
        if (in && start < 0)
            start = y;
        if (!in && start >= 0) {
            if (y - start > bestLength) {
                bestLength = y - start;
                best = (start + y - 1) / 2;
            }
            start = -1;
        }
    }
    return best;
}
