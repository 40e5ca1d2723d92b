// The jingcai proxy-purchase confirmation under a real X server: the pointer picks the upload
// modes, the multiple and top-up settings and "查看", and types the top-up limit, as a user
// would.
#include "DgConfirmFixture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "ConfigDocs.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/frmDgConfirmJc.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DgConfirmJcE2e : public DgConfirmFixture {};

TEST_F(DgConfirmJcE2e, ModesSettingsAndAgreementUnderThePointer)
{
    E2E_NEEDS_DISPLAY();
    CurUser.CJB = 3.6;
    TfmDgConfirmJc d;
    d.SetCodeMode(QStringLiteral("6转4"));
    d.SetCount(10);
    d.SetNumber(8);
    d.SetTransMode(0);
    ui->answerDialog([&](QDialog*) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.fdgprtcl->fload && !d.fdgprtcl->xhtml.isEmpty(); }, 20000));
        EXPECT_EQ(d.dgmoney, 20);

        // Entrusted with a plan amount.
        ClickOn(d.spsknchckrdbx4);
        EXPECT_EQ(d.TransMode(), 1);
        EXPECT_EQ(d.clientSize().height(), 447);
        EXPECT_TRUE(d.AdvOfficeRadioGroup1->isVisible());
        ClickOn(d.spsknchckrdbx2);
        EXPECT_TRUE(d.adved3->isEnabled());
        EXPECT_EQ(d.dgmoney, 400);

        // The agreement opens under its box and the buttons move down with it.
        ClickOn(d.spsknlbl1);
        EXPECT_EQ(d.clientSize().height(), 559);
        EXPECT_TRUE(d.fdgprtcl->isVisible());
        EXPECT_GT(d.btnok->y(), d.fdgprtcl->geometry().bottom());

        // Continuous with a typed limit of 1: at least 2.
        ClickOn(d.spsknchckrdbx5);
        EXPECT_EQ(d.TransMode(), 2);
        EXPECT_EQ(d.clientSize().height(), 559);
        EXPECT_TRUE(d.AdvOfficeRadioGroup2->isVisible());
        EXPECT_FALSE(d.AdvOfficeRadioGroup1->isVisible());
        ClickOn(d.spsknchckrdbx7);
        EXPECT_TRUE(d.AdvEdit1->isEnabled());
        ClickOn(d.AdvEdit1);
        d.AdvEdit1->selectAll();
        QTest::keyClicks(d.AdvEdit1, QStringLiteral("1"));
        EXPECT_EQ(d.AdvEdit1->text(), QStringLiteral("1"));
        EXPECT_EQ(d.bdmoney, 2);

        ClickOn(d.spsknlbl1);
        EXPECT_EQ(d.clientSize().height(), 447);
        EXPECT_FALSE(d.fdgprtcl->isVisible());

        ClickUntickedAgreementRefused(d, d.AdvOfficeCheckBox1);
        return d.result();
    });
    ui->answerDialog(mrOk);
    EXPECT_EQ(UiServices::instance().execDialog(&d), mrOk);
    EXPECT_EQ(d.TransMode(), 2);
    EXPECT_TRUE(d.spsknchckrdbx7->isChecked());
    EXPECT_EQ(d.bdmoney, 2);
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请您勾选同意Vornex软件委托代购协议！")));
}
}
