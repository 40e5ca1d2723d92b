#pragma once

// Moving an open bet log between its lists the way a user does, each move waiting for the list
// it starts.

#include "RecordsFixture.h"

#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/uRecordWindows.h"

#include <QComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

// Selector entry index ("北单过滤" … "竞彩投注"), its list loaded.
inline void ChooseBetLogEntry(TfmBetLog& w, int index)
{
    w.cbblt->setCurrentIndex(index);
    w.cbbltChange();
    WaitRecordsJob(w.LoadJob());
}

// Tab 0 real plans, 1 test plans, 2 batch tasks; its list loaded (nothing to wait for when the
// tab is already on show).
inline void ChooseBetLogTab(TfmBetLog& w, int tab)
{
    if (w.pg1->currentIndex() == tab)
        return;
    w.pg1->setCurrentIndex(tab);
    WaitRecordsJob(w.LoadJob());
}

// A bet log opened as the pages open it on selector entry index, then on tab, its list loaded.
inline std::unique_ptr<TfmBetLog> OpenBetLogOn(int index, int tab = 0)
{
    const LotTypeAndProxy k = LotIndexToType(index);
    CurLotType = k.kind;
    JcDgMode = k.proxy;
    auto w = std::make_unique<TfmBetLog>();
    WaitRecordsJob(w->LoadJob());
    ChooseBetLogTab(*w, tab);
    return w;
}

// A double click of the pointer on a cell of a grid as a user makes it: a click, then the double
// click, on the cell scrolled into view.
inline void DoubleClickCell(QTableWidget* grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}
