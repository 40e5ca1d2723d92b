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
#include "TopUpAnswer.h"
#include "TestSupport.h"

#include "account/frmLogin.h"
#include "api/Plans.h"
#include "base/state/uAppVar.h"
#include "shell/frmMain.h"
#include "ui/codes/frmRegain.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/pages/uPagePurchase.h"

#include <QAction>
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
    // SetUp, then the page opened into p by opener (open() when none); a fatal failure when none
    // came.
    void SetUpOpen(TPage*& p, const std::function<TPage*()>& opener = {})
    {
        PageFixture::SetUp();
        if (HasFatalFailure())
            return;
        p = opener ? opener() : open();
        ASSERT_NE(p, nullptr);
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

    // Answers the next issue reminder: its text must contain what, "不再提醒" as silence, "确定".
    void answerReminder(const QString& what, bool silence)
    {
        ui->answerDialog([what, silence](QDialog* d) {
            auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            EXPECT_TRUE(dlg->msg->text().contains(what)) << dlg->msg->text().toStdString();
            dlg->chkvertext->setChecked(silence);
            dlg->btnok->click();
            return dlg->result();
        });
    }
    // Answers the next "复盘" dialog: check sees it as it came, then the issue at index is chosen
    // and "确定" pressed.
    void answerReplay(int index, std::function<void(const TfmRegain&)> check = {})
    {
        ui->answerDialog([index, check = std::move(check)](QDialog* d) {
            auto* dlg = qobject_cast<TfmRegain*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            if (check)
                check(*dlg);
            dlg->cbbissue->setCurrentIndex(index);
            dlg->btnok->click();
            return dlg->result();
        });
    }

    // Answers the next repeat question with "确定", counted in repeats.
    void answerRepeat(int& repeats)
    {
        ui->answerDialog([&repeats](QDialog* d) {
            auto* dlg = qobject_cast<TRepeatDialog*>(d);
            if (!dlg)
                return int(mrCancel);
            ++repeats;
            dlg->btnok->click();
            return dlg->result();
        });
    }
    // A refused plan reply of type (a repeat refusal when repeat) with error, taken by the page as
    // the reply of a request sent confirmed or not; its message box answered.
    void refuseReply(TPage* p, int type, const QString& error, bool repeat, bool confirmed)
    {
        TPlanResult refused;
        refused.ok = false;
        refused.type = type;
        refused.repeat = repeat;
        refused.error = error;
        ui->answerDialog(mrOk);
        p->OnTestDone(refused, p->Requests.Tag(confirmed));
    }

    // The demo account's cash, prize vouchers and coins at the service and in the client.
    void setBalances(double rmb, double cj, double fl)
    {
        service->db().exec("UPDATE accounts SET rmb = ?, cj = ?, fl = ? WHERE name = 'demo'", {rmb, cj, fl});
        CurUser.RMB = rmb;
        CurUser.CJB = cj;
        CurUser.FL = fl;
    }
    // Each shortage of a proxy purchase of cash yuan, bought with command: the account gets the
    // case's cash and coins, confirm answers the confirmation with OK (noting the coin fee it
    // showed in its TSeen's fee), then come the case's refusal and its top-up with the purchase's
    // amounts, and the command is usable again.
    template <class TSeen>
    void expectEachShortageOffersItsTopUp(QAction* command, int cash, const std::function<void(TSeen&)>& confirm)
    {
        const struct {
            const char* name;
            double rmb, fl;
            QString refusal;
            const char* topUp;
        } cases[] = {
            {"coins", 1000, 0, QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！\n每注需要10Fenlo币，1元可购买100Fenlo币！"), "TfmRecharge"},
            {"cash", 10, 100000, QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！").arg(cash), "TfmCashvalue"},
            {"both", 10, 0, QStringLiteral("您的现金余额跟Fenlo币余额都不足，请充值！"), "TfmMixRecharge"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            setBalances(c.rmb, 0, c.fl);
            TSeen seen;
            confirm(seen);
            ui->answerDialog(mrOk);   // the refusal
            TopUpSeen topUp;
            AnswerTopUp(ui, topUp);
            const int boxes = int(boxTexts().size());
            command->trigger();
            ASSERT_GT(seen.fee, 0);
            EXPECT_EQ(boxTexts().value(boxes), c.refusal);
            EXPECT_EQ(topUp.window, QLatin1String(c.topUp));
            EXPECT_EQ(topUp.preset, topUp.wanted(cash, seen.fee));
            EXPECT_TRUE(command->isEnabled());
        }
    }
    // Presses p's purchase command: the purchase is under way and the command off (a second press
    // sends nothing) until it has ended; then the command is usable again.
    void buyHoldingTheCommand(TPage* p, QAction* command)
    {
        command->trigger();
        EXPECT_TRUE(p->Buying());
        EXPECT_FALSE(command->isEnabled());
        command->trigger();
        ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000);
        EXPECT_TRUE(command->isEnabled());
    }
    // Presses p's purchase command (its confirmation answered by the test first) while change,
    // run during the purchase's waited balance refresh, alters the selection: the purchase stops
    // with PurchaseChangedText, the codes on show are not marked bought and the command is usable
    // again. The flow's own refresh is back afterwards.
    void buyWhileTheSelectionChanges(TPage* p, QAction* command, const std::function<void()>& change)
    {
        const auto refresh = p->FPurchase.RefreshBalances;
        p->FPurchase.RefreshBalances = [change, refresh](QObject* owner) {
            change();
            return refresh(owner);
        };
        ui->answerDialog(mrOk);   // the message
        command->trigger();
        ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000);
        p->FPurchase.RefreshBalances = refresh;
        EXPECT_EQ(boxTexts().last(), PurchaseChangedText);
        EXPECT_FALSE(p->Codes.Bought());
        EXPECT_TRUE(command->isEnabled());
    }
    // Presses command; the syndicate dialog it opens is checked, then cancelled.
    void expectSyndicateDialog(QAction* command, const std::function<void(const TfmHeMaiLogin&)>& check)
    {
        bool seen = false;
        ui->answerDialog([&seen, &check](QDialog* d) {
            auto* h = qobject_cast<TfmHeMaiLogin*>(d);
            if (!h)
                return int(mrCancel);
            seen = true;
            check(*h);
            return int(mrCancel);
        });
        command->trigger();
        EXPECT_TRUE(seen);
    }

    // The signed-in user's account at the service.
    AccountProbe account() const { return AccountProbe(*service, QStringLiteral("demo")); }

private:
    bool loaded(const TPage& p) const { return m_profile.loaded ? m_profile.loaded(p) : TIssueRefresh::Pending(&p) == 0; }

    PageProfile<TPage> m_profile;
};
