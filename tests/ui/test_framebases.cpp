// Frame bases and the play-page base: settings members per class, sub-frame switching by the
// detail type, the replay rule, copies of the match items, the server-time label, the caption
// and the marquee pieces.
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/pages/fraBet.h"
#include "ui/pages/fraLottery.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A frame with one control kept in its settings.
class TfaTestFilter : public TfaBet {
    Q_OBJECT
public:
    explicit TfaTestFilter(QWidget* owner = nullptr)
        : TfaBet(owner), spnCount(new QSpinBox(this))
    {
        // QSpinBox clamps setValue to its range, so a stored count above 1000 would come back as
        // 1000 and be saved as that.
        spnCount->setRange(0, 1000);
    }
    void GetConfig() override { Config["count"] = spnCount->value(); }
    void SetConfig() override
    {
        ++setConfigCalls;
        // A member without "count" yields 7, which is how the tests tell a default from a stored
        // value.
        spnCount->setValue(Config.value("count", 7));
    }
    void ClearCode() override { ++clearCodeCalls; }
    void SetAllowRegain(bool value) override { regain = value; }

    QSpinBox* spnCount;
    int setConfigCalls = 0;
    int clearCodeCalls = 0;
    // Three states: -1 until SetAllowRegain is called, then 0 or 1 for the value passed, so a
    // frame that was skipped differs from one that was given false.
    int regain = -1;
};

// A second frame class (proxy-buy or batch role).
class TfaTestBatch : public TfaTestFilter {
    Q_OBJECT
public:
    using TfaTestFilter::TfaTestFilter;
};

// A page: filter frame always, proxy-buy and batch frames on request.
class TfaTestPage : public TfaLottery {
    Q_OBJECT
public:
    // The sub-frames are created as children of the page and then handed to the base through
    // GlFrame, DgFrame and BatchFrame. A frame that is not requested leaves its base pointer
    // untouched, which is how a page without a batch frame is built.
    TfaTestPage(QWidget* owner, bool withDg, bool withBatch)
        : TfaLottery(owner), cbbissue(new QComboBox(this)), spnLocal(new QSpinBox(this))
    {
        filter = TfaBet::Create<TfaTestFilter>(this);
        GlFrame = filter;
        if (withDg) {
            dg = TfaBet::Create<TfaTestBatch>(this);
            DgFrame = dg;
        }
        if (withBatch) {
            batch = TfaBet::Create<TfaTestBatch>(this);
            BatchFrame = batch;
        }
    }
    void SetConfig() override
    {
        ++setConfigCalls;
        checked = Config.value("checked", false);
    }
    void GetConfig() override { Config["checked"] = checked; }
    // Config_local ends up in LocalSettings and Config in UserSettings, so the two values of this
    // page are stored in different documents.
    void GetConfig_Local() override { Config_local["local"] = spnLocal->value(); }
    void setConfig_Local() override { spnLocal->setValue(Config_local.value("local", 3)); }
    // Counts the request and loads nothing, so a test can tell whether a reload was asked for
    // without a service.
    void RefreshIssue() override { ++refreshCalls; }
    void ClearCode() override { ++clearCodeCalls; }
    // Hands back the very pointer the test stored, so the test can check that the page keeps the
    // same list object.
    std::shared_ptr<TDcItems> GetEnableMatchItems() override { return enabled; }
    TfaBet* Current() const { return curFrame; }

    QComboBox* cbbissue;
    QSpinBox* spnLocal;
    TfaTestFilter* filter = nullptr;
    TfaTestBatch* dg = nullptr;
    TfaTestBatch* batch = nullptr;
    std::shared_ptr<TDcItems> enabled;
    bool checked = false;
    int setConfigCalls = 0;
    int refreshCalls = 0;
    int clearCodeCalls = 0;
};

// A different page class around the same TfaTestBatch. The settings are filed by class name, so
// its frame reads and writes the member that TfaTestPage's batch frame uses.
class TfaOtherPage : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaOtherPage(QWidget* owner)
        : TfaLottery(owner)
    {
        shared = TfaBet::Create<TfaTestBatch>(this);
        BatchFrame = shared;
    }
    TfaTestBatch* shared;
};

// The settings documents and the application variables are globals that outlive a test. They are
// emptied before each one; otherwise a count saved by one test, such as 12 or 55, would be the
// starting value of the next.
class FrameBases : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppVars();
        UserSettings = Json::object();
        LocalSettings = Json::object();
        SetLotteryHost(nullptr);
        area.resize(980, 600);
        // isVisible() is true only when the ancestors are shown as well, so the visibility checks
        // on the sub-frames need this widget on screen.
        area.show();
    }
    // The busy cursor is shared by the whole process, so it is cleared here in case a test leaves
    // it set.
    void TearDown() override { SetScreenCursorBusy(false); }

    QWidget area;
};

