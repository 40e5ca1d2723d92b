// The account centre under a real X server, opened from the main window's "我的账户" with the
// real pointer: the hover windows of the balance and of a VIP benefit follow the pointer's enter
// and leave events, and the coin tab and ">>" page the coin records.
#include "AccountWindow.h"
#include "MenuWindowsFixture.h"
#include "RechargeFixture.h"
#include "RealPointer.h"
#include "ServiceVipLevels.h"
#include "Shot.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "account/frmAccDetail.h"
#include "account/frmAccount.h"
#include "account/frmMoveBase.h"
#include "account/frmbank.h"
#include "base/state/uBankTable.h"
#include "base/state/uLotVar.h"
#include "shell/frmMain.h"
#include "ui/kit/uPageNav.h"

#include <QCursor>
#include <QLineEdit>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// GoogleTest calls only the most derived SetUp, so the override must call the base version itself,
// and does so before it sets the state these tests start from.
class AccountE2ETest : public MenuWindowsFixture {
protected:
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        FreshPlayState(LotKind::DcSpf);
        PlayGuidesSeen();
    }
};

// The point of the window's top left corner that a hover window shown there should have.
QPoint BesidePointer() { return QCursor::pos() + QPoint(-74, 16); }

// The account window is checked inside the answerDialog callback, which has to be registered
// before the click on the menu button. The click opens the window and the callback runs meanwhile,
// so "answered" is expected right after the click without a wait.
TEST_F(AccountE2ETest, HoverWindowsFollowThePointerAndTheCoinRecordsPage)
{
    E2E_NEEDS_DISPLAY();
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    ASSERT_TRUE(TakeServiceVipLevels());
    win = std::make_unique<TfrmMain>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    ASSERT_TRUE(win->IsLogin(false, true));
    QPushButton* myAccount = nullptr;
    // The button is found by its action property, so a changed caption does not matter. It must
    // also be visible, as the real pointer cannot press a hidden one.
    for (QPushButton* b : win->btnmenu)
        if (b->property("action").toString() == QLatin1String("actmyaccount") && b->isVisible())
            myAccount = b;
    ASSERT_TRUE(myAccount);

    bool answered = false;
    ui->answerDialog([&](QDialog* d) {
        // Another kind of dialog is cancelled and leaves "answered" false, which fails the test at
        // its end.
        auto* w = qobject_cast<TfmAccount*>(d);
        if (!w)
            return int(mrCancel);
        answered = true;
        // The callback returns an int, so the ASSERT macros, which return without a value, cannot
        // be used in it; a failed check here does not stop the steps after it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_TRUE(AccountWindowSettled(*w));

        // The balance button: its window beside the pointer, on top; gone when the pointer leaves.
        PointAt(w->btnaccdetail, QPoint(10, 10));
        // The enter event arrives through the event loop, so the window is waited for, not
        // expected at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->AccDetailForm->isVisible(); }, 5000));
        // BesidePointer reads the pointer's present place, so the pointer must not move between
        // the showing and this check. With the pointer at (500, 300) the window belongs at (426,
        // 316).
        EXPECT_EQ(w->AccDetailForm->pos(), BesidePointer());
        EXPECT_TRUE(w->AccDetailForm->windowFlags() & Qt::WindowStaysOnTopHint);
        Shot(w, "fmAccount-balance-hover");
        // Resting on the user name takes the pointer off the button, which is what should hide the
        // window.
        PointAt(w->lblusername, QPoint(2, 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->AccDetailForm->isVisible(); }, 5000));

        // The first benefit button: the VIP window with this level's and the next level's benefit.
        PointAt(w->btnvip[0], QPoint(12, 8));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->VipMoveForm->isVisible(); }, 5000));
        EXPECT_EQ(w->VipMoveForm->pos(), BesidePointer());
        EXPECT_EQ(w->VipMoveForm->height(), 73);
        // Level 2 of the demo account: 10 % now, 15 % at level 3.
        EXPECT_EQ(w->VipMoveForm->lbl1->text(), TfmAccount::VipBenefitLines(1, 2, VipLevelCfg).value(0));
        // The check above takes its expected text from the program's own VipBenefitLines; the
        // literal percentages here and below would also catch a wrong figure in that function.
        EXPECT_TRUE(w->VipMoveForm->lbl1->text().contains(QStringLiteral("目前福利：Fenlo币购买附赠</FONT><FONT color=\"#CE0000\" ><B>10</B>")));
        EXPECT_TRUE(w->VipMoveForm->lbl2->text().contains(QStringLiteral("<B>15</B>")));
        Shot(w->VipMoveForm, "fmMoveBase-vip1");
        PointAt(w->lblusername, QPoint(2, 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->VipMoveForm->isVisible(); }, 5000));

        // The coin tab, then ">>".
        ClickAt(w->pg1, w->pg1->tabRect(TfmAccount::pgCoins).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Waiting(); }, 20000));
        EXPECT_EQ(w->pgc->currentIndex(), int(TfmAccount::pgCoins));
        // The page count decides further down whether a second page can be checked at all.
        const int pages = w->coins->nav->fp;
        EXPECT_GE(pages, 1);
        // item() returns null for a cell without an item, so an empty text stands in for a short
        // list.
        const QString firstRow = w->coins->grid->item(1, 0) ? w->coins->grid->item(1, 0)->text() : QString();
        Shot(w, "fmAccount-coins-1");
        ClickOn(w->coins->nav->AdvToolButton4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Waiting(); }, 20000));
        // The button is pressed even when there is one page, but only a second page lets the page
        // number and the changed row be checked. The same cell is compared on both pages.
        if (pages > 1) {
            EXPECT_EQ(w->coins->nav->CurPage, 2);
            const QString secondPageRow = w->coins->grid->item(1, 0) ? w->coins->grid->item(1, 0)->text() : QString();
            EXPECT_NE(secondPageRow, firstRow);
            EXPECT_TRUE(w->coins->nav->l1->text().contains(QStringLiteral("页次:2/")));
        }
        Shot(w, "fmAccount-coins-2");
        return int(mrCancel);
    });
    ClickOn(myAccount);
    EXPECT_TRUE(answered);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Follows a bank card from the choice of the bank to the stored row. The account window is shown
