// The jingcai page's plan requests against the local service in the real main window: smart
// filtering, testing with the remark, saving with its charge, the kick-off questions, the repeat
// question and replies for a selection that changed meanwhile.
#include "lottery/uPlanProtocol.h"
#include "JcSpfPageFixture.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/codes/frmJcSaveCode.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uFilterRate.h"
#include "ui/purchase/frmRecharge.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>

namespace {

class JcPlansTest : public JcSpfPageFixture {
protected:
    // Waits until no plan request runs any more.
    static void waitRequest(TfaJcSpf* p)
    {
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 120000);
        QCoreApplication::processEvents();
    }
    static TDateTime firstKickoff(const TfaJcSpf* p)
    {
        return p->curitms->Items(p->Selection.positions.first().toInt() - 1)->MatchTime;
    }
    double coins() const { return account().balances().fl; }
    void smartFilter(TfaJcSpf* p)
    {
        p->actselect->trigger();
        waitRequest(p);
    }
};

TEST_F(JcPlansTest, SmartFilterFillsTheListAndOneMatchIsRefusedInEachMode)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    for (int mode : {0, 1}) {
        p->pgJcRqSpf->setCurrentIndex(mode);
        TickableRows(p).value(0)->rball->click();
        ASSERT_EQ(p->Selection.Count(), 1);
        ui->answerDialog(mrOk);
        p->actselect->trigger();
        EXPECT_TRUE(boxTexts().last().contains(mode == 0 ? QStringLiteral("混合过滤仅支持2串1，请选择2-12场比赛")
                                                         : QStringLiteral("本软件仅支持2串1~12串1，请选择2~12场比赛！")));
        p->ClearCheck();
    }

    p->pgJcRqSpf->setCurrentIndex(1);
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    for (int k = 1; k <= 3; ++k)
        rows[rows.size() - k]->rbsp3->click();
    ASSERT_EQ(p->faJcSpfFilter1->edtafter->text(), QStringLiteral("14"));
    CurPlanId = 0;
    smartFilter(p);
    EXPECT_EQ(p->CurCode.Count(), 14);
    EXPECT_EQ(p->Codes.Hash().size(), 32);
    EXPECT_GT(CurPlanId, 0);
    EXPECT_FALSE(p->lstCodeRow[0]->lstcodelabel[0]->text().isEmpty());
    EXPECT_TRUE(p->faJcSpfFilter1->htmlbl1->text().contains(QStringLiteral("14")));
    EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("计算耗时:")));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPlansTest, TestKeepsUnchangedCodesAndStoresTheRemark)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    smartFilter(p);
    ASSERT_EQ(p->CurCode.Count(), 14);
    p->SetBanTestRemind(true);

    // Unchanged codes keep their hash: nothing is fetched (the address would fail).
    const QString goodUrl = CodeDownUrl;
    CodeDownUrl = BaseUrl + QStringLiteral("/nowhere/");
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<Tfrmmi*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->memo_mesaje->setPlainText(QStringLiteral("  赛后复盘  "));
        dlg->btnsave->click();
        return dlg->result();
    });
    p->actTest->trigger();
    waitRequest(p);
    CodeDownUrl = goodUrl;
    EXPECT_EQ(p->CurCode.Count(), 14);
    ASSERT_EVENTUALLY(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans ORDER BY id DESC LIMIT 1"),
                                     "remark")
                          == QStringLiteral("赛后复盘"),
                      5000);

    // Changed codes: the stored plan's codes are fetched and shown. The placeholder is no remark.
    p->CurCode.Delete(0);
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<Tfrmmi*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->btnsave->click();
        return dlg->result();
    });
    const QString hash = p->Codes.Hash();
    p->actTest->trigger();
    waitRequest(p);
    EXPECT_NE(p->Codes.Hash(), hash);
    EXPECT_EQ(p->CurCode.Count(), 13);
    QCoreApplication::processEvents();
    EXPECT_TRUE(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans ORDER BY id DESC LIMIT 1"), "remark")
                    .isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPlansTest, SaveChargesItsCostAndShortCoinsOpenTheRecharge)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    smartFilter(p);
    ASSERT_GE(p->CurCode.Count(), 3);
    p->SetBanTestRemind(true);
    QStringList lines = p->CurCode.GetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(0, 3);
    lines[2] = lines[2].section(u':', 0, 0) + QStringLiteral(":3");
    p->CurCode.Fill(lines.join(QStringLiteral("\r\n")), QString());
    EXPECT_EQ(p->GetSaveCost(), 32);

    // Too few coins: the refusal, then the coin recharge.
    CurUser.FL = 31;
    ui->answerDialog(mrOk);
    ui->answerDialog([](QDialog* d) { return qobject_cast<TfmRecharge*>(d) ? int(mrCancel) : int(mrOk); });
    p->actbuy->trigger();
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("您的可用Fenlo币不足")));
    ASSERT_GE(ui->asked().size(), 2u);
    EXPECT_EQ(ui->unexpected(), 0);

    CurUser.FL = coins();
    const double before = CurUser.FL;
    ui->answerDialog(mrOk);   // the cost
    ui->answerDialog(mrOk);   // the service's message
    // The saved plan's codes go to a file in the format chosen ("不含场次格式": each code once per
    // unit of its multiple).
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    const auto answerCodeFile = [this](const QString& file) {
        ui->answerDialog([](QDialog* d) {
            auto* dlg = dynamic_cast<TSaveFormatDialog*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->FormatButton(0)->setChecked(true);
            dlg->btnok->click();
            return dlg->result();
        });
        ui->answerFile(file);
        ui->answerDialog(mrOk);   // "号码保存完毕！"
    };
    answerCodeFile(path);
    p->actbuy->trigger();
    waitRequest(p);
    const auto savedLines = [](const QString& file) {
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << file.toStdString();
        return QString::fromLatin1(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    EXPECT_EQ(savedLines(path).size(), 5);
    EXPECT_TRUE(boxTexts().value(boxTexts().size() - 3).contains(
        QStringLiteral("您选择的是2串1模式，处理后为3注，购买需要32Fenlo币，请确认！")));
    EXPECT_DOUBLE_EQ(CurUser.FL, before - 32);
    EXPECT_DOUBLE_EQ(coins(), before - 32);
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(p->CurCode.Count(), 3);
    EXPECT_EQ(ui->unexpected(), 0);

    // Pressed again, and in replay, "我要保存" writes the codes on show to their file at once: no
    // cost question, no request, no charge.
    const int64_t plans = account().plans();
    for (const bool replay : {false, true}) {
        win->allowregain = replay;
        if (replay)
            p->Codes.SetBought(false);
        const QString again = dir.filePath(replay ? QStringLiteral("replay.txt") : QStringLiteral("again.txt"));
        const size_t asked = ui->asked().size();
        answerCodeFile(again);
        p->actbuy->trigger();
        EXPECT_EQ(savedLines(again).size(), 5) << replay;
        EXPECT_EQ(ui->asked().size(), asked + 3) << replay;
        EXPECT_EQ(boxTexts().last(), QStringLiteral("号码保存完毕！")) << replay;
    }
    win->allowregain = false;
    EXPECT_DOUBLE_EQ(coins(), before - 32);
    EXPECT_EQ(account().plans(), plans);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPlansTest, KickOffQuestionsBeforeSavingAndTesting)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    smartFilter(p);
    ASSERT_GT(p->CurCode.Count(), 0);
    const TDateTime kickoff = firstKickoff(p);
    const TDateTime savedNow = ServerTime;

    // A save 15 minutes before the kick-off asks; "取消" sends nothing.
    CurUser.FL = 100000;
    ServerTime = kickoff.addSecs(-15 * 60);
    ui->answerDialog(mrOk);       // the cost
    ui->answerDialog(mrCancel);   // the kick-off question
    p->actbuy->trigger();
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("离开赛时间只有15分钟了，网站有可能已经停止投注，确认要保存吗？")));
    EXPECT_FALSE(ScreenCursorBusy());

    // A test asks nothing 15 minutes before; the advice shows from three whole hours on. A wanted
    // count above the bets stops each test before it is sent.
    {
        const QSignalBlocker block(p->faJcSpfFilter1->edtafter);
        p->faJcSpfFilter1->edtafter->setText(QStringLiteral("999999"));
    }
    const struct {
        int minutes;
        bool advice;
    } cases[] = {{15, false}, {2 * 60 + 59, false}, {3 * 60, true}};
    for (const auto& c : cases) {
        ServerTime = kickoff.addSecs(-c.minutes * 60);
        const size_t asked = ui->asked().size();
        if (c.advice)
            ui->answerDialog([](QDialog* d) { return qobject_cast<TBanIntervalDialog*>(d) ? int(mrOk) : int(mrCancel); });
        ui->answerDialog(mrOk);   // "请输入有效的注数！"
        p->actTest->trigger();
        ASSERT_EQ(ui->asked().size(), asked + (c.advice ? 2 : 1)) << c.minutes;
        EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("请输入有效的注数！"))) << c.minutes;
    }
    ServerTime = savedNow;
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPlansTest, RepeatedSmartFilterAsksAndAConfirmedFailureIsOnlyShown)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    AllowRepeatNotRemind = false;
    smartFilter(p);
    const int32_t first = CurPlanId;
    ASSERT_GT(first, 0);

    int repeats = 0;
    answerRepeat(repeats);
    // The commands stay off from the first press until the confirmed re-send's reply has been
    // taken (made again with "cover"): no second press can go out meanwhile.
    bool pressableInFlight = false;
    p->actselect->trigger();
    ASSERT_EVENTUALLY(([&] {
                          if (CurPlanId == first && (p->actselect->isEnabled() || p->actTest->isEnabled()))
                              pressableInFlight = true;
                          return CurPlanId > first && p->actselect->isEnabled() && !ScreenCursorBusy();
                      }()),
                      120000);
    EXPECT_FALSE(pressableInFlight);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(p->CurCode.Count(), 14);

    // A repeat refusal of a confirmed re-send is shown, not asked again.
    refuseReply(p, ptNode, PlanProtocol::RepeatText(ptNode), true, true);
    EXPECT_EQ(repeats, 1);
    EXPECT_TRUE(boxTexts().last().contains(PlanProtocol::RepeatText(ptNode)));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPlansTest, ReplyForAChangedSelectionLeavesTheListAlone)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    CurPlanId = 0;
    p->actselect->trigger();
    // Another pick before the answer is handled.
    TickableRows(p).value(0)->rbsp3->click();
    waitRequest(p);
    EXPECT_EQ(p->CurCode.Count(), 0);
    EXPECT_EQ(CurPlanId, 0);
    EXPECT_EQ(p->Selection.Count(), 4);
    EXPECT_EQ(ui->unexpected(), 0);
}

