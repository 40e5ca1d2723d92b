#include "platform/AnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray ToAnsi(const QString& text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        qFatal("GBK encoder is not available");
    QByteArray out;
    out.reserve(text.size() * 2);
    // Encode one character at a time where the bulk call fails, so that a character GBK lacks
    // becomes "?" and the rest keep their bytes.
    QByteArray bulk = encoder.encode(text);
    if (!encoder.hasError())
        return bulk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        QStringEncoder single("GBK", QStringConverter::Flag::Stateless);
        const QByteArray bytes = single.encode(one);
        if (single.hasError() || bytes.isEmpty())
            out.append('?');
        else
            out.append(bytes);
        if (pair)
            ++i;
    }
    return out;
}

QString FromAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        qFatal("GBK decoder is not available");
    return decoder.decode(bytes);
}
