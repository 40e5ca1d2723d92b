/*
 * Pins down by example how combinations are generated, filtered and written as text, and how
 * selection texts are converted, counted and expanded. The combination tests configure an object,
 * call GenerateCombination with a mode, then read the count, the rows or the output lines, so the
 * settings that shape a mode must be in place before that call. Selection texts go through
 * functions that return a text or count, or fill lists and counters passed in by the caller. Two
 * counts are also confirmed by a second route, filtering or expansion.
 */
#include "lottery/uCombination.h"
#include "lottery/uLotFunc.h"
#include "lottery/uLotVocab.h"
#include "platform/AnsiCodec.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Labels and attached text are looked up while the lines are written, so changing them alters the
// result without generating again; the choices are those of the last GenerateCombination.
QStringList Lines(const TCombination& c)
{
    QStringList out;
    c.SaveToStrs(out);
    return out;
}

TEST(Combination, PlainChoicesInLexicographicOrder)
{
    TCombination c(5, 3, 0);
    ASSERT_EQ(c.GenerateCombination(TCombination::cmPlain), 10);
    const QStringList lines = Lines(c);
    EXPECT_EQ(lines.first(), "1 2 3");  // no labels: element numbers
    EXPECT_EQ(lines.last(), "3 4 5");
    EXPECT_EQ(c.Combination(9)[0], 3);

    // Elements 1, 3, 4 and 5 remain, giving C(4,3) = 4. The two-argument forms take ranges:
    // Enable(1, 5) brings 2 back, Disable(0, 1) takes out 1, and elements 2 to 5 give 4 again.
    c.Disable(2);
    EXPECT_EQ(c.GenerateCombination(TCombination::cmPlain), 4);
    c.Enable(1, 5);
    c.Disable(0, 1);  // 0 is ignored
    c.Disable(9);
    EXPECT_EQ(c.GenerateCombination(TCombination::cmPlain), 4);

    // Three elements cannot fill four positions, which yields a count of 0 rather than an error.
    TCombination none(3, 4, 0);
    EXPECT_EQ(none.GenerateCombination(TCombination::cmPlain), 0);
}

TEST(Combination, BankerCountAndBankerSets)
{
    TCombination c(6, 4, 2);
    ASSERT_FALSE(c.SetChipFS("\n01\n02\n03\n04\n05"));  // five labels for six elements
    ASSERT_TRUE(c.SetChipFS("\n01\n02\n03\n04\n05\n06\n"));
    EXPECT_FALSE(c.SetDanVal("01 07"));  // no such label
    ASSERT_TRUE(c.SetDanVal("02 01"));
    c.SetDanBound(2, 2);
    EXPECT_EQ(c.GenerateCombination(TCombination::cmDanCount), 6);  // C(4,2): both bankers
    c.SetDanBound(1, 2);
    EXPECT_EQ(c.GenerateCombination(TCombination::cmDanCount), 14);  // 6 + 2 x C(4,3)
    // Labels are two characters wide and separated by blanks, so a substring hit is a whole label.
    for (const QString& line : Lines(c))
        EXPECT_TRUE(line.contains("01") || line.contains("02")) << qPrintable(line);

    // Two sets: exactly one of {1,2} and at most one of {5,6}; an entry without ":" accepts all.
    EXPECT_FALSE(c.SetDanSet("01 02;05 06"));
    EXPECT_FALSE(c.SetDanSet("01 09:1-1"));
    ASSERT_TRUE(c.SetDanSet("01 02:1-1;05 06:0-1;"));
    // The semicolon at the end opens a third, empty entry, which is counted too.
    ASSERT_EQ(c.DanSets().size(), 3u);
    // Reference: the plain choices filtered by hand.
    int64_t expected = 0;
    // One of {1,2} leaves three places for {3,4,5,6}. With at most one of {5,6} these must be 3, 4
    // and either 5 or 6, so 2 x 2 = 4 choices pass.
    TCombination all(6, 4, 0);
    all.GenerateCombination(TCombination::cmPlain);
    for (int64_t i = 0; i < all.Count(); ++i) {
        const uint8_t* r = all.Combination(i);
        int a = 0, b = 0;
        for (int j = 0; j < 4; ++j) {
            a += r[j] <= 2;
            b += r[j] >= 5;
        }
        expected += a == 1 && b <= 1;
    }
    EXPECT_EQ(c.GenerateCombination(TCombination::cmDanSets), expected);
    // Guards against both counts agreeing merely because nothing passed the filter.
    EXPECT_GT(expected, 0);
}

