/*
 * Checks the shared helper routines by value: version texts, counts and ranges, text coding,
 * dates, files, process starts and calls to the user interface. Most tests walk a table of inputs
 * and expected results and name the failing row. File tests work in a temporary folder of their
 * own, and process tests start a small script that records its arguments, then wait for that
 * record. Several tests change state shared by the whole process, such as the machine store's
 * path, the elevation helper, the UI side, the default locale and the current folder. Each such
 * change has to be put back before the test ends, or later tests would see it.
 */
#include "base/state/unt_ShareFunc.h"

#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"
#include "platform/ProcessRunner.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {
// A file that cannot be opened gives the same empty array as an empty file, so a comparison proves
// something only when the expected bytes are not empty.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An executable shell script that writes each of its arguments on a line of outFile.
QString argumentRecorder(const QTemporaryDir& dir, const QString& name, const QString& outFile)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script writes to a .part file and renames it at the end, so whoever polls for the final
    // name never reads a half-written list. The path stands in single quotes inside the script and
    // so must not contain one itself.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                .arg(outFile)
                .toUtf8());
    // Closing flushes the script to disk before any process can be started from it.
    f.close();
    // The shell has to read the script as well as execute it, so both rights are set.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Polls for up to ten seconds while events keep running, and returns a marker line on a timeout so
// that the comparison fails with a clear text. The wait ends as soon as the file exists, so a
// record from an earlier start must be removed first. Empty arguments are dropped by the split,
// and an argument with a line break would count as two.
QStringList waitForLines(const QString& path)
{
    if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 10000))
        return {QStringLiteral("<nothing recorded>")};
    return QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