// After a recommendation, "自定义注数" shows the wanted count its rate gives for the selection,
// and "智能过滤" sends that count: the codes are those of the same picks entered fresh.
TEST_F(JcPlansTest, CustomCountAfterARecommendationIsTheOneItsRateGives)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    TfaJcSpfFilter* f = p->faJcSpfFilter1;
    ASSERT_EQ(win->pgJcFtModel->currentIndex(), 0);
    p->RecommendClick();
    ASSERT_EVENTUALLY(f->spsknbtn1->isEnabled() && !ScreenCursorBusy(), 15000);
    QCoreApplication::processEvents();
    ASSERT_GT(p->CurCode.Count(), 0) << boxTexts().join(u'|').toStdString();
    // Every picked match covers its three results now: 27 bets.
    ASSERT_EQ(p->nChipCount, 27);
    const int rate = f->trbfilterrate->value();
    const QString wanted = QString::number(FilterRate::AfterCount(rate, p->nChipCount));
    ASSERT_NE(f->edtafter->text(), wanted) << "the recommendation's own count is on show";

    win->pgJcFtModel->setCurrentIndex(1);
    ASSERT_TRUE(f->pnlnone->isVisibleTo(f));
    EXPECT_EQ(f->lblfilterrate->text(), QStringLiteral("%1％").arg(rate));
    EXPECT_EQ(f->edtbefore->text(), QStringLiteral("27"));
    EXPECT_EQ(f->edtafter->text(), wanted);
    EXPECT_EQ(p->CurCode.Count(), 0);
    smartFilter(p);
    const int32_t codes = p->CurCode.Count();
    EXPECT_EQ(codes, wanted.toInt());

    // The same picks entered fresh on the custom panel (made again without the repeat question).
    AllowRepeatNotRemind = true;
    const QString picks = p->GetHaveIDCode();
    p->ClearCheck();
    p->SetHaveIDCode(picks);
    EXPECT_EQ(f->edtafter->text(), wanted);
    smartFilter(p);
    EXPECT_EQ(p->CurCode.Count(), codes);
    EXPECT_EQ(ui->unexpected(), 0);
}

// A smart filter the service refuses (a wanted count of 0, the rate at 0 %) leaves the status bar
// telling the selection, which stays.
TEST_F(JcPlansTest, RefusedSmartFilterKeepsTheSelectionOnTheStatusBar)
{
    TfaJcSpf* p = openWithPicks();
    ASSERT_NE(p, nullptr);
    win->pgJcFtModel->setCurrentIndex(1);
    const QString status = win->pnlstatus->text();
    ASSERT_EQ(status, QStringLiteral("已选3场，共27注"));
    p->faJcSpfFilter1->trbfilterrate->setValue(0);
    ASSERT_EQ(p->faJcSpfFilter1->edtafter->text(), QStringLiteral("0"));
    ui->answerDialog(mrOk);
    smartFilter(p);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("请输入有效的注数！"));
    EXPECT_EQ(win->pnlstatus->text(), status);
    EXPECT_EQ(p->Selection.Count(), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcPlansTest, FilteringTipsAreShown)
{
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ui->answerDialog(mrOk);
    p->actBettingTips->trigger();
    ASSERT_EVENTUALLY(!boxTexts().isEmpty(), 10000);
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("对把握较大的比赛设胆"))) << boxTexts().first().toStdString();
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
