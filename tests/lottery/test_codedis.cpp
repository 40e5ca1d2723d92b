// Pick distributions: counting (plain, left-out and handicap bytes, long codes), the file names
// of saved distributions and the lines of their history index.
#include "TestSupport.h"

#include "base/state/unt_ShareFunc.h"
#include "lottery/uCodeDis.h"

#include <QFile>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

using TestSupport::CodesOf;

// Position 0: 3 five times, 1 twice, 0 once; position 1 leaves the match out in three codes.
const std::vector<TCode> kEight = CodesOf({"33", "31", "3#", "3#", "30", "1#", "11", "00"});

class CodeDistribution : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* flag : {"d", "j"})
            ClearDisIndex(QString::fromLatin1(flag));
    }
};

TEST_F(CodeDistribution, CountsAndSharesPerPosition)
{
    TCodeDisTable t;
    CalcCodeDis(kEight, 2, t);
    EXPECT_EQ(CodeDisCellText(t[0][3]), QStringLiteral("5[62.50%]"));
    EXPECT_EQ(CodeDisCellText(t[0][1]), QStringLiteral("2[25.00%]"));
    EXPECT_EQ(CodeDisCellText(t[0][0]), QStringLiteral("1[12.50%]"));
    // Three codes leave the second match out: the shares stay below 100%.
    EXPECT_EQ(t[1][3].CodeCount + t[1][1].CodeCount + t[1][0].CodeCount, 5);
    EXPECT_DOUBLE_EQ(t[1][3].CodePercent + t[1][1].CodePercent + t[1][0].CodePercent, 5.0 / 8);
    EXPECT_EQ(t[1][2].CodeCount, 0);
}

TEST_F(CodeDistribution, HandicapBytesCountUnderTheirOutcomeAndNothingLeavesTheTable)
{
    // Jingcai: 7, 5, 4 are the handicap 3, 1, 0; 2, 6 and 9 count nowhere.
    std::vector<TCode> codes = CodesOf({"7", "5", "4", "3", "2", "6", "9"});
    TCodeDisTable t;
    CalcCodeDis(codes, 1, t);
    EXPECT_EQ(t[0][3].CodeCount, 2);
    EXPECT_EQ(t[0][1].CodeCount, 1);
    EXPECT_EQ(t[0][0].CodeCount, 1);
    EXPECT_EQ(t[0][2].CodeCount, 0);

    // The whole code length counts, up to 31 positions; a larger length is held to it.
    TCode full{};
    full.fill(3);
    CalcCodeDis(std::span<const TCode>(&full, 1), 40, t);
    EXPECT_EQ(t[MaxCodeLen - 1][3].CodeCount, 1);
    EXPECT_DOUBLE_EQ(t[MaxCodeLen - 1][3].CodePercent, 1.0);
    CalcCodeDis({}, 5, t);
    EXPECT_EQ(t[0][3].CodeCount, 0);
}

TEST_F(CodeDistribution, SavedFilesOfTheSameSecondNeverReplaceEachOther)
{
    const QString dir = GetTempDir();
    const QDateTime a(QDate(2026, 5, 1), QTime(10, 11, 12, 345));
    const QDateTime b(QDate(2026, 5, 1), QTime(10, 12, 12, 345));   // another minute
    const QString pa = NewDisFileName(dir, a);
    const QString pb = NewDisFileName(dir, b);
    const QString pc = NewDisFileName(dir, a);   // the very same moment again
    EXPECT_TRUE(pa.endsWith(QStringLiteral("20260501101112345.txt")));
    EXPECT_TRUE(pb.endsWith(QStringLiteral("20260501101212345.txt")));
    EXPECT_TRUE(pc.endsWith(QStringLiteral("20260501101112345_2.txt")));
    for (const QString& p : {pa, pb, pc})
        QFile::remove(p);
}

