// Buying a saved single-match plan again from the bet log under a real X server: the bet log shown
// beside the main window, the confirmation answered with the real pointer and keys (the profit
// share, multiple 2, then "确认代购"), and the purchase taken at the service and off the status
// bar's balances.
#include "AccountProbe.h"
#include "BuyAgainPlans.h"
#include "HtmlFramePage.h"
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmBetLog.h"
#include "shell/frmMain.h"
#include "ui/purchase/frmDgConfirm.h"

#include <QTableWidget>
#include <QTest>

namespace {

class BuyAgainE2E : public RecordsFixture {};

TEST_F(BuyAgainE2E, ConfirmedWithThePointerAndBought)
{
    E2E_NEEDS_DISPLAY();
    UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
    const int64_t id = StoreBuyAgainPlan(*service, DcBuyAgainPlan());
    service->db().exec("UPDATE accounts SET rmb = 100, cj = 0, fl = 0 WHERE name = 'demo'");
    CurUser.RMB = 100;
    CurUser.CJB = 0;
    CurUser.FL = 0;
    win = std::make_unique<TfrmMain>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    TfmBetLog w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    waitJob(w.LoadJob());
    ASSERT_GT(w.RecordCount(), 0);
    ASSERT_EQ(w.gl1->item(0, TfmBetLog::ColId)->text(), QString::number(id));
    EXPECT_EQ(w.gl1->item(0, TfmBetLog::ColAction)->text(), QStringLiteral("购买方案"));
    Shot(&w, "buyagain-betlog");

    bool confirmed = false;
    ui->answerDialog([&](QDialog* d) {
        auto* confirm = qobject_cast<TfmDgConfirm*>(d);
        EXPECT_NE(confirm, nullptr);
        if (!confirm)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(confirm));
        EXPECT_FALSE(confirm->spsknchckrdbx4->isEnabled());
        ClickOn(confirm->spsknchckrdbx4);   // disabled: the upload stays "立即上传"
        EXPECT_TRUE(confirm->spsknchckrdbx3->isChecked());
        ClickOn(confirm->spsknchckrdbx2);
        EXPECT_EQ(confirm->SerFreeMode(), 1);
        ClickOn(confirm->spsknspndtmultiple);
        QTest::keyClick(confirm->spsknspndtmultiple, Qt::Key_Up);
        EXPECT_EQ(confirm->multiple(), 2);
        EXPECT_TRUE(LastPage(confirm->faHtml1).contains(
            QStringLiteral("您选择的是<B>4转4</B>模式，处理后为<B>3</B>注，选择的倍数为<B>2</B>倍，代购需要<B>12</B>元")));
        Shot(confirm, "buyagain-confirm");
        ClickOn(confirm->btnok);
        confirmed = true;
        return confirm->result();
    });
    ui->answerDialog(mrOk);   // the success
    const AccountProbe::Mark mark = AccountProbe(*service).mark();
    w.BuyPlanAgain(0);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的购买请求已提交，请在投注记录中查询！"));
    EXPECT_DOUBLE_EQ(mark.taken().rmb + mark.taken().cj, 12);
    EXPECT_DOUBLE_EQ(mark.taken().fl, 0);
    mark.expectClientFellByTaken();
    EXPECT_EQ(ui->unexpected(), 0);
}
}
