#pragma once
// A figure shown in a label of a form's line reads with the text after it: the next control of
// its line starts within a few pixels of the figure's text and does not cover it. A figure that
// ends its line is only clear of the text before it.
#include <QLabel>
#include <gtest/gtest.h>

inline void ExpectValueBesideNext(const QLabel* value)
{
    SCOPED_TRACE(value->objectName().toStdString());
    const QWidget* next = nullptr;
    for (const QWidget* w : value->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != value && !w->isHidden() && w->x() > value->x() && std::abs(w->y() - value->y()) < 12
            && (!next || w->x() < next->x()))
            next = w;
    ASSERT_NE(next, nullptr);
    const int textRight = value->x() + value->fontMetrics().horizontalAdvance(value->text());
    EXPECT_GE(next->x(), textRight);
    EXPECT_LE(next->x() - textRight, 8);
}

// The label shown last before the figure on its line (its caption), or none.
inline const QLabel* LabelBefore(const QLabel* value)
{
    const QLabel* previous = nullptr;
    for (const QLabel* l : value->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l != value && !l->isHidden() && l->x() < value->x() && std::abs(l->y() - value->y()) < 12
            && (!previous || l->x() > previous->x()))
            previous = l;
    return previous;
}

inline void ExpectValueClearOfPrevious(const QLabel* value)
{
    SCOPED_TRACE(value->objectName().toStdString());
    const QLabel* previous = LabelBefore(value);
    ASSERT_NE(previous, nullptr);
    EXPECT_LE(previous->x() + previous->fontMetrics().horizontalAdvance(previous->text()), value->x());
}
