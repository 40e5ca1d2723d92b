// A page's request in flight (TRequestSlot): the release of the page's button once the request
// has ended, a re-send taking the slot over, the busy cursor, and a slot gone with its page. The
// purchase flow (TPagePurchase): what it sends when the page's selection changes during its
// waits, and what its answer marks bought.
#include "BoxTexts.h"
#include "TestSupport.h"

#include "api/Plans.h"
#include "base/net/uReq.h"
#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/fraLottery.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/pages/uPageRequest.h"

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

// ---- the purchase flow ------------------------------------------------------------------------

// A request that ends at once with the answer given.
class TAnswerJob : public TReqThread {
protected:
    void Execute() override {}
};

// A page with a selection (picks and codes) and one purchase, which records what it confirmed,
// sent and marked bought.
struct FakePage {
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    TPageRequests requests;
    TPagePurchase flow{widget.get(), requests};
    QString picks = QStringLiteral("0=3,1=3/1");
    QString codes = QStringLiteral("31\n33");
    std::vector<TPurchaseSnapshot> confirmed, sent;
    std::vector<bool> covers;
    int bought = 0;
    bool enabled = true;
    TPlanResult answer;

    FakePage()
    {
        answer.ok = true;
        answer.rmb = 8;
    }
    std::optional<TPurchaseSnapshot> onShow() const
    {
        TPurchaseSnapshot s;
        s.selection = picks;
        s.codes = codes;
        s.count = codes.count(QLatin1Char('\n')) + 1;
        s.issue = QStringLiteral("26001");
        return s;
    }
    // What the user does meanwhile: other picks (the selection changes) and 智能过滤 (its reply
    // brings other codes for the same picks).
    void changePicks()
    {
        picks = QStringLiteral("0=0,1=3/1");
        requests.SelectionChanged();
    }
    void smartFilterReply() { codes = QStringLiteral("31\n30"); }

    TPurchaseOrder order(const std::function<void()>& duringConfirmation = {})
    {
        TPurchaseOrder o;
        o.enable = [this](bool on) { enabled = on; };
        o.checks = [] { return true; };
        o.current = [this] { return onShow(); };
        o.confirm = [this, duringConfirmation](const TPurchaseSnapshot& s, TPurchaseChoice& choice) {
            confirmed.push_back(s);
            choice.type = ptPurchase;
            if (duringConfirmation)
                duringConfirmation();
            return true;
        };
        o.cover = [](const TPurchaseSnapshot&, const TPurchaseChoice&) { return true; };
        o.send = [this](const TPurchaseSnapshot& s, const TPurchaseChoice&, bool cover, Plans::TDone done) {
            sent.push_back(s);
            covers.push_back(cover);
            auto* job = new TAnswerJob;
            QObject::connect(job, &QThread::finished, qApp, [done, r = answer] { done(r); });
            return job;
        };
        o.success = [](const TPurchaseChoice&) { return QStringLiteral("bought"); };
        o.bought = [this] { ++bought; };
        return o;
    }
    void waitEnd() const { ASSERT_EVENTUALLY(!flow.Busy() && !ScreenCursorBusy(), 10000); }
};

class PagePurchaseFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        AllowRepeatNotRemind = false;
    }
    QStringList boxes() const { return BoxTexts(*ui); }
    ScopedScriptedUi ui;
};