TEST(ShareFuncVersions, CompVerComparesPartsAsIntegers)
{
    // The expected value is the sign of the comparison: 1 when a is newer, -1 when b is, 0 when
    // they are equal.
    struct Case { const char* a; const char* b; int expected; };
    const Case cases[] = {
        {"2.5.5", "2.5.5.0", 0}, {"2.5.5.0", "2.5.5", 0}, {"2.10", "2.9", 1}, {"2.9", "2.10", -1},
        {"", "0", 0},            {"", "", 0},             {"", "0.0.1", -1}, {"3", "2.99.99", 1},
        {"2.6.0.1", "2.6", 1},   {"02.6", "2.6", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TShareFunc::CompVer(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
            << c.a << " vs " << c.b;
    // An empty text is a valid version, but an empty part inside a text is not: a doubled, leading
    // or trailing dot throws, and so does a letter.
    for (const char* bad : {"2..5", "2.5.", "2.x", ".1"})
        EXPECT_THROW(TShareFunc::CompVer(QString::fromUtf8(bad), QStringLiteral("2.5")), std::invalid_argument) << bad;
}

TEST(ShareFuncVersions, DropZeroPartsAndFileVersion)
{
    // Zero parts go wherever they stand, not just at the end, so 2.0.5 and 2.5 give the same text
    // and the result is unfit for comparing versions. Only whole parts count: the 10 in 2.10.0
    // keeps its zero.
    EXPECT_EQ(DropZeroParts(QStringLiteral("2.0.5")), QStringLiteral("2.5"));
    EXPECT_EQ(DropZeroParts(QStringLiteral("2.5.0.1")), QStringLiteral("2.5.1"));
    EXPECT_EQ(DropZeroParts(QStringLiteral("2.10.0")), QStringLiteral("2.10"));

    // An empty path stands for the running program. The short form has three parts, hence two
    // dots, and the long form adds a fourth, which is 0 here.
    const QString own = TShareFunc::GetFileVersion(QString(), false);
    EXPECT_EQ(own.count(QLatin1Char('.')), 2) << own.toStdString();
    EXPECT_EQ(TShareFunc::GetFileVersion(QString(), true), own + QStringLiteral(".0"));
    EXPECT_EQ(TShareFunc::GetFileVersion(QCoreApplication::applicationFilePath(), true), own + QStringLiteral(".0"));
    // A file without version information gives an empty text instead of an error.
    EXPECT_EQ(TShareFunc::GetFileVersion(QStringLiteral("/bin/sh"), true), QString());
}

TEST(ShareFuncNumbers, TotalListCountIsExactWhereverTheResultFits)
{
    // The expected value is the number of ways to choose n - dan items out of m - dan. For {10, 3,
    // 1} that is 2 out of 9, or 36.
    struct Case { int m, n, dan; int64_t expected; };
    // When dan reaches or exceeds n there is one way left, so {5, 1, 2} gives 1 although n - dan
    // is -1. The large rows need a method that keeps intermediate values small, since the results
    // fit into 64 bits while a plain product of the factors does not. The rows 66 over 1 and 66
    // over 65 check both ends of the symmetry.
    const Case cases[] = {
        {10, 3, 1, 36},
        {5, 2, 2, 1},
        {5, 1, 2, 1},                            // nothing left to choose
        {3, 5, 0, 0},                            // more to choose than there are
        {30, 15, 0, 155117520},
        {60, 30, 0, 118264581564861424LL},       // the product of 30 factors alone is ~1e49
        {62, 31, 0, 465428353255261088LL},
        {66, 33, 0, 7219428434016265740LL},      // largest central value below 2^63
        {66, 1, 0, 66},
        {66, 65, 0, 66},
        {67, 33, 0, std::numeric_limits<int64_t>::max()},  // does not fit: saturates
    };
    for (const Case& c : cases)
        EXPECT_EQ(TShareFunc::TotalListCount(c.m, c.n, c.dan), c.expected) << c.m << " " << c.n << " " << c.dan;
    // Each of the four F digits holds four set bits and the final 1 adds one: 4 * 4 + 1 = 17. The
    // top bit is set too, so the value does not fit a signed 32-bit integer.
    EXPECT_EQ(TShareFunc::Bits1InBin(0xF0F0F0F1u), 17);
}

TEST(ShareFuncNumbers, ParseRange)
{
    struct Case { const char* text; int lo, hi; };
    // A lower side that is missing or unreadable becomes 0, and such an upper side becomes the
    // largest int. In "1-2-3" the split is at the first separator, which leaves "2-3", not a
    // number, so the range is open upwards. A single number is both ends.
    const Case cases[] = {
        {"2-5", 2, 5}, {"3-", 3, std::numeric_limits<int>::max()}, {"-4", 0, 4}, {"7", 7, 7},
        {"x-4", 0, 4}, {"3-x", 3, std::numeric_limits<int>::max()}, {"1-2-3", 1, std::numeric_limits<int>::max()},
        {"0-12345678901", 0, 1234567890},  // only ten characters after the separator are read
    };
    for (const Case& c : cases) {
        // Both start at -1, which no row expects, so an output that was left unwritten shows up as
        // a failure.
        int lo = -1, hi = -1;
        ParseRange(QString::fromUtf8(c.text), lo, hi);
        EXPECT_EQ(lo, c.lo) << c.text;
        EXPECT_EQ(hi, c.hi) << c.text;
    }
    int lo = 0, hi = 0;
    // Without a separator the whole text has to be a number. Here there is no side left to fall
    // back on, so the call throws instead of returning an open range.
    EXPECT_THROW(ParseRange(QStringLiteral("abc"), lo, hi), std::invalid_argument);
    EXPECT_THROW(ParseRange(QString(), lo, hi), std::invalid_argument);
}

TEST(ShareFuncText, UrlEncoders)
{
    // Holds one input with its two encodings: plain is made from UTF-16 code units, utf8 from the
    // bytes of the UTF-8 form.
    struct Case { QString in; QString plain; QString utf8; };
    // Both encoders turn a space into a plus sign, so a real plus has to become %2B. The plain one
    // writes a code unit as one hex number: 中 is U+4E2D and gives %4E2D, where the other gives
    // three escaped bytes. The two also differ on * - . and _, which only the plain one escapes.
    const Case cases[] = {
        {QStringLiteral("a b+"), QStringLiteral("a+b%2B"), QStringLiteral("a+b%2B")},
        {QStringLiteral("中"), QStringLiteral("%4E2D"), QStringLiteral("%E4%B8%AD")},
        {QStringLiteral("Az09*-._"), QStringLiteral("Az09%2A%2D%2E%5F"), QStringLiteral("Az09*-._")},
        {QStringLiteral("=/\r\n"), QStringLiteral("%3D%2F%0D%0A"), QStringLiteral("%3D%2F%0D%0A")},
        {QStringLiteral("é"), QStringLiteral("%E9"), QStringLiteral("%C3%A9")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TShareFunc::UrlEncode(c.in), c.plain) << c.in.toStdString();
        EXPECT_EQ(TShareFunc::UrlEncodeUtf8(c.in), c.utf8) << c.in.toStdString();
    }
}

TEST(ShareFuncText, DisplayWidthAndCut)
{
    // Wide characters count two columns and narrow ones one: 2 + 2 + 1 + 1 = 6.
    EXPECT_EQ(DisplayWidth(QStringLiteral("中国ab")), 6);
    EXPECT_EQ(DisplayWidth(QString()), 0);
    // Code 128 is narrow for the width but wide for the cut.
    EXPECT_EQ(DisplayWidth(QString(QChar(128))), 1);
    EXPECT_EQ(DisplayWidth(QString(QChar(129))), 2);

    struct Case { QString in; QString out; };
    // The cut keeps as many leading characters as fit into six columns: three wide ones, six
    // narrow ones, or a mix such as AB中国 with 1 + 1 + 2 + 2. Code 128 after ABCDE would make 5 + 2
    // = 7 and is dropped. A surrogate pair counts both halves, four columns in all; after ABC its
    // first half alone would still fit at 5, so a cut by code units would leave half a character.
    const Case cases[] = {
        {QStringLiteral("曼彻斯特联"), QStringLiteral("曼彻斯")},
        {QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEF")},
        {QStringLiteral("AB中国CD"), QStringLiteral("AB中国")},
        {QStringLiteral("ABC中国"), QStringLiteral("ABC中")},    // 中 fits (5), 国 would make 7
        {QStringLiteral("曼联队"), QStringLiteral("曼联队")},    // three characters stay whole
        {QStringLiteral("ABCDE") + QChar(128), QStringLiteral("ABCDE")},
        {QStringLiteral("ABCD\U0001F600"), QStringLiteral("ABCD")},  // a pair is never split
        {QStringLiteral("ABC\U0001F600"), QStringLiteral("ABC")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutDisplayText(c.in), c.out) << c.in.toStdString();
}

TEST(ShareFuncText, SmallTextHelpers)
{
    // Counts the separators, so a list of three entries gives 2.
    EXPECT_EQ(TShareFunc::GetCharCount(QLatin1Char(','), QStringLiteral("1,2,3")), 2);
    // Positions count from 1, which leaves 0 free to mean that nothing was found. The third
    // argument is the position where the search starts: from 3 the b at 2 is passed over and the
    // one at 4 is found. A start beyond the end gives 0.
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('b'), QStringLiteral("abcb"), 1), 2);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('b'), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('b'), QStringLiteral("abcb"), 5), 0);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('x'), QStringLiteral("abcb"), 1), 0);
    EXPECT_EQ(TShareFunc::CharReplace(QStringLiteral("a b c"), QLatin1Char(' '), QLatin1Char('|')),
              QStringLiteral("a|b|c"));
    // Distribution index lines: date,name,file; the name may hold no comma, the file may.
    const QString line = QStringLiteral("2024-05-01,方案,/home/u/a,b.txt");
    // Both helpers split at the first separator. That is why the comma in the file name survives:
    // the right part still holds the name and the file, and a second split would separate those
    // two.
    EXPECT_EQ(TShareFunc::GetLeftStr(line, QStringLiteral(",")), QStringLiteral("2024-05-01"));
    EXPECT_EQ(TShareFunc::GetRightStr(line, QStringLiteral(",")), QStringLiteral("方案,/home/u/a,b.txt"));
    // Without a separator both helpers return the whole text, so a caller cannot tell from the
    // result alone whether one was there.
    EXPECT_EQ(TShareFunc::GetLeftStr(QStringLiteral("abc"), QStringLiteral(",")), QStringLiteral("abc"));
    EXPECT_EQ(TShareFunc::GetRightStr(QStringLiteral("abc"), QStringLiteral(",")), QStringLiteral("abc"));
}

