#pragma once
// A play page in the real main window, for the page tests: one local service whose clock stands
// at 10:00 today (every match of today still to come, whatever the time the tests run), the
// demo user signed in as the log-in dialog does it, every play page's first-run guides seen, and
// open(), which makes the window, brings the page up and waits for its load.
//
// A page's fixture gives only what is its own, as a PageProfile: the kind the window starts on,
// how the page is brought up in the started window, and when its load has ended.
//
//   class DcPageFixture : public PageFixture<TfaDcSpf> {
//   protected:
//       explicit DcPageFixture(uint8_t kind = LotKind::DcSpf) : PageFixture(kind) {}
//   };
#include "AccountProbe.h"
#include "MenuWindowsFixture.h"
#include "SignIn.h"
#include "TestSupport.h"

#include "account/frmLogin.h"
#include "base/state/uAppVar.h"
#include "shell/frmMain.h"
#include "ui/pages/uIssueRefresh.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>

template <class TPage>
struct PageProfile {
    // The kind the main window starts on (SelLotType, FreshPlayState).
    uint8_t kind = 0;
    // Brings the page up in the main window that has just been made; empty: the page the window
    // opens on for kind (the play state at the call: LotDetType, JcDgMode as the test set them).
    std::function<void(TfrmMain&)> bringUp;
    // True once the page's load has ended; empty: no issue load of the page is pending
    // (TIssueRefresh::Pending).
    std::function<bool(const TPage&)> loaded;
};

template <class TPage>
class PageFixture : public MenuWindowsFixture {
protected:
    explicit PageFixture(PageProfile<TPage> profile) : MenuWindowsFixture(&MorningClock), m_profile(std::move(profile)) {}
    // A page the window opens on for its kind, loaded once no issue load is pending.
    explicit PageFixture(uint8_t kind) : PageFixture(PageProfile<TPage>{kind, {}, {}}) {}

    // The service's clock (and the client's server time at the start).
    static QDateTime Clock() { return MorningClock(); }

    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        if (HasFatalFailure())
            return;
        FreshPlayState(m_profile.kind);
        PlayGuidesSeen();
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    }

    // Makes the main window (shown and exposed when shown is true, for tests that need its
    // geometry, focus or a real pointer), brings the page up and waits for its load. The page;
    // null when the window shows another one.
    TPage* open(bool shown = false)
    {
        win = std::make_unique<TfrmMain>();
        if (shown) {
            win->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        }
        if (m_profile.bringUp)
            m_profile.bringUp(*win);
        TPage* p = page();
        if (p)
            waitLoad(p);
        return p;
    }
    // The page on show, when it is one of TPage.
    static TPage* page() { return dynamic_cast<TPage*>(CurLottery); }
    // Waits until the page's load has ended (or the page is gone), then lets the posted work run.
    void waitLoad(TPage* p) const
    {
        QPointer<TPage> guard(p);
        ASSERT_EVENTUALLY(!guard || loaded(*guard), 15000);
        QCoreApplication::processEvents();
    }

    // The signed-in user's account at the service.
    AccountProbe account() const { return AccountProbe(*service, QStringLiteral("demo")); }

private:
    bool loaded(const TPage& p) const { return m_profile.loaded ? m_profile.loaded(p) : TIssueRefresh::Pending(&p) == 0; }

    PageProfile<TPage> m_profile;
};
