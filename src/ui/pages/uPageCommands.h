#pragma once
// What every play page does with its commands and its match grid: a command (QAction) with its
// object name, caption and key on the page; a button that raises a command and is usable exactly
// when the command is (its tip names the key); and a wheel notch over the grid moving it by a
// fixed number of positions.
//
// Main thread only.

#include <QKeySequence>
#include <QString>

class QAction;
class QPushButton;
class QScrollArea;
class QWheelEvent;
class QWidget;

// A command of page, named name, with its key active while the page's window is.
QAction* AddPageAction(QWidget* page, const char* name, const QString& caption, const QKeySequence& key);
// button raises act; enabled as act is; tool tip: the caption and "【key】".
void BindCommandButton(QPushButton* button, QAction* act);
// One notch of the wheel moves the grid by positions scroll steps, up or down.
void ScrollGridByWheel(QScrollArea* grid, const QWheelEvent* e, int positions);
