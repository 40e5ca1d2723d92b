// The single-match page's plan requests against the local service in the real main window:
// smart filtering, testing with the remark, saving with its charge and its welfare price, the
// kick-off questions and count limits, replay, the repeat question and a failed code download.
#include "DcPageFixture.h"

#include "api/Plans.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class DcPlansTest : public DcPageFixture {
protected:
    // Waits until no plan request runs any more.
    static void waitRequest(TfaDcSpf* p)
    {
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 120000);
        QCoreApplication::processEvents();
    }
    // Every outcome of the first n rows that take picks; the wanted count typed (empty: none).
    static void pick(TfaDcSpf* p, int n, const QString& wanted)
    {
        p->SetBanIntervalRemind(true);
        TickWholeMatches(p, n);
        ASSERT_EQ(p->CurrentSel, n);
        p->fdcspfltr1->edtafter->setText(wanted);
    }
    // The remark input answered with text (the placeholder left when empty).
    void answerRemark(const QString& text)
    {
        ui->answerDialog([text](QDialog* d) {
            auto* dlg = qobject_cast<Tfrmmi*>(d);
            if (!dlg)
                return int(mrCancel);
            if (!text.isEmpty())
                dlg->memo_mesaje->setPlainText(text);
            dlg->btnsave->click();
            return dlg->result();
        });
    }
    double coins() const { return account().balances().fl; }
    Json lastPlan() const { return service->db().queryOne("SELECT * FROM plans ORDER BY id DESC LIMIT 1"); }
};

// The bet expression in grid order: bankers first with "$", the bankers alone when every match
// is one; the match numbers and names beside it.
TEST_F(DcPlansTest, BetExpressionOfTheSelection)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    QList<TDcRowView> rows;
    for (const TDcRowView& v : p->RowViews())
        if (v.enabled && rows.size() < 4)
            rows << v;
    ASSERT_EQ(rows.size(), 4);
    const struct {
        QStringList picks;
        QList<bool> bankers;
        QString expression;
    } cases[] = {
        {{"3", "31", "0", "310"}, {true, false, false, false}, QStringLiteral("SPF|0=3$1=3/1,2=0,3=3/1/0|4*1")},
        {{"3", "31", "0", "310"}, {false, false, false, false}, QStringLiteral("SPF|0=3,1=3/1,2=0,3=3/1/0|4*1")},
        {{"3", "1", "0", "3"}, {true, true, true, true}, QStringLiteral("SPF|0=3,1=1,2=0,3=3|4*1")},
    };
    for (const auto& c : cases) {
        p->ClearCheck();
        for (int i = 0; i < 4; ++i)
            p->SetRowPicks(rows[i], c.picks[i], c.bankers[i]);
        p->UpdateSelection();
        const std::optional<TDcSelection> selection = p->CurrentSelection();
        ASSERT_TRUE(selection) << c.expression.toStdString();
        EXPECT_EQ(selection->expression, c.expression);
        EXPECT_EQ(selection->pass, 4);
        QStringList ids, names;
        for (const TDcRowView& v : rows) {
            ids << QString::number(v.item->Index);
            names << v.item->Hosts + QStringLiteral(" VS ") + v.item->Away;
        }
        EXPECT_EQ(selection->matchIds, ids.join(u','));
        EXPECT_EQ(selection->names, names);
        EXPECT_EQ(selection->firstPos, rows[0].oid - 1);
        EXPECT_EQ(selection->lastPos, rows[3].oid - 1);
    }
    // Below the least pass type there is no selection to plan.
    p->ClearCheck();
    for (int i = 0; i < 3; ++i)
        p->SetRowPicks(rows[i], QStringLiteral("3"), false);
    p->UpdateSelection();
    EXPECT_FALSE(p->CurrentSelection());
    EXPECT_EQ(ui->unexpected(), 0);
}

