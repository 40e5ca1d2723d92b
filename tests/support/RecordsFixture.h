#pragma once
// The record windows' tests: the local service on the morning clock (SignInFixture's clock) with
// "demo" signed in through the log-in dialog's take-over, so the demo plans of the last two
// months do not depend on the hour, and fresh play state (kind 1) for each test.
//
//   RecordsFixture        a service of its own for each test: the windows that change data
//                         (buying again, modifying matches, remarks) and tests that stop it.
//   RecordsSuiteFixture   one service for the suite, shared by the read-only windows' tests
//                         (bet log, content, code lists, winning query, scores).
#include "MenuWindowsFixture.h"
#include "RealPointer.h"
#include "SuiteService.h"
#include "TestSupport.h"

#include "account/frmLogin.h"
#include "base/net/uReq.h"
#include "base/state/uLotVar.h"

#include <QPointer>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <functional>

// Waits for a window's request and the end event it hands to the main thread.
inline void WaitRecordsJob(QThread* job)
{
    QPointer<QThread> guard(job);
    if (guard)
        WaitThreadWithMessages(guard);
    QCoreApplication::processEvents();
}

class RecordsFixture : public MenuWindowsFixture {
protected:
    RecordsFixture() : MenuWindowsFixture(&SignInFixture::MorningClock) {}

    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        FreshPlayState(LotKind::DcSpf);
        PlayGuidesSeen();
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    }

    static void waitJob(QThread* job) { WaitRecordsJob(job); }

    // Shows a plan window modally as its opener does; look runs once it is on screen, then the
    // real pointer closes it through its caption bar's close box (e2e). It ends with mrCancel,
    // nothing else asked.
    void showThenCloseByCaption(TfrmBase& w, const std::function<void()>& look)
    {
        bool seen = false;
        ui->answerDialog([&](QDialog* d) {
            seen = d == &w;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            look();
            EXPECT_TRUE(w.captionBar()->closeButton()->isVisible());
            PressWithThePointer(w.captionBar()->closeButton());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 3000));
            return w.result();
        });
        EXPECT_EQ(UiServices::instance().execDialog(&w), int(mrCancel));
        EXPECT_TRUE(seen);
        EXPECT_EQ(ui->unexpected(), 0);
    }
};

class RecordsSuiteFixture : public SuiteService {
protected:
    // The clock and play state of SignInFixture, reached from here.
    struct Play : SignInFixture {
        using SignInFixture::FreshPlayState;
        using SignInFixture::MorningClock;
        using SignInFixture::PlayGuidesSeen;
    };

    static void SetUpTestSuite()
    {
        vsvc::ServiceOptions opt;
        opt.clock = &Play::MorningClock;
        StartService(opt);
        // What the sign-in keeps stays in the suite's folder.
        oldRegistry = RegistryStore::currentUser().filePath();
        RegistryStore::currentUser().setFilePath(dir->filePath(QStringLiteral("registry.ini")));
        ProtectedStore::setKeyFilePath(dir->filePath(QStringLiteral("private/protect.key")));
    }
    static void TearDownTestSuite()
    {
        RegistryStore::currentUser().setFilePath(oldRegistry);
        ProtectedStore::setKeyFilePath(QString());
        StopService();
    }

    void SetUp() override
    {
        SetAppTerminating(false);
        UseService();
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
        SetServerTime(service->now());
        Play::FreshPlayState(LotKind::DcSpf);
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    }

    static void waitJob(QThread* job) { WaitRecordsJob(job); }
    // The dialogs shown so far whose text holds text.
    int boxes(const QString& text) const
    {
        int n = 0;
        for (const auto& a : ui->asked())
            n += a.kind == QLatin1String("dialog") && a.text.contains(text);
        return n;
    }

    static inline QString oldRegistry;
    ScopedScriptedUi ui;
};