TEST(ShareFuncText, ScramblerRoundTripsCodes1To254UnderItsKeyOnly)
{
    // Covers the whole range that can be restored. The scrambler works modulo 255, where codes 0
    // and 255 leave the same remainder and could not be told apart, so the loop runs from 1 to
    // 254.
    QString all;
    for (char16_t c = 1; c <= 254; ++c)
        all += QChar(c);
    // The keys are a single character that repeats for the whole text, a longer one, and one made
    // of the codes 255 and 1 at the ends of the byte range.
    for (const QString& key : {QStringLiteral("k"), QStringLiteral("Vornex2024"), QStringLiteral("\u00ff\u0001")}) {
        const QString scrambled = TShareFunc::EncrypString(all, key);
        // Two hex digits for the start byte and two for each character: 2 + 2 * 254 = 510.
        EXPECT_EQ(scrambled.size(), 2 + 2 * all.size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(scrambled).hasMatch());
        EXPECT_EQ(TShareFunc::UncrypString(scrambled, key), all) << key.toStdString();
        // The longer key agrees with the right one at first and differs once the shorter key would
        // start again, so the text has to be longer than the key for this check to mean anything.
        EXPECT_NE(TShareFunc::UncrypString(scrambled, key + QLatin1Char('x')), all) << key.toStdString();
        EXPECT_EQ(TShareFunc::UncrypString(scrambled.toLower(), key), all);
    }
    // Stored texts: start byte 0x10, then ((0x10 + 'a') mod 255) xor 'A' = 0x30 and
    // ((0x30 + 'b') mod 255) xor 'B' = 0xD0.
    EXPECT_EQ(TShareFunc::UncrypString(QStringLiteral("1030D0"), QStringLiteral("AB")), QStringLiteral("ab"));
    // What cannot be unscrambled comes back as it is.
    for (const char* bad : {"not hex", "10G0", "103"})
        EXPECT_EQ(TShareFunc::UncrypString(QString::fromLatin1(bad), QStringLiteral("AB")), QString::fromLatin1(bad));
    // An empty key cannot unscramble anything, so the text comes back unchanged. With the key AB
    // the first character is found as 0x30 xor 0x41 = 0x71, less the start byte 0x10, which is
    // 0x61 or 'a'.
    EXPECT_EQ(TShareFunc::UncrypString(QStringLiteral("1030D0"), QString()), QStringLiteral("1030D0"));
    // An empty text stays empty and gets no start byte, so it passes both ways unchanged.
    EXPECT_EQ(TShareFunc::EncrypString(QString(), QStringLiteral("k")), QString());
    EXPECT_EQ(TShareFunc::UncrypString(QString(), QStringLiteral("k")), QString());
    // Scrambling is strict where unscrambling is lenient: an empty key throws, and so does a key
    // character that does not fit into one byte.
    EXPECT_THROW(TShareFunc::EncrypString(QStringLiteral("x"), QString()), std::invalid_argument);
    EXPECT_THROW(TShareFunc::EncrypString(QStringLiteral("x"), QStringLiteral("中")), std::invalid_argument);
}

