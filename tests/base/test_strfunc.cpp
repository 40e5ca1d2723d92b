/*
 * Checks the TStrFunc string helpers by comparing their results with fixed expected text or bytes.
 * The tests share no state, so they can run in any order. Larger groups are tables walked by a
 * loop, with the input streamed into the message so that a failure names its row. Two conventions
 * run through the expectations: positions count from 1, with 0 for "not found", and a cut that
 * finds no text gives an empty string, not an error.
 */
#include "base/state/unt_StrFunc.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(StrFunc, UrlUtf8EncodeWritesEachUtf8ByteOfWhatIsNotKept)
{
    // The rows cover sequences of one, two and three bytes; U+0800 is the first code point that
    // needs three. Letters, digits and "-._~" stay as they are, but "/" and "&" are escaped, so
    // this encodes one part of an address, not a whole one.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral(" "), "%20"},
        {QString(QChar(0x00E9)), "%C3%A9"},
        {QString(QChar(0x0800)), "%E0%A0%80"},
        {QStringLiteral("中"), "%E4%B8%AD"},
        {QStringLiteral("aZ09-._~"), "aZ09-._~"},
        {QStringLiteral("a/b&c"), "a%2Fb%26c"},
        {QString(), ""},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(TStrFunc::UrlUtf8Encode(text), QString::fromLatin1(encoded)) << text.toStdString();
}

TEST(StrFunc, GetCharCountCountsEveryPosition)
{
    EXPECT_EQ(TStrFunc::GetCharCount(u',', QStringLiteral("1,2,3")), 2);
    EXPECT_EQ(TStrFunc::GetCharCount(u',', QString()), 0);
}

TEST(StrFunc, PositionsAndCuts)
{
    // The "b" at index 1 gives 2, and the later one at index 3 is not reached.
    EXPECT_EQ(TStrFunc::PosChar(u'b', QStringLiteral("abcb")), 2);
    EXPECT_EQ(TStrFunc::PosChar(u'z', QStringLiteral("abc")), 0);
    EXPECT_EQ(TStrFunc::PosChar(u'a', QString()), 0);

    struct Cut {
        const char16_t* value;
        const char16_t* flag;
        const char16_t* left;
        const char16_t* right;
    };
    // The cut is at the first marker, which belongs to neither side: "key=val=ue" gives "key" and
    // "val=ue". A missing or empty marker gives two empty sides, so an empty left side alone does
    // not tell "=start" from "no marker".
    const Cut cuts[] = {
        {u"key=val=ue", u"=", u"key", u"val=ue"},
        {u"a<br>b<br>c", u"<br>", u"a", u"b<br>c"},
        {u"=start", u"=", u"", u"start"},
        {u"end=", u"=", u"end", u""},
        {u"no marker", u"=", u"", u""},
        {u"anything", u"", u"", u""},
        {u"", u"=", u"", u""},
    };
    for (const Cut& c : cuts) {
        const QString value = QString::fromUtf16(c.value), flag = QString::fromUtf16(c.flag);
        EXPECT_EQ(TStrFunc::CopyLeft(value, flag), QString::fromUtf16(c.left)) << value.toStdString();
        EXPECT_EQ(TStrFunc::CopyRight(value, flag), QString::fromUtf16(c.right)) << value.toStdString();
    }

    // The whole begin marker is skipped, not just its first character: "<<ab>>" gives "ab".
    const std::tuple<const char16_t*, const char16_t*, const char16_t*, const char16_t*> mids[] = {
        {u"x[abc]y", u"[", u"]", u"abc"},
        {u"<<ab>>", u"<<", u">>", u"ab"},
        {u"[]", u"[", u"]", u""},
        {u"a]b[c", u"[", u"]", u""},   // both searched from the start: the end before the begin
        {u"[abc", u"[", u"]", u""},
        {u"abc]", u"[", u"]", u"abc"},  // no begin: position 0, so from the start up to the end
        {u"abc", u"[", u"]", u""},
    };
    for (const auto& [value, f1, f2, mid] : mids)
        EXPECT_EQ(TStrFunc::CopyMid(QString::fromUtf16(value), QString::fromUtf16(f1), QString::fromUtf16(f2)),
                  QString::fromUtf16(mid))
            << QString::fromUtf16(value).toStdString();
}

