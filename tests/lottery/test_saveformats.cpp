/*
 * Pins down the exact text that the lottery save formats produce, as literal strings that include
 * the line ends and the separators inside a line. A list of codes is split into items, and the
 * picks of a code are paired with match numbers or ids by position, "#" leaving a match out. The
 * same text is also checked when written to a device. Further tests cover building a dated match
 * code and merging code lines in place.
 */
#include "lottery/uSaveCode.h"
#include "platform/AnsiCodec.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Labels are paired with a code by position: in "3#1" the 3 belongs to 12, "#" skips 15 and the 1
// belongs to 20.
const QString Numbers = QStringLiteral("12,15,20");

// The lambdas capture nothing, so they convert to plain function pointers; Numbers has static
// storage and needs no capture.
struct Case {
    const char* name;
    QString (*run)();
    const char* expected;
};

TEST(SaveFormats, SingleMatchFormats)
{
    // In rows ending in "2_1" the first digit is the number of matches picked, so "3##" ends in
    // "1_1". Parentheses hold alternatives: "(31)#0" becomes one line for 3 and one for 1. In the
    // bf rows a pick takes two characters while "#" takes one, so "10#21" reads as 10, #, 21.
    const Case cases[] = {
        {"arrow", [] { return CodesToArrowText("3#1\r\n01#\r\n", Numbers); },
         "12→3,20→1\t1\t2\t2_1\r\n12→0,15→1\t1\t2\t2_1\r\n"},
        {"arrow compound", [] { return CodesToArrowText("(31)#0", Numbers); },
         "12→3,20→0\t1\t2\t2_1\r\n12→1,20→0\t1\t2\t2_1\r\n"},
        {"arrow keeps # lines out", [] { return CodesToArrowText("###\n3##\n", Numbers); }, "12→3\t1\t2\t1_1\r\n"},
        {"spf 1", [] { return FormatDcSpfCodes("3#1,01#", Numbers, 1); }, "12→3,20→1 1 2 2_1\r\n12→0,15→1 1 2 2_1\r\n"},
        {"spf 2", [] { return FormatDcSpfCodes("3#1\r\n01#", Numbers, 2); }, "12→3,20→1\r\n12→0,15→1\r\n"},
        {"spf 3", [] { return FormatDcSpfCodes("3#1 01#", Numbers, 3); }, "12:[3]/20:[1]\r\n12:[0]/15:[1]\r\n"},
        {"spf only #", [] { return FormatDcSpfCodes("###,#", Numbers, 3); }, ""},
        {"spf short code", [] { return FormatDcSpfCodes("3", Numbers, 2); }, "12→3\r\n"},
        {"spf longer code", [] { return FormatDcSpfCodes("3#13", Numbers, 2); }, "12→3,20→1\r\n"},
        {"spf bad kind", [] { return FormatDcSpfCodes("3#1", Numbers, 4); }, ""},
        {"sf 1", [] { return FormatDcSfCodes("3#0,03#", Numbers, 1); }, "12→3,20→0 1 2 2_1\r\n12→0,15→3 1 2 2_1\r\n"},
        {"sf 2", [] { return FormatDcSfCodes("3#0,03#", Numbers, 2); }, "12→3,20→0|2*1:1\r\n12→0,15→3|2*1:1\r\n"},
        {"sf 3", [] { return FormatDcSfCodes("3#0,03#", Numbers, 3); }, "12=3,20=0|2*1:1\r\n12=0,15=3|2*1:1\r\n"},
        {"bf 1", [] { return FormatDcBfCodes("10#21,3A11#", Numbers, 1); }, "10,#,21\r\n3A,11,#\r\n"},
        {"bf 2", [] { return FormatDcBfCodes("10#21,3A11#", Numbers, 2); },
         "12:[1:0]/20:[2:1]\r\n12:[胜其他]/15:[1:1]\r\n"},
        {"bf 2 other", [] { return FormatDcBfCodes("1A#0A", Numbers, 2); }, "12:[平其他]/20:[负其他]\r\n"},
        {"bf 3", [] { return FormatDcBfCodes("10#21,3A11#", Numbers, 3); }, "12:[10]/20:[21]\r\n12:[3A]/15:[11]\r\n"},
        // A score cut short at the end is left out, never read past the code.
        {"bf cut short 3", [] { return FormatDcBfCodes("10#2", Numbers, 3); }, "12:[10]\r\n"},
        {"bf cut short 1", [] { return FormatDcBfCodes("10#2", Numbers, 1); }, "10,#\r\n"},
        {"bf only #", [] { return FormatDcBfCodes("###", Numbers, 2); }, ""},
        {"bf past the numbers", [] { return FormatDcBfCodes("10#2131", Numbers, 3); }, "12:[10]/20:[21]\r\n"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), U(c.expected)) << c.name;
}

