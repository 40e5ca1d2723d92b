#pragma once
// Answering the save-format dialogs from a script and reading back the GBK text files the code
// saves write (the play pages', the record windows').
#include "platform/AnsiCodec.h"
#include "ui/kit/UiServices.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// The next dialog must be a D: act on it, then click OK.
template <class D>
void ConfirmSaveDialog(ScriptedUiServices& ui, std::function<void(D*)> act)
{
    ui.answerDialog([act](QDialog* d) {
        auto* dlg = dynamic_cast<D*>(d);
        EXPECT_NE(dlg, nullptr) << d->windowTitle().toStdString();
        if (dlg)
            act(dlg);
        d->findChild<QAbstractButton*>("btnok")->click();
        return d->result();
    });
}

// The lines of a saved file (GBK, each ended by CR LF).
inline QStringList GbkLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {"<missing " + path + ">"};
    const QString text = FromAnsi(f.readAll());
    EXPECT_TRUE(text.endsWith("\r\n")) << path.toStdString();
    QStringList lines = text.split("\r\n");
    lines.removeLast();
    return lines;
}