TEST(ShareFuncText, FurtherRoutinesKeepTheirContracts)
{
    // Turns numbers and truth values into text, so that routines with different result types can
    // share one table.
    const auto n = [](qint64 v) { return QString::number(v); };
    // The routine refuses a key by setting its reference argument to code 0. The parameter k is a
    // copy, so the change can be returned as the result of the row.
    const auto key = [](const QString& text, QChar k) {
        TShareFunc::edtFloatKeyPress(text, k);
        return QString(k);
    };
    // 256 letters and the four characters of .txt make 260, the longest name that is accepted. A
    // row below adds one character and expects a refusal.
    QString name260(256, QLatin1Char('a'));
    name260 += QStringLiteral(".txt");
    // The calls run while the table is being built, before the first comparison, so an exception
    // in one row ends the test without any row being checked.
    struct Row { const char* what; QString got; QString expected; };
    // Several rows fix what happens at the edges. RPosChar takes a start of 0 as the end of the
    // text. HexToInt64 ignores a trailing H and gives 0 for bad input, just as for a real zero.
    // BinToInt reads an unknown character as a zero digit, so 1x01 is 1001 or 9. HalfSearch gives
    // 0 for the missing "B", which is also the index of "a". GetStrPL lists texts of length three,
    // so two letters give 2 * 2 * 2 = 8 lines.
    const Row rows[] = {
        {"LastPosChar", n(TShareFunc::LastPosChar(u'b', QStringLiteral("abcb"))), QStringLiteral("4")},
        {"LastPosChar absent", n(TShareFunc::LastPosChar(u'x', QStringLiteral("abcb"))), QStringLiteral("0")},
        {"RPosChar from 3", n(TShareFunc::RPosChar(u'b', QStringLiteral("abcb"), 3)), QStringLiteral("2")},
        {"RPosChar from 1", n(TShareFunc::RPosChar(u'b', QStringLiteral("abcb"), 1)), QStringLiteral("0")},
        {"RPosChar from the end", n(TShareFunc::RPosChar(u'b', QStringLiteral("abcb"), 0)), QStringLiteral("4")},
        {"GetMidStr", TShareFunc::GetMidStr(QStringLiteral("x[ab]y"), QStringLiteral("["), QStringLiteral("]")),
         QStringLiteral("ab")},
        {"GetMidStr no begin", TShareFunc::GetMidStr(QStringLiteral("ab]"), QStringLiteral("["), QStringLiteral("]")),
         QString()},
        {"GetMidStr end first", TShareFunc::GetMidStr(QStringLiteral("a]b[c"), QStringLiteral("["), QStringLiteral("]")),
         QString()},
        {"UrlDecode", TShareFunc::UrlDecode(QStringLiteral("a+b%2B%4e%E9")), QStringLiteral("a b+Né")},
        {"UrlDecode bytes", TShareFunc::UrlDecode(QStringLiteral("%E4%B8")), QStringLiteral("\u00e4\u00b8")},
        {"UrlDecode broken escapes", TShareFunc::UrlDecode(QStringLiteral("100%|%zz|%4")), QStringLiteral("100%|%zz|%4")},
        {"HexToInt64", n(HexToInt64(QStringLiteral("1aH"))), QStringLiteral("26")},
        {"HexToInt64 all bits", n(HexToInt64(QStringLiteral("FFFFFFFFFFFFFFFF"))), QStringLiteral("-1")},
        {"HexToInt64 bad digit", n(HexToInt64(QStringLiteral("1G"))), QStringLiteral("0")},
        {"HexToInt64 too long", n(HexToInt64(QStringLiteral("10000000000000000"))), QStringLiteral("0")},
        {"HexToInt64 empty", n(HexToInt64(QString())), QStringLiteral("0")},
        {"AdjustSqlStr", TShareFunc::AdjustSqlStr(QStringLiteral("it's a")), QStringLiteral("it\"s\u3000a")},
        {"GetStrPL", TShareFunc::GetStrPL(QStringLiteral("ab")),
         QStringLiteral("aaa\r\naab\r\naba\r\nabb\r\nbaa\r\nbab\r\nbba\r\nbbb\r\n")},
        {"GetPYIndexChar first", QString(TShareFunc::GetPYIndexChar(QStringLiteral("啊"))), QStringLiteral("A")},
        {"GetPYIndexChar last", QString(TShareFunc::GetPYIndexChar(QStringLiteral("座位"))), QStringLiteral("Z")},
        {"GetPYIndexChar bytes", QString(TShareFunc::GetPYIndexChar(QStringLiteral("\u00d6\u00d0"))), QStringLiteral("Z")},
        {"GetPYIndexChar J", QString(TShareFunc::GetPYIndexChar(QStringLiteral("竞"))), QStringLiteral("J")},
        {"GetPYIndexChar level 2", n(TShareFunc::GetPYIndexChar(QStringLiteral("亍")).unicode()), QStringLiteral("0")},
        {"GetPYIndexChar Latin", n(TShareFunc::GetPYIndexChar(QStringLiteral("ab")).unicode()), QStringLiteral("0")},
        {"IntToBin", TShareFunc::IntToBin(5, 4), QStringLiteral("0101")},
        {"IntToBin negative", TShareFunc::IntToBin(-1, 3), QStringLiteral("111")},
        {"IntToBin no digits", TShareFunc::IntToBin(5, 0), QString()},
        {"BinToInt", n(TShareFunc::BinToInt(QStringLiteral("1x01"))), QStringLiteral("9")},
        {"GetGUID", TShareFunc::GetGUID(), QString()},
        {"GetMaxVal", n(TShareFunc::GetMaxVal({3, 9, -2}, 0)), QStringLiteral("9")},
        {"GetMinVal", n(TShareFunc::GetMinVal({3, 9, -2}, 0)), QStringLiteral("-2")},
        {"GetMinVal empty", n(TShareFunc::GetMinVal({}, -1)), QStringLiteral("-1")},
        {"HalfSearch", n(TShareFunc::HalfSearch({"a", "b", "c"}, QStringLiteral("b"))), QStringLiteral("1")},
        {"HalfSearch ordinal", n(TShareFunc::HalfSearch({"a", "b", "c"}, QStringLiteral("B"))), QStringLiteral("0")},
        {"IsValidFileName", n(TShareFunc::IsValidFileName(name260)), QStringLiteral("1")},
        {"IsValidFileName long", n(TShareFunc::IsValidFileName(name260 + QLatin1Char('x'))), QStringLiteral("0")},
        {"IsValidFileName slash", n(TShareFunc::IsValidFileName(QStringLiteral("a/b"))), QStringLiteral("0")},
        {"IsValidFileName bar", n(TShareFunc::IsValidFileName(QStringLiteral("a|b"))), QStringLiteral("0")},
        {"GetFileNameWithoutExt", TShareFunc::GetFileNameWithoutExt(QStringLiteral("/x/b.c.txt")), QStringLiteral("b.c")},
        {"GetAbsolutePath", TShareFunc::GetAbsolutePath(QStringLiteral("a.txt")),
         QCoreApplication::applicationDirPath() + QStringLiteral("/a.txt")},
        {"edtFloatKeyPress digit", key(QStringLiteral("1"), u'7'), QStringLiteral("7")},
        {"edtFloatKeyPress first dot", key(QStringLiteral("1"), u'.'), QStringLiteral(".")},
        {"edtFloatKeyPress second dot", key(QStringLiteral("1.5"), u'.'), QString(QChar(0))},
        {"edtFloatKeyPress letter", key(QString(), u'e'), QString(QChar(0))},
        {"edtFloatKeyPress backspace", key(QStringLiteral("1"), QChar(8)), QString(QChar(8))},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected) << r.what;

    int a = 1, b = 2;
    TShareFunc::Swap(a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(2, 1));
    // The amount changes from moment to moment, so the test can only ask that it is positive.
    EXPECT_GT(TShareFunc::GetSysFreeMemory(), 0);

    // The shuffle keeps the entries; the entry that was last never stays last.
    const QStringList sorted{"1", "2", "3", "4", "5"};
    // One lucky round proves little with random order. If the last entry could stay in place one
    // time in five, twenty rounds would all miss it with a chance of about 1 in 87.
    for (int round = 0; round < 20; ++round) {
        QStringList shuffled = sorted;
        TShareFunc::RandSortStrings(shuffled);
        EXPECT_NE(shuffled.last(), QStringLiteral("5"));
        // Sorting the shuffled list and comparing shows that no entry was lost or doubled.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, sorted);
    }
}