TEST(StrFunc, ReplacementsAndFilter)
{
    EXPECT_EQ(TStrFunc::CharReplace(QStringLiteral("1,2,3"), u',', u'|'), QStringLiteral("1|2|3"));
    // Each semicolon becomes a lone carriage return, the trailing one included.
    EXPECT_EQ(TStrFunc::ConvertSemic2Enter(QStringLiteral("a;b;")), QStringLiteral("a\rb\r"));
    // With 0 only the single quotes turn into double quotes; with 1 the spaces go as well.
    EXPECT_EQ(TStrFunc::AdjustSqlStr(QStringLiteral("it's a 'x'"), 0), QStringLiteral("it\"s a \"x\""));
    EXPECT_EQ(TStrFunc::AdjustSqlStr(QStringLiteral("it's a 'x'"), 1), QStringLiteral("it\"sa\"x\""));

    TStrFunc::TCharSet digits;
    for (char c = '0'; c <= '9'; ++c)
        digits.set(uchar(c));
    // A member above 127 shows that the filter is not limited to ASCII.
    digits.set(0xE9);
    // 0x1E9 shares its low byte with a member but is no 8-bit code.
    EXPECT_EQ(TStrFunc::FilterString(QStringLiteral("a1-2 中3") + QChar(0xE9) + QChar(0x1E9), digits),
              QStringLiteral("123") + QChar(0xE9));
    EXPECT_EQ(TStrFunc::FilterString(QString(), digits), QString());
}

TEST(StrFunc, HexEncodings)
{
    // Here the hex is that of the UTF-16 unit, padded to two digits but not cut to them: 0x0A
    // gives "%0A", 0x100 gives "%100". A space becomes "+", and "-._~" are escaped, unlike in
    // UrlUtf8Encode.
    const std::pair<QString, const char*> url[] = {
        {QStringLiteral(" "), "+"},
        {QStringLiteral("@"), "%40"},
        {QStringLiteral("aZ09"), "aZ09"},
        {QStringLiteral("-._~"), "%2D%2E%5F%7E"},
        {QString(QChar(0x0A)), "%0A"},
        {QString(QChar(0xE9)), "%E9"},
        {QString(QChar(0x100)), "%100"},
        {QStringLiteral("中"), "%4E2D"},
        {QString(), ""},
    };
    for (const auto& [text, encoded] : url)
        EXPECT_EQ(TStrFunc::UrlEncode(text), QString::fromLatin1(encoded)) << text.toStdString();

    // Four upper-case digits for each UTF-16 unit, whereas StrToUTF8 below writes two lower-case
    // digits for each byte.
    EXPECT_EQ(TStrFunc::Gb2UniCode(QStringLiteral("A中") + QChar(0x0A)), QStringLiteral("00414E2D000A"));
    EXPECT_EQ(TStrFunc::Gb2UniCode(QString()), QString());
    EXPECT_EQ(TStrFunc::StrToUTF8(QStringLiteral("Az\n")), QStringLiteral("417a0a"));
}

TEST(StrFunc, Utf8ToCodePage)
{
    const QByteArray utf8 = QStringLiteral("中a").toUtf8();
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xD0 escape.
    EXPECT_EQ(TStrFunc::UTF8ToAnsiString(utf8, 936), QByteArray("\xD6\xD0" "a"));
    EXPECT_EQ(TStrFunc::UTF8ToAnsiString(utf8, 0), QByteArray("\xD6\xD0" "a"));
    EXPECT_EQ(TStrFunc::UTF8ToAnsiString(utf8, 65001), utf8);
    EXPECT_EQ(TStrFunc::UTF8ToAnsiString(QStringLiteral("é").toUtf8(), 1252), QByteArray("\xE9"));
    EXPECT_EQ(TStrFunc::UTF8ToAnsiString(QByteArray(), 936), QByteArray());
    // An unknown code page gives an empty result, the same as empty input, not the unconverted
    // bytes.
    EXPECT_EQ(TStrFunc::UTF8ToAnsiString(utf8, 123456), QByteArray());
}
}
