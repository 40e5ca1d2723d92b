// The bank tiles and the three recharge flows against the local service over HTTP: the scripted
// UiServices answers the dialogs and records the pay pages opened, which are then fetched from
// the service as a browser would.
#include "DialogLayoutCheck.h"
#include "RechargeFixture.h"

#include "Accounts.h"
#include "ServiceDb.h"

#include "account/frmbank.h"
#include "base/net/unt_http.h"
#include "base/net/uReqf.h"
#include "base/net/uWebReq.h"
#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frabank.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmMixRecharge.h"
#include "ui/purchase/frmRecharge.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <memory>

namespace {

// Returns the codes of all active tiles in tile order, not just the first, so a test notices both
// a missing choice and two tiles active at once.
QStringList ActiveCodes(Tfabank* frame)
{
    QStringList codes;
    for (const auto& item : frame->Factivestr)
        if (item.second->FActive)
            codes << item.second->Code();
    return codes;
}

// Reads the saved choice straight from UserSettings, independent of any frame, so it shows what
// would outlast the frame.
QString StoredBankCode()
{
    return JsonRead::Text(JsonRead::At(UserSettings, "Tfabank"), "BankCode");
}

// UserSettings and BankInf are globals that the frames read and fill. Both are reset before and
// after each test so that no choice or table leaks into another test.
class BankTilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserSettings = Json::object();
        // A null table makes the first frame or lookup fill in the built-in banks. A test that
        // wants its own table assigns BankInf before creating a frame.
        BankInf = Json();
    }
    void TearDown() override
    {
        UserSettings = Json::object();
        BankInf = Json();
    }
    ScopedScriptedUi ui;
};

class RechargeTest : public RechargeFixture {
protected:
    // Signs the user in with these balances in the service (and so in CurUser).
    void signInWith(double rmb, double cj, double fl, const QString& name = QStringLiteral("demo"),
                    const QString& pwd = QStringLiteral("demo123"))
    {
        // The balances must be written before signing in, because the sign-in copies them to
        // CurUser. A later change in the database does not reach CurUser by itself.
        service->db().exec("UPDATE accounts SET rmb = ?, cj = ?, fl = ? WHERE name = ?",
                           {rmb, cj, fl, name.toStdString()});
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on and fails
        // at its later checks as well.
        ASSERT_TRUE(SignIn(name, pwd, TakeOverSignIn));
    }
    // Reads the account from the service's database on each call. Compare it with CurUser to tell
    // what the service booked from what the client believes.
    Json account(const char* name = "demo") { return vsvc::findAccount(service->db(), QString::fromUtf8(name)); }

    // The next dialog: chooses the bank (when given) and presses OK.
    void answerPay(const QString& bank = QString())
    {
        // Must be queued before the call that opens the dialog. The bank is captured by value
        // because the answer runs after this helper has returned.
        ui->answerDialog([bank](QDialog* d) {
            if (!bank.isEmpty()) {
                auto* frame = d->findChild<Tfabank*>();
                Tbank* tile = frame ? TileOf(frame, bank) : nullptr;
                // A missing tile is reported as a failure but not dereferenced, and OK is still
                // pressed so that the dialog gets its answer.
                EXPECT_TRUE(tile) << bank.toStdString();
                if (tile)
                    QTest::mouseClick(tile, Qt::LeftButton);
            }
            d->findChild<QPushButton*>(QStringLiteral("btnok"))->click();
            return d->result();
        });
    }
    QString payUrl(const QString& query) const { return service->baseUrl() + QStringLiteral("/pay/?") + query; }
};

// ---- the tiles ------------------------------------------------------------------------------

TEST_F(BankTilesTest, FrameWithoutSettingsShowsTwentyBanksFirstChosen)
{
    Tfabank frame(nullptr, false);
    // The built-in table has 21 entries, but a frame made without settings leaves out the wallet,
    // so 20 tiles remain.
    ASSERT_EQ(frame.Fnum, 20);
    ASSERT_EQ(frame.Factivestr.size(), 20u);
    EXPECT_FALSE(TileOf(&frame, QStringLiteral("ZFB")));
    for (int i = 0; i < 20; ++i) {
        const Tbank* tile = frame.Factivestr[size_t(i)].second;
        // The keys are numbered by position and say nothing about the bank; the code has to be
        // asked from the tile.
        EXPECT_EQ(frame.Factivestr[size_t(i)].first, QStringLiteral("zfb%1").arg(i));
        // Four tiles to a row, with steps of 165 and 44 pixels. Tile 5 is in column 1 of row 1, at
        // (165, 44). With a size of 161 by 40 this leaves gaps of 4 pixels.
        EXPECT_EQ(tile->pos(), QPoint((i % 4) * 165, (i / 4) * 44)) << i;
        EXPECT_EQ(tile->size(), QSize(161, 40));
    }
    EXPECT_EQ(ActiveCodes(&frame), QStringList{QStringLiteral("ABC")});
    EXPECT_EQ(frame.GetBankCode(), QStringLiteral("ABC"));
    // Nothing is kept without settings; the built-in table stood in for the empty one.
    EXPECT_FALSE(UserSettings.contains("Tfabank"));
    EXPECT_EQ(BankInf.size(), 21u);
}

