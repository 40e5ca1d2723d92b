// The main window against the local service: start-up, the sign-in question and the
// not-signed-in hook, the lottery-kind switches with the picture bar, balances and the status
// bar, sign-out, new mail, and the menu buttons and marquee.
#include "MenuWindowsFixture.h"
#include "TestSupport.h"
#include "ServiceDb.h"
#include "Shot.h"

#include "base/wire/dcJson.h"
#include "base/net/uWebReq.h"
#include "account/frmLogin.h"
#include "account/frmNewUser.h"
#include "shell/frmMain.h"
#include "shell/frmMainPictures.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/fraHtml.h"
#include "ui/kit/frmMessageBox.h"
#include "base/state/uLotVar.h"
#include "jingcai/fraJcDg.h"
#include "jingcai/fraJcSpf.h"
#include "single/fraDcBf.h"
#include "single/fraDcSf.h"
#include "single/fraDcSpf.h"
#include "r9/fraR9.h"
#include "ui/purchase/frmRecharge.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uMatchPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <memory>

namespace {

class MainWindowTest : public MenuWindowsFixture {
protected:
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        FreshPlayState(LotKind::DcSpf);
        PlayGuidesSeen();
    }

    TfrmMain* open()
    {
        win = std::make_unique<TfrmMain>();
        return win.get();
    }

    void answerLoginCancel()
    {
        ui->answerDialog([](QDialog* d) { return qobject_cast<Tfmlogin*>(d) ? int(mrCancel) : int(mrOk); });
    }
    int loginDialogs() const
    {
        int n = 0;
        for (const auto& a : ui->asked())
            n += a.kind == QLatin1String("dialog") && a.caption == QStringLiteral("用户登录");
        return n;
    }
    void signIn()
    {
        answerLogin(QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(win->IsLogin(true, true));
    }
    void waitFor(const QPointer<QThread>& job)
    {
        if (job)
            WaitThreadWithMessages(job.data());
        QCoreApplication::processEvents();
    }
    // Signs in, and lets everything the start and the sign-in sent end: the page's loads and the
    // two marquee reloads, whose answers ask for a web key. A session the test changes afterwards
    // is met only by the requests the test sends; the window's timers would send more.
    void signInAndSettle()
    {
        waitFor(win->newsJob);   // the start's
        signIn();
        win->MarqueeTime->stop();
        win->tmr1->stop();
        waitFor(win->newsJob);   // the sign-in's
        ASSERT_EVENTUALLY(TIssueRefresh::Pending(CurLottery) == 0, 15000);
    }
    // One unread message for the demo account.
    void addUnreadMail()
    {
        const int64_t id = service->db().queryOne("SELECT id FROM accounts WHERE name = 'demo'")["id"].get<int64_t>();
        service->db().exec("INSERT INTO mail(account_id, answerdate, answeruser, answertitle, status, servicer) "
                           "VALUES(?, '2026-01-01 10:00:00', 'x', 'y', 1, 'z')",
                           {id});
    }
    QString statusText(const char* name) const { return win->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
};

// ---- start-up ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, StartUpLoadsSaleStopAndShowsThePageOfTheStoredKind)
{
    service->db().exec("UPDATE service_cfg SET value = '1' WHERE name = 'sale_stop'");
    SelLotType = LotKind::Jc;
    open();
    EXPECT_EQ(SaleStop, 1);
    EXPECT_EQ(win->size(), QSize(1024, 728));
    ASSERT_NE(dynamic_cast<TfaJcSpf*>(CurLottery), nullptr);
    EXPECT_EQ(CurLottery->parentWidget(), win->sknpnlmain);
    EXPECT_EQ(CurLotType, LotKind::Jc);
    EXPECT_EQ(JcFiltType, jtHH);
    EXPECT_TRUE(UnSignInHandler.alive());
    EXPECT_TRUE(win->pgJcFtModel->isVisibleTo(win.get()));
    EXPECT_FALSE(win->pgBatch->isVisibleTo(win.get()));
    EXPECT_EQ(win->shownBarPicture(), QStringLiteral("img3"));
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("未登录"));
    EXPECT_TRUE(win->spSkinButton2->isVisibleTo(win.get()));
    EXPECT_FALSE(win->lblloginfo->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgvip->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgmail->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgemailno->isVisibleTo(win.get()));

    // The page's first load brings the matches.
    auto* page = static_cast<TfaJcSpf*>(CurLottery);
    ASSERT_EVENTUALLY(page->cbbissue->count() > 0, 10000);
    win.reset();
    EXPECT_EQ(CurLottery, nullptr);
    EXPECT_FALSE(UnSignInHandler.alive());
    EXPECT_TRUE(UserSettings.contains("TfaJcSpf"));   // the page stored its settings when freed
}

TEST_F(MainWindowTest, SizeNeverBelowTheMinimum)
{
    open();
    win->resize(900, 800);
    EXPECT_EQ(win->size(), QSize(1024, 800));
    win->resize(1200, 600);
    EXPECT_EQ(win->size(), QSize(1200, 728));
}

// The start advert sits at the top right, 264 from the right edge and 28 from the top, at every
// width: over the top bar, clear of the page and its filter panel below.
TEST_F(MainWindowTest, AdvertSitsAtTheTopRight)
{
    open();
    win->show();
    ASSERT_EVENTUALLY(win->faAdvance1 && win->faAdvance1->isVisibleTo(win.get()), 10000);
    for (int width : {1024, 1366}) {
        win->resize(width, 768);
        const QRect advert = win->faAdvance1->geometry();
        EXPECT_EQ(advert, QRect(width - 264, 28, 260, 60)) << width;
        EXPECT_LT(advert.bottom(), win->spSkinPanel1->y()) << width;   // the page starts below
    }
}

// ---- the sign-in question --------------------------------------------------------------------

TEST_F(MainWindowTest, IsLoginInItsFourCases)
{
    open();
    // Nobody signed in: the dialog; a threaded sign-in takes over the balances.
    answerLogin(QStringLiteral("demo"), QStringLiteral("demo123"));
    EXPECT_TRUE(win->IsLogin(false, true));
    EXPECT_EQ(loginDialogs(), 1);
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("5,000Fenlo币 "));
    EXPECT_TRUE(win->lblloginfo->isVisibleTo(win.get()));
    EXPECT_EQ(win->lblloginfo->text(), QStringLiteral("demo"));

