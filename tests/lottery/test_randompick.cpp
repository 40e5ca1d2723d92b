// The machine pick's draw: how many rows, none twice, only eligible ones, and every row can be
// drawn.
#include "lottery/uRandomPick.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(RandomPick, DrawsWantedDistinctRowsInTheirOrder)
{
    struct Case {
        int count, wanted, expected;
    };
    const Case cases[] = {{6, 3, 3}, {6, 6, 6}, {6, 9, 6}, {6, 0, 0}, {6, -1, 0}, {0, 2, 0}, {1, 1, 1}};
    QRandomGenerator random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " rows, " << c.wanted << " wanted");
        QList<QString> rows;
        for (int i = 0; i < c.count; ++i)
            rows << QStringLiteral("row%1").arg(i);
        for (int round = 0; round < 50; ++round) {
            const QList<QString> picked = PickRandomRows(rows, c.wanted, random);
            ASSERT_EQ(picked.size(), c.expected);
            int last = -1;
            for (const QString& row : picked) {
                const int at = int(rows.indexOf(row));
                ASSERT_GT(at, last);   // eligible, none twice, in the rows' order
                last = at;
            }
        }
    }
}

TEST(RandomPick, EveryRowAndEveryChoiceCanComeUp)
{
    QRandomGenerator random(11);
    const QList<int> rows = {10, 11, 12, 13, 14};
    std::map<int, int> drawn;
    std::set<QList<int>> choices;
    for (int round = 0; round < 400; ++round) {
        const QList<int> picked = PickRandomRows(rows, 2, random);
        choices.insert(picked);
        for (int row : picked)
            ++drawn[row];
    }
    EXPECT_EQ(choices.size(), 10u);   // all pairs of five
    for (int row : rows)
        EXPECT_GT(drawn[row], 80) << row;   // about 160 each
}

} // namespace
