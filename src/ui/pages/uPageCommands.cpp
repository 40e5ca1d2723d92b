#include "ui/pages/uPageCommands.h"

#include <QAction>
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
    page->addAction(act);
    return act;
}

void BindCommandButton(QPushButton* button, QAction* act)
{
    button->setEnabled(act->isEnabled());
    QString tip = act->text();
    if (!act->shortcut().isEmpty())
        tip += QStringLiteral("【%1】").arg(act->shortcut().toString(QKeySequence::NativeText));
    button->setToolTip(tip);
    QObject::connect(button, &QPushButton::clicked, act, &QAction::trigger);
    QObject::connect(act, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

void ScrollGridByWheel(QScrollArea* grid, const QWheelEvent* e, int positions)
{
    const int delta = e->angleDelta().y();
    if (delta == 0)
        return;
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->value() - (delta > 0 ? 1 : -1) * positions * bar->singleStep());
}