TEST(ShareFuncDates, ParseAndFormatInFixedForms)
{
    // The default is at noon, so it cannot be mistaken for a date without a time, which parses to
    // midnight.
    const QDateTime def(QDate(2000, 1, 1), QTime(12, 0));
    struct Case { const char* text; QDateTime expected; };
    // Single digits, outer spaces, missing seconds and a fraction are accepted; .5 is half a
    // second, 500 ms. A failure in either part gives the whole default: an hour of 25 does not
    // keep the date, and February 30 is not rolled over into March.
    const Case cases[] = {
        {"2024-05-06 21:30:15", QDateTime(QDate(2024, 5, 6), QTime(21, 30, 15))},
        {"2024-05-06", QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
        {"2024-5-6 9:05:00", QDateTime(QDate(2024, 5, 6), QTime(9, 5))},
        {" 2024-05-06 21:30 ", QDateTime(QDate(2024, 5, 6), QTime(21, 30))},
        {"2024-05-06 21:30:15.5", QDateTime(QDate(2024, 5, 6), QTime(21, 30, 15, 500))},
        {"06/05/2024", def},
        {"2024-02-30", def},
        {"2024-05-06 25:00:00", def},
        {"2024-05-06x", def},
        {"", def},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateTime(QString::fromUtf8(c.text), def), c.expected) << c.text;

    EXPECT_EQ(ParseDate(QStringLiteral("2024-05-06"), def), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    // A text with a time part is refused as a whole, not cut down to its date.
    EXPECT_EQ(ParseDate(QStringLiteral("2024-05-06 10:00:00"), def), def);
    // The default here is an invalid time, so a failed parse can be seen by isValid, as the row
    // with dots shows.
    EXPECT_EQ(ParseTime(QStringLiteral("9:00:00"), QTime()), QTime(9, 0));
    EXPECT_EQ(ParseTime(QStringLiteral("0:15:00"), QTime()), QTime(0, 15));
    EXPECT_EQ(ParseTime(QStringLiteral("22:15"), QTime()), QTime(22, 15));
    EXPECT_FALSE(ParseTime(QStringLiteral("9.00.00"), QTime()).isValid());

    // Formatting ignores the user's locale.
    const QLocale saved;
    // This locale has digits and separators of its own, which would show up in the text if the
    // formatting followed the default locale.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QDateTime t(QDate(2024, 5, 6), QTime(9, 5, 7));
    EXPECT_EQ(DateTimeToText(t), QStringLiteral("2024-05-06 09:05:07"));
    EXPECT_EQ(DateToText(t), QStringLiteral("2024-05-06"));
    QLocale::setDefault(saved);
    // The round trip is exact because t has no milliseconds; the text form ends at the seconds.
    EXPECT_EQ(ParseDateTime(DateTimeToText(t), def), t);

    // Days run from Monday as 1 to Sunday as 7. The two times lie one minute apart on either side
    // of midnight, so the step from 7 to 1 is checked at its edge.
    EXPECT_EQ(IsoDayOfWeek(QDateTime(QDate(2024, 5, 5), QTime(23, 59))), 7);  // a Sunday
    EXPECT_EQ(IsoDayOfWeek(QDateTime(QDate(2024, 5, 6), QTime(0, 0))), 1);

    // Wall-clock milliseconds, whatever the time zone; absolute before 1970.
    EXPECT_EQ(MilliSecondsSince1970(QDateTime(QDate(1970, 1, 2), QTime(0, 0, 0, 250))), 86400250.0);
    // The sign is dropped: the day before the epoch gives the same 86400000 as the day after, so
    // the result does not tell the direction.
    EXPECT_EQ(MilliSecondsSince1970(QDateTime(QDate(1969, 12, 31), QTime(0, 0))), 86400000.0);
    // A link time stamp taken at UTC+8 gives (stamp + 28800) * 1000.
    const qint64 stamp = 1714960000;
    const QDateTime beijing = QDateTime::fromSecsSinceEpoch(stamp, Qt::OffsetFromUTC, 8 * 3600);
    // The wall clock at UTC+8 is 8 * 3600 = 28800 seconds ahead: (1714960000 + 28800) * 1000 =
    // 1714988800000. That is far below 2^53, so the double holds it exactly and the comparison
    // needs no tolerance.
    EXPECT_EQ(MilliSecondsSince1970(beijing), double((stamp + 28800) * 1000));
}

TEST(ShareFuncFiles, TextFilesInGbkAndUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("codes.txt"));
    // A missing file is not an error; the caller's default comes back.
    EXPECT_EQ(TShareFunc::ReadFromTextFile(path, QStringLiteral("none")), QStringLiteral("none"));

    TShareFunc::Write2TextFile(path, QStringLiteral("周一001\r\n€"));
    EXPECT_EQ(readBytes(path), ToAnsi(QStringLiteral("周一001\r\n€")));
    EXPECT_EQ(readBytes(path).left(4), QByteArray("\xD6\xDC\xD2\xBB"));  // no byte-order mark
    EXPECT_EQ(TShareFunc::ReadFromTextFile(path), QStringLiteral("周一001\r\n€"));
    // A character outside the code page becomes a question mark without an error, so writing can
    // lose text. The two bytes that remain also show that the earlier, longer content was
    // replaced.
    TShareFunc::Write2TextFile(path, QStringLiteral("a\U0001F600"));  // GBK lacks it
    EXPECT_EQ(readBytes(path), QByteArray("a?"));

    TShareFunc::Write2TextFileUTF8(path, QStringLiteral("中"));
    EXPECT_EQ(readBytes(path), QByteArray("\xE4\xB8\xAD"));

    // Missing folders are not created on the way, and a failed write throws, so a caller cannot
    // overlook it.
    EXPECT_THROW(TShareFunc::Write2TextFile(dir.filePath(QStringLiteral("no/such/folder.txt")), QStringLiteral("x")),
                 std::runtime_error);
    EXPECT_THROW(TShareFunc::ReadFromTextFile(dir.path()), std::runtime_error);  // exists, not readable as file
}

TEST(ShareFuncFiles, LogsCutsAndMasks)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("run.log"));
    // A missing log counts as size 0, so no check for existence is needed before the first entry.
    EXPECT_EQ(TShareFunc::GetFileSize(log), 0);
    EXPECT_EQ(TShareFunc::ReadFromTextFileUTF8(log, QStringLiteral("none")), QStringLiteral("none"));
    // The first entry creates the file and later ones are appended, each closed with CR LF.
    TShareFunc::AddLog(log, QStringLiteral("开始"));
    TShareFunc::AddLog(log, QStringLiteral("end"));
    EXPECT_EQ(readBytes(log), ToAnsi(QStringLiteral("开始\r\nend\r\n")));
    // 2 + 2 characters for the first line and 3 + 2 for the second make 9. In bytes the first line
    // takes 4 + 2, because each Chinese character is two bytes in GBK.
    EXPECT_EQ(TShareFunc::GetFileSize(log), 9);   // characters, not the 11 bytes
    EXPECT_THROW(TShareFunc::AddLog(dir.filePath(QStringLiteral("no/such.log")), QStringLiteral("x")),
                 std::runtime_error);

    const QString data = dir.filePath(QStringLiteral("data.bin"));
    TShareFunc::Write2TextFileUTF8(data, QStringLiteral("0123456789"));
    EXPECT_EQ(TShareFunc::ReadFromTextFileUTF8(data), QStringLiteral("0123456789"));
    // The start is included and the end is not: offsets 2, 3 and 4 go, and the digit 5 at offset 5
    // stays.
    EXPECT_TRUE(TShareFunc::DeleteFileData(data, 2, 5));
    EXPECT_EQ(readBytes(data), QByteArray("0156789"));
    // The file now holds 0156789, so offset 5 is the digit 8, and 8 and 9 are removed.
    EXPECT_TRUE(TShareFunc::DeleteFileData(data, 5, 100));   // limited to the file
    EXPECT_EQ(readBytes(data), QByteArray("01567"));
    EXPECT_TRUE(TShareFunc::DeleteFileData(data, 4, 1));     // nothing between: unchanged
    EXPECT_EQ(readBytes(data), QByteArray("01567"));
    EXPECT_THROW(TShareFunc::DeleteFileData(dir.filePath(QStringLiteral("gone")), 0, 1), std::runtime_error);

    // Masks delete files of their folder only; the current folder stays.
    QDir(dir.path()).mkdir(QStringLiteral("sub.tmp"));
    for (const char* name : {"a.tmp", "b.tmp", "keep.txt", "sub.tmp/c.tmp"})
        TShareFunc::Write2TextFile(dir.filePath(QString::fromLatin1(name)), QStringLiteral("x"));
    // A read-only file is deleted and counted as well, which gives the 2 below: a.tmp and b.tmp.
    // The folder sub.tmp fits the mask too but is neither removed nor entered.
    QFile(dir.filePath(QStringLiteral("b.tmp"))).setPermissions(QFileDevice::ReadOwner);
    const QString cwd = QDir::currentPath();
    EXPECT_EQ(TShareFunc::DeleteSomeFiles(dir.path(), QStringLiteral("*.tmp")), 2);
    EXPECT_EQ(QDir::currentPath(), cwd);
    // The list has the default order by name, so the expected names must be sorted too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.bin", "keep.txt", "run.log"}));
    // DeleteFilesByMask takes no folder and works in the current one, so the test has to move
    // there first. A failed move must end the test, or files would be deleted elsewhere.
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("sub.tmp"))));
    EXPECT_EQ(DeleteFilesByMask(QStringLiteral("*.tmp")), 1);
    // The folder vanishes with the QTemporaryDir, so the process must leave it before the test
    // ends.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("sub.tmp"))).isEmpty());
}

