// The choose-9 proxy-purchase confirmation against the suite's local service: the coin fee, the
// cost texts with and without prize vouchers, the multiple row and the layout with the agreement
// open and closed, the upload mode, and the refusal of an unticked agreement.
#include "DgConfirmFixture.h"
#include "Shot.h"
#include "ProxyFeeCases.h"
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/frmDgConfirmR9.h"

#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test builds the dialog, drives it through its setters or widgets and reads the result back
// from the HTML page it last drew, because the cost text exists only there. Figures kept outside
// the dialog, the rate and the voucher balance, are set before it is constructed, since
// construction already draws a page.
class DgConfirmR9Test : public DgConfirmFixture {
protected:
    // The paragraph of the cost page the frame was last given.
    static QString Paragraph(const TfmDgConfirmR9& d)
    {
        // A missing closing tag gives end = -1, which lies below any start that was found, so the
        // one comparison covers it. The empty string returned then makes the text checks fail
        // instead of comparing a wrong slice.
        const QString page = LastPage(d.faHtml1);
        const QString open = QStringLiteral("<p class=\"STYLE1\">");
        const qsizetype start = page.indexOf(open);
        const qsizetype end = page.indexOf(QStringLiteral("</p></body>"));
        return start < 0 || end < start ? QString() : page.mid(start + open.size(), end - start - open.size());
    }
    static void ClickLink(TfmDgConfirmR9& d) { QTest::mouseClick(d.spsknlbl1, Qt::LeftButton); }
};

TEST_F(DgConfirmR9Test, CoinFeeFollowsTheServiceTable)
{
    struct Extra {
        const char* name;
        int64_t bets;
        double rate;
        int64_t fee;
    };
    std::vector<Extra> cases;
    for (const ProxyFeeCase& c : ProxyFeeCases())
        cases.push_back({c.name, c.bets, c.rate, c.fee});
    // The fee is ten coins a bet times the rate: 100 * 10 * 0.95 = 950.
    cases.push_back({"100 bets at 0.95", 100, 0.95, 950});
    for (const Extra& c : cases) {
        SCOPED_TRACE(c.name);
        PreferentialRates[1] = c.rate;
        TfmDgConfirmR9 d;
        d.SetNumber(c.bets);
        EXPECT_EQ(d.GetFl(), c.fee);
        // The fee is charged on the bets alone, so a multiple of 7 must leave both the figure and
        // the sentence as they were.
        d.Setmultiple(7);
        EXPECT_EQ(d.GetFl(), c.fee);
        EXPECT_TRUE(Paragraph(d).contains(QStringLiteral("购买需要<B>%1</B>Fenlo币").arg(c.fee)));
    }
    // The rate is still 0.95 from the last case, so 100 bets would cost 950 here; the 0 can come
    // only from the free flag.
    TfmDgConfirmR9 d;
    d.SetFL0(true);
    d.SetNumber(100);
    EXPECT_EQ(d.GetFl(), 0);
    EXPECT_TRUE(Paragraph(d).contains(QStringLiteral("购买需要<B>0</B>Fenlo币")));
}