TEST_F(FrameBases, FirstCreationAddsEmptyMembersUnderTheClassNames)
{
    // Create does more than construct: it adds the missing settings members, applies them and
    // sizes the page to its parent. Both flags are false, so the filter is the sole sub-frame.
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    // The page's members exist before anything was changed; the frame's holds its first value
    // only once it is saved.
    EXPECT_TRUE(UserSettings.contains("TfaTestPage"));
    EXPECT_TRUE(LocalSettings.contains("TfaTestPage"));
    // On a mutable document operator[] adds a missing key as null, so the contains() checks have
    // to come first. A null would not equal the empty object either.
    EXPECT_EQ(UserSettings["TfaTestPage"], Json::object());
    EXPECT_EQ(UserSettings["TfaTestFilter"], Json::object());
    EXPECT_EQ(page->filter->setConfigCalls, 1);
    EXPECT_EQ(page->filter->spnCount->value(), 7);   // the default of an empty member
    // The page applies LocalSettings after construction, UserSettings only with a detail type.
    EXPECT_EQ(page->spnLocal->value(), 3);
    // The page's own SetConfig waits for SetDotType or ReloadConfig, whereas the filter frame was
    // already given its settings once during creation.
    EXPECT_EQ(page->setConfigCalls, 0);
    // The page fills its parent.
    EXPECT_EQ(page->size(), area.size());

    // Three values with three destinations: 42 goes to the page's member in LocalSettings, the
    // check mark to its member in UserSettings, and 12 to the member of the filter's class.
    page->spnLocal->setValue(42);
    page->checked = true;
    page->filter->spnCount->setValue(12);
    // Free collects the values from the page and its sub-frame before they go. The pointer is dead
    // afterwards, so the checks below read only the documents.
    TfaLottery::Free(page);
    EXPECT_EQ(UserSettings["TfaTestPage"]["checked"], true);
    EXPECT_EQ(LocalSettings["TfaTestPage"]["local"], 42);
    EXPECT_EQ(UserSettings["TfaTestFilter"]["count"], 12);
}

// The value travels through the shared member: the first page saves 55, the other page class
// starts with 55 and saves 56, and a new page of the first class starts with 56.
TEST_F(FrameBases, PagesEmbeddingOneFrameClassShareItsMember)
{
    auto* first = TfaLottery::Create<TfaTestPage>(&area, false, true);
    first->batch->spnCount->setValue(55);
    TfaLottery::Free(first);
    // Asserted because the rest of the test builds on this stored value.
    ASSERT_EQ(UserSettings["TfaTestBatch"]["count"], 55);

    auto* other = TfaLottery::Create<TfaOtherPage>(&area);
    EXPECT_EQ(other->shared->spnCount->value(), 55);
    other->shared->spnCount->setValue(56);
    TfaLottery::Free(other);

    auto* again = TfaLottery::Create<TfaTestPage>(&area, false, true);
    EXPECT_EQ(again->batch->spnCount->value(), 56);
    TfaLottery::Free(again);
}

TEST_F(FrameBases, DetailTypeChoosesTheSubFrame)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, true, true);
    // A child of a visible parent that is added later stays hidden until it is shown, and the
    // sub-frames cannot be visible before their page is.
    page->show();

    page->SetDotType(dtDaiGo);
    EXPECT_EQ(page->Current(), page->dg);
    EXPECT_TRUE(page->dg->isVisible());
    EXPECT_FALSE(page->filter->isVisible());
    EXPECT_FALSE(page->batch->isVisible());
    // The frame that becomes current has its codes cleared once as part of the switch.
    EXPECT_EQ(page->dg->clearCodeCalls, 1);

    page->SetDotType(dtBatch);
    EXPECT_EQ(page->Current(), page->batch);
    EXPECT_TRUE(page->batch->isVisible());
    EXPECT_FALSE(page->dg->isVisible());

    page->SetDotType(dtNone);
    EXPECT_EQ(page->Current(), page->filter);
    EXPECT_TRUE(page->filter->isVisible());
    EXPECT_FALSE(page->batch->isVisible());
    // Still one after three switches: the filter was cleared when it became current, not at
    // creation or when the other frames took over.
    EXPECT_EQ(page->filter->clearCodeCalls, 1);
    // Three detail types were set, and each applied the page settings once and asked for the list
    // once.
    EXPECT_EQ(page->setConfigCalls, 3);
    EXPECT_EQ(page->refreshCalls, 3);
    TfaLottery::Free(page);
}

