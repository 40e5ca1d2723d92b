// The tag a play page's request carries: which replies apply, which are stale, and when a
// repeat refusal asks again.
#include "ui/pages/uPageRequest.h"

#include <gtest/gtest.h>

// Takes a tag from a fresh TPageRequests, changes the selection or leaves it, and checks what the
// page then makes of that tag. The first test runs a table of replies through ReplyAction, where
// the tag's age, its confirmation and the kind of refusal together decide the outcome. The second
// looks at IsCurrent alone over two changes in a row.
TEST(PageRequests, ReplyActions)
{
    struct Case {
        const char* what;
        bool changedSince;
        bool confirmed;
        bool ok;
        bool isRepeat;
        TPageReplyAction expected;
    };
    const Case cases[] = {
        {"success for the selection on show", false, false, true, false, TPageReplyAction::Apply},
        {"confirmed re-send succeeds", false, true, true, false, TPageReplyAction::Apply},
        {"success after the selection changed", true, false, true, false, TPageReplyAction::Stale},
        {"repeat refusal asks", false, false, false, true, TPageReplyAction::AskRepeat},
        {"confirmed re-send refused again is only shown", false, true, false, true, TPageReplyAction::ShowError},
        {"repeat refusal for a changed selection is only shown", true, false, false, true, TPageReplyAction::ShowError},
        {"other error", false, false, false, false, TPageReplyAction::ShowError},
        {"other error after a change", true, false, false, false, TPageReplyAction::ShowError},
    };
    for (const Case& c : cases) {
        TPageRequests page;
        const TPageRequestTag tag = page.Tag(c.confirmed);
        // The change has to follow Tag(): a tag taken after it would belong to the new selection,
        // and the rows that expect Stale or a plain error would get Apply or AskRepeat.
        if (c.changedSince)
            page.SelectionChanged();
        EXPECT_EQ(page.ReplyAction(tag, c.ok, c.isRepeat), c.expected) << c.what;
    }
}

TEST(PageRequests, EveryChangeMakesEarlierTagsStale)
{
    TPageRequests page;
    const TPageRequestTag first = page.Tag();
    page.SelectionChanged();
    const TPageRequestTag second = page.Tag();
    EXPECT_FALSE(page.IsCurrent(first));
    EXPECT_TRUE(page.IsCurrent(second));
    page.SelectionChanged();
    // The second tag was current until this change, so a tag holds good only up to the next
    // SelectionChanged.
    EXPECT_FALSE(page.IsCurrent(second));
    // A tag taken now carries no confirmation unless asked for.
    EXPECT_FALSE(page.Tag().confirmed);
    EXPECT_TRUE(page.Tag(true).confirmed);
}
