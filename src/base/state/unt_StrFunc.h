#pragma once
// Small text chores: finding, counting and replacing characters, cutting a text at marker
// texts, URL and hexadecimal encodings and a conversion from UTF-8 to a code page. Class
// functions only, no state, any thread. Characters are UTF-16 units; positions are 1-based.
//
// GetCharCount, PosChar, CharReplace and UrlEncode are TShareFunc's, reached from here as well.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <bitset>

class TStrFunc {
public:
    TStrFunc() = delete;

    // A set of 8-bit character codes (FilterString).
    using TCharSet = std::bitset<256>;

    // Number of occurrences of c in str; 0 for an empty str.
    static int GetCharCount(QChar c, const QString& str);
    // str made one address segment: ASCII letters, digits and "-._~" stay, every other
    // character becomes "%XX" for each byte of its UTF-8 form ("中" -> "%E4%B8%AD", " " -> "%20").
    static QString UrlUtf8Encode(const QString& szInput);
    // Position of the first c in str; 0 when there is none.
    static int PosChar(QChar c, const QString& str);
    // S with every OldPattern replaced by NewPattern.
    static QString CharReplace(const QString& S, QChar OldPattern, QChar NewPattern);
    // Value with every ";" a carriage return.
    static QString ConvertSemic2Enter(const QString& Value);
    // Value with every single quote a double quote; ALevel above 0 removes every blank as well.
    static QString AdjustSqlStr(const QString& Value, int ALevel);
    // The characters of src, in order, whose code is below 256 and in chars.
    static QString FilterString(const QString& src, const TCharSet& chars);
    // ASCII letters and digits stay, a blank becomes "+", every other unit "%" and its code in
    // upper-case hex, at least two digits ("@" -> "%40", "中" -> "%4E2D").
    static QString UrlEncode(const QString& sUrl);
    // Each unit as four upper-case hex digits, no separators ("A中" -> "00414E2D").
    static QString Gb2UniCode(const QString& str);
    // Each unit as lower-case hex, at least two digits ("Az" -> "417a", "中" -> "4e2d").
    static QString StrToUTF8(const QString& str);
    // utf8str decoded from UTF-8, then encoded in CodePage (0 and 936: the program's ANSI code
    // page, GBK; 65001: UTF-8; others by their "windows-" name). Empty when the code page is
    // unknown or nothing converts.
    static QByteArray UTF8ToAnsiString(const QByteArray& utf8str, int CodePage);
    // The part of Value before / after the first AFlag; empty when Value holds no AFlag.
    static QString CopyLeft(const QString& Value, const QString& AFlag);
    static QString CopyRight(const QString& Value, const QString& AFlag);
    // The part of Value between the first AFlag1 and the first AFlag2, both searched from the
    // start: with 1-based positions P1 and P2 (0 for an absent marker), the characters from
    // P1 + length(AFlag1) on, P2 - P1 - length(AFlag1) of them; empty when that count is 0 or
    // less. So an absent AFlag1 cuts from the start ("abc]" gives "abc"), an absent AFlag2 gives
    // nothing.
    static QString CopyMid(const QString& Value, const QString& AFlag1, const QString& AFlag2);
};
