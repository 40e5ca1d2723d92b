#pragma once
// What every play page does with its commands and its match grid: a command (QAction) with its
// object name, caption and key on the page; a button that raises a command and is usable exactly
// when the command is (its tip names the key); and a wheel notch over the grid moving it by a
// fixed number of positions; the issue toolbar every page has at the top of its match list.
//
// Main thread only.

#include <QKeySequence>
#include <QString>

class QAction;
class QBoxLayout;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class SkinButton;
class QScrollArea;
class QWheelEvent;
class QWidget;

// A command of page, named name, with its key active while the page's window is.
QAction* AddPageAction(QWidget* page, const char* name, const QString& caption, const QKeySequence& key);
// button raises act; enabled as act is; tool tip: the caption and "【key】".
void BindCommandButton(QPushButton* button, QAction* act);
// One notch of the wheel moves the grid by positions scroll steps, up or down.
void ScrollGridByWheel(QScrollArea* grid, const QWheelEvent* e, int positions);

// The issue box of a page's toolbar: "cbbissue", at least minWidth wide, taking no focus.
QComboBox* MakeIssueComboBox(QWidget* parent, int minWidth = 96);
// A toolbar button (24 high) named name, made in parent and added to row.
SkinButton* AddToolButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text);

// The issue toolbar "spSkinPanel2" in parent: one row of "期号：" (label), the issue box (issue)
// and the tool buttons the page adds with Tool; Finish ends the row with a stretch.
struct TIssueToolbar {
    QFrame* panel = nullptr;
    QHBoxLayout* row = nullptr;
    QLabel* label = nullptr;
    QComboBox* issue = nullptr;
    SkinButton* Tool(const char* name, const QString& text) const;
    void Finish() const;
};
TIssueToolbar MakeIssueToolbar(QWidget* parent);

// "复制号码": the page's picks text to the clipboard with the success box; no picks: the page's
// noPicks text in an error box.
void CopyPicksToClipboard(QWidget* owner, const QString& picks, const QString& noPicks);
