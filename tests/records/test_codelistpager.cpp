// The pager panel of the plan windows' code lists: pages of either list, the buttons and the
// drop-down, pages out of range, the toggle between all codes and the all-right codes.
#include "records/uCodeListPager.h"
#include "ui/kit/SkinKit.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Records the draws a pager asks for, in order, as (page, allRight) pairs, so a test can compare
// the whole sequence and notice a draw too many. The handler keeps a pointer to this object, so it
// must not be moved after attach.
struct Drawn {
    std::vector<std::pair<int, bool>> pages;
    void attach(TCodeListPager& p)
    {
        p.OnShowPage = [this](int page, bool allRight) { pages.emplace_back(page, allRight); };
    }
};

TEST(CodeListPager, PagesThroughTheButtonsAndTheDropDown)
{
    // 35 codes at 15 a page make 15 + 15 + 5, so 3 pages; at 20 a page they make 20 + 15, so 2.
    for (const auto& [size, pages] : {std::pair{15, 3}, std::pair{20, 2}}) {
        TCodeListPager p(nullptr, size);
        Drawn d;
        d.attach(p);
        p.SetCounts(35, 0);
        p.FillPageList(35);
        EXPECT_EQ(p.APageCount, pages) << size;
        EXPECT_EQ(p.cb1->count(), pages) << size;
        p.GoTo(1);
        p.AdvToolButton5->click();   // before the first: ignored
        for (int k = 1; k < pages; ++k)
            p.AdvToolButton4->click();
        p.AdvToolButton4->click();   // after the last: ignored
        EXPECT_EQ(p.CurPage, pages) << size;
        EXPECT_EQ(p.cb1->currentIndex(), pages - 1) << size;
        p.AdvToolButton3->click();
        p.AdvToolButton2->click();
        p.AdvToolButton5->click();
        // GoTo draws page 1, the next button pages 2 onwards, then first, last and previous. At 15
        // a page that is 1, 2, 3, 1, 3, 2; the two ignored clicks must add nothing.
        std::vector<std::pair<int, bool>> want{{1, false}};
        for (int k = 2; k <= pages; ++k)
            want.emplace_back(k, false);
        want.insert(want.end(), {{1, false}, {pages, false}, {pages - 1, false}});
        EXPECT_EQ(d.pages, want) << size;
        p.cb1->setCurrentIndex(0);
        p.cb1Change();
        EXPECT_EQ(d.pages.back(), (std::pair{1, false}));
        EXPECT_TRUE(p.Wanted());
    }
    TCodeListPager none(nullptr, 20);
    // No codes give no pages to choose; with the toggle button hidden as well, the panel has
    // nothing to offer and is not wanted.
    none.FillPageList(0);
    EXPECT_EQ(none.cb1->count(), 0);
    none.btnView->hide();
    EXPECT_FALSE(none.Wanted());
}

TEST(CodeListPager, ToggleBetweenAllCodesAndTheAllRightCodes)
{
    TCodeListPager p(nullptr, 15);
    Drawn d;
    d.attach(p);
    p.SetCounts(35, 5);
    // Choosing the list this way sets the button's text and the page count but draws nothing: the
    // expected pages below begin with the click's.
    p.ShowAllRight(true);
    EXPECT_EQ(p.btnView->text(), TCodeListPager::ShowAllText);
    EXPECT_EQ(p.APageCount, 1);
    p.btnView->click();
    EXPECT_EQ(p.btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_EQ(p.APageCount, 3);
    p.NextClick();
    // Page 2 was showing; changing the list goes back to page 1.
    p.btnView->click();
    EXPECT_EQ(p.btnView->text(), TCodeListPager::ShowAllText);
    EXPECT_EQ(p.APageCount, 1);
    EXPECT_EQ(d.pages, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {1, true}}));

    // Nothing all right: a click changes nothing, unless the window lets it through.
    TCodeListPager e(nullptr, 15);
    Drawn de;
    de.attach(e);
    e.SetCounts(35, 0);
    e.FillPageList(35);
    e.btnView->click();
    EXPECT_EQ(e.btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_TRUE(de.pages.empty());
    // The click now switches to the empty list: 0 pages, and so still no draw.
    e.IgnoreEmptyToggle = false;
    e.btnView->click();
    EXPECT_EQ(e.btnView->text(), TCodeListPager::ShowAllText);
    EXPECT_EQ(e.APageCount, 0);
    EXPECT_TRUE(de.pages.empty());

    // Besides disabling the button this returns to the full list, so the page count goes from 0
    // back to 3.
    e.DisableToggle();
    EXPECT_FALSE(e.btnView->isEnabled());
    EXPECT_EQ(e.btnView->toolTip(), QStringLiteral("无全对记录"));
    EXPECT_EQ(e.btnView->text(), TCodeListPager::OnlyAllRightText);
    EXPECT_EQ(e.APageCount, 3);
}
}
