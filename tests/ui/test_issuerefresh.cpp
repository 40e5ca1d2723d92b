// Reloading a page's match list on a loader thread: the swap on the main thread against the
// local service, stale results dropped, a failed load restoring the page, and a page destroyed
// while its load runs never touched.
#include "SuiteService.h"

#include "base/state/uAppVar.h"
#include "base/net/uReq.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/pages/fraLottery.h"
#include "ui/pages/uIssueRefresh.h"
#include "lottery/uJcList.h"

#include <QApplication>
#include <QComboBox>
#include <QMutex>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

QMutex gJcUnitLock;

// A jingcai-like page: its list, an issue box and a control panel.
class TfaRefreshPage : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaRefreshPage(QWidget* owner)
        : TfaLottery(owner), cbbissue(new QComboBox(this)), pnlControl(new QPushButton(this))
    {
        FList.SetServerURl(MatchDataUrl + QStringLiteral("jc/spf"));
    }
    void RefreshIssue() override
    {
        StartIssueLoad<TJcList>(
            FList, &gJcUnitLock, IssueToLoad(cbbissue),
            [](TJcList& l) {
                l.AllowBall = true;
                l.UseCache = false;
                l.AllowExpire = true;
            },
            [this] {
                ++views;
                cbbissue->clear();
                cbbissue->addItems(FList.Issues());
                shownItems = FList.AllItems().Count();
            },
            pnlControl, [this](const QString& e) { errors << e; });
    }
    TJcList FList;
    QComboBox* cbbissue;
    QPushButton* pnlControl;
    int views = 0;
    int shownItems = -1;
    QStringList errors;
};