TEST_F(FrameBases, BatchTypeWithoutBatchFrameChangesNoFrameButStillAppliesAndLoads)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    page->show();
    page->SetDotType(dtNone);
    ASSERT_EQ(page->Current(), page->filter);
    // Taken after the first switch, which has already cleared the filter, so the later comparison
    // shows whether the second switch cleared it again.
    const int clears = page->filter->clearCodeCalls;

    // Written straight into the document behind the page's back. SetDotType must read it from
    // there, so a private copy of the member taken at creation would still say false.
    UserSettings["TfaTestPage"]["checked"] = true;
    page->SetDotType(dtBatch);
    EXPECT_EQ(page->DotType(), dtBatch);
    EXPECT_EQ(page->Current(), page->filter);
    EXPECT_TRUE(page->filter->isVisible());
    EXPECT_EQ(page->filter->clearCodeCalls, clears);
    // One call from dtNone and one from dtBatch: a missing frame skips the switch but not the
    // settings or the reload.
    EXPECT_EQ(page->setConfigCalls, 2);
    EXPECT_TRUE(page->checked);   // SetConfig ran against the live member
    EXPECT_EQ(page->refreshCalls, 2);
    TfaLottery::Free(page);
}

// The reload is skipped only when the replay flag is set and CurLotType equals SelLotType. With
// the flag set, kinds 1 and 2 reload, and without the flag equal kinds 1 and 1 reload too. The
// page settings are applied in all three cases.
TEST_F(FrameBases, ReplayOnTheKindOnShowKeepsTheList)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, true, true);
    struct Case {
        bool regain;
        uint8_t cur, sel;
        int reloads;
    };
    const Case cases[] = {{true, 1, 1, 0}, {true, 1, 2, 1}, {false, 1, 1, 1}};
    for (const Case& c : cases) {
        page->SetAllowregain(c.regain);
        CurLotType = c.cur;
        SelLotType = c.sel;
        // One page serves all the cases and its counters keep growing, so each case compares the
        // difference and not the total.
        const int before = page->refreshCalls;
        const int applied = page->setConfigCalls;
        page->SetDotType(dtBatch);
        EXPECT_EQ(page->refreshCalls - before, c.reloads) << c.regain << " " << int(c.cur) << " " << int(c.sel);
        EXPECT_EQ(page->setConfigCalls - applied, 1);
    }
    TfaLottery::Free(page);
}

TEST_F(FrameBases, ReplayFlagReachesProxyBuyAndBatchFramesOnly)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, true, true);
    page->SetAllowregain(true);
    EXPECT_TRUE(page->GetAllowregain());
    EXPECT_EQ(page->dg->regain, 1);
    EXPECT_EQ(page->batch->regain, 1);
    // Still the initial -1: the filter frame was never told, which is not the same as being told
    // false.
    EXPECT_EQ(page->filter->regain, -1);
    page->SetAllowregain(false);
    EXPECT_EQ(page->batch->regain, 0);
    TfaLottery::Free(page);
}

TEST_F(FrameBases, MatchItemsReachTheBatchFrameAsIndependentCopies)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, true);
    auto items = std::make_shared<TDcItems>();
    // Index and Hosts get a different value per item, so a copy in the wrong order or of the wrong
    // item would show.
    for (int i = 0; i < 3; ++i) {
        TDcItem* it = items->AddItem();
        it->Index = 100 + i;
        it->Hosts = QStringLiteral("主%1").arg(i);
    }
    page->enabled = items;
    // Reset so that the count of one below belongs to GetAllEnableMatchItems and not to anything
    // done during creation.
    page->batch->clearCodeCalls = 0;
    page->GetAllEnableMatchItems();
    // The page shares the list object it was given, while the batch frame receives its own items.
    // The loop below therefore expects equal contents at different addresses.
    EXPECT_EQ(page->AllMatchItems(), items);
    EXPECT_EQ(page->batch->clearCodeCalls, 1);
    ASSERT_EQ(page->batch->allitems.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page->batch->allitems.Items(i)->Index, 100 + i);
        EXPECT_NE(page->batch->allitems.Items(i), items->Items(i));
    }
    // Editing the source after the copy proves the independence: the frame keeps the old host
    // name.
    items->Items(0)->Hosts = QStringLiteral("改");
    EXPECT_EQ(page->batch->allitems.Items(0)->Hosts, QStringLiteral("主0"));

    page->SetAllMatchItems(std::make_shared<TDcItems>());
    EXPECT_TRUE(page->batch->allitems.IsEmpty());
    // A null list is accepted and leaves the frame with no items, as an empty list does.
    page->SetAllMatchItems(nullptr);
    EXPECT_TRUE(page->batch->allitems.IsEmpty());

    page->Setissuecur(QStringLiteral("26051"));
    EXPECT_EQ(page->batch->issuecur, QStringLiteral("26051"));
    TfaLottery::Free(page);
}

