// The jingcai proxy-purchase confirmation: the upload modes and their layout with the agreement
// open and closed, the multiple and top-up settings, the amounts and the cost text, mixed play
// without continuous buying, and the refusal of an unticked agreement.
#include "DgConfirmFixture.h"
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/frmDgConfirmJc.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the cost text back from the page the dialog wrote and the other results from its public
// widgets and fields. The modes used throughout are 0 for uploading now, 1 for entrusted and 2 for
// continuous buying.
class DgConfirmJcTest : public DgConfirmFixture {
protected:
    static QString Paragraph(const TfmDgConfirmJc& d)
    {
        const QString page = LastPage(d.faHtml1);
        // If either marker is missing, the result is a null string, so a comparison with an
        // expected text fails instead of matching a fragment.
        const qsizetype start = page.indexOf(QStringLiteral("<p class=\"STYLE1\">"));
        const qsizetype end = page.indexOf(QStringLiteral("</p></body>"));
        // 18 is the length of the opening tag, which is cut off the front and allowed for in the
        // length.
        return start < 0 || end < start ? QString() : page.mid(start + 18, end - start - 18);
    }
    static void ClickLink(TfmDgConfirmJc& d) { QTest::mouseClick(d.spsknlbl1, Qt::LeftButton); }
};

TEST_F(DgConfirmJcTest, ModeLayoutWithTheAgreementClosedAndOpen)
{
    TfmDgConfirmJc d;
    // As created: upload now, no option group, 301 high.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("代购确认"));
    EXPECT_EQ(d.clientSize().height(), 301);
    EXPECT_TRUE(d.spsknchckrdbx3->isChecked() && d.spsknchckrdbx1->isChecked() && d.spsknchckrdbx6->isChecked());
    EXPECT_TRUE(d.AdvOfficeCheckBox1->isChecked());
    // Both amount edits start disabled but already hold 400; a button has to enable them first.
    EXPECT_FALSE(d.adved3->isEnabled() || d.AdvEdit1->isEnabled());
    EXPECT_EQ(d.adved3->value(), 400);
    EXPECT_EQ(d.AdvEdit1->text(), QStringLiteral("400"));
    EXPECT_EQ(d.bdmoney, 0);
    EXPECT_EQ(d.multiple(), 1);
    EXPECT_FALSE(d.TestVisible());
    EXPECT_TRUE(d.fdgprtcl->isHidden() && d.lblmark->isHidden());

    struct Case {
        int mode;
        bool multipleGroup, topUpGroup;
        int agreementTop, linkTop, noteTop, closed, open;
    };
    // Modes 1 and 2 show an option group that pushes the agreement, link and note down by 142, for
    // example from 212 to 354. Both heights are listed because the growth isn't uniform: mode 0
    // goes from 301 to 403, which is 102, the others from 447 to 559, which is 112.
    const Case cases[] = {
        {0, false, false, 212, 214, 191, 301, 403},
        {1, true, false, 354, 356, 333, 447, 559},
        {2, false, true, 354, 356, 333, 447, 559},
    };
    // The expected height is passed separately, so one table serves the closed and the open
    // layout.
    const auto check = [&](const Case& c, int height) {
        EXPECT_EQ(d.TransMode(), c.mode);
        // The dialog is never shown in this test, so isVisible would be false throughout.
        // isVisibleTo tells whether the widget would appear once the dialog does.
        EXPECT_EQ(d.AdvOfficeRadioGroup1->isVisibleTo(&d), c.multipleGroup);
        EXPECT_EQ(d.eliplbl1->isVisibleTo(&d), c.multipleGroup);
        EXPECT_EQ(d.adved1->isVisibleTo(&d), c.multipleGroup);
        EXPECT_EQ(d.adved3->isVisibleTo(&d), c.multipleGroup);
        EXPECT_EQ(d.AdvOfficeRadioGroup2->isVisibleTo(&d), c.topUpGroup);
        EXPECT_EQ(d.EllipsLabel1->isVisibleTo(&d), c.topUpGroup);
        EXPECT_EQ(d.EllipsLabel3->isVisibleTo(&d), c.topUpGroup);
        EXPECT_EQ(d.AdvEdit1->isVisibleTo(&d), c.topUpGroup);
        EXPECT_EQ(d.AdvOfficeCheckBox1->y(), c.agreementTop);
        EXPECT_EQ(d.spsknlbl1->y(), c.linkTop);
        EXPECT_EQ(d.lblshow->y(), c.noteTop);
        EXPECT_EQ(d.clientSize().height(), height);
        // What sits under the agreement follows the height.
        EXPECT_LT(d.btncancel->geometry().bottom(), height);
        EXPECT_GT(d.lblrisk->y(), d.AdvOfficeCheckBox1->y());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The modes are set one after another on the same dialog, so the group of the previous
        // mode must be hidden again: going from 1 to 2 swaps the multiple group for the top-up
        // group.
        d.SetTransMode(c.mode);
        check(c, c.closed);
    }
    // Open, every mode takes its open height; the link takes 112 off and puts it back.
    ClickLink(d);
    EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("隐藏"));
    // The link keeps its open state in the "tag" property: 1 while the agreement is shown.
    EXPECT_EQ(d.spsknlbl1->property("tag").toInt(), 1);
    EXPECT_FALSE(d.fdgprtcl->isHidden());
    EXPECT_EQ(d.fdgprtcl->height(), 112);
    // The loop above ended in mode 2, so opening starts from 447 and gives 559.
    EXPECT_EQ(d.clientSize().height(), 447 + 112);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Changing the mode must keep the agreement open: mode 0 shrinks the dialog from 559 to
        // 403, not to 301.
        d.SetTransMode(c.mode);
        check(c, c.open);
        EXPECT_GT(d.fdgprtcl->y(), d.AdvOfficeCheckBox1->y());
        EXPECT_LT(d.fdgprtcl->geometry().bottom(), d.lblrisk->y());
    }
    ClickLink(d);
    EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("查看"));
    EXPECT_TRUE(d.fdgprtcl->isHidden());
    EXPECT_EQ(d.clientSize().height(), 559 - 112);

    // The SP note adds 25; the agreement frame stands 199 above the bottom.
    d.SetTestVisible(true);
    EXPECT_FALSE(d.lblmark->isHidden());
    EXPECT_EQ(d.clientSize().height(), 447 + 25);
    // With the note the dialog is 472 high, which puts the frame at 273. Its position is kept up
    // while it is hidden.
    EXPECT_EQ(d.fdgprtcl->y(), d.clientSize().height() - 199);
    EXPECT_LT(d.lblmark->geometry().bottom(), d.lblrisk->y());
}

