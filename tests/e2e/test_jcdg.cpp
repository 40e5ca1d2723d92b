// The jingcai single-match proxy-buy page under a real X server, driven with the real pointer and
// keyboard: opened from the picture bar through the parlay page's tab, outcomes ticked, a line's
// multiple typed and left (the edit's focus-out), a prize set through its dialog, a line deleted
// with its button, and the purchase confirmed; the bet panel's totals follow every step and the
// balances fall once.
#include "JcDgPageFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "jingcai/fraJcSpf.h"
#include "ServiceDb.h"
#include "base/wire/JsonRead.h"
#include "jingcai/frmJcMultiSet.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class JcDgE2ETest : public JcDgPageFixture {
protected:
};

TEST_F(JcDgE2ETest, TickSetMultiplesDeleteAndTotals)
{
    E2E_NEEDS_DISPLAY();
    // Signed in, the first-run guides of both jingcai pages seen (the fixture).
    win = std::make_unique<TfrmMain>();
    win->resize(1180, 820);
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));

    // The picture bar's proxy-buy item, then the parlay page's single-bet tab.
    int y = -1;
    for (int k = 0; k < 557 && y < 0; ++k)
        if (TfrmMain::BarItemAt(k, CurLotType, JcDgMode) == 5)
            y = k + 8;
    ASSERT_GE(y, 0);
    ClickAt(win->imgbar, QPoint(20, y));
    ASSERT_EVENTUALLY(dynamic_cast<TfaJcSpf*>(CurLottery), 5000);
    auto* parlay = dynamic_cast<TfaJcSpf*>(CurLottery);
    ASSERT_TRUE(parlay->pgJcSpfDg->isVisible());
    // Its tab bar takes clicks once the parlay page's list has loaded.
    ASSERT_EVENTUALLY(parlay->pgJcSpfDg->isEnabled(), 15000);
    ClickAt(parlay->pgJcSpfDg, parlay->pgJcSpfDg->tabRect(1).center());
    ASSERT_EVENTUALLY(dynamic_cast<TfaJcDg*>(CurLottery), 5000);
    page = dynamic_cast<TfaJcDg*>(CurLottery);
    ASSERT_EVENTUALLY(page->sknpnltool->isEnabled() && page->Currowcount > 0, 15000);
    QTest::qWait(100);
    Shot(win.get(), "jcdg-open");

    QList<TJcDgDetailRowGrd*> open;
    for (TJcDgDetailRowGrd* row : AllRows())
        if (row->rball->isEnabled())
            open << row;
    ASSERT_GE(open.size(), 2);
    // Two outcomes of the first match, one of the second.
    ClickOn(open[0]->rbsp3);
    ClickOn(open[0]->rbsp0);
    ClickOn(open[1]->rbsp1);
    EXPECT_EQ(page->FSCode, "0=3/0,1=1");
    ASSERT_EQ(bet()->RowCount(), 2);
    EXPECT_EQ(bet()->spSkinEdit1->text(), "6元");
    Shot(win.get(), "jcdg-picked");

    // A multiple typed into the first line and left.
    TJcDgBetRowGrd* first = bet()->Row(0);
    ClickOn(first->edmult0);
    first->edmult0->selectAll();
    QTest::keyClicks(first->edmult0, "4");
    ClickOn(bet()->lbltitle);
    EXPECT_EQ(first->mult0(), 4);
    EXPECT_EQ(bet()->FTotalCount, 6);
    EXPECT_EQ(bet()->spSkinEdit1->text(), "12元");

    // The second match's prize dialog: 100 yuan wanted.
    TJcDgBetRowGrd* second = bet()->Row(1);
    const double sp = second->sp0();
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmJcBonusSet*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->SetValue(100);
        return int(mrOk);
    });
    ClickOn(second->btnbonusset);
    EXPECT_EQ(second->mult0(), TJcDgBetRowGrd::MultipleForPrize(100, sp));
    const int secondMultiple = second->mult0();
    EXPECT_EQ(bet()->FTotalCount, 4 + 1 + secondMultiple);

    // The first line deleted with its button: its outcome is unticked in the grid.
    ClickOn(first->btndel0);
    QTest::qWait(50);
    EXPECT_FALSE(open[0]->rbsp3->isChecked());
    EXPECT_EQ(page->FSCode, "0=0,1=1");
    EXPECT_EQ(bet()->FTotalCount, 1 + secondMultiple);
    EXPECT_EQ(bet()->spSkinEdit1->text(), QString::number(2 * (1 + secondMultiple)) + "元");
    Shot(win.get(), "jcdg-deleted");

    // "立即投注", confirmed; pressed twice: the balances fall once, by the panel's amount.
    const int64_t cost = 2 * bet()->FTotalCount;
    const AccountProbe::Mark mark = account().mark();
    ui->answerDialog(int(mrYes));
    ui->answerDialog(int(mrOk));
    // Two presses in a row, the second before the first purchase can have answered.
    PointAt(bet()->btn1, bet()->btn1->rect().center());
    QTest::mouseClick(bet()->btn1, Qt::LeftButton);
    QTest::mouseClick(bet()->btn1, Qt::LeftButton);
    ASSERT_EVENTUALLY(!page->Buying(), 15000);
    QTest::qWait(100);
    EXPECT_DOUBLE_EQ(mark.taken().rmb + mark.taken().cj, double(cost));
    EXPECT_EQ(account().plans(ptDuplexPurchase), 1);
    EXPECT_EQ(boxTexts().last(), "您的代购请求已提交，请在投注记录中查询！");
    EXPECT_EQ(bet()->RowCount(), 0);
    EXPECT_EQ(bet()->spSkinEdit1->text(), "0元");
    EXPECT_EQ(ui->unexpected(), 0);
}

}