// directly and not run as a dialog, so the test drives it step by step and needs answers only for
// the bank chooser and the message box.
TEST_F(AccountE2ETest, BankCardChosenTypedAndSaved)
{
    E2E_NEEDS_DISPLAY();
    // Written before the sign-in, so that what is read from the account afterwards already has
    // these values.
    service->db().exec("UPDATE accounts SET rname = '张三丰', icard = '110101199001011234', baddress = '北京分行'"
                       " WHERE name = 'demo'");
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    TfmAccount w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(AccountWindowSettled(w));
    ClickAt(w.pg1, w.pg1->tabRect(TfmAccount::pgBank).center());
    ASSERT_EVENTUALLY(!w.Waiting(), 20000);
    ASSERT_TRUE(w.bank->pnlid->isVisible());

    // "选择银行": a tile clicked, "确定".
    ui->answerDialog([](QDialog* d) {
        auto* b = qobject_cast<Tfmbank*>(d);
        if (!b)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
        // The tile is looked up by its bank code, not by its place among the tiles; without one
        // the chooser is cancelled before a null pointer could be clicked.
        Tbank* ccb = TileOf(b->faBankShow, QStringLiteral("CCB"));
        if (!ccb)
            return int(mrCancel);
        ClickOn(ccb);
        Shot(b, "fmbank-ccb");
        ClickOn(b->btnok);
        // The result is the one the click on the button left in the dialog, so the test does not
        // force an acceptance.
        return b->result();
    });
    ClickOn(w.bank->btnchoosebank);
    EXPECT_EQ(w.bank->edtbank->text(), BankNameOfCode(QStringLiteral("CCB")));

    // The card number and the password typed, " 保 存 ".
    ClickOn(w.bank->edtcard);
    // Selecting all makes the typed digits replace whatever the field holds instead of joining it.
    w.bank->edtcard->selectAll();
    QTest::keyClicks(w.bank->edtcard, QStringLiteral("6217000012345678901"));
    ClickOn(w.bank->edtbankpwd);
    QTest::keyClicks(w.bank->edtbankpwd, QStringLiteral("demo123"));
    // The answer must be in place before the click, as the message box comes up while the card is
    // being saved.
    ui->answerDialog(mrOk);
    ClickOn(w.bank->btnsavecard);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的银行卡绑定成功！"));
    EXPECT_EQ(w.bank->edtbank->text(), BankNameOfCode(QStringLiteral("CCB")));
    // Of the 19 digits typed, the first 13 and the last one stay readable and the five between
    // them become stars.
    EXPECT_EQ(w.bank->edtcard->text(), QStringLiteral("6217000012345*****1"));
    EXPECT_TRUE(w.bank->edtbankpwd->text().isEmpty());
    Shot(&w, "fmAccount-bank");
    // The service's row is read directly: it must hold the bank's code, not the name shown in the
    // window, and the full card number, not the masked one.
    const Json row = service->db().queryOne("SELECT bname, baccount FROM accounts WHERE name = 'demo'");
    EXPECT_EQ(JsonRead::Text(row, "bname"), QStringLiteral("CCB"));
    EXPECT_EQ(JsonRead::Text(row, "baccount"), QStringLiteral("6217000012345678901"));
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