TEST_F(FrameBases, ReloadConfigRebindsAfterTheDocumentWasReplaced)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    // This 9 is never saved. The reload has to read the new document without first writing the
    // controls back, or 9 would replace the 31.
    page->filter->spnCount->setValue(9);
    // A log-in replaces the document.
    UserSettings = Json::parse(R"({"TfaTestFilter":{"count":31},"TfaTestPage":{"checked":true}})");
    // The page and its filter frame both take up their members of the new document: the count
    // becomes 31 and the check mark is set.
    page->ReloadConfig();
    EXPECT_EQ(page->filter->spnCount->value(), 31);
    EXPECT_TRUE(page->checked);
    // A registration replaces it with an empty one: the members come back at once.
    UserSettings = Json::object();
    page->ReloadConfig();
    // The empty member is added again by the reload itself, and because it has no "count" the spin
    // box falls back to 7.
    EXPECT_EQ(UserSettings["TfaTestFilter"], Json::object());
    EXPECT_EQ(page->filter->spnCount->value(), 7);
    TfaLottery::Free(page);
}

TEST_F(FrameBases, BettingFrameMultipleAndSpinEdit)
{
    auto* frame = TfaBet::Create<TfaBetting>(&area);
    // Values below 1 are raised to 1, so 0 and -5 both give 1, while 1 and 99 pass unchanged.
    for (auto [in, out] : std::initializer_list<std::pair<int, int>>{{0, 1}, {-5, 1}, {1, 1}, {99, 99}}) {
        frame->SetMultiple(in);
        EXPECT_EQ(frame->Multiple(), out) << in;
    }
    // The last multiple set was 99, yet the spin box still shows 1: SetMultiple does not write
    // into the control.
    EXPECT_EQ(frame->spsknspndtmultiple->value(), 1);
    EXPECT_EQ(frame->spsknspndtmultiple->minimum(), 1);
    EXPECT_EQ(frame->spsknspndtmultiple->maximum(), 99);
    frame->SetCode(QStringLiteral("1:3/1"));
    EXPECT_EQ(frame->GetCode(), QStringLiteral("1:3/1"));
    EXPECT_EQ(frame->size(), area.size());
    // Leaves a picture in the temporary directory for looking at the layout by eye; the test does
    // not depend on the save succeeding.
    frame->grab().save(QDir::temp().filePath("vx_fabetting.png"));
    TfaBet::Free(frame);
    EXPECT_TRUE(UserSettings.contains("TfaBetting"));
}

TEST_F(FrameBases, ServerTimeLabelFollowsTheServiceClockByTheMinute)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    const QDate day(2031, 3, 4);   // far from the local clock
    // The text stops at the minute, so 09:15:00 and 09:15:59 give the same label and 09:16:00 is
    // the first to change it.
    const struct {
        QTime time;
        const char* text;
    } ticks[] = {{QTime(9, 15, 0), "2031-03-04 09:15"},
                 {QTime(9, 15, 59), "2031-03-04 09:15"},
                 {QTime(9, 16, 0), "2031-03-04 09:16"}};
    for (const auto& t : ticks) {
        SetServerTime(QDateTime(day, t.time));
        // Calling the timer's handler directly avoids waiting for a real tick; that the timer runs
        // once a second is checked separately below.
        page->ServerTimerTimer();
        EXPECT_EQ(page->sklblservertime->text(), QString::fromLatin1(t.text));
    }
    page->grab().save(QDir::temp().filePath("vx_falottery.png"));
    EXPECT_TRUE(page->ServerTimer->isActive());
    EXPECT_EQ(page->ServerTimer->interval(), 1000);
    TfaLottery::Free(page);
}

