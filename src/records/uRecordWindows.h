#pragma once
// What the record windows (bet log, winning query, winners ranking) share: the lottery selector
// at their top left and the kind it opens on, and the hints of their grid cells. Main thread.

#include "base/state/uLotVar.h"

#include <QString>
#include <functional>

class QComboBox;
class QEvent;
class QTableWidget;
class QWidget;

// "彩种" and the selector cbblt at (8, 10) with the lists "北单过滤", "胜负过关", "竞彩过滤",
// "任选九场", "竞彩投注" (LotIndexToType / LotTypeToIndex).
QComboBox* MakeLotterySelector(QWidget* parent);
// The list of the main window's kind (the score page opens the single-match list, the jingcai
// proxy-buy page the jingcai proxy list; proxy only with jingcai), chosen in cbblt without its
// change event.
LotTypeAndProxy SelectMainWindowKind(QComboBox* cbblt);
// For an event of the grid's viewport: a tool-tip event shows hint(row, column) of the cell
// under the pointer (none when empty) and gives true; any other event false.
bool ShowGridHint(QTableWidget* grid, QEvent* e, const std::function<QString(int, int)>& hint);