TEST(SaveFormats, CodeListsSplitLikeCommaLists)
{
    EXPECT_EQ(SplitCodeList("3#1,01#"), QStringList({"3#1", "01#"}));
    // Line breaks separate as commas do, but leading blanks and the final break add no empty
    // items.
    EXPECT_EQ(SplitCodeList("  3#1\r\n01#\r\n"), QStringList({"3#1", "01#"}));
    // The blank after a comma belongs to that separator, while two commas in a row and a comma at
    // the very end each leave an empty item.
    EXPECT_EQ(SplitCodeList("a, b,,c,"), QStringList({"a", "b", "", "c", ""}));
    // Quotes keep blanks and commas inside an item, and a doubled quote within them stands for one
    // quote.
    EXPECT_EQ(SplitCodeList("\"a b,c\" d \"x\"\"y\""), QStringList({"a b,c", "d", "x\"y"}));
    EXPECT_TRUE(SplitCodeList("").isEmpty());
    EXPECT_TRUE(SplitCodeList(" \r\n ").isEmpty());
    // NUL is a control character like the others: it separates, and never stalls the walk.
    const QString withNul = QStringLiteral("3#1") + QChar(0) + QStringLiteral("01#,") + QChar(0);
    // The last comma has a NUL after it, and no empty item follows, unlike the bare final comma in
    // "a, b,,c,".
    EXPECT_EQ(SplitCodeList(withNul), QStringList({"3#1", "01#"}));
    EXPECT_EQ(FormatDcSpfCodes(withNul, Numbers, 2), U("12→3,20→1\r\n12→0,15→1\r\n"));
}

const QString Ids = QStringLiteral("140224001,140224002,140224003");
// Handicaps in the order of Ids. The third, -1, is what appears in brackets when a 7 is picked for
// the third match.
const QString Rq = QStringLiteral("-1,1,-1");

TEST(SaveFormats, JingcaiKinds)
{
    // The index is the kind. The input holds "3#7" with the multiple 2 and "01#" with none, which
    // counts 1. Kind 3 shows the multiple by writing the code twice, kind 2 drops it, and the
    // others put it at the end of the line.
    const char* expected[] = {
        "[胜平负]140224001=3,140224003[-1]=3|2*1_2\r\n[胜平负]140224001=0,140224002=1|2*1_1\r\n",
        "SPF|140224001=3,140224003[-1]=3|2*1:2\r\nSPF|140224001=0,140224002=1|2*1:1\r\n",
        "140224001→3,140224003→7\r\n140224001→0,140224002→1\r\n",
        "3#7\r\n3#7\r\n01#\r\n",
        "SPF|140224001=3,140224003[-1]=3|2*1_2\r\nSPF|140224001=0,140224002=1|2*1_1\r\n",
        "HHGG|140224001=3,140224003[-1]=3|2*1_2\r\nHHGG|140224001=0,140224002=1|2*1_1\r\n",
        "RQSPF|140224001=3,140224003=3|2*1:2\r\nRQSPF|140224001=0,140224002=1|2*1:1\r\n",
        "HHGG|140224001[spf]=3,140224003[rqspf]=3|2*1:2\r\nHHGG|140224001[spf]=0,140224002[spf]=1|2*1:1\r\n",
        "[NSPF]20140224001=3,140224003[-1]=3|2*1_2\r\n[NSPF]20140224001=0,20140224002=1|2*1_1\r\n",
    };
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(FormatJcCodes(Ids, Rq, kind, 2, 1, "3#7:2\r\n01#"), U(expected[kind])) << "kind " << kind;
    // A kind past the last one gives empty text.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 9, 2, 1, "3#7:2"), "");
}

