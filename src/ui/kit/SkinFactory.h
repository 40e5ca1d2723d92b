#pragma once
// The small skinned controls every window builds by hand: a label, a button, a help button, a
// styled panel, a radio choice and a tab strip, each named (objectName, which tests find) and placed at the
// coordinates its window was designed with. One set for the whole program, in place of a local
// copy in each window.
//
// Main thread only.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QFrame;
class QLabel;
class QRadioButton;
class QTabBar;
class QWidget;
class SkinButton;

// A label with its skin element ("label" unless given). A null name leaves the object unnamed;
// an invalid geometry leaves it where a layout puts it.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& geo, const char* name = nullptr,
                  const QString& skin = QStringLiteral("label"));

// A button that takes no keyboard focus, with its skin element ("buttondis" unless given) and an
// optional tool tip.
SkinButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& geo,
                       const QString& skin = QStringLiteral("buttondis"), const QString& hint = QString());

// The small 20x20 "?" button ("帮助") at a point, running `open` when clicked.
SkinButton* MakeHelpButton(QWidget* parent, const char* name, const QPoint& at, std::function<void()> open);

// A frame that paints its skin element's background.
QFrame* MakePanel(QWidget* parent, const char* name, const QString& skin);

// A radio choice that takes no keyboard focus.
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, const QRect& geo);

// A page's tab strip drawn without its base line, taking no keyboard focus, with the tabs in
// order at a point and sized to them.
QTabBar* MakeTabBar(QWidget* parent, const char* name, const QStringList& tabs, const QPoint& at);