TEST_F(BankTilesTest, FrameWithSettingsAddsTheWalletAndStoresItsChoice)
{
    {
        // The inner block destroys this frame before the stored code is checked and before the
        // next frame reads it.
        Tfabank frame(nullptr, true);
        ASSERT_EQ(frame.Fnum, 21);
        const Tbank* wallet = frame.Factivestr.back().second;
        EXPECT_EQ(wallet->Code(), QStringLiteral("ZFB"));
        // The wallet is tile 20, and 20 / 4 = 5 with remainder 0, which puts it at the left edge
        // of row 5 counted from 0.
        EXPECT_EQ(wallet->pos(), QPoint(0, 5 * 44));   // alone in the sixth row
        EXPECT_EQ(frame.GetBankCode(), QStringLiteral("ABC"));   // without a click
        EXPECT_TRUE(UserSettings.contains("Tfabank"));

        // A click on a tile chooses it alone; a second click changes nothing.
        QTest::mouseClick(TileOf(&frame, QStringLiteral("CCB")), Qt::LeftButton);
        QTest::mouseClick(TileOf(&frame, QStringLiteral("CCB")), Qt::LeftButton);
        EXPECT_EQ(ActiveCodes(&frame), QStringList{QStringLiteral("CCB")});
        // The frame is never shown, so isVisible() would be false for every picture. isVisibleTo()
        // tells whether the picture would appear if the frame did.
        EXPECT_TRUE(TileOf(&frame, QStringLiteral("CCB"))->Fimage_Ele->isVisibleTo(&frame));
        EXPECT_FALSE(TileOf(&frame, QStringLiteral("CCB"))->Fimage_Ant->isVisibleTo(&frame));
        EXPECT_FALSE(TileOf(&frame, QStringLiteral("ABC"))->Fimage_Ele->isVisibleTo(&frame));
        // A disabled tile is not chosen by a click.
        frame.SetBanksEnabled(false);
        QTest::mouseClick(TileOf(&frame, QStringLiteral("BOC")), Qt::LeftButton);
        EXPECT_EQ(ActiveCodes(&frame), QStringList{QStringLiteral("CCB")});
        // The tiles are still disabled here: that stops clicks, not a choice made by code.
        frame.SetActiveCode(QStringLiteral("CMB"));
        frame.SetActiveCode(QStringLiteral("NONE"));   // no such tile: nothing changes
        EXPECT_EQ(ActiveCodes(&frame), QStringList{QStringLiteral("CMB")});
    }
    EXPECT_EQ(StoredBankCode(), QStringLiteral("CMB"));

    // The stored code is chosen by the next frame; a cancelled frame keeps it.
    Tfabank frame(nullptr, true);
    EXPECT_EQ(ActiveCodes(&frame), QStringList{QStringLiteral("CMB")});
    QTest::mouseClick(TileOf(&frame, QStringLiteral("BOB")), Qt::LeftButton);
    // With Fcancel set, GetBankCode() answers with the code the frame started from, although
    // another tile has been clicked since.
    frame.Fcancel = true;
    EXPECT_EQ(frame.GetBankCode(), QStringLiteral("CMB"));
}

TEST_F(BankTilesTest, UnknownStoredCodeLeavesNoTileChosen)
{
    // A stored code without a tile is different from no stored code: the frame does not fall back
    // to the first bank, and GetBankCode() is empty, which the dialogs must handle.
    UserSettings["Tfabank"] = Json{{"BankCode", "XYZ"}};
    Tfabank frame(nullptr, true);
    EXPECT_TRUE(ActiveCodes(&frame).isEmpty());
    EXPECT_EQ(frame.GetBankCode(), QString());
}