TEST_F(DgConfirmJcTest, ModeChangesResetTheMultiple)
{
    TfmDgConfirmJc d;
    d.SetNumber(10);
    d.SetTransMode(1);
    d.adved1->setValue(7);
    EXPECT_EQ(d.multiple(), 7);
    // 10 bets × 7 × 2 yuan = 140.
    EXPECT_EQ(d.dgmoney, 140);
    // Leaving the mode by a button click drops the 7. The stored multiple and the edit must both
    // return to 1, or the edit would show a value that isn't in use.
    d.spsknchckrdbx5->click();
    EXPECT_EQ(d.TransMode(), 2);
    EXPECT_EQ(d.multiple(), 1);
    EXPECT_EQ(d.adved1->value(), 1);

    // Checking "方案金额设置倍数" hands the amount to adved3.
    d.SetTransMode(1);
    d.spsknchckrdbx2->click();
    EXPECT_TRUE(d.adved3->isEnabled());
    EXPECT_FALSE(d.adved1->isEnabled());
    // The entered amount is taken as it is; 555 need not be a multiple of the 20 yuan that 10 bets
    // cost.
    d.adved3->setValue(555);
    EXPECT_EQ(d.dgmoney, 555);
    // Going back to the multiple drops the 555 and counts again from the bets: 10 × 1 × 2 = 20.
    d.spsknchckrdbx1->click();
    EXPECT_TRUE(d.adved1->isEnabled() && !d.adved3->isEnabled());
    EXPECT_EQ(d.dgmoney, 20);
}