// The agent's name appears in brackets only when both the code and the name are filled in; with
// either one empty the caption is just title and version.
TEST_F(FrameBases, CaptionCarriesAgentOnlyWithCodeAndName)
{
    EXPECT_EQ(AgentCaption("T", "a1", "代理", "2.5.1"), QStringLiteral("T【代理】 - 2.5.1"));
    EXPECT_EQ(AgentCaption("T", "a1", "", "2.5.1"), QStringLiteral("T - 2.5.1"));
    EXPECT_EQ(AgentCaption("T", "", "代理", "2.5.1"), QStringLiteral("T - 2.5.1"));

    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    // The expected version is worked out the same way as for the caption, so the test holds for
    // any build number. Parts that are exactly "0" must be gone from it.
    const QString version = DropZeroParts(TShareFunc::GetFileVersion(QString(), true));
    EXPECT_FALSE(version.split('.').contains(QStringLiteral("0")));
    // Creating the page is enough to set the title, and it lands on the top-level window, here the
    // test's area.
    EXPECT_EQ(area.windowTitle(), QGuiApplication::applicationDisplayName() + QStringLiteral(" - ") + version);
    TfaLottery::Free(page);
}

TEST_F(FrameBases, MarqueePageWithoutItemsKeepsStyleListAndScript)
{
    InitMarqueePieces();
    // Joined in page order with nothing between the body head and the list tail, which is where
    // the items would go. The list must still be a closed, empty element for the script to find by
    // its id.
    const QString page = MarqueeStyle + MarqueeBodyHead + MarqueeListTail + MarqueeScript;
    EXPECT_TRUE(page.startsWith(QStringLiteral("<style type=\"text/css\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("/uploads/xhtext.jpg) repeat-x")));
    EXPECT_TRUE(page.contains(QStringLiteral("<ul class=\"list\" id=\"news_list\">\n</ul>")));
    EXPECT_TRUE(page.contains(QStringLiteral("scrollTitle(3000, 50);")));
    EXPECT_TRUE(page.trimmed().endsWith(QStringLiteral("</body>")));
}

TEST_F(FrameBases, WaitThreadEndReturnsAtOnceUnlessAsked)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    // Atomic because the main thread writes it while the worker polls it. The worker holds it by
    // reference, so the thread must have ended before this function returns.
    std::atomic<bool> release{false};
    QThread* worker = QThread::create([&] {
        while (!release)
            QThread::msleep(5);
    });
    worker->start();
    page->WaitThreadEnd(worker);   // WaitThread is false after creation
    // The worker cannot end by itself while release is false, so a call that waited here would not
    // have come back.
    EXPECT_TRUE(worker->isRunning());

    // With WaitThread set the wait lasts until the thread ends.
    page->SetWaitThread(true);
    // The timer fires on this thread, so it can release the worker only if WaitThreadEnd keeps
    // processing events. A plain blocking wait would hang here.
    QTimer::singleShot(50, [&] { release = true; });
    page->WaitThreadEnd(worker);
    EXPECT_TRUE(worker->isFinished());
    // Joins the thread before the delete, because destroying a QThread that is still running
    // aborts the program.
    worker->wait();
    delete worker;
    TfaLottery::Free(page);
}

TEST_F(FrameBases, IssueToLoadSkipsTheFirstItem)
{
    QComboBox box;
    // An empty box has no current item, and the result is an empty string just as for the first
    // item.
    EXPECT_EQ(TfaLottery::IssueToLoad(&box), QString());
    box.addItems({QStringLiteral("当前期"), QStringLiteral("26050"), QStringLiteral("26049")});
    box.setCurrentIndex(0);
    EXPECT_EQ(TfaLottery::IssueToLoad(&box), QString());
    // From the second item on the text itself is the issue to load: index 2 gives "26049".
    box.setCurrentIndex(2);
    EXPECT_EQ(TfaLottery::IssueToLoad(&box), QStringLiteral("26049"));
}

TEST_F(FrameBases, ReminderSwitchesLiveInUserSettings)
{
    auto* page = TfaLottery::Create<TfaTestPage>(&area, false, false);
    // With the settings document empty, the switch reads as off.
    EXPECT_FALSE(page->GetBanIntervalRemind());
    page->SetBanIntervalRemind(true);
    page->SetBanTestRemind(false);
    // The setters write to the top level of the document, not to a member named after the class,
    // and the values are there before the page is freed.
    EXPECT_EQ(UserSettings["ir"], true);
    EXPECT_EQ(UserSettings["tr"], false);
    EXPECT_TRUE(page->GetBanIntervalRemind());
    TfaLottery::Free(page);
}

}   // namespace

#include "test_framebases.moc"
