// The menu setup: tiles, slots, the add and remove marks, drags and drops carried by real drag
// events, the "new" marks and what is stored.
#include "DialogLayoutCheck.h"
#include "MenuSetDrops.h"

#include "shell/frmMenuSet.h"
#include "ui/kit/UiServices.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

namespace {

// Ids run from 0 to 13 and index hints directly, so the loop bound and the array have to change
// together. Only 11, 12 and 13 are flagged as new, and the checks on the "new" marks depend on
// exactly those three.
Json MenuList()
{
    const char* hints[] = {"功能管理", "我的账户", "投注记录", "中奖查询", "中奖排行", "专家访谈", "系统设置",
                           "帮助中心", "官方网站", "官方论坛", "比分直播", "有奖任务", "足球数据", "足球比分"};
    Json list = Json::array();
    for (int id = 0; id <= 13; ++id)
        list.push_back(Json{{"new", id >= 11}, {"id", id}, {"hint", hints[id]}});
    return list;
}

// Each test starts from empty UserSettings and a host whose callbacks only record: refreshed
// counts menu refreshes and ran collects the ids that were run. A test that needs a stored list
// writes UserSettings["menuset"] before it calls open().
class MenuSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        UserSettings = Json::object();
        host.MenuInfo = [] { return MenuList(); };
        host.RefreshMenu = [this] { ++refreshed; };
        host.RunMenuAction = [this](int id) { ran << id; };
    }

    std::unique_ptr<TfmMenuSet> open()
    {
        auto d = std::make_unique<TfmMenuSet>(nullptr, host);
        // Shown without a modal loop, so the test goes on driving the dialog itself and result()
        // stays 0 until something closes it. The processEvents call lets pending show and layout
        // events run before anything is checked.
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    static QList<bool> backs(const TfmMenuSet& d)
    {
        QList<bool> out;
        // Slots are numbered 4 to 7, after the three fixed functions. isHidden() looks at the
        // widget's own hide flag, so the answer does not depend on whether its parents are
        // visible.
        for (int n = 4; n <= 7; ++n)
            out << !d.back(n)->isHidden();
        return out;
    }

    TMenuSetHost host;
    int refreshed = 0;
    QList<int> ran;
    ScopedScriptedUi ui;
};

TEST_F(MenuSetTest, DefaultsAndOk)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("更多功能"));
    EXPECT_EQ(d->clientSize(), QSize(672, 445));
    EXPECT_EQ(SlotIds(*d), (QList<int>{4, 5, 10, 11}));
    EXPECT_EQ(backs(*d), (QList<bool>{true, true, true, true}));
    ASSERT_EQ(d->tiles.size(), 13u);   // id 0 has no tile
    // A tile's index is its id minus one, and a row holds seven. Index 7 therefore starts the
    // second row at y 121, and index 12 is column 5 there, at x 5 * 88 + 14 = 454.
    EXPECT_EQ(d->tiles[0]->pos(), QPoint(14, 32));
    EXPECT_EQ(d->tiles[7]->pos(), QPoint(14, 121));
    EXPECT_EQ(d->tiles[12]->pos(), QPoint(5 * 88 + 14, 121));
    // Opening with the default list stores nothing; the string with 1,2,3 ahead of the four slots
    // is written by OK.
    EXPECT_FALSE(UserSettings.contains("menuset"));
    d->btnok->click();
    EXPECT_EQ(d->result(), mrOk);
    EXPECT_EQ(UserSettings["menuset"], "1,2,3,4,5,10,11");
    EXPECT_GE(refreshed, 1);
}

