#pragma once
// What an html frame shows, read back from the page it was last given.
#include "platform/AnsiCodec.h"
#include "ui/kit/fraHtml.h"

#include <QFile>
#include <QString>

// The page the frame was last given, as written; empty when it was given none.
inline QString LastPage(const TfaHtml* frame)
{
    if (frame->TempFile().isEmpty())
        return {};
    QFile f(frame->TempFile().last());
    return f.open(QIODevice::ReadOnly) ? FromAnsi(f.readAll()) : QString();
}
