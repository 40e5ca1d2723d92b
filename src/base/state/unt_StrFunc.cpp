/*
 * Text helpers for character replacement, URL and hex encoding, code-page conversion and cutting
 * text at markers. Simple character work is forwarded to TShareFunc, while the cutting functions
 * share FindFlag and the two hex dumps share HexUnits. Nothing keeps state between calls, so they
 * can be called in any order.
 */
#include "base/state/unt_StrFunc.h"

#include "base/state/unt_ShareFunc.h"
#include "platform/AnsiCodec.h"

#include <QStringEncoder>
#include <QUrl>

#include <algorithm>

namespace {

// 0-based index of the first flag in value; -1 when absent or the flag is empty.
qsizetype FindFlag(const QString& value, const QString& flag)
{
    // indexOf finds an empty flag at 0, which would pass for a match at the start.
    return flag.isEmpty() ? -1 : value.indexOf(flag);
}

// digits is a minimum width: with 2, "A" gives 41 but U+4E2D still gives four digits.
QString HexUnits(const QString& str, int digits, bool upper)
{
    QString out;
    out.reserve(str.size() * digits);
    for (const QChar ch : str) {
        const QString hex = QStringLiteral("%1").arg(uint(ch.unicode()), digits, 16, QLatin1Char('0'));
        out += upper ? hex.toUpper() : hex;
    }
    return out;
}

}   // namespace

int TStrFunc::GetCharCount(QChar c, const QString& str)
{
    return TShareFunc::GetCharCount(c, str);
}

QString TStrFunc::UrlUtf8Encode(const QString& szInput)
{
    // The unreserved characters of an address are exactly the ones kept.
    return QString::fromLatin1(QUrl::toPercentEncoding(szInput));
}

int TStrFunc::PosChar(QChar c, const QString& str)
{
    return TShareFunc::PosChar(c, str);
}

QString TStrFunc::CharReplace(const QString& S, QChar OldPattern, QChar NewPattern)
{
    return TShareFunc::CharReplace(S, OldPattern, NewPattern);
}

QString TStrFunc::ConvertSemic2Enter(const QString& Value)
{
    // Inserts a bare CR, without LF.
    return CharReplace(Value, u';', QChar(13));
}

QString TStrFunc::AdjustSqlStr(const QString& Value, int ALevel)
{
    QString out = CharReplace(Value, QChar(39), QChar(34));
    // Blanks are dropped here, whereas TShareFunc::AdjustSqlStr widens them to U+3000.
    if (ALevel > 0)
        out.remove(u' ');
    return out;
}

QString TStrFunc::FilterString(const QString& src, const TCharSet& chars)
{
    QString out;
    out.reserve(src.size());
    // Units from 256 up are dropped before chars is consulted.
    for (const QChar ch : src)
        if (ch.unicode() < 256 && chars.test(ch.unicode()))
            out += ch;
    return out;
}

QString TStrFunc::UrlEncode(const QString& sUrl)
{
    return TShareFunc::UrlEncode(sUrl);
}

QString TStrFunc::Gb2UniCode(const QString& str)
{
    return HexUnits(str, 4, true);
}

QString TStrFunc::StrToUTF8(const QString& str)
{
    return HexUnits(str, 2, false);
}

QByteArray TStrFunc::UTF8ToAnsiString(const QByteArray& utf8str, int CodePage)
{
    const QString text = QString::fromUtf8(utf8str);
    if (text.isEmpty())
        return {};
    if (CodePage == 0 || CodePage == 936)
        return ToAnsi(text);
    if (CodePage == 65001)
        return text.toUtf8();
    // Tries both converter names, such as "windows-1252" then "cp1252"; if neither is known the
    // result is empty.
    for (const char* prefix : {"windows-", "cp"}) {
        QStringEncoder encoder((prefix + QByteArray::number(CodePage)).constData());
        if (encoder.isValid())
            return encoder.encode(text);
    }
    return {};
}

// An absent flag gives empty text, unlike TShareFunc::GetLeftStr, which returns the whole text.
QString TStrFunc::CopyLeft(const QString& Value, const QString& AFlag)
{
    const qsizetype p = FindFlag(Value, AFlag);
    return p < 0 ? QString() : Value.left(p);
}

QString TStrFunc::CopyRight(const QString& Value, const QString& AFlag)
{
    const qsizetype p = FindFlag(Value, AFlag);
    return p < 0 ? QString() : Value.mid(p + AFlag.size());
}

QString TStrFunc::CopyMid(const QString& Value, const QString& AFlag1, const QString& AFlag2)
{
    // 1-based positions, 0 for an absent marker: an absent AFlag1 cuts from the start.
    const qsizetype p1 = FindFlag(Value, AFlag1) + 1, p2 = FindFlag(Value, AFlag2) + 1;
    const qsizetype from = p1 + AFlag1.size();
    // For "a[bc]d" with "[" and "]", p1 = 2, p2 = 5, from = 3 and count = 2, giving "bc". An
    // absent or earlier AFlag2 makes count negative.
    const qsizetype count = p2 - from;
    if (count <= 0)
        return {};
    return Value.mid(std::max<qsizetype>(from, 1) - 1, count);
}
