#pragma once
// The "ANSI code page" of this program is GBK, whatever the locale says.

#include <QByteArray>
#include <QString>

// Text to GBK bytes; characters GBK lacks become "?".
QByteArray ToAnsi(const QString& text);
// GBK bytes to text.
QString FromAnsi(const QByteArray& bytes);
