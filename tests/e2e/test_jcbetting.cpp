// The jingcai betting panel under a real X server with the real pointer: in the direct-betting
// layout picks ticked in the grid become bet rows; a pick picture, a banker picture and a pass
// type clicked on the panel and a multiple typed into its edit, the amount follows; "立即投注"
// clicked and confirmed buys the parlay once, a second click while it is under way buys nothing.
#include "JcSpfPageFixture.h"
#include "Shot.h"
#include "TestSupport.h"
#include "RealPointer.h"
#include "XvfbDisplay.h"

#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/fraJcSpf.h"
#include "shell/frmMain.h"
#include "ServiceDb.h"
#include "ui/codes/frmJcYZBonus.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMsgBoxHtml.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uJcMatchRows.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The page on the service clock of 10:00 today, in the direct-betting layout.
class JcBettingE2ETest : public JcSpfPageFixture {};

TEST_F(JcBettingE2ETest, GridPicksBecomeBetRowsTheAmountFollowsAndAConfirmedBuyBuysOnce)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = openDirectBetting(true);
    ASSERT_NE(p, nullptr);
    TfaJcBetting* b = p->fJcBetting;
    ASSERT_TRUE(b->isVisible());

    // "3" ticked on three grid rows with the pointer: three bet rows.
    QList<TJcDetailRowGrd*> picked;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (picked.size() < 3 && row->Usable(row->BoxOfCode(3)) && row->Usable(row->BoxOfCode(1)) &&
            row->BoxOfCode(3)->isVisible())
            picked << row;
    ASSERT_EQ(picked.size(), 3);
    for (TJcDetailRowGrd* row : picked)
        ClickOn(row->BoxOfCode(3));
    ASSERT_EQ(b->Rows().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b->Rows()[i]->id, picked[i]->FDataItm->id);
        EXPECT_EQ(b->Rows()[i]->imsp3->imageIndex(), 3);
    }

    // A pick picture, a banker picture, a pass type.
    ClickOn(b->Rows()[0]->imsp1);
    EXPECT_EQ(picked[0]->sort310value(), QStringLiteral("31"));
    EXPECT_TRUE(picked[0]->BoxOfCode(1)->isChecked());
    EXPECT_EQ(b->Rows()[0]->imsp1->imageIndex(), 1);
    ClickOn(b->Rows()[1]->imdan);
    EXPECT_TRUE(picked[1]->dan());
    EXPECT_EQ(b->Rows()[1]->imdan->imageIndex(), 5);
    EXPECT_TRUE(b->advcbb1->isEnabled());
    SkinCheckBox* box = b->PassBox(QStringLiteral("3串1"));
    ASSERT_NE(box, nullptr);
    ClickOn(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->spSkinEdit1->text(), QStringLiteral("40元"));   // 2 bets x 10 x 2

    // A multiple typed into the edit.
    QLineEdit* edit = b->spsknspndtmultiple->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    ClickOn(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("25"));
    QTest::qWait(40);
    EXPECT_EQ(b->Multiple(), 25);
    EXPECT_EQ(b->spSkinEdit1->text(), QStringLiteral("100元"));
    EXPECT_TRUE(b->splbl2->text().contains(QStringLiteral("查看明细")));
    EXPECT_FALSE(b->splbl3->isVisible());

    // "查看明细" on the prize line opens the prize forecast with the multiple.
    int forecastMultiple = 0;
    ui->answerDialog([&](QDialog* d) {
        if (auto* dlg = qobject_cast<TfmJcYZBonus*>(d))
            forecastMultiple = dlg->PMulit;
        return int(mrOk);
    });
    const QString line = b->splbl2->text();
    const QString prize = line.section(QLatin1Char('>'), 1, 1).section(QLatin1Char('<'), 0, 0);
    const QFontMetrics fm(b->splbl2->font());
    ClickAt(b->splbl2, QPoint(fm.horizontalAdvance(prize) + fm.horizontalAdvance(QStringLiteral("查看明细")) / 2,
                              b->splbl2->height() / 2));
    ASSERT_EVENTUALLY(forecastMultiple == 25, 3000);
    Shot(win.get(), "jcbetting");

    // "立即投注" clicked and confirmed: bought once; the button is off until the reply.
    const auto plans = [this] { return account().plans(ptDuplexPurchase); };
    QString confirmation;
    ui->answerDialog([&](QDialog* d) {
        if (auto* box = qobject_cast<TfmMsgboxHtml*>(d))
            confirmation = box->msg->text();
        return int(mrYes);
    });
    ui->answerDialog(int(mrOk));
    // Two presses with nothing run between them, so the purchase cannot have answered before
    // the second: that one does nothing.
    PointAt(b->btn1, b->btn1->rect().center());
    QTest::mouseClick(b->btn1, Qt::LeftButton);
    EXPECT_TRUE(confirmation.contains(QStringLiteral("<B>25</B>")));
    EXPECT_TRUE(confirmation.contains(QStringLiteral("<B>100</B>")));
    ASSERT_TRUE(p->Buying());
    EXPECT_FALSE(b->btn1->isEnabled());
    QTest::mouseClick(b->btn1, Qt::LeftButton);
    ASSERT_EVENTUALLY(!p->Buying() && plans() == 1, 15000);
    QTest::qWait(200);
    EXPECT_EQ(plans(), 1);
    EXPECT_TRUE(b->btn1->isEnabled());
    EXPECT_EQ(b->Rows().size(), 0);

    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
