/*
 * Checks the pass type table from both sides: a known type must give its parlay sizes, and a text
 * outside the table must give none. The sizes are then tied to the bet count, so that the size
 * lookup and JcPassBetCount cannot drift apart.
 */
#include "lottery/uLotVocab.h"
#include "lottery/uTouZhuCalc.h"

#include <gtest/gtest.h>

namespace {

struct PassCase {
    const char* pass;
    std::vector<int> sizes;
};

const std::vector<PassCase> kTable = {
    {"1*1", {1}},       {"单关", {1}},       {"2*1", {2}},        {"3*3", {2}},       {"4*6", {2}},
    {"5*10", {2}},      {"6*15", {2}},       {"3*1", {3}},        {"4*4", {3}},       {"6*20", {3}},
    {"4*1", {4}},       {"5*5", {4}},        {"7*35", {4}},       {"8*70", {4}},      {"5*1", {5}},
    {"6*6", {5}},       {"7*21", {5}},       {"8*56", {5}},       {"6*1", {6}},       {"7*7", {6}},
    {"8*28", {6}},      {"7*1", {7}},        {"8*8", {7}},        {"8*1", {8}},       {"3*4", {2, 3}},
    {"5*20", {2, 3}},   {"6*35", {2, 3}},    {"4*5", {3, 4}},     {"4*11", {2, 3, 4}}, {"6*50", {2, 3, 4}},
    {"5*6", {4, 5}},    {"5*16", {3, 4, 5}}, {"5*26", {2, 3, 4, 5}}, {"6*7", {5, 6}},  {"6*22", {4, 5, 6}},
    {"6*42", {3, 4, 5, 6}}, {"6*57", {2, 3, 4, 5, 6}}, {"7*8", {6, 7}}, {"7*120", {2, 3, 4, 5, 6, 7}},
    {"8*9", {7, 8}},    {"8*247", {2, 3, 4, 5, 6, 7, 8}},
};

TEST(PassTypeTable, EveryTypeGivesItsSizesAscendingAndNMatchesThem)
{
    ASSERT_EQ(kTable.size(), 41u);
    for (const PassCase& c : kTable) {
        // The 99 must be gone afterwards, which shows that the sizes replace the old content
        // instead of being appended to it.
        std::vector<int> sizes{99};
        EXPECT_TRUE(ParlaySubSizes(QString::fromUtf8(c.pass), sizes)) << c.pass;
        EXPECT_EQ(sizes, c.sizes) << c.pass;
        // One ticket of M one-pick matches makes N bets.
        const QString pass = QString::fromUtf8(c.pass);
        const qsizetype star = pass.indexOf(u'*');
        if (star < 0)
            continue;
        const int M = pass.left(star).toInt(), N = pass.mid(star + 1).toInt();
        // For "3*4" the sizes 2 and 3 give C(3,2) + C(3,3) = 3 + 1 = 4 bets, the number after the
        // star.
        EXPECT_EQ(JcPassBetCount(std::vector<int>(size_t(M), 1), M, N), N) << c.pass;
    }
}

TEST(PassTypeTable, TypesOutsideTheTableGiveNoSizesNeverStaleOnes)
{
    // Near misses are refused too: "03*4" and "3*4 " differ from a table entry by one character,
    // so the text must match exactly.
    for (const char* pass : {"3*7", "4*15", "5*31", "6*63", "7*127", "8*255", "3*5", "9*1", "03*4", "3*4 ", "",
                             "*", "2*", "a*b"}) {
        std::vector<int> sizes{2, 3};
        EXPECT_FALSE(ParlaySubSizes(QString::fromUtf8(pass), sizes)) << pass;
        EXPECT_TRUE(sizes.empty()) << pass;
        EXPECT_EQ(ParlaySubSizeMask(QString::fromUtf8(pass)), 0u) << pass;
    }
    // Three one-pick matches under "3*7" (which would include single bets) count nothing.
    EXPECT_EQ(JcPassBetCount({1, 1, 1}, 3, 7), 0);
}

}  // namespace