TEST(ShareFuncFiles, TempFilesAreNewAndUniqueUnderConcurrentUse)
{
    // Callers may append a file name directly, because the path already ends in a slash.
    EXPECT_TRUE(GetTempDir().endsWith(QLatin1Char('/')));
    const QString one = NewTempFile(QStringLiteral(".html"));
    EXPECT_TRUE(one.startsWith(GetTempDir()));
    EXPECT_TRUE(QFileInfo(one).fileName().startsWith(QLatin1Char('~')));
    EXPECT_TRUE(one.endsWith(QStringLiteral(".html")));
    // The file already exists when the name is returned. Creating it is what reserves the name, so
    // another caller cannot be given the same one.
    EXPECT_TRUE(QFileInfo(one).isFile());
    EXPECT_EQ(QFileInfo(one).size(), 0);

    std::mutex lock;
    QSet<QString> names;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // This call stays outside the lock so that the threads really overlap in it; the
                // mutex guards only the set.
                const QString name = NewTempFile(QStringLiteral(".gif"));
                std::lock_guard<std::mutex> guard(lock);
                names.insert(name);
            }
        });
    // All threads must have ended before the set is read below without the lock.
    for (auto& t : threads)
        t.join();
    // 4 threads with 100 names each. A name given out twice would be stored once and make the set
    // smaller than 400.
    EXPECT_EQ(names.size(), 400);
    // These files lie in the common temporary folder, which no QTemporaryDir clears, so they are
    // removed one by one. The const view keeps the loop from detaching the set.
    for (const QString& n : std::as_const(names))
        QFile::remove(n);
    QFile::remove(one);
}

TEST(ShareFuncShell, ProcessesGetTheirArgumentsVerbatim)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString tool = argumentRecorder(dir, QStringLiteral("tool"), out);

    // With the last argument true the call waits and returns the program's own exit code.
    EXPECT_EQ(RunProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}, true), 7);
    // A program that cannot be found gives 2 whether or not the call waits. A program may also end
    // with 2 itself, so the number alone does not tell the cases apart.
    EXPECT_EQ(RunProcess(dir.filePath(QStringLiteral("missing")), {}, true), 2);
    EXPECT_EQ(RunProcess(dir.filePath(QStringLiteral("missing")), {}, false), 2);

    // A space, shell syntax and quotation marks: each would be split, run or stripped if the
    // arguments were joined into one command line for a shell.
    const QStringList tricky{QStringLiteral("a b"), QStringLiteral("$(touch pwned); rm -rf x"), QStringLiteral("\"q\"")};
    EXPECT_EQ(RunProcess(tool, tricky, true), 0);
    EXPECT_EQ(waitForLines(out), tricky);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));

    // Elevated starts hand the program's absolute path and its arguments to the helper.
    QFile::remove(out);
    // The recorder takes the helper's place, so what it writes down is exactly what an elevated
    // start would be given, and nothing runs with higher rights.
    ProcessRunner::setElevationHelper(tool);
    EXPECT_TRUE(ShellRunAs(QStringLiteral("/usr/bin/true"), {QStringLiteral("\"/tmp/p k.zip\"")}));
    EXPECT_EQ(waitForLines(out), (QStringList{QStringLiteral("/usr/bin/true"), QStringLiteral("\"/tmp/p k.zip\"")}));
    // A helper that cannot be started has to be reported as false. The setting is process-wide and
    // is cleared again right after.
    ProcessRunner::setElevationHelper(dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(ShellRunAs(QStringLiteral("/usr/bin/true"), {}));
    ProcessRunner::setElevationHelper(QString());
}