TEST(Combination, BoundedAndRepeatable)
{
    TCombination c(4, 2, 0);
    // Arguments are the position counted from 1, then the lowest and highest element. Without
    // repetition a choice stays ascending, so "2 1" is missing although both bounds would admit
    // it.
    c.SetBound(1, 1, 2);
    c.SetBound(2, 1, 4);
    c.SetBound(3, 1, 4);  // no position 3: ignored
    c.SetBound(2, 0, 4);  // low 0: ignored
    ASSERT_EQ(c.GenerateCombination(TCombination::cmBounded), 5);
    EXPECT_EQ(Lines(c), QStringList({"1 2", "1 3", "1 4", "2 3", "2 4"}));

    // With repetition the positions are independent: equal elements are allowed and "1 2" and "2
    // 1" are separate choices. Two values at two positions give 4, and without bounds 4 x 4 = 16.
    c.SetRepeatable(true);
    c.SetBound(1, 1, 2);
    c.SetBound(2, 1, 2);
    ASSERT_EQ(c.GenerateCombination(TCombination::cmBounded), 4);
    EXPECT_EQ(Lines(c), QStringList({"1 1", "1 2", "2 1", "2 2"}));
    c.ResetAllBound();
    EXPECT_EQ(c.GenerateCombination(TCombination::cmBounded), 16);
}

TEST(Combination, OutputLinesFilesAndStreams)
{
    TCombination c(3, 2, 0);
    c.SetChipFS(U("\n01\n02\n03"));
    c.SetAttachFS("|x");
    c.GenerateCombination(TCombination::cmPlain);
    EXPECT_EQ(Lines(c).first(), "01 02|x");

    // An element beyond the label lines is written as its number, never read past the list.
    c.SetChipFS(U("\n甲\n乙"));
    EXPECT_EQ(Lines(c), QStringList({U("甲 乙|x"), U("甲 3|x"), U("乙 3|x")}));

    // Declared before the file object, so the file is closed before the directory is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath("c.txt");
    ASSERT_EQ(c.SaveToFile(path), 3);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read without text translation, so the comparison covers the encoded bytes and the CR LF that
    // also ends the last line.
    EXPECT_EQ(f.readAll(), ToAnsi(U("甲 乙|x\r\n甲 3|x\r\n乙 3|x\r\n")));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(c.SaveToStream(buf), 3);
    EXPECT_EQ(buf.data(), ToAnsi(U("甲 乙|x\r\n甲 3|x\r\n乙 3|x\r\n")));
    // The missing folder is not created, and -1 tells this failure from a file with no lines.
    EXPECT_EQ(c.SaveToFile(dir.filePath("missing/c.txt")), -1);
}

TEST(ZcFunc, FormsCountsAndChipInfo)
{
    // A run in brackets is one position with several outcomes; outside brackets each character is
    // a position. Text that already has commas is returned unchanged, and a character such as x is
    // dropped.
    EXPECT_EQ(TZcFunc::ChangeFormatKH2DH("3(31)#"), "3,31,#");
    EXPECT_EQ(TZcFunc::ChangeFormatKH2DH("3,1"), "3,1");
    EXPECT_EQ(TZcFunc::ChangeFormatKH2DH("(310)x*"), "310,*");
    // The way back turns a blank position into # and brackets positions with several outcomes;
    // text without commas stays as it is.
    EXPECT_EQ(TZcFunc::ChangeFormatDH2KH("3, ,31"), "3#(31)");
    EXPECT_EQ(TZcFunc::ChangeFormatDH2KH("3#1"), "3#1");

    int64_t count = 0;
    // The bets are the product of the outcomes per position: 1 x 2 x 3 = 6.
    EXPECT_EQ(TZcFunc::GetChipInfo("3(31)(310)", count), U("1 个三选，1 个双选，共 6 注"));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(TZcFunc::GetChipInfo("3,31,310,10"), U("1 个三选，2 个双选，共 12 注"));
    EXPECT_EQ(TZcFunc::GetCodeCount("3(31)(310)#"), 6);
    EXPECT_EQ(TZcFunc::GetCodeCount(" 3 , 31 "), 2);
    EXPECT_EQ(TZcFunc::GetCodeCount("SPF|0=3/1,1=3|2*1"), 2);  // a ticket line
    EXPECT_EQ(TZcFunc::GetCodeCount(""), 0);
}

TEST(ZcFunc, BankerSelectionToStandardCodes)
{
    QStringList lines;
    // Two bankers; others at positions 3, 4, 5; codes of 3 played positions.
    EXPECT_EQ(TZcFunc::Zc9_ChipDanTuo2Std("3,1,#,#,#$#,#,3,0,1", lines, 3), 3);
    EXPECT_EQ(lines, QStringList({"3,1,3,#,#", "3,1,#,0,#", "3,1,#,#,1"}));
    // Without a $ the text becomes the single line as it stands, whatever the number of positions
    // asked for, and replaces the earlier lines.
    EXPECT_EQ(TZcFunc::Zc9_ChipDanTuo2Std("3,1,0", lines, 9), 1);
    EXPECT_EQ(lines, QStringList({"3,1,0"}));
    EXPECT_EQ(TZcFunc::Zc9_ChipDanTuo2Std("3,1,#$#,#,1", lines, 5), 0);  // too few others
}

QString R9Selection(int bankers, int others, const QString& choice = QString())
{
    // Others start right behind the bankers, so the two numbers together must not exceed the 14
    // positions.
    QStringList b(14, "#"), o(14, "#");
    for (int i = 0; i < bankers; ++i)
        b[i] = "3";
    for (int i = 0; i < others; ++i)
        o[bankers + i] = "1";
    QString s = bankers ? b.join(',') + "$" + o.join(',') : o.join(',');
    return choice.isEmpty() ? s : s + "|" + choice;
}