    // Signed in and not asked to show the dialog: true at once, nothing shown or sent.
    const size_t asked = ui->asked().size();
    EXPECT_TRUE(win->IsLogin(false, true));
    EXPECT_EQ(ui->asked().size(), asked);

    // Asked to show it: cancelling leaves the user signed in, and the call still answers true.
    answerLoginCancel();
    EXPECT_TRUE(win->IsLogin(true, true));
    EXPECT_EQ(loginDialogs(), 2);
    EXPECT_TRUE(CurUser.IsLogin);

    // Nobody signed in and the dialog cancelled: false.
    CurUser.IsLogin = false;
    answerLoginCancel();
    EXPECT_FALSE(win->IsLogin(true, false));
    EXPECT_FALSE(CurUser.IsLogin);
    EXPECT_EQ(ui->unexpected(), 0);
}

// A threaded sign-in replaces UserSettings with the stored ones: the page rebinds and shows them.
TEST_F(MainWindowTest, ThreadedSignInReloadsThePageSettings)
{
    open();
    signIn();
    auto* page = dynamic_cast<TfaDcSpf*>(CurLottery);
    ASSERT_NE(page, nullptr);
    page->spnedtyx1->setText(QStringLiteral("12.50"));
    win->actlogoutExecute();   // sends the settings, the page's included
    EXPECT_FALSE(CurUser.IsLogin);
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("未登录"));
    const Json stored = Json::parse(service->db().queryOne("SELECT settings FROM accounts WHERE name = 'demo'")["settings"]
                                        .get<std::string>());
    EXPECT_EQ(stored["TfaDcSpf"]["dc_yxz_spfmin"], "12.50");

    page->spnedtyx1->setText(QStringLiteral("3.00"));
    UserSettings = Json::object();
    signIn();
    EXPECT_EQ(page->spnedtyx1->text(), QStringLiteral("12.50"));
}

// ---- the not-signed-in hook ---------------------------------------------------------------------

TEST_F(MainWindowTest, NotSignedInHookAnswers)
{
    open();
    EXPECT_TRUE(win->OnReqCheckSignIn(nullptr, true, QString()));
    EXPECT_TRUE(win->OnReqCheckSignIn(nullptr, false, ReqConnectFailedText));
    EXPECT_EQ(loginDialogs(), 0);

    // A not-signed-in failure signs out locally and asks; cancelling stops the request.
    CurUser.IsLogin = true;
    answerLoginCancel();
    EXPECT_TRUE(win->OnReqCheckSignIn(nullptr, false, ReqNotSignedInText2));
    EXPECT_FALSE(CurUser.IsLogin);
    EXPECT_EQ(loginDialogs(), 1);

    // Signing in there (one blocking exchange) repeats the request.
    answerLogin(QStringLiteral("demo"), QStringLiteral("demo123"));
    EXPECT_FALSE(win->OnReqCheckSignIn(nullptr, false, ReqNotSignedInText));
    EXPECT_TRUE(CurUser.IsLogin);

    // Signing in there as another user stops the request made for the first, and what the
    // client held of the first is gone.
    FilterPlanId = 5;
    answerLogin(QStringLiteral("test"), QStringLiteral("test123"));
    EXPECT_TRUE(win->OnReqCheckSignIn(nullptr, false, ReqNotSignedInText));
    EXPECT_TRUE(CurUser.IsLogin);
    EXPECT_EQ(FilterPlanId, 0);
}

// A balance request whose session the service no longer knows asks the hook; after the blocking
// sign-in it is sent again and its answer arrives in the status bar.
TEST_F(MainWindowTest, ExpiredSessionSignsInAgainThroughTheHook)
{
    open();
    // Only the balance request may meet the expired session.
    signInAndSettle();
    SetSessionID(QStringLiteral("expired"));
    service->db().exec("UPDATE accounts SET fl = 7777 WHERE name = 'demo'");
    answerLogin(QStringLiteral("demo"), QStringLiteral("demo123"));
    win->actrefreshaccountExecute();
    EXPECT_EQ(loginDialogs(), 2);
    EXPECT_EQ(CurUser.FL, 7777);
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("7,777Fenlo币 "));
    EXPECT_EQ(ui->unexpected(), 0);
}

// A session the service has forgotten, its log-in prompt cancelled: nobody is signed in any more,
// and the status bar, the sign-in buttons and the mail pictures say so.
TEST_F(MainWindowTest, CancelledPromptOfAnExpiredSessionShowsTheSignedOutState)
{
    open();
    // Only the balance request meets the expired session.
    signInAndSettle();
    SetSessionID(QStringLiteral("expired"));
    answerLoginCancel();
    ui->answerDialog(mrOk);   // the balance request's failure
    win->actrefreshaccountExecute();
    EXPECT_EQ(loginDialogs(), 2);
    EXPECT_FALSE(CurUser.IsLogin);
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("未登录"));
    EXPECT_EQ(statusText("pnlloginfo1"), QString());
    EXPECT_TRUE(win->spSkinButton2->isVisibleTo(win.get()));
    EXPECT_FALSE(win->lblloginfo->isVisibleTo(win.get()));
    EXPECT_FALSE(win->spsknlbl1->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgemailno->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgvip->isVisibleTo(win.get()));
    EXPECT_EQ(ui->unexpected(), 0);
}