TEST(SaveFormats, JingcaiMultiplesAndEdges)
{
    // No multiple, or one below 1, counts 1; the factor multiplies it.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 1, 2, 1, "3#7:0"), "SPF|140224001=3,140224003[-1]=3|2*1:1\r\n");
    // With the factor 3, the multiple 2 becomes 6 and the missing one becomes 3.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 1, 2, 3, "3#7:2,3#7"), U("SPF|140224001=3,140224003[-1]=3|2*1:6\r\n"
                                                              "SPF|140224001=3,140224003[-1]=3|2*1:3\r\n"));
    // "x" is no number and counts 1, so the factor 2 alone makes the two copies.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 3, 2, 2, "31#:x"), "31#\r\n31#\r\n");
    // A multiple of more digits than 64 bits hold counts 1; up to their limit it is read whole
    // (the product with the factor stops at the largest value).
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 1, 2, 1, "3#7:99999999999999999999999"), "SPF|140224001=3,140224003[-1]=3|2*1:1\r\n");
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 1, 2, 1, "3#7:1000000000000000000"),
              "SPF|140224001=3,140224003[-1]=3|2*1:1000000000000000000\r\n");
    // The product would be 10^19, above the signed 64-bit maximum, so it stays at that maximum
    // instead of wrapping round.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 1, 2, 10, "3#7:1000000000000000000"),
              "SPF|140224001=3,140224003[-1]=3|2*1:9223372036854775807\r\n");
    // Kind 2 keeps the handicap picks as they are.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 2, 3, 1, "754:9"), U("140224001→7,140224002→5,140224003→4\r\n"));
    // A code of "#" only gives no line; a short code reads "#" past its end.
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 7, 2, 1, "###:5"), "");
    EXPECT_EQ(FormatJcCodes(Ids, Rq, 0, 1, 1, "#1"), U("[胜平负]140224002=1|1*1_1\r\n"));
    // Repeats that cannot fit one string are refused before anything is built.
    EXPECT_THROW(FormatJcCodes(Ids, Rq, 3, 2, 1000, "3#7:900000000"), std::length_error);

    // 4, 5, 7 and "#" pass; a single 3 in the next list is enough to fail it.
    EXPECT_TRUE(IsAllRqCode("7#4,45#"));
    EXPECT_FALSE(IsAllRqCode("7#4,35#"));
    EXPECT_TRUE(IsAllRqCode(""));
    // The multiple after the colon is not looked at, or its 3 and 12 would fail the list.
    EXPECT_TRUE(IsAllRqCode("74:3\r\n5##:12"));
    EXPECT_FALSE(IsAllRqCode("74:3,1##"));
}

// Kind 3 repeats a code by its multiple times the factor: the text goes to the file as it is
// made, byte for byte the same as the in-memory form.
TEST(SaveFormats, JingcaiTextStreamsToADevice)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("codes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(WriteJcCodes(file, Ids, Rq, 3, 2, 5, "3#7:200000,01#"));
    file.close();
    // 200000 x 5 gives 1000000 copies of "3#7" and 1 x 5 gives 5 of "01#"; each line is 5 bytes
    // with its CR LF, 5000025 in all.
    EXPECT_EQ(file.size(), 1000000 * 5 + 5 * 5);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(10);
    file.seek(file.size() - 10);
    EXPECT_EQ(head, "3#7\r\n3#7\r\n");
    EXPECT_EQ(file.read(10), "01#\r\n01#\r\n");
    file.close();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteJcCodes(buffer, Ids, Rq, 0, 2, 1, "3#7:2,01#"));
    // The device receives ANSI bytes, so they are decoded before the comparison with the in-memory
    // text.
    EXPECT_EQ(FromAnsi(buffer.data()), FormatJcCodes(Ids, Rq, 0, 2, 1, "3#7:2,01#"));
    EXPECT_TRUE(buffer.data().contains(ToAnsi(U("[胜平负]"))));

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // A device that refuses the write must show in the return value.
    EXPECT_FALSE(WriteJcCodes(readOnly, Ids, Rq, 3, 2, 1, "3#7:3"));
}