// The user changes the picks, or smart filtering brings other codes, while the confirmation or
// the balance refresh waits: the purchase sends the selection that was confirmed, or nothing
// with the message; the command comes back either way.
TEST_F(PagePurchaseFlow, SendsTheConfirmedSelectionOrNothing)
{
    enum class When { Confirmation, Refresh };
    const struct {
        const char* name;
        When when;
        bool picks, filter;
    } cases[] = {
        {"nothing changes", When::Refresh, false, false},
        {"picks changed during the refresh", When::Refresh, true, false},
        {"smart filter during the refresh", When::Refresh, false, true},
        {"picks and smart filter during the refresh", When::Refresh, true, true},
        {"picks changed during the confirmation", When::Confirmation, true, false},
        {"smart filter during the confirmation", When::Confirmation, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePage page;
        const TPurchaseSnapshot pressed = *page.onShow();
        const auto user = [&page, &c] {
            if (c.picks)
                page.changePicks();
            if (c.filter)
                page.smartFilterReply();
        };
        page.flow.RefreshBalances = [&](QObject*) {
            EXPECT_TRUE(page.flow.Busy());
            EXPECT_FALSE(page.enabled);
            if (c.when == When::Refresh)
                user();
            return true;
        };
        const int before = int(boxes().size());
        ui->answerDialog(mrOk);
        page.flow.Run(page.order(c.when == When::Confirmation ? std::function<void()>(user) : nullptr));
        ASSERT_NO_FATAL_FAILURE(page.waitEnd());
        ASSERT_EQ(page.confirmed.size(), 1u);
        EXPECT_EQ(page.confirmed[0], pressed);
        const bool changed = c.picks || c.filter;
        if (changed) {
            EXPECT_TRUE(page.sent.empty());
            EXPECT_EQ(boxes().value(before), PurchaseChangedText);
            EXPECT_EQ(page.bought, 0);
        } else {
            ASSERT_EQ(page.sent.size(), 1u);
            EXPECT_EQ(page.sent[0], pressed);
            EXPECT_EQ(boxes().value(before), QStringLiteral("bought"));
            EXPECT_EQ(page.bought, 1);
        }
        EXPECT_TRUE(page.enabled);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// An answer that comes after the selection changed: what the purchase took is taken, its success
// shown, but the codes on show are not marked bought.
TEST_F(PagePurchaseFlow, AnAnswerForAnOlderSelectionMarksNothingBought)
{
    for (const bool generation : {true, false}) {
        SCOPED_TRACE(generation ? "picks changed" : "codes changed");
        FakePage page;
        CurUser.RMB = 100;
        TPurchaseOrder order = page.order();
        order.send = [&page, generation, send = order.send](const TPurchaseSnapshot& s, const TPurchaseChoice& ch,
                                                            bool cover, Plans::TDone done) {
            // The user acts once the request has gone, before its answer.
            TReqThread* job = send(s, ch, cover, std::move(done));
            generation ? page.changePicks() : page.smartFilterReply();
            return job;
        };
        page.flow.RefreshBalances = [](QObject*) { return true; };
        ui->answerDialog(mrOk);
        page.flow.Run(order);
        ASSERT_NO_FATAL_FAILURE(page.waitEnd());
        EXPECT_EQ(page.sent.size(), 1u);
        EXPECT_EQ(page.bought, 0);
        EXPECT_DOUBLE_EQ(CurUser.RMB, 92);
        EXPECT_EQ(boxes().last(), QStringLiteral("bought"));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// A repeat refusal asks once; the confirmed re-send runs the whole flow again (confirmation
// included) and sends "cover"; a refusal of that re-send is only shown.
TEST_F(PagePurchaseFlow, RepeatRefusalAsksOnceAndResendsWithCover)
{
    FakePage page;
    page.flow.RefreshBalances = [](QObject*) { return true; };
    page.answer.ok = false;
    page.answer.repeat = true;
    page.answer.error = QStringLiteral("该方案已经购买");
    ui->answerDialog(mrOk);   // the repeat question
    ui->answerDialog(mrOk);   // the refusal of the re-send
    page.flow.Run(page.order());
    ASSERT_EVENTUALLY(page.sent.size() == 2 && !page.flow.Busy() && !ScreenCursorBusy(), 10000);
    EXPECT_EQ(page.confirmed.size(), 2u);
    EXPECT_EQ(page.covers, (std::vector<bool>{false, true}));
    EXPECT_EQ(boxes().last(), QStringLiteral("该方案已经购买"));
    EXPECT_EQ(page.bought, 0);
    EXPECT_TRUE(page.enabled);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The page goes while the balances are refreshed: nothing is sent and nothing touched.
TEST_F(PagePurchaseFlow, PageGoneDuringTheRefreshSendsNothing)
{
    FakePage page;
    page.flow.RefreshBalances = [&page](QObject* owner) {
        EXPECT_EQ(owner, page.widget.get());
        page.widget.reset();
        return false;
    };
    page.flow.Run(page.order());
    EXPECT_TRUE(page.sent.empty());
    EXPECT_FALSE(page.enabled);   // nobody to give the command back to
    EXPECT_TRUE(boxes().isEmpty());
}

} // namespace