// An empty wanted count asks for 300 codes; a test of unchanged codes keeps list and page
// (nothing fetched) and stores the remark for the single match (ltid 1), 255 characters long.
TEST_F(DcPlansTest, SmartFilterThenTestOfTheSameCodesWithItsRemark)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(pick(p, 6, QString()));
    ASSERT_EQ(p->fdcspfltr1->edtbefore->text(), QStringLiteral("729"));
    CurPlanId = 0;
    p->actselect->trigger();
    waitRequest(p);
    ASSERT_EQ(p->CurCode.Count(), 300);
    EXPECT_EQ(p->Codes.Hash().size(), 32);
    EXPECT_GT(CurPlanId, 0);
    EXPECT_GT(p->CurCode.Bonus(0), 1.3);
    EXPECT_EQ(p->lstCodeRow[0]->lblbonus->text(), CodeRowPrizeText(p->CurCode.Bonus(0)));
    EXPECT_EQ(p->lstCodeRow[0]->lstcodelabel[0]->text().size(), 1);
    EXPECT_TRUE(p->fdcspfltr1->htmlbl1->text().contains(QStringLiteral(">300<")));
    EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("计算耗时:")));
    EXPECT_EQ(JsonRead::Text(lastPlan(), "mid").split(u',').size(), 6);
    EXPECT_EQ(JsonRead::Whole(lastPlan(), "ltid"), 1);

    p->SetBanTestRemind(true);
    p->fdcspfltr1->spcmbpage->setCurrentIndex(2);
    const QString hash = p->Codes.Hash(), firstCode = p->CurCode.GetStringCode(0);
    const QString goodUrl = CodeDownUrl;
    CodeDownUrl = BaseUrl + QStringLiteral("/nowhere/");
    const QString remark(255, u'稳');
    answerRemark(remark);
    p->actTest->trigger();
    waitRequest(p);
    CodeDownUrl = goodUrl;
    EXPECT_EQ(p->Codes.Hash(), hash);
    EXPECT_EQ(p->CurCode.Count(), 300);
    EXPECT_EQ(p->CurCode.GetStringCode(0), firstCode);
    EXPECT_EQ(p->CurCode.CurCodePage(), 3);
    ASSERT_EVENTUALLY(JsonRead::Text(lastPlan(), "remark") == remark, 5000);
    EXPECT_EQ(JsonRead::Whole(lastPlan(), "ltid"), 1);
    EXPECT_EQ(JsonRead::Whole(lastPlan(), "type"), ptTest);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcPlansTest, SaveTakesTenCoinsACode)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(pick(p, 5, QStringLiteral("40")));
    p->actselect->trigger();
    waitRequest(p);
    ASSERT_EQ(p->CurCode.Count(), 40);
    p->SetBanTestRemind(true);
    // An account too young for the welfare price, at the service and in the client.
    const TDateTime registered = GetServerTime().addDays(-1);
    service->db().exec("UPDATE accounts SET registered = ? WHERE name = 'demo'",
                       {registered.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()});
    CurUser.registdate = registered;
    CurUser.FL = coins();
    const double before = CurUser.FL;
    ui->answerDialog(mrOk);       // the cost
    ui->answerDialog(mrOk);       // the service's message
    ui->answerDialog(mrCancel);   // the code files: none written
    p->actbuy->trigger();
    waitRequest(p);
    const QStringList boxes = boxTexts();
    ASSERT_GE(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("您选择的是5转5模式，处理后为40注，购买需要400Fenlo币，请确认！")))
        << boxes[0].toStdString();
    EXPECT_DOUBLE_EQ(coins(), before - 400);
    EXPECT_DOUBLE_EQ(CurUser.FL, before - 400);
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(p->CurCode.Count(), 40);
    EXPECT_EQ(JsonRead::Whole(lastPlan(), "type"), PtBuy);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The welfare price: 40 codes cost nothing (and the confirmation says why) for an account