// The mail and VIP buttons lie under their pictures and show only with them: while signed out
// a click where they are opens nothing; signed in, the mail picture opens the mail window.
TEST_F(MainWindowTest, HiddenMailAndVipButtonsTakeNoClicks)
{
    open();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    // The advert lies over this corner for its first seconds: closed first, as a user would.
    ASSERT_EVENTUALLY(win->faAdvance1 && win->faAdvance1->isVisibleTo(win.get()), 10000);
    win->faAdvance1->findChild<QToolButton*>(QStringLiteral("btnclose"))->click();
    ASSERT_FALSE(win->faAdvance1->isVisibleTo(win.get()));
    const auto clickAt = [this](QWidget* w) {
        const QPoint centre = w->mapTo(win.get(), w->rect().center());
        QTest::mouseClick(win->windowHandle(), Qt::LeftButton, {}, centre);
    };
    for (QWidget* w : {static_cast<QWidget*>(win->spsknspdbtn2), static_cast<QWidget*>(win->spsknspdbtnvip)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const size_t asked = ui->asked().size();
        clickAt(w);
        QCoreApplication::processEvents();
        EXPECT_EQ(ui->asked().size(), asked);
    }
    EXPECT_EQ(ui->unexpected(), 0);

    signIn();
    ui->answerDialog(mrOk);
    const size_t asked = ui->asked().size();
    clickAt(win->spsknspdbtn2);
    ASSERT_EQ(ui->asked().size(), asked + 1);
    EXPECT_EQ(ui->asked().back().caption.trimmed(), QStringLiteral("站内信"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// A registration through the window's "注册", right after the window opened (its page's first
// load may still be under way), signs the new user in, and the page on show, whichever it is,
// shows its match list without a refresh.
TEST_F(MainWindowTest, RegistrationKeepsThePagesMatchList)
{
    const auto shownRows = [] {
        int n = 0;
        for (TDetailRowGrd* row : CurLottery->findChildren<TDetailRowGrd*>())
            n += row->isVisibleTo(CurLottery) ? 1 : 0;
        return n;
    };
    int user = 0;
    const std::pair<uint8_t, TBetLotDetType> pages[] = {
        {LotKind::DcSpf, dtNone}, {LotKind::DcSpf, dtBatch}, {LotKind::DcSf, dtNone}, {LotKind::Jc, dtNone},
        {LotKind::Jc, dtDaiGo},   {LotKind::R9, dtNone},
    };
    for (const auto& [kind, detail] : pages) {
        SCOPED_TRACE(int(kind) * 10 + int(detail));
        FreshPlayState(kind);
        LotDetType = detail;
        JcDgMode = detail == dtDaiGo;
        PlayGuidesSeen();
        if (win && CurUser.IsLogin)
            win->actlogoutExecute();
        win.reset();
        open();
        // The marquee's answer asks for a web key: it would find the new user counted as signed
        // in before his sign-in has answered.
        waitFor(win->newsJob);
        const QString name = QStringLiteral("newbie%1").arg(++user);
        ui->answerDialog([this, name](QDialog* d) {
            auto* f = qobject_cast<TfmNewUser*>(d);
            if (!f)
                return int(mrCancel);
            f->edtName->setText(name);
            f->edtPassword->setText(QStringLiteral("secret2"));
            f->edtRPassWord->setText(QStringLiteral("secret2"));
            f->Mobile->setText(QStringLiteral("13812345678"));
            f->chkAccept->setChecked(true);
            ui->answerDialog(mrOk);   // "用户注册成功！"
            f->btnok->click();
            return f->result();
        });
        win->spSkinButton1->click();
        ASSERT_TRUE(CurUser.IsLogin);
        EXPECT_EQ(CurUser.UserName, name);
        EXPECT_EQ(statusText("pnlloginfo1"), name + QStringLiteral("：0.00元 "));
        ASSERT_EVENTUALLY(TIssueRefresh::Pending(CurLottery) == 0, 15000);
        QCoreApplication::processEvents();
        EXPECT_GT(shownRows(), 0);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// While the registration's success box is up, the status bar already shows the new account: its
// VIP picture is redrawn before the box, not left at the previous account's level.
TEST_F(MainWindowTest, RegistrationBoxShowsTheNewAccountsVipLevel)
{
    open();
    win->show();
    // The advert lies over the picture for its first seconds: closed first, as a user would.
    ASSERT_EVENTUALLY(win->faAdvance1 && win->faAdvance1->isVisibleTo(win.get()), 10000);
    win->faAdvance1->findChild<QToolButton*>(QStringLiteral("btnclose"))->click();
    answerLogin(QStringLiteral("vip"), QStringLiteral("vip12345"));
    ASSERT_TRUE(win->IsLogin(true, true));
    ASSERT_EQ(win->imgvip->toolTip(), QStringLiteral("VIP6"));
    win->actlogoutExecute();
    // The marquee the sign-out reloads asks for a web key once it is answered, and would find the
    // new user counted as signed in before his sign-in has answered.
    waitFor(win->newsJob);
    const QImage levelZero = TfrmMain::VipPicture(0).toImage();
    ASSERT_NE(TfrmMain::VipPicture(6).toImage(), levelZero);

    bool boxSeen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* f = qobject_cast<TfmNewUser*>(d);
        if (!f)
            return int(mrCancel);
        f->edtName->setText(QStringLiteral("newvip0"));
        f->edtPassword->setText(QStringLiteral("secret2"));
        f->edtRPassWord->setText(QStringLiteral("secret2"));
        f->Mobile->setText(QStringLiteral("13812345678"));
        f->chkAccept->setChecked(true);
        ui->answerDialog([&](QDialog*) {   // "用户注册成功！"
            boxSeen = true;
            EXPECT_TRUE(win->imgvip->isVisibleTo(win.get()));
            EXPECT_EQ(win->imgvip->toolTip(), QStringLiteral("VIP0"));
            EXPECT_EQ(win->imgvip->pixmap().toImage(), levelZero);
            Shot(win.get(), "registration_box_vip");
            return int(mrOk);
        });
        f->btnok->click();
        return f->result();
    });
    win->spSkinButton1->click();
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(CurUser.UserName, QStringLiteral("newvip0"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// ---- balances and status bar ----------------------------------------------------------------------

TEST_F(MainWindowTest, BalanceRefreshRedrawsTheStatusBar)
{
    open();
    signIn();
    // Cash and prize voucher are shown as one figure; coins without decimals.
    EXPECT_EQ(statusText("pnlloginfo1"), QStringLiteral("demo：1,300.50元 "));
    EXPECT_TRUE(win->spsknbtnrefresh->isVisibleTo(win.get()));
    EXPECT_EQ(win->spsknbtntm1->x(), win->pnlversion->x());
    EXPECT_EQ(win->spsknbtnrefresh->x(), win->pnlversion->x() + 40);
    EXPECT_EQ(win->spsknbtntm2->x(), win->pnlloginfo->x());

    service->db().exec("UPDATE accounts SET fl = 1234567.5, rmb = 99.995, cj = 500 WHERE name = 'demo'");
    win->actrefreshaccountExecute();
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("1,234,568Fenlo币 "));
    // "cj" of the balance answer is not taken over: the voucher stays as the sign-in left it.
    EXPECT_EQ(CurUser.CJB, 20);
    EXPECT_EQ(statusText("pnlloginfo1"), QStringLiteral("demo：120.00元 "));

    // A failed request shows its text and leaves the figures alone.
    service->stop();
    ui->answerDialog(mrOk);
    win->actrefreshaccountExecute();
    EXPECT_EQ(boxTexts().value(0), ReqConnectFailedText);
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("1,234,568Fenlo币 "));
}

TEST_F(MainWindowTest, BalanceButtonsOpenTheRechargeDialogsAndRefresh)
{
    open();
    signIn();
    ASSERT_TRUE(win->spsknbtntm1->isEnabled());
    ASSERT_TRUE(win->spsknbtntm2->isEnabled());
    service->db().exec("UPDATE accounts SET fl = 777 WHERE name = 'demo'");

    // "购买" cancelled: nothing is asked of the service.
    ui->answerDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Fenlo币充值"));
        EXPECT_EQ(qobject_cast<TfmRecharge*>(d)->Value(), 100);
        return int(mrCancel);
    });
    win->spsknbtntm1->click();
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("5,000Fenlo币 "));

    // "购买" from the balance: 100 yuan, the 20 of vouchers first, and 10 % more coins for VIP 2.
    ui->answerClick(QStringLiteral("btnok"));
    ui->answerDialog(mrOk);
    win->spsknbtntm1->click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("余额购买Fenlo币成功！")});
    EXPECT_EQ(statusText("pnlloginfo"), QStringLiteral("11,777Fenlo币 "));
    EXPECT_EQ(statusText("pnlloginfo1"), QStringLiteral("demo：1,200.50元 "));

    // "充值": the cash pay page of 100 yuan, then the balances again.
    service->db().exec("UPDATE accounts SET rmb = 1500 WHERE name = 'demo'");
    ui->answerDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("  账户充值"));
        d->findChild<QPushButton*>(QStringLiteral("btnok"))->click();
        return d->result();
    });
    win->spsknbtntm2->click();
    EXPECT_EQ(ui->openedUrls(), QStringList{service->baseUrl() + QStringLiteral("/pay/?B=ABC&N=demo&M=100&A=1")});
    EXPECT_EQ(statusText("pnlloginfo1"), QStringLiteral("demo：1,500.00元 "));
}

