// A page's request in flight (TRequestSlot): the release of the page's button once the request
// has ended, a re-send taking the slot over, the busy cursor, and a slot gone with its page.
#include "TestSupport.h"

#include "base/net/uReq.h"
#include "ui/pages/fraLottery.h"
#include "ui/pages/uPagePurchase.h"

#include <QPointer>
#include <QSemaphore>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A request that ends when the test lets it.
class TGateJob : public TReqThread {
public:
    QSemaphore gate;
    void finish() { gate.release(); }

protected:
    void Execute() override { gate.acquire(); }
};

// Starts a job in slot; releases counts the slot's releases of that job.
QPointer<TGateJob> Start(TRequestSlot& slot, int& releases)
{
    auto* job = new TGateJob;
    slot.Run(job, [&releases] { ++releases; });
    return job;
}

TEST(RequestSlot, ReleasesOnceWhenTheRequestHasEnded)
{
    TRequestSlot slot;
    EXPECT_FALSE(slot.Busy());
    int releases = 0;
    QPointer<TGateJob> job = Start(slot, releases);
    EXPECT_TRUE(slot.Busy());
    EXPECT_TRUE(ScreenCursorBusy());
    job->finish();
    ASSERT_EVENTUALLY(!slot.Busy(), 10000);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(ScreenCursorBusy());
    ASSERT_EVENTUALLY(!job, 10000);
    EXPECT_EQ(releases, 1);
}

// A confirmed re-send is started while the refused request still runs: whichever ends first,
// only the re-send's end gives the button back, once, and the cursor stays busy until then.
TEST(RequestSlot, AResendTakesTheSlotOver)
{
    for (const bool resendEndsFirst : {false, true}) {
        SCOPED_TRACE(resendEndsFirst ? "the re-send ends first" : "the refused request ends first");
        TRequestSlot slot;
        int firstReleases = 0, resendReleases = 0;
        QPointer<TGateJob> first = Start(slot, firstReleases);
        QPointer<TGateJob> resend = Start(slot, resendReleases);
        if (!resendEndsFirst) {
            first->finish();
            ASSERT_EVENTUALLY(!first, 10000);
            EXPECT_TRUE(slot.Busy());
            EXPECT_TRUE(ScreenCursorBusy());
            resend->finish();
        } else {
            resend->finish();
            ASSERT_EVENTUALLY(!resend, 10000);
            EXPECT_FALSE(slot.Busy());
            first->finish();
        }
        ASSERT_EVENTUALLY(!first && !resend, 10000);
        EXPECT_FALSE(slot.Busy());
        EXPECT_FALSE(ScreenCursorBusy());
        EXPECT_EQ(firstReleases, 0);
        EXPECT_EQ(resendReleases, 1);
    }
}

TEST(RequestSlot, GoneWithItsPageReleasesNothingAndTheCursorComesBack)
{
    auto slot = std::make_unique<TRequestSlot>();
    int releases = 0;
    QPointer<TGateJob> job = Start(*slot, releases);
    slot.reset();
    job->finish();
    ASSERT_EVENTUALLY(!job, 10000);
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(ScreenCursorBusy());
}

} // namespace
