/*
 * Supplies the command, wheel and toolbar helpers that pages share. AddPageAction makes an action
 * and BindCommandButton ties a button to it, so a click and the shortcut key trigger the same
 * action. MakeIssueToolbar starts a row with the issue box, Tool appends buttons to it and Finish
 * closes it. The helpers keep no state; what they make belongs to the widgets passed in.
 */
#include "ui/pages/uPageCommands.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/SkinKit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

QAction* AddPageAction(QWidget* page, const char* name, const QString& caption, const QKeySequence& key)
{
    auto* act = new QAction(caption, page);
    act->setObjectName(QString::fromLatin1(name));
    act->setShortcut(key);
    act->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once the action is added to a widget; being the page's child is not
    // enough.
    page->addAction(act);
    return act;
}

void BindCommandButton(QPushButton* button, QAction* act)
{
    // enabledChanged reports later changes only, so the present state is copied first.
    button->setEnabled(act->isEnabled());
    QString tip = act->text();
    if (!act->shortcut().isEmpty())
        tip += QStringLiteral("【%1】").arg(act->shortcut().toString(QKeySequence::NativeText));
    // The tip is built once, so the action needs its caption and key before it is bound.
    button->setToolTip(tip);
    QObject::connect(button, &QPushButton::clicked, act, &QAction::trigger);
    QObject::connect(act, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

void ScrollGridByWheel(QScrollArea* grid, const QWheelEvent* e, int positions)
{
    const int delta = e->angleDelta().y();
    // A purely sideways turn has no vertical delta and moves nothing.
    if (delta == 0)
        return;
    QScrollBar* bar = grid->verticalScrollBar();
    // Only the sign of delta counts, so 240 moves as far as 120. From 200, with 3 positions and a
    // single step of 30, a turn up gives 110; setValue keeps the result within the bar's range.
    bar->setValue(bar->value() - (delta > 0 ? 1 : -1) * positions * bar->singleStep());
}

QComboBox* MakeIssueComboBox(QWidget* parent, int minWidth)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cbbissue"));
    box->setMinimumWidth(minWidth);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

SkinButton* AddToolButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text)
{
    SkinButton* b = MakeButton(parent, name, text, QRect());
    b->setFixedHeight(24);
    row->addWidget(b);
    return b;
}

TIssueToolbar MakeIssueToolbar(QWidget* parent)
{
    TIssueToolbar t;
    t.panel = MakePanel(parent, "spSkinPanel2", QStringLiteral("righttoppanel2"));
    t.row = new QHBoxLayout(t.panel);
    t.row->setContentsMargins(6, 3, 6, 3);
    t.row->setSpacing(4);
    t.label = MakeLabel(t.panel, QStringLiteral("期号："), QRect());
    t.issue = MakeIssueComboBox(t.panel);
    t.row->addWidget(t.label);
    t.row->addWidget(t.issue);
    t.row->addSpacing(4);
    return t;
}

SkinButton* TIssueToolbar::Tool(const char* name, const QString& text) const
{
    return AddToolButton(panel, row, name, text);
}

void TIssueToolbar::Finish() const
{
    // The stretch takes the spare width and keeps the tools at the left. Call this last, since a
    // tool added afterwards would land to the right of it.
    row->addStretch(1);
}

void CopyPicksToClipboard(QWidget* owner, const QString& picks, const QString& noPicks)
{
    // With no picks the clipboard keeps what it held.
    if (picks.isEmpty()) {
        ShowErrorBox(owner, noPicks);
        return;
    }
    QGuiApplication::clipboard()->setText(picks);
    ShowSuccessBox(owner, QStringLiteral("号码已复制到剪贴板"));
}
