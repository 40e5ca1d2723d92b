// The coin recharge under a real X server: the pointer moves over the dialog as a user's would,
// switches to online payment, picks a bank tile and confirms; the pay page of that bank opens.
#include "RechargeFixture.h"
#include "TestSupport.h"
#include "RealPointer.h"
#include "XvfbDisplay.h"

#include "ui/purchase/frabank.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmRecharge.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RechargeE2ETest : public RechargeFixture {};

TEST_F(RechargeE2ETest, PointerSwitchesToOnlineAndPicksABank)
{
    E2E_NEEDS_DISPLAY();
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmRecharge*>(d);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        // Enough cash: the balance option is chosen and the banks wait.
        EXPECT_TRUE(dlg->rb1->isChecked());
        Tbank* cmb = TileOf(dlg->fabankshow, QStringLiteral("CMB"));
        if (!cmb)
            return int(mrCancel);
        EXPECT_FALSE(cmb->isEnabled());
        ClickOn(cmb);
        EXPECT_FALSE(cmb->FActive);

        ClickOn(dlg->rb2);
        EXPECT_TRUE(dlg->rb2->isChecked());
        EXPECT_EQ(dlg->Value(), 100);
        ClickOn(cmb);
        EXPECT_TRUE(cmb->FActive);
        EXPECT_TRUE(cmb->Fimage_Ele->isVisible());
        EXPECT_EQ(dlg->fabankshow->GetBankCode(), QStringLiteral("CMB"));
        const QString out = qEnvironmentVariable("VORNEX_RENDER_DIR");
        if (!out.isEmpty())
            dlg->grab().save(QDir(out).filePath(QStringLiteral("fmRecharge-e2e.png")));
        ClickOn(dlg->btnok);
        return dlg->result();
    });
    EXPECT_EQ(ShowCoinRecharge(10000, false), 0);
    EXPECT_EQ(ui->openedUrls(), QStringList{service->baseUrl() + QStringLiteral("/pay/?B=CMB&N=demo&M=100&A=0")});
    EXPECT_EQ(ui->unexpected(), 0);
}

// The cash top-up's amount cleared and the pay button clicked with the pointer (the box loses
// the focus to it): refused as no amount, the box still empty, no pay page.
TEST_F(RechargeE2ETest, ClearedCashAmountIsRefusedUnderThePointer)
{
    E2E_NEEDS_DISPLAY();
    ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmCashvalue*>(d);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        ClickOn(dlg->spnedt1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->spnedt1->hasFocus(); }));
        dlg->spnedt1->selectAll();
        QTest::keyClick(dlg->spnedt1, Qt::Key_Backspace);
        ClickOn(dlg->btnok);
        EXPECT_EQ(dlg->result(), 0);   // still open
        EXPECT_EQ(dlg->spnedt1->text(), QString());
        return int(mrCancel);
    });
    ui->answerDialog(mrOk);   // "请输入正确的充值金额！"
    EXPECT_FALSE(ShowBank(100, 1));
    EXPECT_TRUE(ui->openedUrls().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