TEST_F(DgConfirmJcTest, SettersOfTheAmountEdits)
{
    struct Case {
        int64_t number;
        int least, value;
    };
    // The least plan amount is 2 yuan a bet, capped at 99999999: 60000000 bets would need
    // 120000000. The value changes only when the minimum passes it, so 150 bets leave 400 in place
    // above 300, while 250 bets raise it to 500.
    for (const Case& c : {Case{150, 300, 400}, Case{250, 500, 500}, Case{0, 0, 400}, Case{60000000, 99999999, 99999999}}) {
        SCOPED_TRACE(c.number);
        TfmDgConfirmJc d;
        d.SetNumber(c.number);
        // The cap applies to the edit; the number of bets is kept whole.
        EXPECT_EQ(d.Number(), c.number);
        EXPECT_EQ(d.adved3->minimum(), c.least);
        EXPECT_EQ(d.adved3->value(), c.value);
    }
    TfmDgConfirmJc d;
    // The top-up edit is preset to 20 yuan per count: 30 × 20 = 600.
    d.SetCount(30);
    EXPECT_EQ(d.AdvEdit1->text(), QStringLiteral("600"));
    // Counts beyond 32 bits stay whole.
    d.SetCount(int64_t(3000000000));
    EXPECT_EQ(d.AdvEdit1->text(), QStringLiteral("60000000000"));
    // The purchase amount is the count × 2, here without SetNumber having been called, so in the
    // starting mode it comes from the count and not from the number.
    EXPECT_EQ(d.dgmoney, int64_t(6000000000));
}