TEST(SaveFormats, JingcaiMatchDateCodes)
{
    // The thousands digit is the weekday, 1 for Monday to 7 for Sunday, and the rest is the match
    // number. The result is year, month and day in two digits each, then three digits of match
    // number: 4010 on Tuesday 25 February gives Thursday the 27th and 010.
    struct DateCase {
        int number;
        QDate day;
        const char* expected;
    } cases[] = {
        {1001, {2014, 2, 25}, "140224001"},  // Tuesday, Monday's match: the day before
        {2005, {2014, 2, 25}, "140225005"},  // same weekday
        {4010, {2014, 2, 25}, "140227010"},  // later weekday: days ahead
        {7003, {2014, 2, 24}, "140223003"},  // Sunday's match kicking off on Monday
        {6002, {2014, 3, 2}, "140301002"},   // Saturday's match on Sunday: the day before
        {3001, {2014, 3, 2}, "140305001"},   // earlier weekday, not the day before: next one
        {0, {2014, 2, 25}, ""},
        {8001, {2014, 2, 25}, ""},
        {-1001, {2014, 2, 25}, ""},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(JcMatchDateCode(c.number, QDateTime(c.day, QTime(0, 30))), c.expected) << c.number;
    EXPECT_EQ(JcMatchDateCode(1001, QDateTime()), "");
}

TEST(SaveFormats, ChooseNineLines)
{
    // Each line has 14 positions and nine picks. The two differ in several positions, so they stay
    // separate and come out sorted.
    QStringList lines{"31#0#13#01##03", "0#3#1#1#330#11"};
    // The merge rewrites its list, so the second mode needs a copy taken before the first call.
    QStringList hashes = lines;
    ASSERT_TRUE(MergeCodesToCompound(lines, 0, 0));
    EXPECT_EQ(lines, QStringList({"0*3*1*1*330*11", "31*0*13*01**03"}));
    ASSERT_TRUE(MergeCodesToCompound(hashes, 1, 0));
    EXPECT_EQ(hashes, QStringList({"0#3#1#1#330#11", "31#0#13#01##03"}));

    // Lines that differ in one position merge there, picks ascending. Separators 1, 3 and 4 put
    // "-", "," or a blank after every position, and 2 brackets a position with several picks. In
    // the last row 10 and 30 become (13)0, which leaves 31 alone.
    struct MergeCase {
        QStringList in;
        int mode, sep;
        QStringList out;
    } cases[] = {
        {{"3#1", "0#1", "1#1"}, 1, 2, {"(013)#1"}},
        {{"3#1", "0#1", "1#1"}, 1, 1, {"013-#-1-"}},
        {{"3#1", "0#1", "1#1"}, 0, 3, {"013,*,1,"}},
        {{"30", "10"}, 1, 1, {"13-0-"}},
        {{"3#1", "3#1", "30#"}, 1, 4, {"3 # 1 ", "3 0 # "}},   // duplicates go; "#" never merges
        {{"31", "10", "30"}, 1, 2, {"(13)0", "31"}},
    };
    // The reference is not const because the merge replaces the contents of c.in.
    for (MergeCase& c : cases) {
        ASSERT_TRUE(MergeCodesToCompound(c.in, c.mode, c.sep));
        EXPECT_EQ(c.in, c.out) << c.out.join(' ').toStdString();
    }
    QStringList empty;
    EXPECT_FALSE(MergeCodesToCompound(empty, 0, 1));
}

} // namespace
