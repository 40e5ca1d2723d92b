// A page's code list: the removals it notes, what a plan's codes and the page's own codes make of
// the hash and the bought flag, and what may go to a text file.
#include "TestSupport.h"

#include "lottery/uDcCode.h"
#include "ui/pages/uPageCodeList.h"

#include <gtest/gtest.h>

namespace {

// A code row as the list reads it: the 1-based code it shows (0: none) and its tick.
struct Row {
    int code = 0;
    bool ticked = false;
    int id() const { return code; }
    bool selected() const { return ticked; }
};

TPageCodeList PlanList()
{
    TPageCodeList list(std::make_unique<TDcCode>());
    list.TakePlanCodes(QStringLiteral("h1"), QStringLiteral("3100\r\n1100\r\n0000\r\n"), QString());
    return list;
}

TEST(PageCodeList, DeletingTickedRowsNotesTheFirstRemovalOnly)
{
    TPageCodeList list = PlanList();
    ASSERT_EQ(list.Count(), 3);
    Row none[] = {{1, false}, {2, false}, {0, true}};
    QList<Row*> rows = {&none[0], &none[1], &none[2]};
    EXPECT_FALSE(list.DeleteTicked(rows, 300));   // a ticked row without a code is no removal
    EXPECT_EQ(list.BeforeDelCount(), 0);
    EXPECT_EQ(list.Count(), 3);

    none[1].ticked = true;
    EXPECT_TRUE(list.DeleteTicked(rows, 300));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Codes().GetStringCode(1), QStringLiteral("0000"));
    EXPECT_EQ(list.BeforeDelCount(), 300);
    none[1].ticked = false;
    none[0].ticked = true;
    EXPECT_TRUE(list.DeleteTicked(rows, 40));
    EXPECT_EQ(list.BeforeDelCount(), 300);
    EXPECT_EQ(list.Hash(), QStringLiteral("h1"));   // still the plan's codes, thinned by hand
}

// Which codes may be written to a text file ("号码保存" writes them only for a saved or bought
// plan, or in replay), after each way codes come and go.
TEST(PageCodeList, TextFilesOnlyForThePlansCodes)
{
    const struct {
        const char* name;
        std::function<void(TPageCodeList&)> act;
        bool mayWrite, savesToText;
    } cases[] = {
        {"a smart filter's codes", [](TPageCodeList&) {}, true, false},
        {"saved", [](TPageCodeList& l) { l.SetBought(true); }, true, true},
        {"saved, then a new plan's codes", [](TPageCodeList& l) {
             l.SetBought(true);
             l.TakePlanCodes(QStringLiteral("h2"), QStringLiteral("3333\r\n"), QString());
         }, true, false},
        {"saved, then cleared", [](TPageCodeList& l) {
             l.SetBought(true);
             l.Clear();
         }, false, false},
        {"the page's own codes", [](TPageCodeList& l) {
             l.SetBought(true);
             l.TakeOwnCodes();
         }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPageCodeList list = PlanList();
        c.act(list);
        EXPECT_EQ(list.MayWriteText(false), c.mayWrite);
        EXPECT_EQ(list.SavesToText(false), c.savesToText);
        EXPECT_TRUE(list.MayWriteText(true));
        EXPECT_TRUE(list.SavesToText(true));
    }
    TPageCodeList cleared = PlanList();
    cleared.NoteFirstRemoval(12);
    cleared.Clear();
    EXPECT_EQ(cleared.Count(), 0);
    EXPECT_EQ(cleared.BeforeDelCount(), 0);
    EXPECT_TRUE(cleared.Hash().isEmpty());
}

} // namespace