TEST_F(BankTilesTest, ConfiguredTableHidesBanksAndPicturesFollowIndex)
{
    // Five entries, one of them hidden, give four tiles. The indexes 99 and x cover a number
    // beyond the pictures and a text that is no number.
    BankInf = Json::array({
        Json{{"Index", "10"}, {"Visible", "1"}, {"Name", "招商银行"}, {"Code", "CMB"}},
        Json{{"Index", "6"}, {"Visible", "0"}, {"Name", "中国工商银行"}, {"Code", "ICBC"}},
        Json{{"Index", "15"}, {"Visible", "1"}, {"Name", "中国建设银行"}, {"Code", "CCB"}},
        Json{{"Index", "99"}, {"Visible", "1"}, {"Name", "新开银行"}, {"Code", "NEW"}},
        Json{{"Index", "x"}, {"Visible", "1"}, {"Name", "另一银行"}, {"Code", "OTH"}},
    });
    Tfabank frame(nullptr, false);
    ASSERT_EQ(frame.Fnum, 4);
    EXPECT_FALSE(TileOf(&frame, QStringLiteral("ICBC")));
    const QVector<QPixmap>& pictures = BankPictures();
    // The 42 pictures are two sets of 21: the plain one at the bank's index and the chosen one 21
    // further on. Index 10 therefore uses pictures 10 and 31.
    ASSERT_EQ(pictures.size(), 42);
    for (const QPixmap& p : pictures)
        EXPECT_EQ(p.size(), QSize(163, 42));
    // Equal cache keys mean that both pixmaps share the same data, so this checks which picture
    // was taken without comparing pixels.
    EXPECT_EQ(TileOf(&frame, QStringLiteral("CMB"))->Fimage_Ant->pixmap().cacheKey(), pictures[10].cacheKey());
    EXPECT_EQ(TileOf(&frame, QStringLiteral("CMB"))->Fimage_Ele->pixmap().cacheKey(), pictures[31].cacheKey());
    EXPECT_EQ(TileOf(&frame, QStringLiteral("CCB"))->Fimage_Ant->pixmap().cacheKey(), pictures[15].cacheKey());
    // No picture of their own: a plain tile, drawn for them.
    for (const char* code : {"NEW", "OTH"}) {
        const QPixmap own = TileOf(&frame, QString::fromLatin1(code))->Fimage_Ant->pixmap();
        EXPECT_EQ(own.size(), QSize(163, 42)) << code;
        // The tile drawn for an unknown index has the usual size but must not be borrowed from
        // another bank, which would mislead the user.
        for (const QPixmap& p : pictures)
            EXPECT_NE(own.cacheKey(), p.cacheKey()) << code;
    }
    // The lookups read the same table.
    EXPECT_EQ(BankNameOfCode(QStringLiteral("CCB")), QStringLiteral("中国建设银行"));
    EXPECT_EQ(BankCodeOfName(QStringLiteral("新开银行")), QStringLiteral("NEW"));
}

TEST_F(BankTilesTest, LookupsFillTheTableAndSkipTheWalletForNoCode)
{
    // An empty code stands for the first bank of the table, while an unknown code gives an empty
    // name. The wallet is found only by its own code.
    const struct {
        const char* code;
        const char* name;
    } names[] = {{"", "中国农业银行"}, {"ZFB", "支付宝"}, {"POST", "中国邮政储蓄"}, {"NONE", ""}};
    for (const auto& n : names)
        EXPECT_EQ(BankNameOfCode(QString::fromLatin1(n.code)), QString::fromUtf8(n.name)) << n.code;
    // Names are matched whole: the table's name carries a suffix, and the same name without it
    // finds nothing.
    EXPECT_EQ(BankCodeOfName(QStringLiteral("中国银行(全国)")), QStringLiteral("BOC"));
    EXPECT_EQ(BankCodeOfName(QStringLiteral("中国银行")), QString());

    // Without any bank but the wallet, no code gives no name.
    BankInf = Json::array({Json{{"Index", "20"}, {"Visible", "1"}, {"Name", "支付宝"}, {"Code", "ZFB"}}});
    EXPECT_EQ(BankNameOfCode(QString()), QString());
}

TEST_F(BankTilesTest, BankChoiceDialog)
{
    // Confirmed without a click: the code it was opened with.
    auto dlg = std::make_unique<Tfmbank>();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("开户银行"));
    EXPECT_EQ(dlg->clientSize(), QSize(684, 311));
    EXPECT_EQ(dlg->faBankShow->geometry(), QRect(11, 17, 660, 220));
    // Twenty tiles mean that the wallet is not offered here, as in a frame without settings.
    EXPECT_EQ(dlg->faBankShow->Fnum, 20);
    dlg->faBankShow->SetActiveCode(QStringLiteral("CMB"));
    // The answer is queued first; execDialog() then takes it and returns the dialog's result.
    ui->answerClick(QStringLiteral("btnok"));
    EXPECT_EQ(UiServices::instance().execDialog(dlg.get()), int(mrOk));
    EXPECT_EQ(dlg->FBankCode, QStringLiteral("CMB"));
    ExpectCleanLayout(dlg.get(), dlg.get(), QStringLiteral("fmbank"));
    // The dialog is destroyed before the settings are checked, so a write from its destructor
    // would be noticed too.
    dlg.reset();
    EXPECT_FALSE(UserSettings.contains("Tfabank"));

    // A click chooses another.
    dlg = std::make_unique<Tfmbank>();
    ui->answerDialog([](QDialog* d) {
        QTest::mouseClick(TileOf(d->findChild<Tfabank*>(), QStringLiteral("PAB")), Qt::LeftButton);
        d->findChild<QPushButton*>(QStringLiteral("btnok"))->click();
        return d->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(dlg.get()), int(mrOk));
    EXPECT_EQ(dlg->FBankCode, QStringLiteral("PAB"));
}