TEST_F(DgConfirmJcTest, AmountsAndCostText)
{
    struct Case {
        const char* name;
        int mode;
        double vouchers;
        // May be null for a case that needs no further step. It runs after the mode is set because
        // a mode change resets the multiple.
        std::function<void(TfmDgConfirmJc&)> set;   // after the mode
        int64_t dgmoney, bdmoney;
        const char* text;
    };
    const Case cases[] = {
        {"upload now, vouchers 3.6 of 20", 0, 3.6, nullptr, 20, 0,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>20</B>元，"
         "扣除<B>3</B>元彩金券后还需支付<B>17</B>元，请确认！"},
        {"upload now, vouchers 50 cover 20", 0, 50, nullptr, 20, 0,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>20</B>元，"
         "扣除<B>20</B>元彩金券后还需支付<B>0</B>元，请确认！"},
        {"half a yuan of vouchers is none", 0, 0.5, nullptr, 20, 0,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>20</B>元，请确认！"},
        {"entrusted, multiple 3 of 8 codes", 1, 0, [](TfmDgConfirmJc& d) { d.adved1->setValue(3); }, 48, 0,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>48</B>元，请确认！"},
        {"entrusted, plan amount", 1, 0,
         [](TfmDgConfirmJc& d) {
             // The button makes adved3 the source of the amount. 8 codes cost 16 at multiple 1,
             // and 1001 is no multiple of that, so the amount can't have come from adved1.
             d.spsknchckrdbx2->click();
             d.adved3->setValue(1001);
         },
         1001, 0, "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>1001</B>元，请确认！"},
        {"continuous without a limit", 2, 0, nullptr, 20, 0,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>20</B>元，"
         "补单金额<B>不限</B>，请确认！"},
        {"continuous, limit 1 counts 2", 2, 0,
         [](TfmDgConfirmJc& d) {
             // Turns the top-up limit on. The edit still holds the preset 200 then, and the 1 that
             // replaces it is raised to 2, the least limit.
             d.spsknchckrdbx7->click();
             d.AdvEdit1->setText(QStringLiteral("1"));
         },
         20, 2,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>20</B>元，"
         "补单金额最多为<B>2</B>元，请确认！"},
        {"continuous, no number counts 2", 2, 0,
         [](TfmDgConfirmJc& d) {
             // An edit without a number is treated like one that is too low: the limit becomes 2,
             // not "不限".
             d.spsknchckrdbx7->click();
             d.AdvEdit1->clear();
         },
         20, 2, nullptr},
        {"continuous, the count's 20 times", 2, 5, [](TfmDgConfirmJc& d) { d.spsknchckrdbx7->click(); }, 20, 200,
         "您选择的是<B>6转4</B>模式，处理后为<B>8</B>注，购买需要<B>0</B>Fenlo币，代购需要<B>20</B>元，"
         "扣除<B>5</B>元彩金券后还需支付<B>15</B>元，补单金额最多为<B>200</B>元，请确认！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is made. Whole yuan count here too: 3.6 takes 3 off 20 and leaves
        // 17.
        CurUser.CJB = c.vouchers;
        TfmDgConfirmJc d;
        d.SetCodeMode(QStringLiteral("6转4"));
        // Count and number differ, so the results show which one a mode uses. Modes 0 and 2 cost
        // 10 × 2 = 20 from the count, mode 1 costs 8 × 2 × multiple from the number, and the
        // top-up preset is 10 × 20 = 200.
        d.SetCount(10);
        d.SetNumber(8);
        d.SetTransMode(c.mode);
        if (c.set)
            c.set(d);
        EXPECT_EQ(d.GetFl(), 0);
        EXPECT_EQ(d.dgmoney, c.dgmoney);
        EXPECT_EQ(d.bdmoney, c.bdmoney);
        // What the caller builds the purchase from.
        const TDgJcChoice choice = d.Choice();
        EXPECT_EQ(choice.mode, c.mode);
        // A bdmoney of 0 means no limit, so the flag and the amount in the choice must agree with
        // it.
        EXPECT_EQ(choice.limitTopUp, c.bdmoney != 0);
        EXPECT_EQ(choice.topUpLimit, c.bdmoney);
        if (c.mode == 1) {
            // The choice must lead the caller to the amount that was shown: either the plan amount
            // itself or, for multiple 3, 3 × 2 × 8 = 48.
            EXPECT_EQ(choice.byPlanAmount ? choice.planAmount : int64_t(choice.multiple) * 2 * 8, c.dgmoney);
        }
        if (c.text) {
            EXPECT_EQ(Paragraph(d), QString::fromUtf8(c.text));
        }
    }
    // The style block of the cost text.
    TfmDgConfirmJc d;
    // Writes the page without a setter having been called, which is enough to check the style
    // block.
    d.Refresh();
    const QString page = LastPage(d.faHtml1);
    EXPECT_TRUE(page.contains(QStringLiteral("body {width: 400px; margin: 0px auto; padding: 0}")));
    EXPECT_TRUE(page.contains(QStringLiteral(".STYLE1 {height: 54px; font-family: \"宋体\"; font-size: 12px;")));
    EXPECT_TRUE(page.contains(QStringLiteral(".STYLE1 b {color: #ff0000}")));
}

TEST_F(DgConfirmJcTest, MixedPlayOpensWithoutContinuousBuying)
{
    TfmDgConfirmJc d;
    d.SetTransMode(2);   // the page's remembered choice
    // Removing the mode that is currently chosen falls back to mode 0, along with its layout: the
    // top-up group goes and the height returns to 301.
    d.HideContinuousMode();
    EXPECT_TRUE(d.spsknchckrdbx3->isChecked());
    EXPECT_TRUE(d.spsknchckrdbx5->isHidden());
    EXPECT_EQ(d.TransMode(), 0);
    EXPECT_TRUE(d.AdvOfficeRadioGroup2->isHidden());
    EXPECT_EQ(d.clientSize().height(), 301);
    // The two remaining buttons stand in one row.
    EXPECT_EQ(d.spsknchckrdbx3->y(), 39);
    EXPECT_EQ(d.spsknchckrdbx4->y(), 39);

    // An entrusted choice stays.
    TfmDgConfirmJc e;
    e.SetTransMode(1);
    // The fallback applies to mode 2 alone; hiding the button must not reset a choice that is
    // still on offer.
    e.HideContinuousMode();
    EXPECT_TRUE(e.spsknchckrdbx4->isChecked());
    EXPECT_EQ(e.TransMode(), 1);
}

TEST_F(DgConfirmJcTest, UntickedAgreementIsRefusedAndTheDialogStays)
{
    TfmDgConfirmJc d;
    // In this dialog the agreement tick is AdvOfficeCheckBox1, while the check itself is shared
    // through the fixture.
    ExpectUntickedAgreementRefused(d, d.AdvOfficeCheckBox1);
}
}