TEST_F(DgConfirmR9Test, CostTexts)
{
    struct Case {
        const char* name;
        double cjb;
        int64_t number;
        int multiple;
        const char* text;
    };
    // The yuan price is 2 a bet times the multiple: 150 * 2 * 2 = 600. Vouchers are cut to whole
    // yuan and capped at the price: 100.7 takes off 100 and leaves 500, while 700 takes off only
    // 600 and leaves 0. A balance of 0.9 cuts to 0, so the voucher clause is left out. The last
    // case needs 64-bit arithmetic in the bets and in both amounts.
    const Case cases[] = {
        {"no vouchers", 0, 150, 2,
         "您选择的是<B>14转9</B>模式，处理后为<B>150</B>注，选择的倍数为<B>2</B>倍，购买需要<B>1500</B>Fenlo币，"
         "代购需要<B>600</B>元，请确认！"},
        {"vouchers in part, the yuan cut", 100.7, 150, 2,
         "您选择的是<B>14转9</B>模式，处理后为<B>150</B>注，选择的倍数为<B>2</B>倍，购买需要<B>1500</B>Fenlo币，"
         "代购需要<B>600</B>元，扣除<B>100</B>元彩金券后还需支付<B>500</B>元，请确认！"},
        {"vouchers cover it", 700, 150, 2,
         "您选择的是<B>14转9</B>模式，处理后为<B>150</B>注，选择的倍数为<B>2</B>倍，购买需要<B>1500</B>Fenlo币，"
         "代购需要<B>600</B>元，扣除<B>600</B>元彩金券后还需支付<B>0</B>元，请确认！"},
        {"below a yuan of vouchers", 0.9, 3, 1,
         "您选择的是<B>14转9</B>模式，处理后为<B>3</B>注，选择的倍数为<B>1</B>倍，购买需要<B>30</B>Fenlo币，"
         "代购需要<B>6</B>元，请确认！"},
        {"more bets than 32 bits hold", 0, 3000000000, 1,
         "您选择的是<B>14转9</B>模式，处理后为<B>3000000000</B>注，选择的倍数为<B>1</B>倍，"
         "购买需要<B>30000000000</B>Fenlo币，代购需要<B>6000000000</B>元，请确认！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is made, as the constructor already draws a cost text.
        CurUser.CJB = c.cjb;
        TfmDgConfirmR9 d;
        // Drawn as the window is made, before any figure is set.
        EXPECT_TRUE(Paragraph(d).contains(QStringLiteral("处理后为<B>0</B>注")));
        d.Setmultiple(c.multiple);
        d.SetCodeMode(QStringLiteral("14转9"));
        d.SetNumber(c.number);
        EXPECT_EQ(Paragraph(d), QString::fromUtf8(c.text));
        // Looked for in the whole page, because the style rule stands outside the paragraph that
        // Paragraph cuts out.
        EXPECT_TRUE(LastPage(d.faHtml1).contains(QStringLiteral(".STYLE1 {height: 54px;")));
    }
}

TEST_F(DgConfirmR9Test, MultipleAndUploadMode)
{
    TfmDgConfirmR9 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("代购确认"));
    EXPECT_EQ(d.multiple(), 1);
    EXPECT_EQ(d.TransMode(), 0);
    EXPECT_FALSE(d.FL0() || d.multivisible());
    EXPECT_TRUE(d.spsknchckrdbx3->isChecked() && d.spsknchckrdbx5->isChecked());

    d.SetNumber(5);
    d.Setmultiple(3);
    EXPECT_EQ(d.spsknspndtmultiple->value(), 3);
    EXPECT_TRUE(Paragraph(d).contains(QStringLiteral("代购需要<B>30</B>元")));
    // A change made in the spin box itself must reach the dialog as the setter does: 5 * 99 * 2 =
    // 990 yuan, while the fee stays at 5 * 10 = 50.
    d.spsknspndtmultiple->setValue(99);
    EXPECT_EQ(d.multiple(), 99);
    EXPECT_TRUE(Paragraph(d).contains(QStringLiteral("选择的倍数为<B>99</B>倍，购买需要<B>50</B>Fenlo币，代购需要<B>990</B>元")));
    // Typed below 1, it counts 1 and becomes 1 when the edit is left.
    d.spsknspndtmultiple->setValue(0);
    EXPECT_EQ(d.multiple(), 1);
    EXPECT_TRUE(Paragraph(d).contains(QStringLiteral("代购需要<B>10</B>元")));
    // The signal is emitted by hand, as no real edit loses the focus here. Until it comes the box
    // may go on showing 0 while the dialog counts 1.
    emit d.spsknspndtmultiple->editingFinished();
    EXPECT_EQ(d.spsknspndtmultiple->value(), 1);

    d.SetTransMode(1);
    EXPECT_TRUE(d.spsknchckrdbx4->isChecked() && !d.spsknchckrdbx3->isChecked());
    d.spsknchckrdbx3->click();
    EXPECT_EQ(d.TransMode(), 0);
    d.spsknchckrdbx4->click();
    EXPECT_EQ(d.TransMode(), 1);
    // The bet log buys again with the entrusted upload switched off, by the box's name.
    auto* entrusted = d.findChild<QAbstractButton*>(QStringLiteral("spsknchckrdbx4"));
    ASSERT_EQ(entrusted, d.spsknchckrdbx4);
    // The mode was left at 1 by the click above. It has to go back to 0 first, or the check after
    // the click on the disabled box would prove nothing.
    d.SetTransMode(0);
    entrusted->setEnabled(false);
    entrusted->click();
    EXPECT_EQ(d.TransMode(), 0);
}