// ---- the coin recharge ----------------------------------------------------------------------

TEST_F(RechargeTest, CoinDialogPresetsTheYuanAndTheOption)
{
    // A yuan buys 100 coins and a part of a yuan is rounded up, so 250 coins need 3 yuan. Online
    // is preset when that amount exceeds the balance or when the caller forces it; otherwise the
    // balance option is.
    const struct {
        int coins;
        double rmb;
        bool online;
        int yuan;
        bool onlineChosen;
    } cases[] = {
        {250, 1000, false, 3, false},
        {10000, 1000, false, 100, false},
        {1000, 5.5, false, 10, true},   // 10 yuan are more than 5.5
        {1000, 20, false, 10, false},
        {1000, 20, true, 10, true},     // forced online
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        SCOPED_TRACE(c.rmb);
        // The balance is put into CurUser directly, without signing in. That is enough here
        // because each dialog is cancelled before anything is bought.
        CurUser.RMB = c.rmb;
        CurUser.CJB = 0;
        ui->answerDialog([&](QDialog* d) {
            auto* dlg = qobject_cast<TfmRecharge*>(d);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Fenlo币充值"));
            EXPECT_EQ(dlg->Value(), c.yuan);
            EXPECT_EQ(dlg->rb2->isChecked(), c.onlineChosen);
            EXPECT_EQ(dlg->rb1->isChecked(), !c.onlineChosen);
            // The banks are only for the online option.
            EXPECT_EQ(dlg->fabankshow->Factivestr[0].second->isEnabled(), c.onlineChosen);
            return int(mrCancel);
        });
        // ShowCoinRecharge() returns -1 when cancelled, 0 after the online way and 1 after the
        // balance way.
        EXPECT_EQ(ShowCoinRecharge(c.coins, c.online), -1);
    }
    EXPECT_TRUE(ui->openedUrls().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(RechargeTest, ChoosingAnOptionSetsTheAmount)
{
    // The amount is the sum of cash and vouchers, cut to whole yuan and limited to 100. So 30 +
    // 7.8 gives 37, 480 + 20 gives 100, and an empty account gives 0.
    const struct {
        double rmb;
        double cj;
        int online;    // amount after choosing online
        int balance;   // amount after choosing the balance again
    } cases[] = {{30, 7.8, 37, 37}, {480, 20, 100, 100}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rmb + c.cj);
        CurUser.RMB = c.rmb;
        CurUser.CJB = c.cj;
        TfmRecharge dlg;
        // Type 2 leaves both options usable. This matters because click() does nothing on a
        // disabled button.
        dlg.setAccountType(2);
        dlg.rb2->click();
        EXPECT_EQ(dlg.Value(), c.online);
        dlg.rb1->click();
        EXPECT_EQ(dlg.Value(), c.balance);
        EXPECT_EQ(dlg.advedrmb->text(), FormatMoney(c.rmb + c.cj, 2));
    }
    // The account types.
    TfmRecharge dlg;
    ExpectCleanLayout(&dlg, &dlg, QStringLiteral("fmRecharge"));
    // Type 0 allows only the online way, type 3 only the balance. A type without a meaning of its
    // own, such as 7, ends up like 3. The option that stays enabled is also the one chosen.
    dlg.setAccountType(0);
    EXPECT_FALSE(dlg.rb1->isEnabled());
    EXPECT_TRUE(dlg.rb2->isChecked());
    dlg.setAccountType(3);
    EXPECT_FALSE(dlg.rb2->isEnabled());
    EXPECT_TRUE(dlg.rb1->isChecked());
    dlg.setAccountType(7);
    EXPECT_FALSE(dlg.rb2->isEnabled());
    EXPECT_TRUE(dlg.rb1->isChecked());
}

TEST_F(RechargeTest, OnlineCoinsOpenTheBankPayPageWithTheUserNameInUtf8)
{
    // A name outside ASCII is needed to test the encoding in the address. The account holds 2
    // yuan, which is less than the 100 needed for 10000 coins, so the dialog starts on the online
    // option.
    ASSERT_GT(vsvc::createAccount(service->db(), {QStringLiteral("张三"), QStringLiteral("zhang123"), 0, 2, 0, 0, 0},
                                  service->now()),
              0);
    ASSERT_TRUE(SignIn(QStringLiteral("张三"), QStringLiteral("zhang123"), TakeOverSignIn));
    answerPay(QStringLiteral("CMB"));
    EXPECT_EQ(ShowCoinRecharge(10000, false), 0);
    // Each of the two characters becomes three percent-encoded UTF-8 bytes. M is the amount in
    // yuan, not in coins, and A=0 marks a payment for coins.
    const QString expected = payUrl(QStringLiteral("B=CMB&N=%E5%BC%A0%E4%B8%89&M=100&A=0"));
    EXPECT_EQ(BankPayUrl(QStringLiteral("CMB"), 100, paCoins), expected);
    ASSERT_EQ(ui->openedUrls().size(), 1);
    // Encoding the opened address in full gives both sides the same form, so a readable spelling
    // of the name does not fail the comparison.
    EXPECT_EQ(QUrl(ui->openedUrls().first()).toString(QUrl::FullyEncoded), expected);
    EXPECT_EQ(StoredBankCode(), QStringLiteral("CMB"));

    // The demo pay page names them all; its button credits the coins once.
    TZcHttp http;
    const QString page = http.Text(ui->openedUrls().first());
    for (const QString& part : {QStringLiteral("招商银行"), QStringLiteral("张三"), QStringLiteral("100元"),
                                QStringLiteral("Fenlo币账户")})
        EXPECT_TRUE(page.contains(part)) << part.toStdString();
    // The order number exists only in the page the service returned, so it is read from the form
    // field there, as a browser would send it.
    const QRegularExpressionMatch order = QRegularExpression(QStringLiteral("name=\"order\" value=\"([0-9A-F]+)\"")).match(page);
    ASSERT_TRUE(order.hasMatch());
    QByteArray reply;
    // The same order is confirmed twice. The reply buffer ends up with the second answer, which
    // has to say that the order is already paid.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(http.Post(service->baseUrl() + QStringLiteral("/pay/confirm"),
                              {QStringLiteral("order=") + order.captured(1)}, reply));
    EXPECT_TRUE(QString::fromUtf8(reply).contains(QStringLiteral("已经支付过")));
    // 100 yuan make 10000 coins; a second credit would show 20000. The cash stays at 2 because the
    // money came from the bank.
    EXPECT_EQ(account("张三")["fl"].get<double>(), 10000);
    EXPECT_EQ(account("张三")["rmb"].get<double>(), 2);
}

