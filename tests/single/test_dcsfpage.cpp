// The single-match win/lose page in the real main window against the local service: the
// football-only view and the order of the machine pick's candidates.
#include "DcPageFixture.h"

#include "base/wire/JsonRead.h"
#include "single/fraDcSf.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uDcMatchRows.h"

#include <gtest/gtest.h>

namespace {

TEST(DcSfPriorityOrder, HighestFirstByExchange)
{
    // (match number, priority) in list order -> match numbers after ordering.
    const struct {
        QList<QPair<int, int>> in;
        QList<int> numbers;
    } cases[] = {
        {{{1, 3}, {3, 5}, {4, 3}, {5, 1}, {8, 2}}, {3, 1, 4, 8, 5}},
        // Not a stable order: the two 1s come out reversed.
        {{{1, 1}, {2, 1}, {3, 2}}, {3, 2, 1}},
    };
    for (const auto& c : cases) {
        QList<QPair<int, int>> order = c.in;
        TfaDcSf::OrderByPriority(order);
        QList<int> numbers;
        for (const auto& e : order)
            numbers << e.first;
        EXPECT_EQ(numbers, c.numbers);
    }
}

class DcSfPageTest : public DcPageFixtureOf<TfaDcSf> {
protected:
    DcSfPageTest() : DcPageFixtureOf<TfaDcSf>(LotKind::DcSf) {}
    static int otherSportRows(TfaDcSf* p, bool& allDisabled)
    {
        int n = 0;
        allDisabled = true;
        for (const TDcRowView& v : p->RowViews())
            if (v.item && !TfaDcSf::IsFootball(*v.item)) {
                ++n;
                allDisabled = allDisabled && !v.enabled;
            }
        return n;
    }
};

TEST_F(DcSfPageTest, FootballOnlyBoxHidesOrDisablesOtherSports)
{
    TfaDcSf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->spAllmatchs->isChecked());
    bool disabled = false;
    EXPECT_EQ(otherSportRows(p, disabled), 0);

    p->spAllmatchs->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherSportRows(p, disabled) > 0; }, 15000));
    EXPECT_TRUE(disabled);

    p->spAllmatchs->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherSportRows(p, disabled) == 0 && !p->RowViews().isEmpty(); }, 15000));
}

} // namespace