TEST_F(MainWindowTest, NewMailCountDrivesTheMailPictures)
{
    service->db().exec("DELETE FROM mail");
    open();
    signIn();
    EXPECT_TRUE(win->imgemailno->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgmail->isVisibleTo(win.get()));
    addUnreadMail();
    win->querynewInterMail();
    win->RefreshInterMail();
    EXPECT_TRUE(CurUser.HasNewMail);
    EXPECT_TRUE(win->imgmail->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgemailno->isVisibleTo(win.get()));
    win->actlogoutExecute();
    EXPECT_FALSE(CurUser.HasNewMail);
    EXPECT_FALSE(win->imgmail->isVisibleTo(win.get()));
    EXPECT_FALSE(win->imgemailno->isVisibleTo(win.get()));
    EXPECT_TRUE(GetSessionID().isEmpty());
}

// The background poller asks for new mail and reports in the main thread; stopping it ends it
// also while its call waits for a main thread that was busy.
TEST_F(MainWindowTest, MailPollerReportsInTheMainThreadAndStops)
{
    service->db().exec("DELETE FROM mail");
    open();
    signIn();
    addUnreadMail();
    std::vector<bool> reports;
    auto state = TRefreashInterMailThread::Create(
        [&](bool hasNew) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            reports.push_back(hasNew);
        },
        1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 20000));
    EXPECT_TRUE(reports[0]);
    QThread::msleep(1000);   // busy: the poller's next call waits for the main thread
    TRefreashInterMailThread::StopAndWait(state);
    EXPECT_TRUE(state->ended);
    const size_t seen = reports.size();
    QTest::qWait(100);
    EXPECT_EQ(reports.size(), seen);
}

TEST_F(MainWindowTest, ReminderSwitchesLiveInUserSettings)
{
    open();
    EXPECT_FALSE(win->BanIntervalRemind());
    EXPECT_FALSE(win->BanTestRemind());
    win->setBanTestRemind(true);
    EXPECT_EQ(UserSettings["tr"], true);
    EXPECT_TRUE(win->BanTestRemind());
    UserSettings["ir"] = true;
    EXPECT_TRUE(win->BanIntervalRemind());
}

// ---- lottery kinds ------------------------------------------------------------------------------