TEST_F(RechargeTest, CoinDialogRefusesNoBankAndNoAmount)
{
    // With nothing in the account the online option is preset, and only then does a bank have to
    // be chosen. The unknown stored code makes sure that none is at first.
    signInWith(0, 0, 0);
    UserSettings["Tfabank"] = Json{{"BankCode", "XYZ"}};
    ui->answerDialog([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("btnok"))->click();   // no bank
        QTest::mouseClick(TileOf(d->findChild<Tfabank*>(), QStringLiteral("BOC")), Qt::LeftButton);
        d->findChild<QLineEdit*>(QStringLiteral("AdvEdit1"))->setText(QStringLiteral("0"));
        d->findChild<QPushButton*>(QStringLiteral("btnok"))->click();   // no amount
        // Both refusals must leave the dialog open with its entries, so that the user can correct
        // them.
        EXPECT_TRUE(d->isVisible());
        return int(mrCancel);
    });
    // Two more answers for the two message boxes. They open while the first answer is still
    // running inside the dialog, so they take the next ones in the queue.
    ui->answerDialog(mrOk);
    ui->answerDialog(mrOk);
    EXPECT_EQ(ShowCoinRecharge(500, false), -1);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选择网上银行！"), QStringLiteral("请输入正确的充值金额！")}));
    EXPECT_TRUE(ui->openedUrls().isEmpty());
    // Cancelled: the frame kept the code it started with.
    EXPECT_EQ(StoredBankCode(), QStringLiteral("XYZ"));
}

TEST_F(RechargeTest, BalancePurchaseUpdatesTheUser)
{
    // 1000 coins cost 10 yuan, and 50 + 5 covers them, so the balance option is preset and no bank
    // is needed.
    signInWith(50, 5, 100);
    answerPay();
    ui->answerDialog(mrOk);   // the success box
    EXPECT_EQ(ShowCoinRecharge(1000, false), 1);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("余额购买Fenlo币成功！")});
    // VIP level 2 of the demo account earns 10 % more.
    EXPECT_EQ(CurUser.FL, 100 + 1000 + 100);
    // Vouchers are spent first: 5 of the 10 yuan come from them and the other 5 from cash, which
    // leaves 45 and 0.
    EXPECT_EQ(CurUser.RMB, 45);
    EXPECT_EQ(CurUser.CJB, 0);
    EXPECT_TRUE(ui->openedUrls().isEmpty());
}