// registered by the welfare date while a window is open; otherwise 400.
TEST_F(DcPlansTest, WelfareWindowMakesTheSaveFree)
{
    TfaDcSpf* p = open();
    ASSERT_NO_FATAL_FAILURE(pick(p, 4, QStringLiteral("40")));
    QStringList codes;
    for (int n = 0; n < 40; ++n)
        codes << QStringLiteral("3%1%2%3").arg(QStringLiteral("310").at(n % 3)).arg(QStringLiteral("310").at(n / 3 % 3)).arg(QStringLiteral("310").at(n / 9 % 3));
    const TDateTime now = GetServerTime();
    REndSellTime window;
    window.StartTime = now.addSecs(-3600);
    window.EndTime = now.addSecs(3600);
    WelfareTimes = {window};
    WelfareUserDate = now.addDays(-30);
    CurUser.FL = 100000;
    const struct {
        int registeredDaysAgo;
        QString confirm;
    } cases[] = {
        {31, QStringLiteral("您选择的是4转4模式，处理后为40注，购买需要0Fenlo币，请确认！\n欢迎参加Vornex做单免Fenlo币活动！")},
        {29, QStringLiteral("您选择的是4转4模式，处理后为40注，购买需要400Fenlo币，请确认！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registeredDaysAgo);
        CurUser.registdate = now.addDays(-c.registeredDaysAgo);
        ASSERT_TRUE(p->CurCode.Fill(codes.join(u','), QString()));
        ui->answerDialog(mrCancel);
        p->actbuy->trigger();
        EXPECT_TRUE(boxTexts().last().startsWith(c.confirm)) << boxTexts().last().toStdString();
        EXPECT_EQ(boxTexts().last().contains(QStringLiteral("欢迎参加")), c.registeredDaysAgo > 30);
        EXPECT_FALSE(ScreenCursorBusy());
    }
    WelfareTimes.clear();
    EXPECT_EQ(ui->unexpected(), 0);
}

// In replay the smart filter goes out for a past issue (the codes then checked); a test and a
// save are refused as ended.
TEST_F(DcPlansTest, ReplaySendsTheSmartFilterAndRefusesTestAndSave)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->cbbissue->count(), 2);
    ui->answerDialog([](QDialog* d) {   // the history issue reminder
        auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
        if (dlg)
            dlg->btnok->click();
        return dlg ? dlg->result() : int(mrCancel);
    });
    p->cbbissue->setCurrentIndex(2);
    waitLoad(p);
    ASSERT_TRUE(p->GetAllowregain());
    ASSERT_NO_FATAL_FAILURE(pick(p, 4, QStringLiteral("20")));
    ui->answerDialog(mrOk);   // the replay check's hit lines
    p->actselect->trigger();
    waitRequest(p);
    EXPECT_EQ(p->CurCode.Count(), 20);
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().last().startsWith(QStringLiteral("命中"))) << boxTexts().last().toStdString();

    for (int type : {int(ptTest), int(PtBuy)}) {
        ui->answerDialog(mrOk);
        p->Test(type);
        EXPECT_EQ(boxTexts().last(), QStringLiteral("您选择的比赛已经结束，不能测试或者代购!")) << type;
        EXPECT_FALSE(ScreenCursorBusy());
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// The kick-off questions by the server clock: started matches refused, the 20-minute question
// of a save in whole minutes, the early-plan advice beyond 2 whole hours for a test or save,
// its Cancel ending the request here and going on where the page says so.
TEST_F(DcPlansTest, KickOffQuestions)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const TDateTime kickoff = GetServerTime().addDays(1);
    const TDateTime savedNow = GetServerTime();
    enum Box { None, Question, Advice };
    const struct {
        int type;
        int minutes;   // before the kick-off
        Box box;
        int answer;
        TAdviceCancel cancel;
        bool goes;
        QString text;
    } cases[] = {
        {ptTest, -1, None, mrOk, TAdviceCancel::Ends, false, QStringLiteral("您选择的比赛已经开赛，不能测试或者代购！")},
        {PtBuy, 19, Question, mrCancel, TAdviceCancel::Ends, false, QStringLiteral("离开赛时间只有19分钟了，网站有可能已经停止投注，确认要保存吗？")},
        {PtBuy, 19, Question, mrOk, TAdviceCancel::Ends, true, {}},
        {PtBuy, 21, None, 0, TAdviceCancel::Ends, true, {}},
        {ptTest, 2 * 60 + 59, None, 0, TAdviceCancel::Ends, true, {}},
        {ptNode, 3 * 60, None, 0, TAdviceCancel::Ends, true, {}},
        {ptTest, 3 * 60, Advice, mrCancel, TAdviceCancel::Ends, false, {}},
        {PtBuy, 3 * 60, Advice, mrCancel, TAdviceCancel::GoesOn, true, {}},
        {ptTest, 3 * 60, Advice, mrOk, TAdviceCancel::Ends, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.minutes << " minutes");
        p->SetBanTestRemind(false);
        SetServerTime(kickoff.addSecs(-c.minutes * 60));
        const size_t asked = ui->asked().size();
        bool advised = false;
        if (c.box == Advice)
            ui->answerDialog([&advised, &c](QDialog* d) {
                advised = qobject_cast<TBanIntervalDialog*>(d) != nullptr;
                return c.answer;
            });
        else if (c.box == Question || !c.text.isEmpty())
            ui->answerDialog(c.answer);
        EXPECT_EQ(CheckPlanTiming(p, c.type, kickoff, c.cancel), c.goes);
        EXPECT_EQ(ui->asked().size(), asked + (c.box != None || !c.text.isEmpty() ? 1 : 0));
        EXPECT_EQ(advised, c.box == Advice);
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(boxTexts().last().startsWith(c.text)) << boxTexts().last().toStdString();
        }
    }
    SetServerTime(savedNow);

    // On the page the advice's Cancel sends nothing.
    ASSERT_NO_FATAL_FAILURE(pick(p, 4, QStringLiteral("10")));
    ASSERT_TRUE(p->CurCode.Fill(QStringLiteral("3333,1111"), QString()));
    p->SetBanTestRemind(false);
    SetServerTime(p->curitms->Items(p->SelMatchOId.first().toInt() - 1)->MatchTime.addSecs(-3 * 3600));
    bool advised = false;
    ui->answerDialog([&advised](QDialog* d) {
        advised = qobject_cast<TBanIntervalDialog*>(d) != nullptr;
        return int(mrCancel);
    });
    p->actTest->trigger();
    EXPECT_TRUE(advised);
    EXPECT_TRUE(p->actselect->isEnabled());
    EXPECT_FALSE(ScreenCursorBusy());
    EXPECT_EQ(p->CurCode.Count(), 2);
    SetServerTime(savedNow);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcPlansTest, CountLimitsAtTheirBounds)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const struct {
        const char* before;
        const char* after;
        QString refusal;   // empty: passes
    } cases[] = {
        {"4000000", "100000", {}},
        {"4000001", "100", QStringLiteral("过滤原号码最大注数不能超过400万注，请重新选择场次！")},
        {"200000", "100001", QStringLiteral("处理后注数最多为10万注！")},
        {"99", "100", QStringLiteral("请输入有效的注数！")},
        {"40", "99999999999999999999", QStringLiteral("请输入有效的注数！")},
        {"100", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " / " << c.after);
        const size_t asked = ui->asked().size();
        if (!c.refusal.isEmpty())
            ui->answerDialog(mrOk);
        EXPECT_EQ(CheckCodeCounts(p, QString::fromLatin1(c.before), QString::fromLatin1(c.after)), c.refusal.isEmpty());
        EXPECT_EQ(ui->asked().size(), asked + (c.refusal.isEmpty() ? 0 : 1));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(boxTexts().last(), c.refusal);
        }
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// The same smart filter again: the repeat question; "确定" sends it with "cover" and it is made
// again. A refusal of a confirmed re-send is only shown.
TEST_F(DcPlansTest, RepeatedSmartFilterAsksOnce)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    AllowRepeatNotRemind = false;
    ASSERT_NO_FATAL_FAILURE(pick(p, 4, QStringLiteral("10")));
    p->actselect->trigger();
    waitRequest(p);
    const int32_t first = CurPlanId;
    ASSERT_GT(first, 0);
    int repeats = 0;
    answerRepeat(repeats);
    p->actselect->trigger();
    ASSERT_EVENTUALLY(CurPlanId > first && p->actselect->isEnabled() && !ScreenCursorBusy(), 120000);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(p->CurCode.Count(), 10);

    refuseReply(p, ptNode, PlanProtocol::RepeatText(ptNode), true, true);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(boxTexts().last(), PlanProtocol::RepeatText(ptNode));
    EXPECT_EQ(ui->unexpected(), 0);
}

