// The jingcai single-match proxy-buy page in the real main window against the local service:
// what the grid shows, picks and the 12-match limit, the bet panel following the picks, the
// machine pick, the ended matches, the column headers and the guide.
#include "JcDgPageFixture.h"

#include "base/wire/JsonRead.h"
#include "ui/codes/frmHelpShow.h"
#include "jingcai/frmJcSpTime.h"
#include "jingcai/frmMachineMatchdz.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/purchase/uBuyChecks.h"
#include "lottery/uEventDoc.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMsgBoxHtml.h"
#include "ui/purchase/frmCashvalue.h"
#include "ServiceDb.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

class JcDgPageTest : public JcDgPageFixture {
protected:
    // Answers the machine pick dialog with a day (by index) and a count; remembers the days it
    // offered and its bounds.
    void answerMachinePick(int dayIndex, int count)
    {
        ui->answerDialog([this, dayIndex, count](QDialog* d) {
            auto* dlg = qobject_cast<TfmMachineMatchdz*>(d);
            if (!dlg)
                return int(mrCancel);
            offered = dlg->Fcursotiempo;
            bounds = {dlg->edtMinche->minimum(), dlg->edtMinche->maximum()};
            dlg->SelectDayIndex(dayIndex);
            dlg->setvalue(count);
            return int(mrOk);
        });
    }
    int dialogsCaptioned(const QString& caption) const
    {
        int n = 0;
        for (const auto& a : ui->asked())
            n += a.kind == QLatin1String("dialog") && a.caption == caption;
        return n;
    }
    static QString Picks(const QList<TJcDgDetailRowGrd*>& rows)
    {
        QStringList out;
        for (auto* r : rows)
            out << r->sort310value();
        return out.join(',');
    }

    QString offered;
    QPair<int, int> bounds;
};

