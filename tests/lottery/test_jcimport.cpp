// Reading jingcai code files of the partner-site form and making their codes.
#include "lottery/uJcImport.h"

#include <gtest/gtest.h>

namespace {
const QString Fmt = QStringLiteral("导入号码格式不正确，请检查！");
// A line has three parts: the play, the picks as match id and outcome with an optional handicap in
// brackets, and the pass with the multiple after "_". ExP, without the bracket, is expected when a
// handicap is given under filter type 0; the other format refusals below expect ExH.
const QString ExH = QStringLiteral("Pelmora格式：SPF|110523002[-1]=0,110524001=3|2*1_2");
const QString ExP = QStringLiteral("Pelmora格式：SPF|110523002=0,110524001=3|2*1_2");
}

TEST(JcImport, OneLineMakesItsCodeInGridOrder)
{
    // The blanks around the line and the empty line after it are ignored. The matches keep the
    // order of the file; the grid's order comes in only when the codes are made.
    const TJcImport r = ParseJcImport(QStringLiteral("  SPF|110523002=3,110524001=1|2*1_5 \r\n\r\n"), 0);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.passSize, 2);
    ASSERT_EQ(r.matches.size(), 2u);
    EXPECT_EQ(r.matches[0].id, "110523002");
    EXPECT_EQ(r.matches[1].outcomes, "1");
    // The grid shows the second match first.
    EXPECT_EQ(JcImportCodeText(r, {"110524001", "110523002"}), "13:5\r\n");
    // A match that could not be selected leaves its position out.
    EXPECT_EQ(JcImportCodeText(r, {"110523002", "110525009"}), "3#:5\r\n");
}

TEST(JcImport, HandicapPicksAndDistinctMatches)
{
    const QString text = QStringLiteral("SPF|110523002[-1]=0,110524001=3|2*1_2\n"
                                        "SPF|110523002=3,110524001=3|2*1_1\n"
                                        "SPF|110523002[-1]=3,110525001=0|2*1_7\n");
    // Filter type 2 is needed for the bracketed picks: the first of these lines is refused under
    // type 0 in the test below.
    const TJcImport r = ParseJcImport(text, 2);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.matches.size(), 3u);
    // A pick with a bracket is raised by 4, so 0 becomes 4 and 3 becomes 7. The match occurs in
    // all three lines, and its outcomes are collected in that order: 4, then the plain 3, then 7.
    EXPECT_EQ(r.matches[0].outcomes, "437");
    EXPECT_EQ(r.matches[1].outcomes, "3");
    // Each line gives one code with a position for every match of the grid. The first line has no
    // pick for 110525001, so its third position is "#".
    EXPECT_EQ(JcImportCodeText(r, {"110523002", "110524001", "110525001"}), "43#:2\r\n33#:1\r\n7#0:7\r\n");
}

TEST(JcImport, RefusalsAndTheirMessages)
{
    struct Case {
        const char* text;
        int filtType;
        QString error;
        // Filled only for format errors, where it shows an example line; the other messages stand
        // alone.
        QString detail;
    } cases[] = {
        {"RQSPF 110523002=3", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1|2*1", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1|2*1_", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1|2*1_x", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1|2*1_0", 0, Fmt, ExH},          // multiples 1 to 999,999
        {"SPF|110523002=3,110524001=1|2*1_1000000", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1|2*1_-2", 0, Fmt, ExH},
        {"SPF|110523002=3,110524001=1|2*1_1\nSPF|1=3,2=1,3=0|3*1_1", 0,
         QStringLiteral("导入号码中串方式不统一，请检查！"), {}},
        {"SPF|110523002=3|2*1_1", 0, QStringLiteral("导入的号码跟串方式不匹配，请检查！"), {}},
        {"SPF|110523002=3,110524001=2|2*1_1", 0, QStringLiteral("导入的号码中出现了非'3 1 0'的号码，请检查！"), {}},
        {"SPF|110523002=3,110524001=1|2*1_1", 2, QStringLiteral("混合过滤，导入的号码中出现了非'3 0'的号码，请检查！"), {}},
        {"SPF|110523002[-1]=0,110524001=3|2*1_2", 0, Fmt, ExP},
    };
    for (const Case& c : cases) {
        const TJcImport r = ParseJcImport(QString::fromUtf8(c.text), c.filtType);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.detail, c.detail) << c.text;
        // One bad line refuses the whole text. In the case with two passes the first line is good,
        // yet nothing of it may remain.
        EXPECT_TRUE(r.lines.empty() && r.matches.empty()) << c.text;
    }

    // Thirteen distinct matches over the lines.
    QString many;
    // Seven lines with two new ids each, from 110523010 to 110523023, give 14 matches. Each line
    // is valid alone, so only the limit of 12 over all lines can refuse them.
    for (int i = 0; i < 13; i += 2)
        many += QStringLiteral("SPF|1105230%1=3,1105230%2=0|2*1_1\n").arg(10 + i).arg(11 + i);
    const TJcImport r = ParseJcImport(many, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！"));
}

TEST(JcImport, PassSizeRules)
{
    // The first line's pass sets N (at least 2); a pass that is no number counts 2.
    const TJcImport three = ParseJcImport(QStringLiteral("SPF|1=3,2=1,3=0|3*1_1"), 0);
    ASSERT_TRUE(three.ok);
    EXPECT_EQ(three.passSize, 3);
    const TJcImport loose = ParseJcImport(QStringLiteral("SPF|1=3,2=1|x*1_1\nSPF|1=0,2=0|2*1_3"), 0);
    ASSERT_TRUE(loose.ok) << loose.error.toStdString();
    // Both lines count as passes of 2, so the check for a uniform pass lets them through.
    EXPECT_EQ(loose.passSize, 2);
    // An item without "=" counts towards N but picks nothing.
    const TJcImport skipped = ParseJcImport(QStringLiteral("SPF|1=3,2|2*1_1"), 0);
    ASSERT_TRUE(skipped.ok);
    // The list holds only matches with a pick, so it can be shorter than passSize.
    EXPECT_EQ(skipped.matches.size(), 1u);
}