TEST_F(MainWindowTest, EveryKindThroughItsSwitch)
{
    open();
    struct Case {
        uint8_t kind;
        bool dg;
        TBetLotDetType det;
        void (TfrmMain::*sw)();
        const char* cls;
        uint8_t shownKind;
        const char* picture;
        bool batchTabs, jcTabs, scoreTabs;
        const char* caption;
    };
    const Case cases[] = {
        {2, false, dtBatch, &TfrmMain::changelott, "TfaDcSf", 2, "img2", true, false, false, ""},
        {20, false, dtNone, &TfrmMain::changelott, "TfaR9", 20, "img4", false, false, false, "过滤设置"},
        {10, true, dtDaiGo, &TfrmMain::changelott, "TfaJcSpf", 10, "img5", false, false, false, "过滤设置"},
        {11, true, dtDaiGo, &TfrmMain::changeJcTzlottype, "TfaJcDg", 11, "img5", false, false, false, "投注设置"},
        {10, true, dtDaiGo, &TfrmMain::changeJcTzlottype, "TfaJcSpf", 10, "img5", false, false, false, "过滤设置"},
        {1, false, dtNone, &TfrmMain::changelott, "TfaDcSpf", 1, "img1", true, false, false, ""},
        {3, false, dtNone, &TfrmMain::changeDclottype, "TfaDcBf", 3, "img1", false, false, true, ""},
        {1, false, dtNone, &TfrmMain::changeDclottype, "TfaDcSpf", 1, "img1", true, false, false, ""},
        {10, false, dtNone, &TfrmMain::changelott, "TfaJcSpf", 10, "img3", false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        SelLotType = c.kind;
        JcDgMode = c.dg;
        LotDetType = c.det;
        win->allowregain = true;
        (win.get()->*c.sw)();
        ASSERT_NE(CurLottery, nullptr);
        EXPECT_EQ(CurLottery->ClassName(), QString::fromLatin1(c.cls));
        EXPECT_EQ(CurLotType, c.shownKind);
        EXPECT_FALSE(win->allowregain);
        EXPECT_TRUE(CurLottery->isVisible() || !win->isVisible());
        win->controlimges();
        EXPECT_EQ(win->shownBarPicture(), QString::fromLatin1(c.picture));
        EXPECT_EQ(win->pgBatch->isVisibleTo(win.get()), c.batchTabs);
        EXPECT_EQ(win->pgJcFtModel->isVisibleTo(win.get()), c.jcTabs);
        EXPECT_EQ(win->pgNomernal->isVisibleTo(win.get()), c.scoreTabs);
        const QString caption = win->spSkinPanel2Caption->isVisibleTo(win.get()) ? win->spSkinPanel2Caption->text() : QString();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(win->pgBatch->currentIndex(), 0);
}

// A page's request for another page is made after the event that asked, through the pair switch
// between the two single-match pages and between the two jingcai betting pages, otherwise the
// general one (the score page's way to choose 9 is no pair switch).
TEST_F(MainWindowTest, RequestedKindSwitchesAfterTheEventByItsPair)
{
    open();
    struct Case {
        uint8_t kind;
        TBetLotDetType det;
        bool dg;
        const char* cls;
        bool batchTabs, scoreTabs;
        const char* caption;
    };
    const Case cases[] = {
        {LotKind::DcBf, dtNone, false, "TfaDcBf", false, true, ""},
        {LotKind::DcSpf, dtNone, false, "TfaDcSpf", true, false, ""},
        {LotKind::DcBf, dtNone, false, "TfaDcBf", false, true, ""},
        {LotKind::R9, dtNone, false, "TfaR9", false, false, "过滤设置"},
        {LotKind::Jc, dtDaiGo, true, "TfaJcSpf", false, false, "过滤设置"},
        {LotKind::JcDg, dtDaiGo, true, "TfaJcDg", false, false, "投注设置"},
        {LotKind::Jc, dtDaiGo, true, "TfaJcSpf", false, false, "过滤设置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        QPointer<TfaLottery> before = CurLottery;
        ASSERT_TRUE(before);
        win->RequestKind(c.kind, c.det, c.dg);
        EXPECT_EQ(CurLottery, before.data());   // the asking page lives until its event is over
        ASSERT_EVENTUALLY(!before, 10000);
        ASSERT_NE(CurLottery, nullptr);
        EXPECT_EQ(CurLottery->ClassName(), QString::fromLatin1(c.cls));
        EXPECT_EQ(CurLotType, c.kind);
        EXPECT_EQ(JcDgMode, c.dg);
        EXPECT_EQ(win->pgBatch->isVisibleTo(win.get()), c.batchTabs);
        EXPECT_EQ(win->pgNomernal->isVisibleTo(win.get()), c.scoreTabs);
        const QString caption = win->spSkinPanel2Caption->isVisibleTo(win.get()) ? win->spSkinPanel2Caption->text() : QString();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

// The general switch only has pages for 1, 2, 10 and 20: another kind is refused and the page on
// show stays.
TEST_F(MainWindowTest, KindWithoutPageIsRefusedBeforeThePageIsFreed)
{
    open();
    QPointer<TfaLottery> before = CurLottery;
    SelLotType = LotKind::Zc;
    win->changelott();
    EXPECT_EQ(CurLottery, before.data());
    EXPECT_TRUE(before);
    EXPECT_EQ(CurLotType, LotKind::DcSpf);
    EXPECT_EQ(SelLotType, LotKind::DcSpf);
}

TEST_F(MainWindowTest, SameKindAndDetailOnlyClears)
{
    open();
    QPointer<TfaLottery> before = CurLottery;
    auto* page = dynamic_cast<TfaDcSpf*>(CurLottery);
    ASSERT_NE(page, nullptr);
    const Json settingsBefore = UserSettings;
    page->spnedtyx1->setText(QStringLiteral("9.99"));
    win->changelott();
    EXPECT_EQ(CurLottery, before.data());
    EXPECT_EQ(UserSettings, settingsBefore);   // GetConfig did not run
}

TEST_F(MainWindowTest, JingcaiProxyItemKeepsThePage)
{
    SelLotType = LotKind::Jc;
    open();
    auto* page = dynamic_cast<TfaJcSpf*>(CurLottery);
    ASSERT_NE(page, nullptr);
    QPointer<TfaLottery> before = CurLottery;
    page->cbbissue->addItem(QStringLiteral("x"));

    // The picture bar: the pointer over item 5 of the jingcai layout, then a click.
    QLabel* bar = win->imgbar;
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 500), bar->mapToGlobal(QPointF(20, 500)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    EXPECT_EQ(win->xflag, 5);
    EXPECT_EQ(win->shownBarPicture(), QStringLiteral("img35"));
    QTest::mouseClick(win->imgbar, Qt::LeftButton, {}, QPoint(20, 500));

    EXPECT_EQ(CurLottery, before.data());
    EXPECT_EQ(CurLottery->DotType(), dtDaiGo);
    EXPECT_TRUE(JcDgMode);
    EXPECT_FALSE(win->pgJcFtModel->isVisibleTo(win.get()));
    EXPECT_TRUE(page->pgJcSpfDg->isVisibleTo(page));
    EXPECT_EQ(page->cbbissue->count(), 0);
    EXPECT_EQ(win->spSkinPanel2Caption->text(), QStringLiteral("过滤设置"));
    EXPECT_EQ(win->shownBarPicture(), QStringLiteral("img5"));

    // And the jingcai item switches it back.
    win->xflag = 3;
    QTest::mouseClick(win->imgbar, Qt::LeftButton, {}, QPoint(20, 250));
    EXPECT_EQ(CurLottery, before.data());
    EXPECT_EQ(CurLottery->DotType(), dtNone);
    EXPECT_FALSE(JcDgMode);
    EXPECT_TRUE(win->pgJcFtModel->isVisibleTo(win.get()));
    EXPECT_FALSE(page->pgJcSpfDg->isVisibleTo(page));
}

TEST_F(MainWindowTest, BatchTabInReplayModeEndsReplay)
{
    open();
    auto* page = dynamic_cast<TfaDcSpf*>(CurLottery);
    ASSERT_NE(page, nullptr);
    page->cbbissue->addItem(QStringLiteral("250101"));
    win->allowregain = true;
    win->pgBatch->setCurrentIndex(1);   // as the user's click
    EXPECT_EQ(LotDetType, dtBatch);
    EXPECT_FALSE(win->allowregain);
    EXPECT_EQ(page->cbbissue->count(), 0);
    EXPECT_EQ(CurLottery, page);
    EXPECT_EQ(CurLottery->DotType(), dtBatch);
}

TEST_F(MainWindowTest, JingcaiFilterModelTabs)
{
    SelLotType = LotKind::Jc;
    open();
    auto* page = dynamic_cast<TfaJcSpf*>(CurLottery);
    ASSERT_NE(page, nullptr);
    TfaJcSpfFilter* f = page->faJcSpfFilter1;
    f->spcmbpage->addItem(QStringLiteral("2"));
    win->pgJcFtModel->setCurrentIndex(1);
    EXPECT_FALSE(JcPickLinked);
    EXPECT_FALSE(f->pnlsysrecom->isVisibleTo(f));
    EXPECT_TRUE(f->pnlnone->isVisibleTo(f));
    EXPECT_FALSE(f->spscrb3->isVisibleTo(f));   // mixed play
    EXPECT_FALSE(f->ck3->isVisibleTo(f));
    EXPECT_EQ(f->spsknbtn3->x(), 262);
    EXPECT_EQ(f->spcmbpage->count(), 1);
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral("共计")));
    win->pgJcFtModel->setCurrentIndex(0);
    EXPECT_TRUE(JcPickLinked);
    EXPECT_TRUE(f->pnlsysrecom->isVisibleTo(f));
    EXPECT_TRUE(f->ck3->isVisibleTo(f));
    EXPECT_EQ(f->spsknbtn3->x(), 380);
}

// Every item but the one on show is drawn on the same light ground, above it or below it, so
// its dark name reads.
TEST(PictureBar, ItemsBelowTheOneOnShowAreLight)
{
    const QColor idle(0xee, 0xf2, 0xf7);
    const struct {
        int shown;
        int y;   // inside an item other than the one on show, clear of its name
    } cases[] = {{1, 182}, {1, 460}, {2, 40}, {2, 275}, {2, 460}, {3, 115}, {3, 363}, {3, 460},
                 {4, 115}, {4, 205}, {4, 455}, {5, 115}, {5, 295}};
    for (const auto& c : cases) {
        const QImage bar = MainPictures::LotteryBar(c.shown, 0).toImage();
        EXPECT_EQ(bar.pixelColor(4, c.y), idle) << "item " << c.shown << " on show, y " << c.y;
    }
}

// The item under the pointer depends on the kind on show; gaps give the last column.
TEST_F(MainWindowTest, PictureBarRanges)
{
    struct Case {
        int y;
        uint8_t kind;
        bool dg;
        int item;
    };
    const Case cases[] = {
        {0, 20, false, 4},   {1, 20, false, 1},    {107, 20, false, 4}, {300, 20, false, 4}, {447, 20, false, 5},
        {380, 10, true, 5},  {379, 10, true, 4},   {100, 11, false, 1}, {300, 10, false, 3}, {356, 10, false, 4},
        {452, 10, false, 3}, {0, 2, false, 1},     {200, 2, false, 2},  {363, 2, false, 2},  {174, 1, false, 1},
        {175, 1, false, 2},  {556, 3, false, 5},   {557, 1, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfrmMain::BarItemAt(c.y, c.kind, c.dg), c.item) << c.y << " kind " << int(c.kind);
}

// ---- menu buttons and marquee ---------------------------------------------------------------------

TEST_F(MainWindowTest, MenuButtonLayouts)
{
    MenuInf = Json();
    open();
    // No "menuset": ids 1, 2, 3, 4, 5, 10, 7 and the more-functions button last.
    const QStringList skins = {"buttonwdzh", "buttondzjl", "buttonzjcx", "buttonzjph", "buttonzjjy", "buttonbfzb",
                               "buttonbzzx", "buttongdgn"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(win->btnmenu[i]->isVisibleTo(win.get())) << i;
        EXPECT_EQ(win->btnmenu[i]->property("skin").toString(), skins[i]) << i;
    }
    EXPECT_EQ(win->btnmenu[7]->toolTip(), QStringLiteral("更多功能"));
    EXPECT_TRUE(win->Bnew);   // the built-in list marks 11, 12 and 13 new

    UserSettings["menuset"] = "1,2,3,4";
    UserSettings["hpnewmenu"] = "11,x,12,13";
    win->RefreshMenu();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(win->btnmenu[i]->isVisibleTo(win.get())) << i;
    EXPECT_EQ(win->btnmenu[1]->toolTip(), QStringLiteral("投注记录"));
    EXPECT_EQ(win->btnmenu[4]->property("skin").toString(), QStringLiteral("buttongdgn"));
    for (int i = 5; i < 8; ++i)
        EXPECT_FALSE(win->btnmenu[i]->isVisibleTo(win.get())) << i;
    EXPECT_FALSE(win->Bnew);
}

TEST(MenuInfo, CommaListsAndLookups)
{
    EXPECT_FALSE(IdInCommaList(QString(), 1));
    EXPECT_TRUE(IdInCommaList(QStringLiteral("3,x,11"), 11));   // "x" is skipped, not fatal
    EXPECT_FALSE(IdInCommaList(QStringLiteral("3,x,11"), 1));
    const Json list = BuiltinMenuInf();
    EXPECT_EQ(list.size(), 14u);
    EXPECT_EQ(FindMenuInfoById(list, 13)["hint"], "足球比分");
    EXPECT_TRUE(FindMenuInfoById(list, 99).empty());
    EXPECT_TRUE(FindMenuInfoById(Json(), 1).empty());
}

TEST_F(MainWindowTest, MarqueeItemsEscapedAndSignedIn)
{
    service->db().exec("DELETE FROM news");
    open();
    waitFor(win->newsJob);
    EXPECT_TRUE(win->marqueeHtml().contains(QStringLiteral(" Vornex软件欢迎您！")));
    EXPECT_TRUE(win->marqueeHtml().contains(QStringLiteral("id=\"news_list\"")));

    service->db().exec("INSERT INTO news(sort, path, display) VALUES(1, '/html/news/1.html', '<b>A&B</b>'),"
                       "(2, 'javascript:alert(1)', 'bad')");
    win->RefreshMarquee();
    waitFor(win->newsJob);
    const QString plain = win->marqueeHtml();
    EXPECT_TRUE(plain.contains(QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;")));
    EXPECT_FALSE(plain.contains(QStringLiteral("javascript:")));
    EXPECT_TRUE(plain.contains(QStringLiteral("href=\"%1/html/news/1.html\"").arg(service->baseUrl())));

    signIn();
    win->RefreshMarquee();
    waitFor(win->newsJob);
    EXPECT_TRUE(win->marqueeHtml().contains(QStringLiteral("/api/login?key=")));
    EXPECT_EQ(GetIELoginUrl(QString(), QStringLiteral("http://a/")), QStringLiteral("http://a/"));
}

// A click on a news item opens its page as every web action does: in the user's browser, or,
// when none starts, in the box that shows the address.
TEST_F(MainWindowTest, MarqueeLinkOpensInTheBrowser)
{
    service->db().exec("DELETE FROM news");
    service->db().exec("INSERT INTO news(sort, path, display) VALUES(1, '/html/news/1.html', 'one')");
    open();
    win->fhtmlmarquee->CreateBrowser();
    QSignalSpy loaded(win->fhtmlmarquee->WebBrowser1, &QWebEngineView::loadFinished);
    waitFor(win->newsJob);
    ASSERT_EVENTUALLY(!loaded.isEmpty(), 20000);
    const QString link = service->baseUrl() + QStringLiteral("/html/news/1.html");
    const QString click = QStringLiteral("document.querySelector('a.texta').click();");
    win->fhtmlmarquee->WebBrowser1->page()->runJavaScript(click);
    ASSERT_EVENTUALLY(!ui->openedUrls().isEmpty(), 10000);
    EXPECT_EQ(ui->openedUrls(), QStringList{link});

    ui->setBrowserMissing(true);
    // The address box shows the whole address selected, from its start.
    QString shown;
    int cursor = -1;
    ui->answerDialog([&shown, &cursor](QDialog* d) {
        if (auto* address = d->findChild<QLineEdit*>(QStringLiteral("edtaddress"))) {
            shown = address->selectedText();
            cursor = address->cursorPosition();
        }
        return int(mrOk);
    });
    const size_t asked = ui->asked().size();
    win->fhtmlmarquee->WebBrowser1->page()->runJavaScript(click);
    ASSERT_EVENTUALLY(ui->asked().size() > asked, 10000);
    EXPECT_EQ(shown, link);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

}

// ---- the inter-mail box ---------------------------------------------------------------------------
#include "account/frmInterMail.h"
#include "ui/kit/uPageNav.h"

#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

class InterMailTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        service->db().exec("DELETE FROM mail");   // no demo messages
    }
    int64_t demoId()
    {
        return service->db().queryOne("SELECT id FROM accounts WHERE name = 'demo'")["id"].get<int64_t>();
    }
    // n messages, the first `unread` of them unread, newest first by their number.
    void addMail(int n, int unread)
    {
        for (int i = 0; i < n; ++i)
            service->db().exec("INSERT INTO mail(account_id, answerdate, answeruser, answertitle, status, servicer) "
                               "VALUES(?, ?, '客服', ?, ?, ?)",
                               {demoId(), QStringLiteral("2026-01-%1 10:00:00").arg(28 - i, 2, 10, QLatin1Char('0')).toStdString(),
                                QStringLiteral("标题%1").arg(i).toStdString(), i < unread ? 1 : 2,
                                QStringLiteral("正文%1").arg(i).toStdString()});
    }
    // Opens the box and runs act on it while it is shown.
    void withBox(const std::function<void(Tfmmailinside*)>& act)
    {
        ui->answerDialog([act](QDialog* d) {
            if (auto* box = qobject_cast<Tfmmailinside*>(d))
                act(box);
            return int(mrCancel);
        });
        EXPECT_TRUE(win->runAction(QStringLiteral("actmailinside")));
    }
};

TEST_F(InterMailTest, EmptyListShowsOneEmptyRow)
{
    open();
    signIn();
    withBox([](Tfmmailinside* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("  站内信"));
        EXPECT_EQ(box->grd1->rowCount(), 1);
        EXPECT_EQ(box->nav->l1->text(), QStringLiteral("总数:0　每页：5 页次:1/1"));
        EXPECT_EQ(box->nav->cb1->count(), 1);
    });
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(InterMailTest, TitleClickMarksReadOnceAndUnfolds)
{
    addMail(2, 1);
    open();
    signIn();
    EXPECT_TRUE(win->imgmail->isVisibleTo(win.get()));
    withBox([this](Tfmmailinside* box) {
        ASSERT_EQ(box->grd1->rowCount(), 4);
        EXPECT_TRUE(box->grd1->isRowHidden(1));
        box->grd1ClickCell(1, Tfmmailinside::colTitle);
        EXPECT_EQ(box->RequestsSent(2), 1);
        EXPECT_FALSE(box->grd1->isRowHidden(1));
        EXPECT_EQ(box->lstmemo[0]->toPlainText(), QStringLiteral("正文0"));
        EXPECT_EQ(box->expandrow, 1);
        // The service's count reached the main window: no unread mail is left.
        EXPECT_FALSE(CurUser.HasNewMail);
        EXPECT_FALSE(win->imgmail->isVisibleTo(win.get()));
        box->grd1ClickCell(1, Tfmmailinside::colTitle);
        EXPECT_EQ(box->RequestsSent(2), 1);
        // The second message: already read, so it only unfolds.
        box->grd1ClickCell(3, Tfmmailinside::colTitle);
        EXPECT_EQ(box->RequestsSent(2), 1);
        EXPECT_TRUE(box->grd1->isRowHidden(1));
        EXPECT_FALSE(box->grd1->isRowHidden(3));
    });
    EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM mail WHERE status = 1")["n"], 0);
}

// Crashes in the grid after the reload that follows a deletion: open, see the report.
TEST_F(InterMailTest, DeletingOnPageThreeReloadsPageOne)
{
    addMail(12, 0);
    open();
    signIn();
    withBox([](Tfmmailinside* box) {
        EXPECT_EQ(box->nav->cb1->count(), 3);
        box->nav->AdvToolButton2->click();
        EXPECT_EQ(box->CurPage(), 3);
        EXPECT_EQ(box->grd1->rowCount(), 4);   // two messages on the last page
        EXPECT_EQ(box->nav->l1->text(), QStringLiteral("总数:12　每页：5 页次:3/3"));
        box->grd1ClickCell(1, Tfmmailinside::colDelete);
        EXPECT_EQ(box->CurPage(), 1);
        EXPECT_EQ(box->nav->cb1->currentIndex(), 0);
        EXPECT_EQ(box->nav->l1->text(), QStringLiteral("总数:11　每页：5 页次:1/3"));
    });
    EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM mail")["n"], 11);
}

}

// ---- the menu setup opened from the main window ---------------------------------------------------
#include "MenuSetDrops.h"
#include "shell/frmMenuSet.h"

namespace {

class MenuSetFromMainWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MenuInf = Json();   // the built-in menu information: 11, 12 and 13 are new
        open();
        signIn();
        // The sign-in brings the account's own settings; this user has never arranged the menu.
        UserSettings.erase("menuset");
        UserSettings.erase("hpnewmenu");
        win->RefreshMenu();
    }
    // Opens the menu setup through the more-functions button and runs act while it is shown.
    void withMenuSet(const std::function<int(TfmMenuSet*)>& act)
    {
        ui->answerDialog([act](QDialog* d) {
            auto* m = qobject_cast<TfmMenuSet*>(d);
            return m ? act(m) : int(mrCancel);
        });
        QPushButton* more = win->btnmenu[7];
        ASSERT_EQ(more->property("action").toString(), QStringLiteral("actmenuset"));
        more->click();
    }
    QStringList buttonHints() const
    {
        QStringList out;
        for (QPushButton* b : win->btnmenu)
            if (b->isVisibleTo(win.get()))
                out << b->toolTip();
        return out;
    }
};

TEST_F(MenuSetFromMainWindow, OkStoresTheDialogDefaultAndTheButtonsFollow)
{
    const QStringList before = {"我的账户", "投注记录", "中奖查询", "中奖排行", "专家访谈", "比分直播", "帮助中心", "更多功能"};
    EXPECT_EQ(buttonHints(), before);
    EXPECT_TRUE(win->Bnew);
    withMenuSet([](TfmMenuSet* d) {
        EXPECT_EQ(SlotIds(*d), (QList<int>{4, 5, 10, 11}));
        for (TImageDraw* t : d->tiles) {
            const int id = t->imgmenu->tag;
            EXPECT_EQ(!t->imgnew->isHidden(), id >= 11) << id;
            EXPECT_EQ(t->showadd(), id > 3) << id;
        }
        d->btnok->click();
        return d->result();
    });
    EXPECT_EQ(ui->unexpected(), 0);
    EXPECT_EQ(UserSettings["menuset"], "1,2,3,4,5,10,11");
    QStringList after = before;
    after[6] = QStringLiteral("有奖任务");
    EXPECT_EQ(buttonHints(), after);
    EXPECT_EQ(win->btnmenu[6]->property("action").toString(), QStringLiteral("actawardtask"));
    EXPECT_FALSE(win->Bnew);
}

// The captions under the icons of 功能菜单 and 我的功能 are written dark on the light tiles.
TEST_F(MenuSetFromMainWindow, CaptionsAreDarkOnTheLightTiles)
{
    // The darkest opaque pixel of the caption band under the icon (0 black, 255 white).
    const auto darkestCaption = [](const QPixmap& picture) {
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        int darkest = 255;
        for (int y = 40; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb c = image.pixel(x, y); qAlpha(c) > 200)
                    darkest = std::min(darkest, qGray(c));
        return darkest;
    };
    withMenuSet([&darkestCaption](TfmMenuSet* d) {
        for (TImageDraw* t : d->tiles)
            EXPECT_LT(darkestCaption(t->imgmenu->pixmap()), 100) << t->imgmenu->tag;
        for (QLabel* l : d->imgfixed)
            EXPECT_LT(darkestCaption(l->pixmap()), 100) << l->objectName().toStdString();
        for (QLabel* l : d->imgslot)
            EXPECT_LT(darkestCaption(l->pixmap()), 100) << l->objectName().toStdString();
        return int(mrCancel);
    });
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MenuSetFromMainWindow, ClosingWithoutOkStopsTheBadgeAndKeepsTheButtons)
{
    const QStringList before = buttonHints();
    withMenuSet([](TfmMenuSet* d) {
        d->DeleteMyMenu(5);
        EXPECT_EQ(SlotIds(*d), (QList<int>{4, 10, 11, 0}));
        return int(mrCancel);
    });
    EXPECT_FALSE(UserSettings.contains("menuset"));
    EXPECT_EQ(UserSettings["hpnewmenu"], "11,12,13");
    EXPECT_EQ(buttonHints(), before);
    EXPECT_FALSE(win->Bnew);
    // The next opening shows no "new" picture.
    withMenuSet([](TfmMenuSet* d) {
        for (TImageDraw* t : d->tiles)
            EXPECT_TRUE(t->imgnew->isHidden()) << t->imgmenu->tag;
        return int(mrCancel);
    });
}

TEST_F(MenuSetFromMainWindow, DroppedArrangementReachesTheButtons)
{
    withMenuSet([](TfmMenuSet* d) {
        DropOnSlot(*d, 4, d->imgStartDrag(7));
        EXPECT_EQ(SlotIds(*d), (QList<int>{11, 5, 10, 4}));
        d->DeleteMyMenu(5);
        DropOnSlot(*d, 4, d->tileOf(12)->NewDrag());   // fills the first free slot, 7
        EXPECT_EQ(SlotIds(*d), (QList<int>{11, 10, 4, 12}));
        d->btnok->click();
        return d->result();
    });
    EXPECT_EQ(UserSettings["menuset"], "1,2,3,11,10,4,12");
    EXPECT_EQ(buttonHints().mid(3, 4), (QStringList{"有奖任务", "比分直播", "中奖排行", "足球数据"}));
}

TEST_F(MenuSetFromMainWindow, TileClickOpensItsWindowOverTheOpenDialog)
{
    bool setupShownOverMenuSet = false;
    withMenuSet([this, &setupShownOverMenuSet](TfmMenuSet* d) {
        ui->answerDialog([d, &setupShownOverMenuSet](QDialog* setup) {
            setupShownOverMenuSet = setup->windowTitle() == QStringLiteral("系统设置") && d->isVisible();
            return int(mrCancel);
        });
        QTest::mouseClick(d->tileOf(6)->imgmenu, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        return int(mrCancel);
    });
    EXPECT_TRUE(setupShownOverMenuSet);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(MenuSetFromMainWindow, BrokenListFromTheServiceIsShownRepaired)
{
    UserSettings["menuset"] = "5,1,x,5,99,2,10,11,12,13,3";
    win->RefreshMenu();
    withMenuSet([](TfmMenuSet* d) {
        EXPECT_EQ(SlotIds(*d), (QList<int>{5, 10, 11, 12}));
        d->btnok->click();
        return d->result();
    });
    EXPECT_EQ(UserSettings["menuset"], "1,2,3,5,10,11,12");
}

TEST_F(MainWindowTest, MenuSetupAsksForTheSignIn)
{
    open();
    answerLoginCancel();
    EXPECT_FALSE(win->runAction(QStringLiteral("actmenuset")));
    EXPECT_EQ(loginDialogs(), 1);
    for (const auto& a : ui->asked())
        EXPECT_NE(a.caption, QStringLiteral("更多功能"));
}

}