TEST_F(RechargeTest, RefusedBalancePurchaseShowsTheServiceText)
{
    signInWith(50, 0, 100);
    // The service's cash went elsewhere since the sign-in.
    service->db().exec("UPDATE accounts SET rmb = 3 WHERE name = 'demo'");
    answerPay();
    ui->answerDialog(mrOk);   // the error box
    // The result is 1 even though the purchase was refused: it tells which way was taken, not that
    // it succeeded.
    EXPECT_EQ(ShowCoinRecharge(1000, false), 1);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您的账户余额不足，请先充值！")});
    // After a refusal neither side may change: CurUser keeps its old numbers and the service has
    // credited no coins.
    EXPECT_EQ(CurUser.FL, 100);
    EXPECT_EQ(CurUser.RMB, 50);
    EXPECT_EQ(account()["fl"].get<double>(), 100);
}

// ---- cash and combined top-ups --------------------------------------------------------------

TEST_F(RechargeTest, CashTopUpOpensThePayPage)
{
    signInWith(1300.5, 20, 12345);
    UserSettings["Tfabank"] = Json{{"BankCode", "ICBC"}};
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmCashvalue*>(d);
        // The balance shown is cash plus vouchers, 1300.5 + 20.
        EXPECT_EQ(dlg->lblrmb->text(), QStringLiteral("1320.50"));
        EXPECT_EQ(dlg->lblfl->text(), QStringLiteral("12,345"));
        EXPECT_EQ(dlg->Value(), 100);
        EXPECT_FALSE(dlg->btncancel->isVisible());
        EXPECT_EQ(dlg->faBankShow->GetBankCode(), QStringLiteral("ICBC"));
        ExpectCleanLayout(dlg, dlg, QStringLiteral("fmCashvalue"));
        // Overwrites the preset 100, so the address below proves that the typed amount is the one
        // paid.
        dlg->spnedt1->setText(QStringLiteral("250"));
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_TRUE(ShowBank(100, 1));
    // A=1 marks cash, unlike the A=0 of the coin recharge.
    EXPECT_EQ(ui->openedUrls(), QStringList{payUrl(QStringLiteral("B=ICBC&N=demo&M=250&A=1"))});

    // Closed with its close box: nothing opened, the bank it started with kept.
    ui->answerDialog([](QDialog* d) {
        QTest::mouseClick(TileOf(d->findChild<Tfabank*>(), QStringLiteral("SHB")), Qt::LeftButton);
        // The clicked bank must be forgotten on this way out, so the stored code is still the one
        // from before the dialog.
        d->reject();
        return d->result();
    });
    EXPECT_FALSE(ShowBank(100, 1));
    EXPECT_EQ(ui->openedUrls().size(), 1);
    EXPECT_EQ(StoredBankCode(), QStringLiteral("ICBC"));
}

// The cash amount box cleared or set to 0 is refused as no amount and keeps what it shows, never
// paid at an earlier amount.
TEST_F(RechargeTest, EmptyOrZeroCashAmountIsRefused)
{
    signInWith(50, 0, 0);
    UserSettings["Tfabank"] = Json{{"BankCode", "ICBC"}};
    for (const QString& typed : {QString(), QStringLiteral("0")}) {
        ui->answerDialog([&](QDialog* d) {
            auto* dlg = qobject_cast<TfmCashvalue*>(d);
            dlg->spnedt1->selectAll();
            // The box is emptied with real key presses so that it goes through the same input
            // handling as a user's typing. For the empty case nothing is typed afterwards.
            QTest::keyClick(dlg->spnedt1, Qt::Key_Backspace);
            QTest::keyClicks(dlg->spnedt1, typed);
            dlg->btnok->click();
            EXPECT_EQ(dlg->result(), 0);   // still open
            EXPECT_EQ(dlg->spnedt1->text(), typed);
            return int(mrCancel);
        });
        // Answers the message box that refuses the amount. Each round therefore needs two answers,
        // this one and the dialog's own.
        ui->answerDialog(mrOk);
        EXPECT_FALSE(ShowBank(100, 1));
    }
    EXPECT_EQ(boxTexts(), QStringList(2, QStringLiteral("请输入正确的充值金额！")));
    EXPECT_TRUE(ui->openedUrls().isEmpty());
}