TEST(ShareFuncShell, StartPrintTool)
{
    QTemporaryDir dir;
    RegistryStore& machine = RegistryStore::localMachine();
    // The store object is shared by the whole process, so its path is kept here and put back at
    // the end.
    const QString savedPath = machine.filePath();
    machine.setFilePath(dir.filePath(QStringLiteral("machine.ini")));
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString tool = argumentRecorder(dir, QStringLiteral("tessaro"), out);
    // The local QSettings writes its file when it is destroyed, so the value is on disk before the
    // next start reads it. The path is asked for at each call and follows the store.
    const auto setRegistered = [&](const QString& path) {
        QSettings ini(machine.filePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("SOFTWARE/Quintara/Tessaro/path"), path);
    };

    EXPECT_EQ(StartPrintTool(123456, QStringLiteral("/tmp/x.txt")), PrintToolNotInstalled);
    // A registration whose file does not exist counts as not installed, the same as no
    // registration.
    setRegistered(dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(StartPrintTool(123456, QStringLiteral("/tmp/x.txt")), PrintToolNotInstalled);

    setRegistered(tool);
    // Spaces in the file path are passed on as vertical bars, while the path remains a single
    // argument. The number comes first, as text.
    EXPECT_EQ(StartPrintTool(123456, QStringLiteral("/tmp/my codes/a b.txt")), PrintToolStarted);
    EXPECT_EQ(waitForLines(out), (QStringList{QStringLiteral("123456"), QStringLiteral("/tmp/my|codes/a|b.txt")}));

    // A file that cannot be run is a failed start, not a success.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    // Creates an empty file without the right to execute. It passes a check for existence, so the
    // failure can come only from the start itself.
    QFile(plain).open(QIODevice::WriteOnly);
    setRegistered(plain);
    EXPECT_EQ(StartPrintTool(1, QStringLiteral("x")), PrintToolFailed);

    // Without a registration the deployment's path serves.
    setRegistered(QString());
    // The record of the earlier start has to go, or the wait below would return its old lines at
    // once.
    QFile::remove(out);
    Deploy::setValue(QStringLiteral("PrintToolPath"), tool);
    EXPECT_EQ(StartPrintTool(7, QStringLiteral("f")), PrintToolStarted);
    EXPECT_EQ(waitForLines(out), (QStringList{QStringLiteral("7"), QStringLiteral("f")}));
    Deploy::setValue(QStringLiteral("PrintToolPath"), QString());
    machine.setFilePath(savedPath);
}

namespace {
// Records what the helpers ask of the user interface.
class RecordingUi : public TShareFuncUi {
public:
    struct Box { TShareFunc::TMsgIcon icon; QString caption, text; int buttons; };
    int MessageBox(TShareFunc::TMsgIcon icon, const QString& caption, const QString& text, int buttons,
                   QObject*) override
    {
        boxes.push_back({icon, caption, text, buttons});
        // Answers with the preset value whatever buttons were asked for, so the caller's result
        // can be traced to this object.
        return answer;
    }
    // The comma operator records the path and then yields true. Files and addresses share one
    // list, so the order across both kinds can be checked.
    bool OpenFile(const QString& path) override { return opened << path, true; }
    bool OpenUrl(const QString& url) override { return opened << url, true; }
    void Beep() override { ++beeps; }

    std::vector<Box> boxes;
    QStringList opened;
    int beeps = 0;
    int answer = TShareFunc::IDYES;
};

class ShareFuncUiTest : public ::testing::Test {
protected:
    // Installing a UI side returns the one before it, which is kept for TearDown. The helpers then
    // hold a plain pointer to a member of this fixture, so it must be taken out before the fixture
    // is destroyed. TearDown also runs when an ASSERT ends the test early.
    void SetUp() override { previous = SetShareFuncUi(&ui); }
    void TearDown() override { SetShareFuncUi(previous); }
    RecordingUi ui;
    TShareFuncUi* previous = nullptr;
};
}

TEST_F(ShareFuncUiTest, BoxesFilesHelpAndAddressesGoThroughTheUiSide)
{
    using SF = TShareFunc;
    SF::ShowError(QStringLiteral("出错了"));
    SF::ShowMsg(QStringLiteral("info"));
    SF::ShowWarn(QStringLiteral("warn"));
    EXPECT_EQ(SF::ShowQuestion(QStringLiteral("继续？"), SF::MB_YESNO | 0x20), SF::IDYES);   // 0x20: an icon bit
    // The lines below index the four entries, so a wrong count has to end the test here.
    ASSERT_EQ(ui.boxes.size(), 4u);
    const SF::TMsgIcon icons[] = {SF::TMsgIcon::Error, SF::TMsgIcon::Information, SF::TMsgIcon::Warning,
                                  SF::TMsgIcon::Question};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ui.boxes[i].icon, icons[i]);
        EXPECT_EQ(ui.boxes[i].caption, QStringLiteral("系统提示"));
    }
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("出错了"));
    // The box was asked for with an extra icon bit, which must not reach the UI side: only the
    // button bits remain.
    EXPECT_EQ(ui.boxes[3].buttons, SF::MB_YESNO);

    // Files open when they exist; help pages are files of the help (ids below 100 give 101).
    QTemporaryDir help;
    // Only these three pages exist, which decides the local results below: id 5 is led to 101, 205
    // is found and 300 is not.
    for (const char* page : {"101.htm", "205.htm", "intro.htm"})
        SF::Write2TextFileUTF8(help.filePath(QString::fromLatin1(page)), QStringLiteral("<p>"));
    EXPECT_TRUE(SF::OpenTxtFile(help.filePath(QStringLiteral("intro.htm"))));
    EXPECT_FALSE(SF::OpenTxtFile(help.filePath(QStringLiteral("none.txt"))));
    EXPECT_FALSE(SF::OpenTxtFile(help.path()));
    EXPECT_TRUE(SF::ShowHtmlHelp(help.path(), 5));
    EXPECT_TRUE(SF::ShowHtmlHelp(help.path(), 205));
    EXPECT_FALSE(SF::ShowHtmlHelp(help.path(), 300));
    EXPECT_TRUE(SF::ShowHtmlHelp(help.path(), QStringLiteral("intro")));
    EXPECT_FALSE(SF::ShowHtmlHelp(help.path(), QStringLiteral("../intro")));
    // A web address cannot be checked for existence like a folder, so page 300 is passed on
    // although there is no local file for it. The page name is added after a slash.
    EXPECT_TRUE(SF::ShowHtmlHelp(QStringLiteral("https://help.example/soft"), 300));
    EXPECT_TRUE(SF::OpenURL(QStringLiteral("http://www.example.com/")));
    // The refused calls leave no entry, so the six successful ones follow each other directly.
    EXPECT_EQ(ui.opened, (QStringList{help.filePath(QStringLiteral("intro.htm")), help.filePath(QStringLiteral("101.htm")),
                                      help.filePath(QStringLiteral("205.htm")), help.filePath(QStringLiteral("intro.htm")),
                                      QStringLiteral("https://help.example/soft/300.htm"),
                                      QStringLiteral("http://www.example.com/")}));

    // A drive is a mount point of a ready volume; anything else beeps.
    EXPECT_TRUE(SF::DiskInDrive(QStringLiteral("/")));
    EXPECT_EQ(ui.beeps, 0);
    // The folder exists but is not a mount point, so it is not a drive, and exactly one beep
    // follows.
    EXPECT_FALSE(SF::DiskInDrive(help.path()));
    EXPECT_EQ(ui.beeps, 1);

    // Without a UI side nothing is shown or opened.
    SetShareFuncUi(nullptr);
    // With nobody to ask, a question is answered with cancel, so a caller that tests for yes does
    // not go ahead.
    EXPECT_EQ(SF::ShowQuestion(QStringLiteral("继续？"), SF::MB_YESNO), SF::IDCANCEL);
    EXPECT_FALSE(SF::OpenURL(QStringLiteral("http://www.example.com/")));
    // The count is still four, so the last question did not reach the former UI side.
    EXPECT_EQ(ui.boxes.size(), 4u);
}