// A smart filter the service refuses (a wanted count of 0) leaves the status bar telling the
// selection, which stays.
TEST_F(DcPlansTest, RefusedSmartFilterKeepsTheSelectionOnTheStatusBar)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(pick(p, 4, QStringLiteral("0")));
    const QString status = win->pnlstatus->text();
    ASSERT_TRUE(status.startsWith(QStringLiteral("已选4场，共"))) << status.toStdString();
    ui->answerDialog(mrOk);
    p->actselect->trigger();
    waitRequest(p);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("请输入有效的注数！"));
    EXPECT_EQ(win->pnlstatus->text(), status);
    EXPECT_EQ(p->CurrentSel, 4);
    EXPECT_EQ(ui->unexpected(), 0);
}

// A test whose codes cannot be fetched keeps the list and the former hash; the next test
// fetches them.
TEST_F(DcPlansTest, FailedDownloadKeepsTheFormerHash)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(pick(p, 4, QStringLiteral("10")));
    p->actselect->trigger();
    waitRequest(p);
    ASSERT_EQ(p->CurCode.Count(), 10);
    p->SetBanTestRemind(true);
    AllowRepeatNotRemind = true;
    // Two codes deleted: the test sends the list.
    p->lstCodeRow[0]->Setselected(true);
    p->lstCodeRow[1]->Setselected(true);
    p->actDeleteCode->trigger();
    ASSERT_EQ(p->CurCode.Count(), 8);
    ASSERT_EQ(p->Codes.BeforeDelCount(), 10);
    const QString hash = p->Codes.Hash();
    const QString goodUrl = CodeDownUrl;
    CodeDownUrl = BaseUrl + QStringLiteral("/nowhere/");
    answerRemark(QString());
    ui->answerDialog(mrOk);   // "计算号码获取失败！"
    p->actTest->trigger();
    waitRequest(p);
    CodeDownUrl = goodUrl;
    EXPECT_EQ(boxTexts().last(), QStringLiteral("计算号码获取失败！"));
    EXPECT_EQ(p->Codes.Hash(), hash);
    EXPECT_EQ(p->CurCode.Count(), 8);

    answerRemark(QString());
    p->actTest->trigger();
    waitRequest(p);
    EXPECT_NE(p->Codes.Hash(), hash);
    EXPECT_EQ(p->Codes.Hash(), JsonRead::Text(lastPlan(), "hash"));
    EXPECT_EQ(p->CurCode.Count(), 8);
    EXPECT_GT(p->CurCode.Bonus(7), 1.3);
    AllowRepeatNotRemind = false;
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