TEST(R9Func, CountsAndSummaries)
{
    int64_t count = 0;
    // Ten positions give C(10,9) = 10; below, two bankers leave seven of eight others, C(8,7) = 8.
    EXPECT_EQ(TR9Func::GetChipInfo(R9Selection(0, 10), count), U("您选择的10转9模式，理论最多可以中10个一等奖"));
    EXPECT_EQ(count, 10);
    EXPECT_EQ(TR9Func::GetChipInfo(R9Selection(2, 8), count), U("您选择的是2+8选7模式，理论最多可以中8个一等奖"));
    EXPECT_EQ(count, 8);
    EXPECT_EQ(TR9Func::GetMaxHit(R9Selection(2, 8), count), 8);
    // Three bankers of which each bet holds two: C(3,2) x C(9,7) = 108.
    EXPECT_EQ(TR9Func::GetChipInfo(R9Selection(3, 9, "2"), count),
              U("您选择的是3选2+9选7模式，理论最多可以中108个一等奖"));
    EXPECT_EQ(count, 108);
    EXPECT_EQ(TR9Func::GetChipInfo(R9Selection(0, 8)), U("您选择的8转9模式，理论最多可以中0个一等奖"));

    QString bankers, others;
    int choice = -1, nOthers = 0, nBankers = -1;
    EXPECT_TRUE(TR9Func::CheckR9Code("3,#,1$#,31,#|1", bankers, others, choice, nOthers, nBankers));
    EXPECT_EQ(bankers, "0=3,2=1");
    EXPECT_EQ(others, "1=31");
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(nBankers, 2);
    EXPECT_EQ(nOthers, 1);
    // The variables still hold the first call's results, so the empty text and the zeros show that
    // they are overwritten; a choice that is no number reads as 0.
    TR9Func::CheckR9Code("3,#,1|x", bankers, others, choice, nOthers, nBankers);
    EXPECT_EQ(bankers, "");
    EXPECT_EQ(nBankers, 0);
    EXPECT_EQ(choice, 0);
}

// The choose-9 count by formula against the expanded lines, with mixed picks.
TEST(R9Func, CountEqualsTheExpandedLines)
{
    QRandomGenerator rng(91);
    const QStringList picks = {"#", "3", "31", "310"};
    for (int round = 0; round < 150; ++round) {
        QStringList b(14, "#"), o(14, "#");
        const int nB = rng.bounded(5);
        // A pick may be "#", so fewer bankers than nB can remain and the choice can exceed their
        // real number.
        for (int i = 0; i < 14; ++i)
            (i < nB ? b : o)[i] = picks[rng.bounded(picks.size())];
        const int choice = rng.bounded(nB + 1);
        const QString sel = (nB ? b.join(',') + "$" : QString()) + o.join(',') + "|" + QString::number(choice);
        QString bankers, others;
        int c = 0, no = 0, nb = 0;
        TR9Func::CheckR9Code(sel, bankers, others, c, no, nb);
        // The expansion takes numbered picks, so its input is built from what CheckR9Code
        // returned, without the banker part when no banker remains.
        const QString stored = nb ? bankers + "$" + others + "|9|" + QString::number(c) : others + "|9";
        QStringList lines;
        TR9Func::GetR9DanChipFsCode(stored, lines);
        int64_t bets = 0;
        for (const QString& line : lines) {
            int64_t n = 1;
            ASSERT_EQ(line.count(',') + 1, 9) << qPrintable(line);
            // A line is worth the product of its digits after "=": one "31" and eight single picks
            // make 2 bets. No lines leave 0, which the formula must then return as well.
            for (const QString& item : line.split(','))
                n *= item.mid(item.indexOf('=') + 1).size();
            bets += n;
        }
        ASSERT_EQ(TR9Func::GetR9CodeCount(sel), bets) << qPrintable(sel);
    }
}

TEST(CompoundCode, ExpandsEveryForm)
{
    // The old entry must vanish, because the function replaces the list instead of appending.
    QStringList list{"stale"};
    ExpandCompoundCode("3(10)#", list, false);
    EXPECT_EQ(list, QStringList({"31#", "30#"}));
    // With true, * becomes 0, 1 and 3 in turn; with false it is kept as a character. The last
    // position varies fastest.
    ExpandCompoundCode("(31)*", list, true);
    EXPECT_EQ(list, QStringList({"30", "31", "33", "10", "11", "13"}));
    ExpandCompoundCode("(31)*", list, false);
    EXPECT_EQ(list, QStringList({"3*", "1*"}));
    ExpandCompoundCode("31,0", list, true);
    EXPECT_EQ(list, QStringList({"30", "10"}));
    ExpandCompoundCode("310", list, false);  // one position
    EXPECT_EQ(list, QStringList({"3", "1", "0"}));
    // One empty position between commas makes the whole code yield nothing.
    ExpandCompoundCode("3,,1", list, false);
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace
