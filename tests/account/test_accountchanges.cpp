// The account changes of the account centre against the local service: the masks and the fee
// rule, the profile, identity and bank card saves, the password prompt answered from the
// script, the amount bound to the cash, the confirmation box's width, the withdrawal and the
// transfer with their checks.
#include "AccountProbe.h"
#include "AccountWindow.h"
#include "MenuWindowsFixture.h"
#include "TestSupport.h"
#include "ValueBesideUnit.h"

#include "account/frmAccount.h"
#include "account/frmFlTransfer.h"
#include "account/frmInputPwdDialog.h"
#include "account/frmPayoutRequest.h"
#include "account/uMessageBoxPayReq.h"
#include "ui/kit/frmMessageBox.h"

#include "account/frmbank.h"
#include "base/state/uBankTable.h"
#include "ui/purchase/frabank.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace {

// MaskTail keeps as many leading characters as it is told and turns each later one into the mask,
// so the length still shows: 18 digits with a count of 4 become "1101" and 14 stars. A text
// shorter than the count comes back unmasked, as "abc" does with 4.
TEST(AccountMasks, NamesIdentityNumbersAndCards)
{
    struct Case {
        QString text, want;
    };
    EXPECT_EQ(TAccountTab::MaskTail(QStringLiteral("张三丰"), QStringLiteral("*"), 1), QStringLiteral("张**"));
    EXPECT_EQ(TAccountTab::MaskTail(QStringLiteral("110101199001011234"), QStringLiteral("*"), 4),
              QStringLiteral("1101") + QString(14, QLatin1Char('*')));
    EXPECT_EQ(TAccountTab::MaskTail(QStringLiteral("abc"), QStringLiteral("*"), 4), QStringLiteral("abc"));
    // MaskCard works from the end: the last digit stays and up to five before it become stars.
    // With 19 digits 13 leading ones remain, with 16 digits 10, and a text of five digits has just
    // four left to hide.
    const Case cards[] = {
        {QStringLiteral("6225880112345678901"), QStringLiteral("6225880112345*****1")},   // 14th to 18th
        {QStringLiteral("6225880112345678"), QStringLiteral("6225880112*****8")},
        {QStringLiteral("12345"), QStringLiteral("****5")},
        {QString(), QString()},
    };
    for (const Case& c : cards)
        EXPECT_EQ(TAccountTab::MaskCard(c.text), c.want) << c.text.toStdString();
}

// The fee steps just above 100: 100 itself still costs 1 and 100.01 costs 2, the same as 5000.
TEST(PayoutFee, OneYuanUpToAHundredThenTwo)
{
    const std::pair<double, double> cases[] = {{100, 1}, {100.01, 2}, {2, 1}, {5000, 2}};
    for (const auto& [amount, fee] : cases)
        EXPECT_EQ(TfmPayoutRequest::GetFWF(amount), fee) << amount;
}

// Tests here start signed in as "demo" and play the dialogs from a script. The answers are queued
// with answerDialog before the click that opens the first box, in the order the boxes come up; out
// of order, an answer meets the wrong box.
class PayoutTest : public MenuWindowsFixture {
protected:
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    }
    // Writes straight to the service's database, past the client. A window that is already open
    // keeps what it loaded until GetAccountInfo fetches again, so call this before open() or
    // reload afterwards.
    void setBank(const char* branch, const char* card)
    {
        service->db().exec("UPDATE accounts SET rname = '张三丰', icard = '110101199001011234', bname = 'CMB',"
                           " baddress = ?, baccount = ? WHERE name = 'demo'",
                           {branch, card});
    }
    // The label check makes sure the window belongs to "demo", whose balances the tests go on to
    // compare.
    static std::unique_ptr<TfmAccount> open()
    {
        auto w = OpenAccountWindow();
        EXPECT_EQ(w->lblusername->text(), QStringLiteral("demo"));
        return w;
    }
    // The password prompt answered by typing pwd and Enter.
    void answerPassword(const QString& pwd)
    {
        // pwd is captured by value because the answer runs later, when the prompt opens and this
        // function has already returned.
        ui->answerDialog([pwd](QDialog* d) {
            auto* p = qobject_cast<TfmInputPwdDialog*>(d);
            // A dialog of another type is cancelled, so a prompt missing from the sequence does
            // not lead to keys being sent through a null pointer.
            if (!p)
                return int(mrCancel);
            QTest::keyClicks(p->edtpwd, pwd);
            QTest::keyClick(p->edtpwd, Qt::Key_Return);
            // The result comes from the dialog itself: Enter has to accept it, the script does not
            // decide.
            return p->result();
        });
    }
};

TEST_F(PayoutTest, AmountFollowsTheCashAndTooLittleIsRefused)
{
    TfmPayoutRequest d;
    d.Fill(QStringLiteral("张**"), QStringLiteral("1101**"), QStringLiteral("北京分行"), QStringLiteral("6225****1"), 50.5,
           QStringLiteral("pw"));
    EXPECT_EQ(d.edtMoney->text(), QStringLiteral("50.50"));
    d.edtPayout->clear();
    // Typed key by key, as a user would meet the limit: 8 is under the 50.5 in cash, the 0 makes
    // it 80 and the field falls back to 50.5. The fee is then 1.00, as 50.5 is not above 100.
    QTest::keyClicks(d.edtPayout, QStringLiteral("80"));
    EXPECT_EQ(d.edtPayout->text().toDouble(), 50.5);
    EXPECT_EQ(d.AdvEdit3->text(), QStringLiteral("1.00"));
    // One hundredth under the smallest amount of 2. The list of boxes must hold this refusal
    // alone, so the confirmation has not been asked.
    d.edtPayout->setText(QStringLiteral("1.99"));
    ui->answerDialog(mrOk);
    d.btnpayoutClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("提现金额不能小于2元，请重新输入！")});
    EXPECT_EQ(ui->unexpected(), 0);
}

// The box is 350 wide for short texts and grows to the text's width plus 120 for a long line. The
// second SetTexts on the same box shows that the width is worked out again. The long line is
// measured with TextPixelWidth because its pixels depend on the font.
TEST_F(PayoutTest, ConfirmationBoxWidth)
{
    TfrmMessageBoxPayReq box;
    box.SetTexts(QStringLiteral("请确认提款金额为：5元"), QStringLiteral("手续费为：1.00元"), QStringLiteral("<B>4.00元</B>"));
    EXPECT_EQ(box.clientSize().width(), 350);
    EXPECT_EQ(box.btnok->x(), 75);
    EXPECT_EQ(box.btncancel->x(), 205);
    const QString longLine = QStringLiteral("请确认提款金额为：") + QString(30, QLatin1Char('9')) + QStringLiteral("元");
    box.SetTexts(longLine, QStringLiteral("x"), QString());
    EXPECT_EQ(box.clientSize().width(), TextPixelWidth(longLine) + 120);
}

// One click leads to four dialogs, and the answers are queued in that order: password, withdrawal
// form, confirmation, success box. The last two open while the form's own answer is still running,
// because that answer clicks btnpayout and then waits. Hence the confirmation is asked()[2].
TEST_F(PayoutTest, WithdrawalLowersTheCashAsTheService)
{
    setBank("北京分行", "6225880112345678901");
    auto w = open();
    AccountProbe demo(*service);
    answerPassword(QStringLiteral("demo123"));
    QString shownCard, shownName;
    ui->answerDialog([&](QDialog* d) {
        auto* p = qobject_cast<TfmPayoutRequest*>(d);
        if (!p)
            return int(mrCancel);
        shownCard = p->lblcard->text();
        shownName = p->lblrname->text();
        p->edtPayout->setText(QStringLiteral("100"));
        p->btnpayout->click();
        EXPECT_FALSE(p->btnpayout->isEnabled());   // until the answer
        // The wait keeps the event loop turning so that the service's reply can arrive and set the
        // form's result. Returning at once would end the form's answer with the request still out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->result() == mrOk; }, 20000));
        return p->result();
    });
    ui->answerDialog(mrYes);   // the confirmation
    ui->answerDialog(mrOk);    // the success box
    w->btnpayout->click();
    EXPECT_EQ(shownCard, QStringLiteral("6225880112345*****1"));
    EXPECT_EQ(shownName, QStringLiteral("张**"));
    // The figures are read once the window has no request running; before that the label and
    // CurUser may still hold old ones.
    ASSERT_EVENTUALLY(!w->Waiting(), 20000);
    // 1280.5 less 100. The fee of 1.00 is not taken on top, so the cash falls by just the amount
    // asked for.
    EXPECT_DOUBLE_EQ(demo.balances().rmb, 1180.5);
    EXPECT_DOUBLE_EQ(CurUser.RMB, demo.balances().rmb);
    EXPECT_EQ(w->lblrmb->text(), QStringLiteral("1,200.50"));
    EXPECT_TRUE(ui->asked()[2].text.contains(QStringLiteral("请确认提款金额为：100元")));
    EXPECT_TRUE(ui->asked()[2].text.contains(QStringLiteral("手续费为：1.00元")));
    EXPECT_EQ(ui->unexpected(), 0);
}