TEST_F(RechargeTest, CombinedTopUpCoversBothShortfalls)
{
    signInWith(12.9, 50, 450);   // vouchers do not count here
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmMixRecharge*>(d);
        EXPECT_EQ(dlg->lblrmb->text(), QStringLiteral("12.90"));
        EXPECT_EQ(dlg->lblfl->text(), QStringLiteral("450.00"));
        EXPECT_EQ(dlg->lblneedrmb->text(), QStringLiteral("30"));
        EXPECT_EQ(dlg->lblneedfl->text(), QStringLiteral("1200"));
        // Cash lacks 30 - 12.9 = 17.1, rounded up to 18 yuan. Coins lack 1200 - 450 = 750, or 7.5
        // yuan, rounded up to 8. Each part is rounded by itself, and together they make 26. Had
        // the 50 in vouchers counted, no cash would be missing.
        EXPECT_EQ(dlg->spnedtall->value(), 26);
        EXPECT_EQ(dlg->spnedtall->minimum(), 26);
        EXPECT_EQ(dlg->lblcashpart->text(), QStringLiteral("18"));
        EXPECT_EQ(dlg->lblflpart->text(), QStringLiteral("8"));
        ExpectCleanLayout(dlg, dlg, QStringLiteral("fmMixRecharge"));
        // More than the least: the cash part grows.
        dlg->spnedtall->setValue(40);
        // The coin part stays at 8, so the remainder, 40 - 8 = 32, goes to cash.
        EXPECT_EQ(dlg->lblcashpart->text(), QStringLiteral("32"));
        dlg->spnedtall->setValue(26);
        QTest::mouseClick(TileOf(dlg->faBankShow, QStringLiteral("CEB")), Qt::LeftButton);
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_TRUE(ShowMixRecharge(30, 1200));
    // M is the whole payment and F the part of it for coins; the service works out the cash part
    // as 26 - 8 = 18.
    ASSERT_EQ(ui->openedUrls(), QStringList{payUrl(QStringLiteral("B=CEB&N=demo&M=26&A=1&F=8"))});

    // The page credits 18 yuan of cash and 800 coins (and the 10 % bonus of VIP level 2).
    TZcHttp http;
    const QString page = http.Text(ui->openedUrls().first());
    EXPECT_TRUE(page.contains(QStringLiteral("现金账户18元，Fenlo币账户8元")));
    const QString order = QRegularExpression(QStringLiteral("value=\"([0-9A-F]+)\"")).match(page).captured(1);
    QByteArray reply;
    ASSERT_TRUE(http.Post(service->baseUrl() + QStringLiteral("/pay/confirm"), {QStringLiteral("order=") + order}, reply));
    // The old 12.9 plus 18. The sum is a floating-point value, so the comparison allows for
    // rounding.
    EXPECT_DOUBLE_EQ(account()["rmb"].get<double>(), 30.9);
    EXPECT_EQ(account()["fl"].get<double>(), 450 + 800 + 80);
}

TEST_F(RechargeTest, CombinedTopUpCountsNothingMissingTwice)
{
    // Enough cash already: only the coins are missing, and nothing goes to cash.
    signInWith(500, 0, 0);
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmMixRecharge*>(d);
        // 450 coins cost 4.5 yuan, rounded up to 5. The 470 yuan of spare cash count as a
        // shortfall of 0 and do not reduce the total.
        EXPECT_EQ(dlg->spnedtall->value(), 5);
        EXPECT_EQ(dlg->lblcashpart->text(), QStringLiteral("0"));
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_TRUE(ShowMixRecharge(30, 450));
    // F equals M, so nothing is left for cash. No bank was clicked or stored, so the first tile's
    // code is used.
    EXPECT_EQ(ui->openedUrls(), QStringList{payUrl(QStringLiteral("B=ABC&N=demo&M=5&A=1&F=5"))});
}

// ---- the online wallet ----------------------------------------------------------------------

