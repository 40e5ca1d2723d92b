// The jingcai selection value: the texts and lists built from picked matches, the bounds a plan
// takes, and a move that leaves nothing behind.
#include "lottery/uJcSelection.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller owns the match. Selections must not depend on it, since several calls below pass a
// temporary that is gone after the statement.
std::unique_ptr<TJcItem> Match(int id, int number, const QDateTime& kickoff, const char* hosts, const char* away)
{
    auto it = std::make_unique<TJcItem>();
    it->id = id;
    it->Index = number;
    it->MatchTime = kickoff;
    it->Hosts = QString::fromUtf8(hosts);
    it->Away = QString::fromUtf8(away);
    it->lotlose = -1;
    return it;
}

TEST(JcSelection, BuiltFromPickedMatchesInOrder)
{
    // Tuesday 2014-02-25 00:30 belongs to Monday's sale: 1001 is "140224001".
    const QDateTime tuesdayNight(QDate(2014, 2, 25), QTime(0, 30));
    const QDateTime tuesday(QDate(2014, 2, 25), QTime(20, 0));
    const auto a = Match(501, 1001, tuesdayNight, "甲", "乙");
    const auto b = Match(502, 2003, tuesday, "丙", "丁");
    const auto c = Match(503, 2005, tuesday, "戊", "己");

    TJcSelection s;
    EXPECT_EQ(s.first, -1);
    s.Add(*a, 4, QStringLiteral("31"), false);
    s.Add(*b, 7, QStringLiteral("0"), true);
    s.Add(*c, 9, QStringLiteral("74"), false);

    EXPECT_EQ(s.Count(), 3);
    // Each entry is the place in the order of adding, not the grid position, followed by the
    // outcomes split by "/" and the flag given to Add as T or F.
    EXPECT_EQ(s.text, QStringLiteral("0=3/1/F,1=0/T,2=7/4/F"));
    // Entries with the flag set stand before the "$" and the others after it. Each keeps its own
    // index, so the second match is still 1 although it comes first.
    EXPECT_EQ(s.RequestForm(), QStringLiteral("1=0$0=3/1,2=7/4"));
    EXPECT_EQ(s.ids, QStringLiteral("501,502,503"));
    EXPECT_EQ(s.names, QStringList({"甲 VS 乙", "丙 VS 丁", "戊 VS 己"}));
    EXPECT_EQ(s.dateIds, QStringList({"140224001", "140225003", "140225005"}));
    EXPECT_EQ(s.numbers, QStringList({"1001", "2003", "2005"}));
    EXPECT_EQ(s.positions, QStringList({"4", "7", "9"}));
    // The positions given to Add count from 1, while first and last count from 0: 4 becomes 3 and
    // 9 becomes 8. An empty selection has -1 in both.
    EXPECT_EQ(s.first, 3);
    EXPECT_EQ(s.last, 8);
    // The items are copies: a later change of the loaded match does not reach them.
    ASSERT_EQ(s.items.Count(), 3);
    a->Hosts = QStringLiteral("改");
    EXPECT_EQ(s.items.Items(0)->Hosts, QStringLiteral("甲"));
    EXPECT_EQ(s.items.Items(2)->id, 503);
    EXPECT_DOUBLE_EQ(s.items.Items(2)->lotlose, -1);

    // Clear must also empty the copied items and put first and last back to -1, so the selection
    // is like a new one.
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.items.Count(), 0);
    EXPECT_TRUE(s.text.isEmpty() && s.ids.isEmpty());
    EXPECT_EQ(s.first, -1);
    EXPECT_EQ(s.last, -1);
}

TEST(JcSelection, PlannableFromTwoToTwelveMatches)
{
    const struct {
        int matches;
        // Both ends of the range are tested with the value just outside: 1 and 2, 12 and 13.
        bool plannable;
    } cases[] = {{0, false}, {1, false}, {2, true}, {12, true}, {13, false}};
    for (const auto& c : cases) {
        TJcSelection s;
        for (int k = 0; k < c.matches; ++k)
            s.Add(*Match(k + 1, 1001 + k, QDateTime(QDate(2026, 3, 5), QTime(20, 0)), "主", "客"), k + 1,
                  QStringLiteral("3"), false);
        EXPECT_EQ(s.Plannable(), c.plannable) << c.matches;
    }
}

TEST(JcSelection, MoveTakesEverythingAndLeavesNothing)
{
    TJcSelection s;
    s.Add(*Match(1, 1001, QDateTime(QDate(2026, 3, 5), QTime(20, 0)), "主", "客"), 2, QStringLiteral("3"), false);
    s.Add(*Match(2, 1002, QDateTime(QDate(2026, 3, 5), QTime(21, 0)), "主", "客"), 5, QStringLiteral("1"), false);

    // The source must be emptied as well. Moving plain numbers only copies them, so without a
    // reset s.first would still be 1 while the selection has no matches.
    TJcSelection moved(std::move(s));
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_EQ(moved.items.Count(), 2);
    EXPECT_EQ(moved.ids, QStringLiteral("1,2"));
    EXPECT_EQ(moved.first, 1);
    EXPECT_EQ(moved.last, 4);
    EXPECT_EQ(s.Count(), 0);          // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
    EXPECT_EQ(s.items.Count(), 0);    // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(s.first, -1);           // NOLINT(bugprone-use-after-move)

    // Assigned over a selection that held other matches: only the new ones stay.
    TJcSelection held;
    // The target starts with a match of its own, so that an assignment which appended or kept old
    // items would show.
    held.Add(*Match(9, 1009, QDateTime(QDate(2026, 3, 5), QTime(22, 0)), "主", "客"), 9, QStringLiteral("0"), true);
    held = std::move(moved);
    EXPECT_EQ(held.ids, QStringLiteral("1,2"));
    // The texts and the copied items are separate members, so both are checked; the items must be
    // exactly the two moved ones, in the same order.
    ASSERT_EQ(held.items.Count(), 2);
    EXPECT_EQ(held.items.Items(1)->id, 2);
    EXPECT_EQ(moved.items.Count(), 0);   // NOLINT(bugprone-use-after-move)
}

} // namespace