// First the branch is empty: one answer is scripted, the refusal's, so neither the password prompt
// nor the form may open. Then the branch is filled in and a wrong password is taken as far as the
// service.
TEST_F(PayoutTest, WithdrawalNeedsTheBankData)
{
    setBank("", "6225880112345678901");
    auto w = open();
    ui->answerDialog(mrOk);
    w->btnpayout->click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请您填写开户行地址！")});
    // The tab bar and the stack of pages are separate widgets, and both have to move to the bank
    // page.
    EXPECT_EQ(w->pg1->currentIndex(), int(TfmAccount::pgBank));
    EXPECT_EQ(w->pgc->currentIndex(), int(TfmAccount::pgBank));
    // A wrong password reaches the service, which refuses it; the dialog stays, nothing taken.
    setBank("北京分行", "6225880112345678901");
    // The database was changed behind the open window, which still holds the empty branch; without
    // this fetch the click would be refused as before.
    w->GetAccountInfo();
    ASSERT_EVENTUALLY(!w->Waiting(), 20000);
    AccountProbe demo(*service);
    answerPassword(QStringLiteral("not-it"));
    ui->answerDialog([&](QDialog* d) {
        auto* p = qobject_cast<TfmPayoutRequest*>(d);
        if (!p)
            return int(mrCancel);
        // No amount is typed, so the form goes with the one it opened with.
        p->btnpayout->click();
        // The button coming back marks the end of the refused request. The form is still open then
        // and has to be cancelled here for the outer click to return.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->btnpayout->isEnabled(); }, 20000));
        return int(mrCancel);
    });
    ui->answerDialog(mrYes);
    ui->answerDialog(mrOk);   // the service's refusal
    w->btnpayout->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您输入的密码不正确，请重新输入！"));
    // Both sides are checked: the service's record and the client's copy keep the full 1280.5.
    EXPECT_DOUBLE_EQ(demo.balances().rmb, 1280.5);
    EXPECT_DOUBLE_EQ(CurUser.RMB, 1280.5);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The table follows the order of the checks: recipient, own name, amount, password. Each row
// satisfies the checks before the one it is after, and edtpwd is never filled, which is what the
// last row meets. "DEMO" is refused for "demo", so case does not matter in that comparison.
TEST_F(PayoutTest, TransferRefusesOneselfBeforeThePassword)
{
    TfmFlTransfer t;
    EXPECT_EQ(t.lblfl->text(), QStringLiteral("5,000"));
    ExpectValueBesideNext(t.lblfl);   // "Fenlo币" right after the balance
    const struct {
        const char* user;
        const char* fl;
        const char* text;
    } cases[] = {
        {"", "10", "请输入接收Fenlo币的账户！"},
        {"DEMO", "10", "请不要使用当前用户名！"},
        {"test", "", "请输入转入Fenlo币数量！"},
        {"test", "10", "密码输入错误！"},
    };
    for (const auto& c : cases) {
        t.edtuser->setText(QString::fromUtf8(c.user));
        t.edtfl->setText(QString::fromUtf8(c.fl));
        ui->answerDialog(mrOk);
        t.btntransfer->click();
        EXPECT_EQ(boxTexts().last(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(PayoutTest, TransferMovesTheCoins)
{
    AccountProbe demo(*service);
    AccountProbe test(*service, QStringLiteral("test"));
    // Read at the start because the test does not fix this account's balance; the end is compared
    // as a difference.
    const double testBefore = test.balances().fl;
    TfmFlTransfer t;
    t.edtuser->setText(QStringLiteral("test"));
    t.edtfl->setText(QStringLiteral("300"));
    // A wrong password: the service's text, nothing moves, the password box emptied.
    t.edtpwd->setText(QStringLiteral("not-it"));
    ui->answerDialog(mrYes);
    ui->answerDialog(mrOk);
    t.btntransfer->click();
    // click() returns with the request still running, and the amount is locked for that time.
    EXPECT_FALSE(t.edtfl->isEnabled());
    // Two boxes mean that the confirmation and the refusal have both been shown, so the reply has
    // been handled.
    ASSERT_EVENTUALLY(ui->asked().size() == 2u, 20000);
    EXPECT_TRUE(t.edtfl->isEnabled());
    EXPECT_TRUE(t.edtpwd->text().isEmpty());
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您输入的密码不正确，请重新输入！"));
    EXPECT_EQ(demo.balances().fl, 5000);

    // Only the password is typed again; recipient and amount are still in the form from the
    // refused try.
    t.edtpwd->setText(QStringLiteral("demo123"));
    ui->answerDialog(mrYes);
    ui->answerDialog(mrOk);
    t.btntransfer->click();
    ASSERT_EVENTUALLY(t.result() == mrOk, 20000);
    // Indexes 0 and 1 belong to the first try, so 2 is the second confirmation.
    EXPECT_EQ(ui->asked()[2].text.split('\n').first(), QStringLiteral("请您确认将\"300\"Fenlo币转入\"test\"账户中？"));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Fenlo币转入成功！"));
    // 300 leaves one account and 300 reaches the other: 5000 becomes 4700, with no fee.
    EXPECT_EQ(demo.balances().fl, 4700);
    EXPECT_EQ(test.balances().fl, testBefore + 300);
    EXPECT_EQ(CurUser.FL, demo.balances().fl);
    EXPECT_EQ(ui->unexpected(), 0);
}

// ---- profile, identity and bank card -------------------------------------------------------

TEST_F(PayoutTest, RefusedIdentityAndCardNumbers)
{
    TfmAccount a;   // not shown: nothing asked of the service
    TBalanceResult info;
    info.ok = true;
    a.ShowProfile(info);   // no identity: its panel
    EXPECT_FALSE(a.bank->pnlnoid->isHidden());
    EXPECT_TRUE(a.bank->pnlid->isHidden());
    const struct {
        const char* name;
        const char* icard;
        const char* text;
    } identities[] = {
        {"张三", "11010119900101123", "请输入您的有效身份证号码（15或18位）！"},
        {"", "110101199001011234", "真实姓名不允许为空！"},
        {"张三", "", "身份证号码不允许为空！"},
    };
    // The first number has 17 digits, one short of 18. An empty number gets a message of its own,
    // so it has to be told apart from one of the wrong length.
    for (const auto& c : identities) {
        a.bank->edtidname->setText(QString::fromUtf8(c.name));
        a.bank->edtidcard->setText(QString::fromUtf8(c.icard));
        ui->answerDialog(mrOk);
        a.bank->btnsaveid->click();
        EXPECT_EQ(boxTexts().last(), QString::fromUtf8(c.text));
    }
    info.rname = QStringLiteral("张三丰");
    info.icard = QStringLiteral("110101199001011234");
    // Given a stored identity, the same window swaps the panels and shows masks: one character of
    // the name and four of the number stay.
    a.ShowProfile(info);
    EXPECT_FALSE(a.bank->pnlid->isHidden());
    EXPECT_EQ(a.bank->edtbankname->text(), QStringLiteral("张**"));
    EXPECT_EQ(a.bank->edtbankicard->text(), QStringLiteral("1101") + QString(14, QLatin1Char('*')));
    EXPECT_EQ(a.profile->realName->text(), QStringLiteral("张**"));
    EXPECT_TRUE(a.profile->realName2->isHidden());
    // The stored values show nowhere in the clear, not as a hint either.
    for (QLineEdit* e : a.findChildren<QLineEdit*>()) {
        // findChildren does not look at visibility, so fields on hidden pages are searched too.
        // "1234" is the end of the identity number, which "1101" and stars cannot contain.
        EXPECT_FALSE(e->text().contains(QStringLiteral("张三丰"))) << e->objectName().toStdString();
        EXPECT_FALSE(e->toolTip().contains(QStringLiteral("1234"))) << e->objectName().toStdString();
    }
    const struct {
        const char* card;
        const char* pwd;
        const char* text;
    } cards[] = {
        {"0225880112345678901", "demo123", "请输入16-19位有效卡号！"},
        {"622588011234567", "demo123", "请输入16-19位有效卡号！"},
        {"6225880112345678901", "", "您输入的密码不正确，请重新输入！"},
    };
    // The first card has 19 digits but starts with 0; the second has 15, one under the least. The
    // third is a good number with no password, and its message is the same text the service gives
    // for a wrong one.
    for (const auto& c : cards) {
        a.bank->edtcard->setText(QString::fromUtf8(c.card));
        a.bank->edtbankpwd->setText(QString::fromUtf8(c.pwd));
        ui->answerDialog(mrOk);
        a.bank->btnsavecard->click();
        EXPECT_EQ(boxTexts().last(), QString::fromUtf8(c.text)) << c.card;
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(PayoutTest, ProfileSaveWithTheRightAndAWrongPassword)
{
    // Stored before the window opens, so that the profile loads with a name and hides realName2.
    service->db().exec("UPDATE accounts SET rname = '张三丰', icard = '110101199001011234' WHERE name = 'demo'");
    auto w = open();
    EXPECT_TRUE(w->profile->realName2->isHidden());
    w->profile->edtqq->setText(QStringLiteral("12345678901"));   // 11 digits: more than 32 bits
    answerPassword(QStringLiteral("demo123"));
    ui->answerDialog(mrOk);
    w->profile->btnsaveprofile->click();
    EXPECT_FALSE(w->profile->btnsaveprofile->isEnabled());   // until the answer
    ASSERT_EVENTUALLY(boxTexts().contains(QStringLiteral("资料修改成功！")), 20000);
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT qq FROM accounts WHERE name = 'demo'"), "qq"),
              QStringLiteral("12345678901"));
    // Reloaded from the service.
    w->profile->edtqq->setText(QStringLiteral("x"));
    // The "x" was put in so that the number can come back only from a load; otherwise the typed
    // text would pass for the reloaded one. Waiting() alone could be false before the load has
    // begun.
    ASSERT_EVENTUALLY(!w->Waiting() && w->profile->edtqq->text() == QLatin1String("12345678901"), 20000);

    w->profile->edtqq->setText(QStringLiteral("98765"));
    answerPassword(QStringLiteral("not-it"));
    ui->answerDialog(mrOk);
    w->profile->btnsaveprofile->click();
    ASSERT_EVENTUALLY(boxTexts().last().startsWith(QStringLiteral("资料修改失败！")), 20000);
    // The box carries its own heading followed by the service's reason, so the two are looked for
    // separately.
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("您输入的密码不正确，请重新输入！")));
    // The refused 98765 has not reached the row, which keeps the number saved before.
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT qq FROM accounts WHERE name = 'demo'"), "qq"),
              QStringLiteral("12345678901"));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(PayoutTest, IdentitySaveSwitchesTheBankPageAndACardIsShownMasked)
{
    auto w = open();
    w->pg1->setCurrentIndex(TfmAccount::pgBank);
    ASSERT_EVENTUALLY(!w->Waiting(), 20000);
    EXPECT_FALSE(w->bank->pnlnoid->isHidden());
    w->bank->edtidname->setText(QStringLiteral("李四"));
    // 17 digits and a closing X also make a valid number of 18 characters.
    w->bank->edtidcard->setText(QStringLiteral("11010119900101123X"));
    ui->answerDialog(mrYes);
    ui->answerDialog(mrOk);
    w->bank->btnsaveid->click();
    // Read right after the click with no wait: this save is over before click() returns, unlike
    // the profile save.
    EXPECT_EQ(boxTexts().last(), QStringLiteral("用户真实身份信息保存成功！"));
    EXPECT_TRUE(w->bank->pnlnoid->isHidden());
    EXPECT_FALSE(w->bank->pnlid->isHidden());
    EXPECT_EQ(w->bank->edtbankname->text(), QStringLiteral("李*"));
    EXPECT_EQ(w->profile->icard->text(), QStringLiteral("1101") + QString(14, QLatin1Char('*')));
    EXPECT_TRUE(w->profile->icard2->isHidden());

    w->bank->edtbranch->setText(QStringLiteral("北京分行"));
    w->bank->edtcard->setText(QStringLiteral("6225880112345678901"));
    w->bank->edtbankpwd->setText(QStringLiteral("demo123"));
    ui->answerDialog(mrOk);
    w->bank->btnsavecard->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的银行卡绑定成功！"));
    // The field itself is rewritten with the masked card, while the row read below holds the 19
    // digits: the mask is for display.
    EXPECT_EQ(w->bank->edtcard->text(), QStringLiteral("6225880112345*****1"));
    EXPECT_TRUE(w->bank->edtbankpwd->text().isEmpty());
    const Json row = service->db().queryOne("SELECT bname, baccount, baddress FROM accounts WHERE name = 'demo'");
    // The window shows the bank's name but the table stores its code, so the name is turned back
    // into a code to compare.
    EXPECT_EQ(JsonRead::Text(row, "bname"), BankCodeOfName(w->bank->edtbank->text()));
    EXPECT_EQ(JsonRead::Text(row, "baccount"), QStringLiteral("6225880112345678901"));
    EXPECT_EQ(JsonRead::Text(row, "baddress"), QStringLiteral("北京分行"));

    // The bank chosen in the bank dialog, which starts from the card's bank.
    const QString before = w->bank->BankCode;
    ui->answerDialog([before](QDialog* d) {
        auto* b = qobject_cast<Tfmbank*>(d);
        if (!b)
            return int(mrCancel);
        // The dialog has to open on the bank the page held before the click; the new code is set
        // only after that check.
        EXPECT_EQ(b->faBankShow->GetBankCode(), before);
        b->faBankShow->SetActiveCode(QStringLiteral("BOC"));
        b->btnok->click();
        return b->result();
    });
    w->bank->btnchoosebank->click();
    EXPECT_EQ(w->bank->BankCode, QStringLiteral("BOC"));
    EXPECT_EQ(w->bank->edtbank->text(), BankNameOfCode(QStringLiteral("BOC")));
    EXPECT_EQ(ui->unexpected(), 0);
}
}