TEST_F(DgConfirmR9Test, LayoutWithAndWithoutTheMultipleRow)
{
    struct Case {
        bool multiple;
        int upload, note, agreement, link, frame, closed, open;
    };
    // Showing the multiple row pushes every position and both heights down by 30, for example 78
    // to 108 and 257 to 287. Opening the agreement adds 143 in either case: 400 - 257 = 430 - 287.
    const Case cases[] = {
        {false, 78, 140, 161, 163, 196, 257, 400},
        {true, 108, 170, 191, 193, 226, 287, 430},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiple);
        TfmDgConfirmR9 d;
        d.SetNumber(10);
        d.Setmultivisible(c.multiple);
        // The dialog is not shown yet, so isVisible would be false for each of these; isVisibleTo
        // tells whether they would show together with it.
        for (QWidget* w : {static_cast<QWidget*>(d.lblmultiple), static_cast<QWidget*>(d.spsknspndtmultiple),
                           static_cast<QWidget*>(d.lblmultnote)})
            EXPECT_EQ(w->isVisibleTo(&d), c.multiple);
        EXPECT_EQ(d.pnlupload->y(), c.upload);
        EXPECT_EQ(d.splbl1->y(), c.note);
        EXPECT_EQ(d.spsknchckrdbx5->y(), c.agreement);
        EXPECT_EQ(d.spsknlbl1->y(), c.link);
        EXPECT_EQ(d.fdgprtcl->y(), c.frame);
        EXPECT_EQ(d.clientSize(), QSize(445, c.closed));
        // What stands first under the cost text (the multiple row, else the upload group) leaves
        // no empty row between: the rows below move up when the multiple row is hidden.
        const QWidget* first = c.multiple ? static_cast<QWidget*>(d.spsknspndtmultiple) : d.pnlupload;
        EXPECT_GT(first->y(), d.faHtml1->geometry().bottom());
        EXPECT_LE(first->y(), d.faHtml1->geometry().bottom() + 8);
        if (c.multiple) {
            EXPECT_GT(d.pnlupload->y(), d.spsknspndtmultiple->geometry().bottom());
        }

        // Counted before the dialog runs, so that the one extra page drawn on show can be told
        // from those drawn by the setters above.
        const qsizetype drawn = d.faHtml1->TempFile().size();
        // The answer has to be registered before execDialog, which blocks until the dialog closes;
        // the checks inside run while it is open.
        ui->answerDialog([&](QDialog*) {
            Shot(&d, c.multiple ? "r9-confirm-multiple" : "r9-confirm");
            // The cost text is drawn again on show, and the agreement asked for once.
            EXPECT_EQ(d.faHtml1->TempFile().size(), drawn + 1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.fdgprtcl->fload; }, 20000));
            // A second round shows that closing restores the layout completely: an offset left
            // behind by the first round would make the heights drift.
            for (int round = 0; round < 2; ++round) {
                ClickLink(d);
                EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("隐藏"));
                EXPECT_TRUE(d.fdgprtcl->isVisible());
                EXPECT_EQ(d.clientSize().height(), c.open);
                EXPECT_GT(d.lblrisk->y(), d.fdgprtcl->geometry().bottom());
                ClickLink(d);
                EXPECT_EQ(d.spsknlbl1->text(), QStringLiteral("查看"));
                EXPECT_TRUE(d.fdgprtcl->isHidden());
                EXPECT_EQ(d.clientSize().height(), c.closed);
                EXPECT_GT(d.lblrisk->y(), d.spsknchckrdbx5->geometry().bottom());
                EXPECT_LT(d.btncancel->geometry().bottom(), c.closed);
            }
            return int(mrCancel);
        });
        EXPECT_EQ(UiServices::instance().execDialog(&d), mrCancel);
        EXPECT_EQ(ui->unexpected(), 0);
    }
}

TEST_F(DgConfirmR9Test, UntickedAgreementIsRefusedAndTheDialogStays)
{
    TfmDgConfirmR9 d;
    d.SetNumber(1);
    ExpectUntickedAgreementRefused(d, d.spsknchckrdbx5);
}

}   // namespace