TEST_F(CodeDistribution, IndexLinesSplitLikeTheListShowsThem)
{
    const struct {
        const char* line;
        const char* date;
        const char* name;
        const char* file;
    } cases[] = {{"2026-01-02,名称,/tmp/a.txt", "2026-01-02", "名称", "/tmp/a.txt"},
                 {"2026-01-02,/tmp/b.txt", "2026-01-02", "/tmp/b.txt", "/tmp/b.txt"},
                 {"nocomma", "nocomma", "nocomma", "nocomma"},
                 {"2026-01-02,n,/tmp/c,d.txt", "2026-01-02", "n", "/tmp/c,d.txt"}};
    for (const auto& c : cases) {
        const TDisIndexEntry e = SplitDisIndexLine(QString::fromUtf8(c.line));
        EXPECT_EQ(e.date, QString::fromUtf8(c.date)) << c.line;
        EXPECT_EQ(e.name, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(e.file, QString::fromUtf8(c.file)) << c.line;
    }
}

// ---- choose-9 plans against the results ---------------------------------------------------------

TEST(R9PlanHits, OddsRankOfTheResult)
{
    const struct {
        int result;
        double oh, od, oa;
        int rank;
    } cases[] = {
        {3, 1.5, 3.2, 5.0, 0},   // the favourite won: first odds
        {1, 2.0, 3.2, 3.2, 1},   // a tie with the other odds: second
        {0, 1.5, 3.2, 5.0, 2},   // the outsider won: last odds
        {1, 2.0, 3.0, 4.0, 1},
        {3, 3.0, 3.0, 3.0, 1},
        {4, 1.5, 3.2, 5.0, 0},   // no such result
        {-1, 9.0, 1.0, 1.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OddsRankOfResult(c.result, c.oh, c.od, c.oa), c.rank) << c.result << " " << c.oh;
}

TEST(R9PlanHits, ResultCodesAndJudgedLines)
{
    for (const auto& [rs, code] : std::vector<std::pair<const char*, int>>{
             {"3", 3}, {" 0 ", 0}, {"*", -1}, {"", -1}, {"-1", -1}, {"x", 4}, {"2", 2}})
        EXPECT_EQ(R9ResultCode(QString::fromLatin1(rs)), code) << rs;

    // Results of five matches; the third has none.
    const std::vector<int> kj{3, 1, -1, 0, 3};
    const struct {
        const char* line;
        const char* code;
        int picks, right, wrongPos;
    } cases[] = {
        {"31013:5", "31013", 5, 4, 4},    // the multiple is cut off; any pick is right on match 3
        {"3#1#0", "3#1#0", 3, 2, 5},
        {"01#13", "01#13", 4, 2, 4},      // the last wrong pick is remembered
        {"3x103", "3x103", 5, 4, 2},      // a character that is no pick outcome is never right
        {"31003333", "31003333", 5, 5, 0},  // positions beyond the matches are ignored
        {"31", "31", 2, 2, 0},            // a short line
        {":2", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TR9LineHits h = JudgeR9Line(QString::fromLatin1(c.line), kj);
        EXPECT_EQ(h.code, QString::fromLatin1(c.code)) << c.line;
        EXPECT_EQ(h.picks, c.picks) << c.line;
        EXPECT_EQ(h.right, c.right) << c.line;
        EXPECT_EQ(h.wrongPos, c.wrongPos) << c.line;
    }
}

TEST(R9PlanHits, DistributionsMatchAPlainCountOverRandomLines)
{
    std::mt19937 rng(97);
    const int n = 14;
    std::vector<int> kj;
    for (int k = 0; k < n; ++k)
        kj.push_back(k == 5 ? -1 : int("310"[rng() % 3] - '0'));
    QStringList lines;
    for (int i = 0; i < 400; ++i) {
        // Nine picks, mostly right, so every group gets codes.
        QString code(n, u'#');
        std::vector<int> pos(n);
        std::iota(pos.begin(), pos.end(), 0);
        std::shuffle(pos.begin(), pos.end(), rng);
        for (int j = 0; j < 9; ++j) {
            const int k = pos[size_t(j)];
            const bool right = rng() % 10 < 8 && kj[size_t(k)] >= 0;
            code[k] = right ? QChar(u'0' + kj[size_t(k)]) : QChar("310"[rng() % 3]);
        }
        lines << code + (i % 3 ? QStringLiteral(":%1").arg(i % 5 + 1) : QString());
    }
    lines << QString();   // an empty line counts nowhere

    // The plain count: every line's picks, and those of the lines with nine and with eight right.
    int counts[3][n][4] = {};
    int groupLines[3] = {};
    for (const QString& line : lines) {
        const QString code = line.section(u':', 0, 0);
        if (code.isEmpty())
            continue;
        int right = 0;
        for (int k = 0; k < n; ++k)
            if (code[k] != u'#' && (kj[size_t(k)] == -1 || code[k].unicode() - u'0' == kj[size_t(k)]))
                ++right;
        const int groups[] = {0, right == 9 ? 1 : right == 8 ? 2 : -1};
        for (int g : groups) {
            if (g < 0)
                continue;
            ++groupLines[g];
            for (int k = 0; k < n; ++k)
                if (code[k] != u'#')
                    ++counts[g][k][code[k].unicode() - u'0'];
        }
    }
    const TR9CodeDis dis = R9CodeDistribution(lines, kj, n);
    EXPECT_EQ(dis.lines, groupLines[0]);
    EXPECT_EQ(dis.passLines, groupLines[1]);
    EXPECT_EQ(dis.error1Lines, groupLines[2]);
    ASSERT_GT(groupLines[1], 0);
    ASSERT_GT(groupLines[2], 0);
    const TCodeDisTable* tables[] = {&dis.all, &dis.pass, &dis.error1};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < n; ++k)
            for (int o : {3, 1, 0}) {
                const TOneCodeDis& d = (*tables[g])[size_t(k)][size_t(o)];
                EXPECT_EQ(d.CodeCount, counts[g][k][o]) << g << " " << k << " " << o;
                EXPECT_DOUBLE_EQ(d.CodePercent, double(counts[g][k][o]) / groupLines[g]) << g << " " << k << " " << o;
            }
    // Positions past the length stay empty.
    EXPECT_EQ(R9CodeDistribution(lines, kj, 3).all[3][3].CodeCount, 0);
}

TEST(R9PlanHits, SharesOfAPositionWithoutATotal)
{
    TCodeDisTable t{};
    t[0][3].CodeCount = 3;
    t[0][0].CodeCount = 1;
    SetCodeDisShares(t, 0, 2);   // of the position's own picks; an empty position keeps 0
    EXPECT_DOUBLE_EQ(t[0][3].CodePercent, 0.75);
    EXPECT_DOUBLE_EQ(t[1][3].CodePercent, 0);
    SetCodeDisShares(t, 8, 1);
    EXPECT_DOUBLE_EQ(t[0][0].CodePercent, 0.125);
}

}   // namespace