class IssueRefresh : public SuiteService {
protected:
    void SetUp() override
    {
        ResetAppVars();
        SetAppTerminating(false);
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        UserSettings = Json::object();
        LocalSettings = Json::object();
    }
    void TearDown() override
    {
        SetScreenCursorBusy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the event loop until done() or the time is up.
    static bool spin(const std::function<bool()>& done, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    QWidget area;
};

TEST_F(IssueRefresh, LoadsOverHttpAndSwapsOnTheMainThread)
{
    auto* page = TfaLottery::Create<TfaRefreshPage>(&area);
    const TJcItems* before = &page->FList.AllItems();
    page->SetDotType(dtNone);   // starts the first load; WaitThread is off, so it returns at once
    EXPECT_TRUE(ScreenCursorBusy());
    EXPECT_FALSE(page->pnlControl->isEnabled());
    ASSERT_TRUE(spin([&] { return page->views == 1 && page->pnlControl->isEnabled(); }));
    EXPECT_GT(page->shownItems, 0);
    EXPECT_EQ(&page->FList.AllItems(), before);   // the page keeps its list object
    EXPECT_EQ(page->FList.AllItems().Count(), page->shownItems);
    EXPECT_FALSE(page->FList.Issues().isEmpty());
    EXPECT_FALSE(ScreenCursorBusy());
    EXPECT_TRUE(page->errors.isEmpty());
    TfaLottery::Free(page);
}

TEST_F(IssueRefresh, WaitingPageGetsItsListBeforeTheCallReturns)
{
    auto* page = TfaLottery::Create<TfaRefreshPage>(&area);
    page->SetWaitThread(true);
    page->RefreshIssue();
    EXPECT_EQ(page->views, 1);
    EXPECT_GT(page->shownItems, 0);
    EXPECT_FALSE(ScreenCursorBusy());
    TfaLottery::Free(page);
}

TEST_F(IssueRefresh, FailedLoadRestoresCursorAndPanelWithoutTheEndEvent)
{
    auto* page = TfaLottery::Create<TfaRefreshPage>(&area);
    page->FList.SetServerURl(BaseUrl + QStringLiteral("/dz/nosuchkind"));
    page->SetWaitThread(true);
    page->RefreshIssue();
    ASSERT_TRUE(spin([&] { return page->pnlControl->isEnabled() && !ScreenCursorBusy(); }));
    EXPECT_EQ(page->views, 0);
    ASSERT_EQ(page->errors.size(), 1);
    EXPECT_FALSE(page->errors[0].isEmpty());
    TfaLottery::Free(page);
}

TEST_F(IssueRefresh, PageShownBeforeShowsItsDocumentsAtOnceAndTheSameRefreshLeavesIt)
{
    auto* shown = TfaLottery::Create<TfaRefreshPage>(&area);
    shown->SetWaitThread(true);
    shown->RefreshIssue();   // this process loads the documents
    const int items = shown->shownItems;
    ASSERT_GT(items, 0);
    TfaLottery::Free(shown);

    // The page made again (a kind switch back): its first load shows the documents loaded
    // before the call returns, and the load runs behind.
    auto* page = TfaLottery::Create<TfaRefreshPage>(&area);
    page->SetDotType(dtNone);
    EXPECT_EQ(page->views, 1);
    EXPECT_EQ(page->shownItems, items);
    EXPECT_EQ(TIssueRefresh::Pending(page), 1);
    EXPECT_TRUE(ScreenCursorBusy());
    ASSERT_TRUE(spin([&] { return TIssueRefresh::Pending(page) == 0; }));
    // The service answered the same documents: the page was left as it was, and the load ended
    // as any other.
    EXPECT_EQ(page->views, 1);
    EXPECT_TRUE(page->pnlControl->isEnabled());
    EXPECT_FALSE(ScreenCursorBusy());
    // A later load of the same page is an ordinary one.
    page->SetWaitThread(true);
    page->RefreshIssue();
    EXPECT_EQ(page->views, 2);
    TfaLottery::Free(page);

    // An address this process never loaded: nothing before the load.
    auto* other = TfaLottery::Create<TfaRefreshPage>(&area);
    other->FList.SetServerURl(MatchDataUrl + QStringLiteral("jc/spf?other"));
    other->SetDotType(dtNone);
    EXPECT_EQ(other->views, 0);
    ASSERT_TRUE(spin([&] { return TIssueRefresh::Pending(other) == 0; }));
    TfaLottery::Free(other);
}

// The generic piece with loads the test controls.
struct GatedLoad {
    QSemaphore gate;
    std::atomic<int> applied{0};
};

TEST_F(IssueRefresh, StaleResultIsDropped)
{
    QObject page;
    QWidget panel;
    auto first = std::make_shared<GatedLoad>();
    auto second = std::make_shared<GatedLoad>();
    int ends = 0;
    auto start = [&](std::shared_ptr<GatedLoad> g) {
        auto* job = new TIssueRefresh(
            &page, [g](QString*) { g->gate.acquire(); return true; }, [g] { ++g->applied; });
        job->ControlPanel = &panel;
        job->OnEnd = TIssueRefresh::TEndEvent([&](QObject*) { ++ends; });
        return QPointer<QThread>(job->Start());
    };
    QPointer<QThread> a = start(first);
    QPointer<QThread> b = start(second);
    EXPECT_EQ(TIssueRefresh::Pending(&page), 2);
    second->gate.release();
    ASSERT_TRUE(spin([&] { return !b; }));
    EXPECT_EQ(second->applied, 1);
    EXPECT_FALSE(panel.isEnabled());   // the older load still runs
    first->gate.release();
    ASSERT_TRUE(spin([&] { return !a && panel.isEnabled(); }));
    EXPECT_EQ(first->applied, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TIssueRefresh::Pending(&page), 0);
}

TEST_F(IssueRefresh, PageDestroyedDuringTheLoadIsNeverTouched)
{
    auto* page = new QWidget;
    auto gate = std::make_shared<GatedLoad>();
    bool ended = false;
    auto* job = new TIssueRefresh(
        page, [gate](QString*) { gate->gate.acquire(); return true; }, [gate] { ++gate->applied; });
    job->ControlPanel = page;
    job->OnEnd = TIssueRefresh::TEndEvent(page, [&](QObject*) { ended = true; });
    SetScreenCursorBusy(true);
    QPointer<QThread> t = job->Start();
    delete page;
    gate->gate.release();
    ASSERT_TRUE(spin([&] { return !t; }));
    EXPECT_EQ(gate->applied, 0);
    EXPECT_FALSE(ended);
}

TEST_F(IssueRefresh, WaitEndsWhenThePageIsDestroyedMeanwhile)
{
    auto* page = TfaLottery::Create<TfaRefreshPage>(&area);
    QPointer<TfaRefreshPage> guard(page);
    auto gate = std::make_shared<GatedLoad>();
    auto* job = new TIssueRefresh(
        page, [gate](QString*) { gate->gate.acquire(); return true; }, [gate] { ++gate->applied; });
    QPointer<QThread> t = job->Start();
    page->SetWaitThread(true);
    // A kind switch inside the wait frees the page.
    QTimer::singleShot(30, [page] { TfaLottery::Free(page); });
    page->WaitThreadEnd(t);
    EXPECT_FALSE(guard);
    EXPECT_TRUE(t);   // the load is still running: the wait ended because the page went
    gate->gate.release();
    ASSERT_TRUE(spin([&] { return !t; }));
    EXPECT_EQ(gate->applied, 0);
}

}   // namespace

#include "test_issuerefresh.moc"