TEST_F(JcDgPageTest, GridShowsSingleBetMatchesByDay)
{
    OpenPage();
    EXPECT_EQ(page->pgJcSpfDg->tabText(0), "  过关投注 ");
    EXPECT_EQ(page->pgJcSpfDg->tabText(1), "  单关投注 ");
    EXPECT_EQ(page->pgJcSpfDg->currentIndex(), 1);
    EXPECT_TRUE(page->pgJcSpfDg->isEnabled());
    EXPECT_FALSE(page->ckEnd->isChecked());
    EXPECT_TRUE(page->cksp->isChecked());
    EXPECT_EQ(page->cbbissue->count(), page->FList.Issues().size());
    EXPECT_EQ(page->cbbissue->currentIndex(), 0);
    EXPECT_FALSE(page->issuecur().isEmpty());
    EXPECT_EQ(page->issuecur(), page->cbbissue->currentText());
    EXPECT_EQ(page->spsknstdlbl2->text(), "代购截止▼");
    EXPECT_EQ(page->splblsp->text(), "SP▼");

    // Four sale days; only the matches sold as single bets, none of the unsold ones.
    const QList<TJcDgMatchStapGrd*> groups = page->Groups();
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0]->GroupDate, Day(0));
    EXPECT_TRUE(groups[3]->matchgrp->lblgrp->text().endsWith(Day(3) + " [12:00 -- 次日 12:00]"));
    EXPECT_TRUE(groups[3]->matchgrp->lblgrp->text().startsWith("星期"));
    int flagged = 0;
    for (const auto& it : page->curitms())
        flagged += JcDgOnSale(*it);
    EXPECT_LT(flagged, page->curitms().Count());
    EXPECT_EQ(page->Currowcount, flagged);
    EXPECT_EQ(AllRows().size(), flagged);
    for (TJcDgDetailRowGrd* row : AllRows()) {
        EXPECT_TRUE(JcDgOnSale(*row->FDataItm));
        EXPECT_EQ(page->curitms().ItemPtr(row->oid - 1), row->FDataItm);
    }
    EXPECT_EQ(Rows(groups[3]).size(), 3);
    // Panels stack one under the other, the blank panel under the last.
    for (int k = 1; k < groups.size(); ++k)
        EXPECT_EQ(groups[k]->y(), groups[k - 1]->y() + groups[k - 1]->height());
    EXPECT_EQ(page->sknpnlblank->y(), groups.last()->y() + groups.last()->height());

    // Odds switch and the time column: three clicks come back to the proxy-buy deadline.
    page->cksp->click();
    EXPECT_TRUE(groups[0]->showsp());
    const QStringList headers{"比赛时间▼", "做单截止▼", "代购截止▼"};
    for (const QString& h : headers) {
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(page->spsknstdlbl2, &click);
        EXPECT_EQ(page->spsknstdlbl2->text(), h);
    }
    EXPECT_EQ(page->TimeType, stBuyTime);
    EXPECT_EQ(groups[0]->showtimetype(), stBuyTime);
    EXPECT_EQ(page->Groups(), groups);   // the grid was not rebuilt
    // "查看" on a handicap row: the odds history of that match's handicap play.
    TJcDgDetailRowGrd* handicap = nullptr;
    for (TJcDgDetailRowGrd* row : AllRows())
        if (!handicap && row->Rq != 0)
            handicap = row;
    ASSERT_TRUE(handicap);
    QString history;
    ui->answerDialog([&](QDialog* d) {
        if (auto* f = qobject_cast<TfmJcSpTime*>(d))
            history = f->matchid() + (f->RqSp() ? " rq" : "");
        return int(mrCancel);
    });
    QMouseEvent spClick(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(handicap->lblsp, &spClick);
    EXPECT_EQ(history, QString::number(handicap->FDataItm->id) + " rq");

    page->splblspClick();
    EXPECT_EQ(page->splblsp->text(), "比分▼");
    EXPECT_EQ(groups[0]->ShowSpScoreType(), ssScore);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcDgPageTest, PicksFollowIntoTheBetPanelAndTheThirteenthIsRefused)
{
    OpenPage();
    QList<TJcDgDetailRowGrd*> open;
    for (TJcDgDetailRowGrd* row : AllRows())
        if (row->rball->isEnabled())
            open << row;
    ASSERT_GE(open.size(), 13);

    // Two outcomes of one match, in the order ticked.
    open[0]->rbsp3->click();
    open[0]->rbsp0->click();
    EXPECT_EQ(page->CurrentSel, 1);
    EXPECT_EQ(page->FSCode, "0=3/0");
    EXPECT_EQ(page->SelMatchVxID, (QList<int>{open[0]->FDataItm->id}));
    ASSERT_EQ(bet()->RowCount(), 1);
    EXPECT_EQ(bet()->Row(0)->height(), 78);
    bet()->Row(0)->edmult0->setText("2");
    bet()->Row(0)->edmult1->setText("3");
    EXPECT_EQ(bet()->spSkinEdit1->text(), "10元");

    // Another match: the first keeps its multiples.
    open[1]->rbsp1->click();
    EXPECT_EQ(page->FSCode, "0=3/0,1=1");
    EXPECT_EQ(bet()->GetCodes(), "3#:2\r\n0#:3\r\n#1:1\r\n");

    // The panel's delete buttons untick the grid: a line, then the last line of a match.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(bet()->Row(0)->btndel0, &click);
    EXPECT_EQ(open[0]->sort310value(), "0");
    EXPECT_FALSE(open[0]->rbsp3->isChecked());
    EXPECT_EQ(bet()->Row(0)->mult0(), 3);
    QCoreApplication::sendEvent(bet()->Row(1)->btndel0, &click);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(open[1]->sort310value(), "");
    EXPECT_EQ(page->CurrentSel, 1);
    EXPECT_EQ(bet()->RowCount(), 1);
    QCoreApplication::sendEvent(bet()->Row(0)->btndelall, &click);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->CurrentSel, 0);
    EXPECT_EQ(bet()->RowCount(), 0);
    EXPECT_EQ(bet()->spSkinEdit1->text(), "0元");

    // Twelve matches are allowed; the thirteenth tick is taken back with the reason.
    for (int k = 0; k < 12; ++k)
        open[k]->rball->click();
    EXPECT_EQ(page->CurrentSel, 12);
    ui->answerDialog(int(mrOk));
    open[12]->rbsp1->click();
    EXPECT_EQ(boxTexts(), (QStringList{"您选择的赛事必须在2场~12场之间，请重新选择！"}));
    EXPECT_EQ(open[12]->sort310value(), "");
    EXPECT_FALSE(open[12]->rbsp1->isChecked());
    EXPECT_EQ(page->CurrentSel, 12);
    EXPECT_EQ(bet()->RowCount(), 12);
    EXPECT_EQ(bet()->FTotalCount, 36);

    // "清空场次" empties the grid's picks and the panel.
    page->spsknbtnclear->click();
    EXPECT_EQ(Picks(open), QString(open.size() - 1, ','));
    EXPECT_EQ(page->CurrentSel, 0);
    EXPECT_EQ(page->FSCode, "");
    EXPECT_EQ(bet()->RowCount(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcDgPageTest, MachinePickStaysWithinTheDayAndItsSingleBetMatches)
{
    OpenPage();
    TJcDgMatchStapGrd* late = page->GroupOfDay(Day(3));
    ASSERT_TRUE(late);

    // Five asked on the day of three: the count is told; "返回重选" opens the dialog again,
    // "确定" then ticks all three.
    answerMachinePick(3, 5);
    ui->answerDialog(int(mrNo));
    answerMachinePick(3, 5);
    ui->answerDialog(int(mrYes));
    page->spsknbtnmachine->click();
    EXPECT_EQ(offered, QStringList({Day(0), Day(1), Day(2), Day(3)}).join(','));
    EXPECT_EQ(bounds, qMakePair(1, 12));
    EXPECT_EQ(dialogsCaptioned(" 机选场次"), 2);
    ASSERT_EQ(boxTexts().size(), 2);
    for (const QString& text : boxTexts())
        EXPECT_TRUE(text.startsWith("符合您选择条件的比赛只有3场!\n")) << text.toStdString();
    EXPECT_EQ(Picks(Rows(late)), "3/1/0,3/1/0,3/1/0");
    EXPECT_EQ(page->CurrentSel, 3);
    EXPECT_EQ(page->FSCode, "0=3/1/0,1=3/1/0,2=3/1/0");
    for (int id : page->SelMatchVxID) {
        bool sold = false;
        for (TJcDgDetailRowGrd* row : Rows(late))
            sold |= row->FDataItm->id == id;
        EXPECT_TRUE(sold);
    }

    // Two of a full day: two different rows of that day, and only those.
    answerMachinePick(1, 2);
    page->actMachineSel->trigger();
    int ticked = 0;
    for (TJcDgDetailRowGrd* row : AllRows()) {
        if (row->sort310value().isEmpty())
            continue;
        ++ticked;
        EXPECT_EQ(EventSaleDay(row->FDataItm->MatchTime, QTime(12, 0)).toString("yyyy-MM-dd"), Day(1));
        EXPECT_EQ(row->sort310value(), "3/1/0");
    }
    EXPECT_EQ(ticked, 2);
    EXPECT_EQ(page->CurrentSel, 2);

    // Cancelled: the picks stay.
    ui->answerDialog(int(mrCancel));
    page->actMachineSelExecute();
    EXPECT_EQ(page->CurrentSel, 2);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcDgPageTest, PassedDeadlinesOpenWithEndedMatches)
{
    // Once the window's start-up exchanges are over, the client's clock runs five days ahead of
    // the service's: reloaded, every match's deadline has passed.
    OpenPage();
    QTest::qWait(300);
    SetServerTime(Clock().addDays(5));
    page->actrefresh->trigger();
    ASSERT_EVENTUALLY(page->sknpnltool->isEnabled() && page->ckEnd->isChecked(), 15000);
    ASSERT_EQ(GetServerTime(), Clock().addDays(5));
    EXPECT_TRUE(page->ckEnd->isChecked());
    EXPECT_EQ(page->splblsp->text(), "比分▼");
    int flagged = 0;
    for (const auto& it : page->curitms())
        flagged += JcDgOnSale(*it);
    EXPECT_GT(flagged, 0);
    EXPECT_EQ(page->Currowcount, flagged);
    EXPECT_EQ(AllRows().size(), flagged);
    for (TJcDgDetailRowGrd* row : AllRows())
        EXPECT_FALSE(row->rball->isEnabled());

    // Unticked: nothing left to show.
    page->ckEnd->click();
    EXPECT_EQ(page->Currowcount, 0);
    EXPECT_EQ(page->Groups().size(), 0);
    page->ckEnd->click();
    EXPECT_EQ(page->Currowcount, flagged);

    // Nothing chosen: buying does nothing and says nothing.
    const size_t asked = ui->asked().size();
    page->faJcDgBet1->btn1->click();
    EXPECT_EQ(ui->asked().size(), asked) << ui->asked().back().caption.toStdString() << ": "
                                         << ui->asked().back().text.toStdString();
}

TEST_F(JcDgPageTest, GuideShowsOnceAndTheTabGoesBackToParlays)
{
    int guides = 0;
    ui->answerDialog([&](QDialog* d) {
        auto* g = qobject_cast<Tfmhelpshow*>(d);
        guides += g && g->Apage == 5;
        return int(QDialog::Rejected);
    });
    OpenPage(true);
    ASSERT_EVENTUALLY(guides == 1, 5000);
    page->actrefresh->trigger();
    ASSERT_EVENTUALLY(page->sknpnltool->isEnabled(), 15000);
    QTest::qWait(50);
    EXPECT_EQ(guides, 1);
    EXPECT_EQ(page->Fhelpshowtype, 1);
    EXPECT_EQ(ui->unexpected(), 0);

    // The first tab brings back the jingcai page in proxy buying.
    QTest::mouseClick(page->pgJcSpfDg, Qt::LeftButton, {}, page->pgJcSpfDg->tabRect(0).center());
    ASSERT_EVENTUALLY(!page, 5000);
    EXPECT_EQ(CurLottery->ClassName(), "TfaJcSpf");
    EXPECT_EQ(SelLotType, LotKind::Jc);
    EXPECT_EQ(LotDetType, dtDaiGo);
    EXPECT_TRUE(JcDgMode);
    EXPECT_EQ(LocalSettings["TfaJcDg"]["HelpShowJCDg"], 1);
}


TEST_F(JcDgPageTest, BuyingTwoOutcomesOfOneMatch)
{
    OpenPage();
    TJcDgDetailRowGrd* row = nullptr;
    for (TJcDgDetailRowGrd* r : AllRows())
        if (!row && r->rball->isEnabled())
            row = r;
    ASSERT_TRUE(row);
    const AccountProbe demo = account();
    const auto plans = [&demo] { return demo.plans(ptDuplexPurchase); };
    row->rbsp3->click();
    row->rbsp1->click();
    bet()->Row(0)->edmult0->setText("2");
    bet()->Row(0)->edmult1->setText("3");
    ASSERT_EQ(bet()->FTotalCount, 5);

    // Short of money: the reason and the cash top-up, nothing sent.
    const double rmb = demo.balances().rmb;
    const double cj = demo.balances().cj;
    // (The balance refresh brings the cash; the vouchers stay as the client knows them.)
    service->db().exec("UPDATE accounts SET rmb = 3 WHERE name = 'demo'");
    const double userVouchers = CurUser.CJB;
    CurUser.CJB = 6.5;
    ui->answerDialog(int(mrOk));
    int topUp = -1;
    ui->answerDialog([&](QDialog* d) {
        if (auto* cash = qobject_cast<TfmCashvalue*>(d))
            topUp = cash->Value();
        return int(mrCancel);
    });
    bet()->btn1->click();
    EXPECT_EQ(boxTexts().value(0), "您的可用购彩余额不足，本次代购需要花费10元！");
    EXPECT_EQ(topUp, 10);
    EXPECT_EQ(plans(), 0);
    EXPECT_TRUE(bet()->btn1->isEnabled());
    service->db().exec("UPDATE accounts SET rmb = ?, cj = ? WHERE name = 'demo'", {rmb, cj});
    CurUser.CJB = userVouchers;

    // Declined at the confirmation: nothing sent.
    QString first, note;
    ui->answerDialog([&](QDialog* d) {
        auto* box = qobject_cast<TfmMsgboxHtml*>(d);
        if (!box)
            return int(mrCancel);
        first = box->msg->text();
        note = box->msg1->text();
        return int(mrNo);
    });
    bet()->btn1->click();
    EXPECT_EQ(first, "<FONT color=\"#666666\">您的方案共</FONT><FONT color=\"#CE0000\" ><B>5</B></FONT>"
                     "<FONT color=\"#666666\" >注,代购需要</FONT><FONT color=\"#CE0000\" ><B>10</B></FONT>"
                     "<FONT color=\"#666666\" >元,</FONT>");
    EXPECT_EQ(note, VoucherNote(10, CurUser.CJB));
    EXPECT_EQ(plans(), 0);

    // Confirmed: the button stays disabled until the reply; a second press sends nothing.
    const AccountProbe::Mark mark = demo.mark();
    ui->answerDialog(int(mrYes));
    ui->answerDialog(int(mrOk));
    bet()->btn1->click();
    EXPECT_TRUE(page->Buying());
    EXPECT_FALSE(bet()->btn1->isEnabled());
    page->SubmitDgBuy();
    ASSERT_EVENTUALLY(!page->Buying(), 15000);
    EXPECT_TRUE(bet()->btn1->isEnabled());
    EXPECT_EQ(plans(), 1);
    EXPECT_EQ(boxTexts().last(), "您的代购请求已提交，请在投注记录中查询！");
    const Json plan = service->db().queryOne("SELECT number, mid, issue FROM plans WHERE type = 5 ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(plan, "number"), 2);   // "bcount": one ticket per outcome
    EXPECT_EQ(JsonRead::Text(plan, "mid"), QString::number(row->FDataItm->id));
    EXPECT_EQ(JsonRead::Text(plan, "issue"), page->cbbissue->currentText());
    const AccountProbe::Balances taken = mark.taken();
    EXPECT_DOUBLE_EQ(taken.rmb + taken.cj, 10);
    EXPECT_DOUBLE_EQ(taken.fl, 0);
    mark.expectClientFellByTaken();
    // The picks are cleared.
    EXPECT_EQ(page->CurrentSel, 0);
    EXPECT_EQ(row->sort310value(), "");
    EXPECT_EQ(bet()->RowCount(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}


TEST_F(JcDgPageTest, HistoryIssueReplaysItsDay)
{
    OpenPage();
    ASSERT_GE(page->cbbissue->count(), 2);
    TJcDgDetailRowGrd* row = AllRows().value(0);
    ASSERT_TRUE(row);
    row->rball->click();
    ASSERT_EQ(page->CurrentSel, 1);

    // Yesterday's issue, on the plain page (no detail type): the reminder, silenced for good.
    LotDetType = dtNone;
    QString text;
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
        if (!dlg)
            return int(mrCancel);
        text = dlg->msg->text();
        dlg->chkvertext->setChecked(true);
        return int(mrOk);
    });
    page->cbbissue->setCurrentIndex(1);
    EXPECT_EQ(text, "您选择了历史期号，系统自动进入复盘功能，如不需要，可在“系统设置”里取消。");
    EXPECT_TRUE(IssueChangeNotRemind);
    EXPECT_TRUE(win->GetAllowregain());
    EXPECT_EQ(page->CurrentSel, 0);
    EXPECT_EQ(bet()->RowCount(), 0);
    ASSERT_EVENTUALLY(page->sknpnltool->isEnabled() && page->issuecur() == page->cbbissue->itemText(1), 15000);
    EXPECT_EQ(page->cbbissue->currentIndex(), 1);   // the list of a history issue keeps the box
    EXPECT_TRUE(page->ckEnd->isChecked());
    EXPECT_EQ(page->splblsp->text(), "比分▼");
    ASSERT_EQ(page->Groups().size(), 1);
    EXPECT_EQ(page->Groups()[0]->GroupDate, Day(-1));
    EXPECT_FALSE(page->Groups()[0]->folded());
    for (TJcDgDetailRowGrd* r : AllRows())
        EXPECT_FALSE(r->rball->isEnabled());
    // Nothing to pick in replay.
    ui->answerDialog(int(mrCancel));
    page->actMachineSelExecute();
    EXPECT_EQ(page->CurrentSel, 0);

    // Back to the current issue: replay ends, silently now.
    page->cbbissue->setCurrentIndex(0);
    EXPECT_FALSE(win->GetAllowregain());
    ASSERT_EVENTUALLY(page->sknpnltool->isEnabled() && page->Groups().size() == 4, 15000);
    EXPECT_FALSE(page->ckEnd->isChecked());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcDgPageTest, OutsideTheSaleWindowNothingIsSent)
{
    OpenPage();
    AllRows().value(0)->rbsp3->click();
    ASSERT_EQ(page->CurrentSel, 1);
    // Sales run from 11:00 every day; at 10:00 yesterday's window is over.
    JcSaleStart = {QTime(11, 0), QTime(11, 0)};
    JcSaleEnd = {QTime(22, 0), QTime(23, 0)};
    JcDgDeadline = 10;
    ui->answerDialog(int(mrOk));
    bet()->btn1->click();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("已过销售时间,\n我们销售时间：")) << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].contains("每场比赛开赛前10分钟停止投注.")) << boxTexts()[0].toStdString();
    EXPECT_EQ(account().plans(), 0);
    EXPECT_TRUE(bet()->btn1->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

}
