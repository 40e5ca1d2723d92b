#pragma once
// The message texts of every box a scripted UI was asked to show so far (lines joined by "\n",
// the button left out), one entry per box.
#include "ui/kit/UiServices.h"

#include <QStringList>

inline QStringList BoxTexts(const ScriptedUiServices& ui)
{
    QStringList out;
    for (const auto& a : ui.asked()) {
        if (a.kind != QLatin1String("dialog") || a.caption != QStringLiteral("系统提示"))
            continue;
        QStringList lines = a.text.split(QLatin1Char('\n'));
        lines.removeAll(QStringLiteral("确定"));
        out << lines.join(QLatin1Char('\n'));
    }
    return out;
}
