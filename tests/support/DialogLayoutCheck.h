#pragma once
// Looks at a dialog as a user would: every visible control inside the client area, no two
// overlapping, every label's text fitting its width. Saves a picture of the dialog into
// $VORNEX_RENDER_DIR when that is set.
#include "ui/kit/SkinKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

inline void ExpectCleanLayout(SkinFrame* frame, QWidget* window, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    window->show();
    QCoreApplication::processEvents();
    QWidget* client = frame->clientArea();
    std::vector<QWidget*> controls;
    for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            controls.push_back(w);
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect a = controls[i]->geometry();
        EXPECT_TRUE(client->rect().contains(a)) << controls[i]->objectName().toStdString();
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(a.intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " / " << controls[j]->objectName().toStdString();
        }
    }
    for (QLabel* l : client->findChildren<QLabel*>()) {
        if (l->isVisible() && l->pixmap().isNull() && !l->text().contains(QLatin1Char('\n'))) {
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        }
    }
    const QString out = qEnvironmentVariable("VORNEX_RENDER_DIR");
    if (!out.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QDir(out).filePath(name + QStringLiteral(".png"))));
    }
}