TEST(ShareFuncShell, MachineStoreWritesAndRegisteredPrograms)
{
    QTemporaryDir dir;
    RegistryStore& machine = RegistryStore::localMachine();
    const QString savedPath = machine.filePath();
    machine.setFilePath(dir.filePath(QStringLiteral("machine.ini")));

    // The machine store is written where its file may be written, and only there.
    EXPECT_TRUE(TShareFunc::SetRegString(QStringLiteral("SOFTWARE\\Plm"), QStringLiteral("path"), QStringLiteral("/x")));
    // Read with other letter case than it was written, because key names are compared without
    // regard to case.
    EXPECT_EQ(TShareFunc::GetRegString(QStringLiteral("software\\plm"), QStringLiteral("path")), QStringLiteral("/x"));
    const QString plainFile = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(QFile(plainFile).open(QIODevice::WriteOnly));
    machine.setFilePath(plainFile + QStringLiteral("/machine.ini"));   // below a file: no folder
    EXPECT_FALSE(TShareFunc::SetRegString(QStringLiteral("SOFTWARE\\Plm"), QStringLiteral("path"), QStringLiteral("/y")));
    machine.setFilePath(dir.filePath(QStringLiteral("machine.ini")));
    // The refused write has left the earlier value alone, which shows once the store points to its
    // own file again.
    EXPECT_EQ(TShareFunc::GetRegString(QStringLiteral("SOFTWARE\\Plm"), QStringLiteral("path")), QStringLiteral("/x"));
    // Deleting the store's file removes all registrations, so the first start below finds none.
    ASSERT_TRUE(QFile::remove(machine.filePath()));

    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString tool = argumentRecorder(dir, QStringLiteral("plm"), out);
    EXPECT_FALSE(TShareFunc::RunPlmApp(QStringLiteral("Plm"), QString()));   // not registered
    {
        // The block ends the life of the QSettings, which writes the value to disk before the
        // program is looked up.
        QSettings ini(machine.filePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("SOFTWARE/Plm/path"), tool);
    }
    ProcessRunner::setElevationHelper(tool);
    // The parameter text is split at spaces with quotation marks respected, so "b c" stays one
    // argument, and $(x) is passed on as plain characters. The script is both the helper and the
    // registered program, which is why its own path is the first line recorded.
    EXPECT_TRUE(TShareFunc::RunPlmApp(QStringLiteral("Plm"), QStringLiteral("-a \"b c\" $(x)")));
    EXPECT_EQ(waitForLines(out), (QStringList{tool, QStringLiteral("-a"), QStringLiteral("b c"), QStringLiteral("$(x)")}));
    ProcessRunner::setElevationHelper(QString());
    machine.setFilePath(savedPath);
}

TEST(ShareFuncShell, AppTerminatingFollowsQuit)
{
    EXPECT_FALSE(AppTerminating());
    bool seenInsideLoop = false;
    // A zero timer fires only once the event loop runs, so the quit request comes from inside the
    // loop. The lambda uses locals by reference, which is sound because exec returns before they
    // go out of scope.
    QTimer::singleShot(0, [&] {
        QCoreApplication::quit();
        seenInsideLoop = AppTerminating();  // already true before the loop has ended
    });
    QCoreApplication::exec();
    EXPECT_TRUE(seenInsideLoop);
    EXPECT_TRUE(AppTerminating());
    // The flag stays set after the loop has ended, so it is cleared by hand for the tests that
    // follow.
    SetAppTerminating(false);
    EXPECT_FALSE(AppTerminating());
}

TEST(ShareFuncShellDeathTest, KillproEndsAtOnceWithTheStillActiveCode)
{
    // The call ends the process, so it runs in a child whose exit status is checked. POSIX systems
    // keep only the low eight bits of an exit code: 259 & 0xFF = 3.
    EXPECT_EXIT(TShareFunc::killpro(), ::testing::ExitedWithCode(259 & 0xFF), "");
}
