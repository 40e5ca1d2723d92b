// Pick distributions: counting (plain, left-out and handicap bytes, long codes), the file names
// of saved distributions and the lines of their history index.
#include "TestSupport.h"

#include "base/state/unt_ShareFunc.h"
#include "lottery/uCodeDis.h"

#include <QFile>
#include <gtest/gtest.h>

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

}   // namespace