TEST_F(MenuSetTest, NewMarksAreSeenAlsoWithoutOk)
{
    {
        auto d = open();
        for (TImageDraw* t : d->tiles)
            EXPECT_EQ(!t->imgnew->isHidden(), t->imgmenu->tag >= 11) << t->imgmenu->tag;
        EXPECT_EQ(d->hpnewmenu, QStringLiteral("11,12,13"));
        d->AddMyMenu(nullptr, 12);   // a change that cancel discards
        d->reject();
    }
    // Having opened the dialog is enough to store the new ids as seen, and it refreshes the menu
    // once. The added function is dropped by reject(), so "menuset" stays absent. The host still
    // flags 11 to 13 as new, yet the second dialog shows no mark because of the stored ids.
    EXPECT_EQ(UserSettings["hpnewmenu"], "11,12,13");
    EXPECT_FALSE(UserSettings.contains("menuset"));
    EXPECT_EQ(refreshed, 1);
    auto again = open();
    for (TImageDraw* t : again->tiles)
        EXPECT_TRUE(t->imgnew->isHidden());
}

TEST_F(MenuSetTest, FixedFunctionsHaveNoMarks)
{
    auto d = open();
    for (TImageDraw* t : d->tiles) {
        const int id = t->imgmenu->tag;
        EXPECT_EQ(t->showadd(), id > 3) << id;
        EXPECT_EQ(t->imgback->isHidden(), id <= 3) << id;
    }
    // The fixed pictures stand alone; only the four slots have a background with a remove mark.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("imgback%1").arg(i)), nullptr);
    // Pressing a tile's add mark adds; pressing beside it does not.
    UserSettings["menuset"] = "1,2,3,4";
    // This second dialog starts from the shortened list, so slots 5 to 7 are free and there is
    // room to add.
    auto e = open();
    TImageDraw* tile12 = e->tileOf(12);
    // Both presses go to the same widget, so the position alone decides: (40, 5) misses the add
    // mark and (64, 10) hits it.
    QTest::mouseClick(tile12->imgback, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(e->cmenu, QStringLiteral("1,2,3,4"));
    QTest::mouseClick(tile12->imgback, Qt::LeftButton, {}, QPoint(64, 10));
    EXPECT_EQ(e->cmenu, QStringLiteral("1,2,3,4,12"));
    // An empty slot reads as 0; function 12 takes the first free one.
    EXPECT_EQ(SlotIds(*e), (QList<int>{4, 12, 0, 0}));
}

TEST_F(MenuSetTest, SlotDragExchangesFunctions)
{
    auto d = open();
    // Slot 7 holds function 11 by default. Starting a drag there sets bchange, which turns the
    // drop into an exchange: 4,5,10,11 becomes 11,5,10,4 while the fixed 1,2,3 stay in front. The
    // drop clears bchange again.
    TDragImage* drag = d->imgStartDrag(7);
    EXPECT_TRUE(d->bchange);
    EXPECT_EQ(drag->tag(), 11);
    EXPECT_EQ(drag->hotSpot(), QPoint(drag->Bitmap().width() / 2, drag->Bitmap().height() / 2));
    DropOnSlot(*d, 4, drag);
    EXPECT_EQ(d->cmenu, QStringLiteral("1,2,3,11,5,10,4"));
    EXPECT_EQ(SlotIds(*d), (QList<int>{11, 5, 10, 4}));
    EXPECT_FALSE(d->bchange);
    EXPECT_EQ(d->newindex, 4);
}

TEST_F(MenuSetTest, TileDropFillsTheFirstFreeSlot)
{
    UserSettings["menuset"] = "1,2,3,4,5";
    auto d = open();
    // Slots 6 and 7 are both free and the drop lands on 7, but the list has no gaps, so function
    // 12 becomes its sixth entry and shows in slot 6.
    DropOnSlot(*d, 7, d->tileOf(12)->NewDrag());
    EXPECT_EQ(SlotIds(*d), (QList<int>{4, 5, 12, 0}));
    EXPECT_EQ(backs(*d), (QList<bool>{true, true, true, false}));
    // Data that is none of ours is refused.
    QMimeData other;
    // The text is the id of a real function, so the refusal rests on the kind of data and not on
    // its value.
    other.setText(QStringLiteral("12"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->img(7), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(MenuSetTest, RemoveMarkShiftsTheRestLeft)
{
    auto d = open();
    QTest::mouseClick(d->back(5), Qt::LeftButton, {}, QPoint(20, 40));   // beside the mark
    EXPECT_EQ(SlotIds(*d), (QList<int>{4, 5, 10, 11}));
    QTest::mouseClick(d->back(5), Qt::LeftButton, {}, QPoint(60, 6));
    // Removing 5 moves 10 and 11 one slot to the left, and the emptied last slot loses its
    // background.
    EXPECT_EQ(d->cmenu, QStringLiteral("1,2,3,4,10,11"));
    EXPECT_EQ(SlotIds(*d), (QList<int>{4, 10, 11, 0}));
    EXPECT_EQ(backs(*d), (QList<bool>{true, true, true, false}));
}

TEST_F(MenuSetTest, FullAndRepeatedChoicesChangeNothing)
{
    auto d = open();
    // Three fixed functions and four slots make seven entries, which is full. Another one brings
    // up splbl2 and is dropped.
    d->AddMyMenu(nullptr, 12);
    EXPECT_TRUE(d->splbl2->isVisible());
    EXPECT_FALSE(d->splbl1->isVisible());
    EXPECT_EQ(d->cmenu, QStringLiteral("1,2,3,4,5,10,11"));
    // With a full list, a tile dropped on an occupied slot does not replace the function there.
    DropOnSlot(*d, 4, d->tileOf(13)->NewDrag());
    EXPECT_EQ(d->cmenu, QStringLiteral("1,2,3,4,5,10,11"));

    // The argument is a slot number, not a function id: slot 7 holds 11, so 11 goes. That leaves
    // room, and adding 5 is then refused as a repeat, with splbl1 instead of splbl2.
    d->DeleteMyMenu(7);
    d->AddMyMenu(nullptr, 5);
    EXPECT_TRUE(d->splbl1->isVisible());
    EXPECT_FALSE(d->splbl2->isVisible());
    EXPECT_EQ(d->cmenu, QStringLiteral("1,2,3,4,5,10"));
    d->AddMyMenu(nullptr, 13);
    // A successful add clears the earlier message.
    EXPECT_FALSE(d->splbl1->isVisible());
    EXPECT_EQ(SlotIds(*d), (QList<int>{4, 5, 10, 13}));
}

TEST_F(MenuSetTest, TileClickRunsItsFunctionWithTheDialogOpen)
{
    auto d = open();
    QTest::mouseClick(d->tileOf(1)->imgmenu, Qt::LeftButton);
    QTest::mouseClick(d->tileOf(11)->imgmenu, Qt::LeftButton);
    EXPECT_EQ(ran, (QList<int>{1, 11}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->result(), 0);
}

TEST_F(MenuSetTest, BrokenStoredListIsShownRepaired)
{
    struct Case {
        const char *stored, *shown;
    };
    // The fixed 1,2,3 always come first, whatever was stored. In the first case x, 99 and the
    // second 5 are dropped, then 5,10,11,12 fill the slots and 13 falls past the limit of seven.
    // In the third, the blanks around 4 are ignored, while the empty entry, -1 and 0 are dropped.
    const Case cases[] = {
        {"5,1,x,5,99,2,10,11,12,13,3", "1,2,3,5,10,11,12"},
        {"1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7"},
        {"12, 4 ,,-1,0", "1,2,3,12,4"},
        {"1,2,3", "1,2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UserSettings["menuset"] = c.stored;
        auto d = open();
        EXPECT_EQ(d->cmenu, QString::fromUtf8(c.shown));
    }
    UserSettings["menuset"] = "5,1,x,5,99,2,10,11,12,13,3";
    auto d = open();
    EXPECT_EQ(SlotIds(*d), (QList<int>{5, 10, 11, 12}));
}

TEST_F(MenuSetTest, LaysOutCleanly)
{
    ApplySkin(*qApp);
    // Two functions in the slots leave two empty, so the layout is checked with both kinds of
    // slot.
    UserSettings["menuset"] = "1,2,3,4,5";
    TfmMenuSet d(nullptr, host);
    ExpectCleanLayout(&d, &d, QStringLiteral("fmMenuSet"));
}
}
