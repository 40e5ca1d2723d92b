#pragma once
// A figure shown in a label of a form's line reads with the text after it: the next control of
// its line starts within a few pixels of the figure's text and does not cover it.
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