TEST_F(RechargeTest, WalletPaysSignedInOnTheWebSite)
{
    signInWith(0, 0, 0);
    // The wallet is reached through the web site's address, not the pay page's, so it is pointed
    // at the local service as well.
    Deploy::setValue(QStringLiteral("WebUrl"), service->baseUrl());
    // With all balances at 0 the full need is charged. The first flow turns 300 coins into 3 yuan;
    // the last pays 30 yuan of cash and 12 for 1200 coins, 42 in all, with the coin part named at
    // the end of the path.
    const struct {
        std::function<bool()> show;
        const char* target;
        const char* account;
    } flows[] = {
        {[] { return ShowCoinRecharge(300, false) == 0; }, "/passport/add/soft/3/fl", "Fenlo币账户"},
        {[] { return ShowBank(100, 1); }, "/passport/add/soft/100", "现金账户"},
        {[] { return ShowMixRecharge(30, 1200); }, "/passport/add/soft/42/ry/12", "现金账户30元，Fenlo币账户12元"},
    };
    TZcHttp http;
    for (const auto& f : flows) {
        SCOPED_TRACE(f.target);
        answerPay(QStringLiteral("ZFB"));
        const int before = int(ui->openedUrls().size());
        ASSERT_TRUE(f.show());
        ASSERT_EQ(ui->openedUrls().size(), before + 1);
        const QString opened = ui->openedUrls().last();
        const QString prefix = service->baseUrl() + QStringLiteral("/api/login?key=");
        ASSERT_TRUE(opened.startsWith(prefix)) << opened.toStdString();
        // The page to go to travels as Base64 text, so its slashes do not mix with the address
        // around it.
        EXPECT_TRUE(opened.endsWith(QStringLiteral("&url=") + EncodeBase64Text(QString::fromLatin1(f.target))));

        // Through the signed-in entry to the wallet's page of this user.
        const QString entry = http.Text(opened);
        // The entry page passes the browser on by an address inside its HTML. There an ampersand
        // is written as an entity and has to be turned back before the address can be fetched.
        const QRegularExpressionMatch next = QRegularExpression(QStringLiteral("url=([^\"]+)\"")).match(entry);
        ASSERT_TRUE(next.hasMatch()) << entry.toStdString();
        const QString target = next.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        EXPECT_TRUE(target.startsWith(service->baseUrl() + QString::fromLatin1(f.target) + QStringLiteral("?login=")));
        const QString page = http.Text(target);
        EXPECT_TRUE(page.contains(QStringLiteral("支付宝")));
        EXPECT_TRUE(page.contains(QStringLiteral("demo")));
        EXPECT_TRUE(page.contains(QString::fromUtf8(f.account))) << page.toStdString();
        // The key is spent: the entry does not sign in twice.
        EXPECT_TRUE(http.Text(opened).contains(QStringLiteral("登录已失效")));
    }

    // No key (the session is gone and nobody signs in again): nothing is opened.
    SetSessionID(QString());
    answerPay(QStringLiteral("ZFB"));
    const int before = int(ui->openedUrls().size());
    // Online is forced, and the result is again 0 although no page opens. A caller cannot take 0
    // as proof that one was opened.
    EXPECT_EQ(ShowCoinRecharge(300, true), 0);
    EXPECT_EQ(ui->openedUrls().size(), before);
}

}

// No browser can be started: the pay dialog closes and a box says so, with the whole address
// (the wallet's with its one-time key, the bank's page) selected to copy.
TEST_F(RechargeTest, NoBrowserShowsTheAddressToCopy)
{
    signInWith(0, 0, 0);
    Deploy::setValue(QStringLiteral("WebUrl"), service->baseUrl());
    // From here on, opening an address fails, so each flow has to fall back to the box with the
    // address.
    ui->setBrowserMissing(true);
    // For the wallet only the start can be expected, since the key differs each time. The bank's
    // address is known in full: 300 coins are 3 yuan.
    const struct {
        const char* bank;
        QString prefix;
    } flows[] = {
        {"ZFB", service->baseUrl() + QStringLiteral("/api/login?key=")},
        {"CMB", payUrl(QStringLiteral("B=CMB&N=demo&M=3&A=0"))},
    };
    for (const auto& f : flows) {
        SCOPED_TRACE(f.bank);
        answerPay(QString::fromLatin1(f.bank));
        // Filled by the answer below while ShowCoinRecharge() runs, and declared outside it so
        // that it can be compared afterwards.
        QString shown;
        ui->answerDialog([&shown](QDialog* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("edtaddress"));
            // The selected text is what a user would copy at once, so the later checks use it
            // rather than the whole text of the field.
            EXPECT_TRUE(edit && edit->isVisible() && edit->isReadOnly() && edit->hasSelectedText());
            shown = edit ? edit->selectedText() : QString();
            EXPECT_LE(edit->geometry().right(), d->width());
            d->accept();
            return d->result();
        });
        // The record keeps growing over the rounds, so the entries are found relative to its size
        // before this call.
        const size_t asked = ui->asked().size();
        EXPECT_EQ(ShowCoinRecharge(300, false), 0);
        ASSERT_EQ(ui->asked().size(), asked + 3);   // the pay dialog, the address, the box
        EXPECT_EQ(ui->asked()[asked + 1].kind, QStringLiteral("url"));
        EXPECT_TRUE(ui->asked()[asked + 2].text.contains(QStringLiteral("未能启动浏览器"))) << ui->asked()[asked + 2].text.toStdString();
        EXPECT_TRUE(shown.startsWith(f.prefix)) << shown.toStdString();
        // The box must offer exactly the address that failed to open. Comparing as QUrl ignores
        // mere differences in how the text was encoded.
        EXPECT_EQ(QUrl(shown), QUrl(ui->asked()[asked + 1].caption));
    }
    EXPECT_TRUE(ui->openedUrls().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}
