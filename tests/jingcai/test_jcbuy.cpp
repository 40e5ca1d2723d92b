// The jingcai page's purchases in the real main window against the local service: the betting
// panel's parlay bought at once ("立即投注"), the proxy purchase ("我要代购") and the syndicate
// start ("发起合买") of the filtered codes, and the web follow-up filter ("后续过滤") of the
// panel's parlay with the purchase of the tickets it kept.
#include "JcFilterPageAnswer.h"
#include "JcSpfPageFixture.h"
#include "SuiteService.h"

#include "base/wire/JsonRead.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/frmfiltercompro.h"
#include "platform/DeploySettings.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uMsgBoxHtml.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ServiceDb.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Buys through the panel's own buttons and then checks the service's database as well as the
// client. The page pointer is tested in SetUp because opening it may have failed.
class JcBuyTest : public JcSpfPageFixture {
protected:
    void SetUp() override
    {
        SetUpOpen(p, [this] { return openDirectBetting(); });
        if (p)
            b = p->fJcBetting;
    }

    // The home win of the last three matches that offer it, bought as "2串1" (3 bets).
    void pickParlay()
    {
        ASSERT_TRUE(PickHomeWinParlay(p));
        // Three matches with one pick each form three pairs, hence 3 bets.
        ASSERT_EQ(b->Count(), 3);
    }
    // Worked out from what the panel holds at the moment of the call. After a purchase the picks
    // are cleared and this returns 0, so a test that needs the price later has to keep it first.
    int64_t cost() const { return b->Count() * b->Multiple() * 2; }

    int64_t plans() const { return account().plans(ptDuplexPurchase); }

    TfaJcSpf* p = nullptr;
    TfaJcBetting* b = nullptr;
};

TEST_F(JcBuyTest, ShortCashOpensTheTopUpWithTheCost)
{
    pickParlay();
    // One yuan and no vouchers cannot pay for the parlay. The client's own voucher balance is set
    // to the same value below, so both sides agree that the money is short.
    service->db().exec("UPDATE accounts SET rmb = 1, cj = 0 WHERE name = 'demo'");
    CurUser.CJB = 0;
    ui->answerDialog(int(mrOk));
    int topUp = -1;
    // Answers the second dialog, the top-up, and notes the amount it proposes. If another dialog
    // came instead, topUp would stay at -1 and the comparison with the cost would fail.
    ui->answerDialog([&](QDialog* d) {
        if (auto* cash = qobject_cast<TfmCashvalue*>(d))
            topUp = int(cash->Value());
        return int(mrCancel);
    });
    b->btn1->click();
    EXPECT_EQ(boxTexts().value(0), QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！").arg(cost()));
    EXPECT_EQ(topUp, cost());
    EXPECT_EQ(plans(), 0);
    EXPECT_TRUE(b->btn1->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcBuyTest, ConfirmedParlayIsBoughtOnceAndTakenOffTheBalances)
{
    pickParlay();
    // Vouchers go first: the client knows the same voucher balance as the service.
    service->db().exec("UPDATE accounts SET cj = 2 WHERE name = 'demo'");
    CurUser.CJB = 2;
    // Kept now because the picks, and with them the count, are gone after the purchase.
    const int64_t amount = cost();

    // Declined: nothing sent, the button back.
    QString first, note;
    // Answers No, and copies the two texts while the box is open, because it may not exist after
    // the call returns.
    ui->answerDialog([&](QDialog* d) {
        if (auto* box = qobject_cast<TfmMsgboxHtml*>(d)) {
            first = box->msg->text();
            note = box->msg1->text();
        }
        return int(mrNo);
    });
    b->btn1->click();
    EXPECT_EQ(first, QStringLiteral("<FONT color=\"#666666\">您的方案共</FONT><FONT color=\"#CE0000\" ><B>3</B></FONT>"
                                    "<FONT color=\"#666666\" >注,</FONT><FONT color=\"#CE0000\" ><B>%1</B></FONT>"
                                    "<FONT color=\"#666666\" >倍投注,代购需要</FONT><FONT color=\"#CE0000\" ><B>%2</B></FONT>"
                                    "<FONT color=\"#666666\" >元,</FONT>")
                         .arg(b->Multiple())
                         .arg(amount));
    EXPECT_EQ(note, VoucherNote(amount, 2));
    EXPECT_EQ(plans(), 0);
    EXPECT_TRUE(b->btn1->isEnabled());

    // Confirmed: the button stays disabled until the request has ended; a second press buys nothing.
    const AccountProbe::Mark mark = account().mark();
    // Two dialogs follow, in this order: the confirmation of the cost and the message about the
    // result.
    ui->answerDialog(int(mrYes));
    ui->answerDialog(int(mrOk));
    b->btn1->click();
    EXPECT_TRUE(p->Buying());
    EXPECT_FALSE(b->btn1->isEnabled());
    // A click on a disabled button does nothing by itself. The direct call on the next line goes
    // past the button, so it is the page that has to refuse a second purchase while one is
    // running.
    b->btn1->click();
    p->BuyPassBet();
    ASSERT_EVENTUALLY(!p->Buying(), 15000);
    EXPECT_TRUE(b->btn1->isEnabled());
    EXPECT_EQ(plans(), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"));
    const Json plan = service->db().queryOne("SELECT number, issue FROM plans WHERE type = 5 ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(plan, "number"), 3);
    EXPECT_EQ(JsonRead::Text(plan, "issue"), p->cbbissue->currentText());

    const AccountProbe::Balances taken = mark.taken();
    // The vouchers are used up first: 2 yuan come from them and the rest of the amount from the
    // cash balance.
    EXPECT_DOUBLE_EQ(taken.cj, 2);
    EXPECT_DOUBLE_EQ(taken.rmb + taken.cj, double(amount));
    mark.expectClientFellByTaken();
    // The picks are cleared.
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcBuyTest, RepeatAsksOnceAndAFailingConfirmedResendIsOnlyShown)
{
    // Turns the reminder about repeated plans on, since this test depends on the question being
    // asked.
    AllowRepeatNotRemind = false;
    pickParlay();
    ui->answerDialog(int(mrYes));
    ui->answerDialog(int(mrOk));
    b->btn1->click();
    ASSERT_EVENTUALLY(!p->Buying() && plans() == 1, 15000);

    // The same plan again: asked once; the confirmed re-send goes with "cover" and is bought.
    pickParlay();
    int asked = 0;
    // Four dialogs come in this order: the confirmation, the question about the repeated plan, the
    // confirmation of the second sending and the result. The answers have to be queued in the same
    // order.
    ui->answerDialog(int(mrYes));
    answerRepeat(asked);
    ui->answerDialog(int(mrYes));
    ui->answerDialog(int(mrOk));
    b->btn1->click();
    ASSERT_EVENTUALLY(!p->Buying() && plans() == 2, 15000);
    EXPECT_EQ(asked, 1);

    // Once more, and the confirmed re-send fails (the cash went meanwhile): its refusal is only
    // shown, never asked again.
    pickParlay();
    asked = 0;
    ui->answerDialog(int(mrYes));
    answerRepeat(asked);
    // Empties the account only when the second sending is being confirmed. The first sending and
    // the repeat question still run with money there, so the failure hits just the confirmed one.
    ui->answerDialog([this](QDialog*) {
        service->db().exec("UPDATE accounts SET rmb = 0, cj = 0 WHERE name = 'demo'");
        return int(mrYes);
    });
    ui->answerDialog(int(mrOk));
    // The number of plans does not change when the purchase fails, so the wait below needs a new
    // message box as its sign that the request has ended.
    const int boxes = int(boxTexts().size());
    b->btn1->click();
    ASSERT_EVENTUALLY(!p->Buying() && int(boxTexts().size()) > boxes, 15000);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(plans(), 2);
    const QString shown = boxTexts().last();
    // The wording of the refusal is left open. It only has to say something and be neither the
    // repeat text nor the success text.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_NE(shown, QStringLiteral("方案异常!重复代购!"));
    EXPECT_NE(shown, QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"));
    EXPECT_TRUE(b->btn1->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The filtering layout with the smart filter's codes of three picked matches.
class JcProxyBuyTest : public JcSpfPageFixture {
protected:
    void SetUp() override
    {
        SetUpOpen(p, [this] { return openWithPicks(); });
        if (HasFatalFailure())
            return;
        // Runs the filter and waits until its action is enabled again and the busy cursor is gone,
        // because the purchases need finished codes. Three codes are the least a later test cuts
        // the list down to.
        p->actselect->trigger();
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 15000);
        ASSERT_GE(p->CurCode.Count(), 3);
    }
    int64_t plans(int type) const { return account().plans(type, LotKind::Jc); }
    // Answers the confirmation: act on it, then OK.
    void answerConfirmation(std::function<void(TfmDgConfirmJc*)> act)
    {
        // The callback runs later, when the dialog opens, so it holds its own copy of act. Any
        // other dialog is cancelled, so that a wrong one is not confirmed by mistake.
        ui->answerDialog([act](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirmJc*>(d);
            if (!c)
                return int(mrCancel);
            act(c);
            return int(mrOk);
        });
    }

    TfaJcSpf* p = nullptr;
};

TEST_F(JcProxyBuyTest, EachUploadModeBuysAndTakesWhatTheReplySays)
{
    // Ties the mode chosen in the confirmation to the plan type the service stores and the message
    // the user gets.
    struct Case {
        int mode;   // of the confirmation
        int type;   // sent
        const char* said;
    };
    const Case cases[] = {
        {0, ptPurchase, "您的代购请求已提交，请在投注记录中查询！"},
        {1, ptEntrust, "您的委托代购请求已提交，请在投注记录中查询！"},
        {2, ptContBuy, "您的代购请求已提交，请在投注记录中查询！"},
    };
    service->db().exec("UPDATE accounts SET cj = 1 WHERE name = 'demo'");
    CurUser.CJB = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new mark in each round, so that only this round's purchase is compared with the price.
        const AccountProbe::Mark mark = account().mark();
        answerConfirmation([&c](TfmDgConfirmJc* d) {
            d->SetTransMode(c.mode);
            if (c.mode == 1)
                d->spsknchckrdbx1->setChecked(true);
        });
        ui->answerDialog(int(mrOk));
        // Modes 0 and 2 end with the same message, so its text alone would not show that a new one
        // has come; the number of boxes does.
        const int boxes = int(boxTexts().size());
        p->actShopping->trigger();
        EXPECT_FALSE(p->actShopping->isEnabled());
        ASSERT_EVENTUALLY(!p->Buying() && int(boxTexts().size()) > boxes, 15000);
        EXPECT_EQ(boxTexts().last(), QString::fromUtf8(c.said));
        EXPECT_EQ(plans(c.type), 1);
        EXPECT_TRUE(p->actShopping->isEnabled());
        EXPECT_EQ(p->DgTransModal, c.mode);
        const AccountProbe::Balances taken = mark.taken();
        // The payment may be split between cash and vouchers, the single voucher yuan being usable
        // once, so the sum is compared and not the parts.
        EXPECT_DOUBLE_EQ(taken.rmb + taken.cj, double(p->GetTotalAmount()));
        mark.expectClientFellByTaken();
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcProxyBuyTest, TheSamePlanAgainAsksOnceAndTheConfirmedResendBuys)
{
    AllowRepeatNotRemind = false;
    const auto upload = [](TfmDgConfirmJc* d) { d->SetTransMode(0); };
    answerConfirmation(upload);
    ui->answerDialog(int(mrOk));
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && plans(ptPurchase) == 1, 15000);

    int asked = 0;
    answerConfirmation(upload);
    // Answers OK in any case but counts only a real repeat dialog, so asked shows whether the
    // question came at this place in the order.
    ui->answerDialog([&asked](QDialog* d) {
        asked += qobject_cast<TRepeatDialog*>(d) ? 1 : 0;
        return int(mrOk);
    });
    answerConfirmation(upload);
    ui->answerDialog(int(mrOk));
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && plans(ptPurchase) == 2, 15000);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
    EXPECT_TRUE(p->actShopping->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcProxyBuyTest, EntrustedPlanAmountBelowTheCostSendsNothing)
{
    // Cuts the codes to three and gives the last one multiple 3. The total of 10 yuan is 2 x (1 +
    // 1 + 3), which makes it differ from the 6 yuan of three codes at a single multiple.
    QStringList lines = p->CurCode.GetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(0, 3);
    lines[2] = lines[2].section(u':', 0, 0) + QStringLiteral(":3");
    p->CurCode.Fill(lines.join(QStringLiteral("\r\n")), QString());
    ASSERT_EQ(p->GetTotalAmount(), 10);
    answerConfirmation([](TfmDgConfirmJc* d) {
        d->SetTransMode(1);
        d->spsknchckrdbx2->setChecked(true);
        // 8 lies between the dialog's least amount of 6 and the real cost of 10. The dialog
        // accepts it, and the check against the cost has to stop it.
        d->adved3->setValue(8);   // the least is 2 yuan a code: 6
    });
    ui->answerDialog(int(mrOk));
    p->actShopping->trigger();
    // Read without waiting: the refusal has to come before trigger() returns, with no request
    // started.
    EXPECT_TRUE(boxTexts().last().startsWith(QStringLiteral("方案金额不能少于单倍金额，请重新设置！")))
        << boxTexts().last().toStdString();
    EXPECT_FALSE(p->Buying());
    EXPECT_TRUE(p->actShopping->isEnabled());
    EXPECT_EQ(plans(ptEntrust), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The user ticks a fourth match and presses 智能过滤 while the balance refresh before the
// purchase waits: nothing is sent and the new codes are not marked bought; the next purchase
// sends the selection it confirmed.
TEST_F(JcProxyBuyTest, SelectionChangedWhileTheBalancesRefreshIsNotBought)
{
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 4);
    const auto refresh = p->FDaiGoBuy.RefreshBalances;
    // Puts the user's actions in the middle of the purchase by replacing the page's refresh step.
    // The row is copied into the callback, and the original refresh still runs at the end, so the
    // purchase goes on as usual afterwards.
    p->FDaiGoBuy.RefreshBalances = [this, refresh, row = rows[rows.size() - 4]](QObject* owner) {
        row->rbsp3->click();
        p->actselect->trigger();
        // Waits for the new codes before the refresh goes on, so that the purchase meets a
        // finished selection that differs from the one it started with.
        EXPECT_TRUE(QTest::qWaitFor([this] { return p->actselect->isEnabled() && p->CurCode.Count() > 0; }, 15000));
        return refresh(owner);
    };
    int confirmations = 0;
    answerConfirmation([&confirmations](TfmDgConfirmJc* d) {
        ++confirmations;
        d->SetTransMode(0);
    });
    ui->answerDialog(int(mrOk));   // the message
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 15000);
    EXPECT_EQ(confirmations, 0);   // the confirmation comes after the balances
    EXPECT_EQ(boxTexts().last(), PurchaseChangedText);
    EXPECT_EQ(plans(ptPurchase), 0);
    // The codes now on the page come from the new filter run and were never sent, so they must not
    // carry the bought mark.
    EXPECT_FALSE(p->Codes.Bought());
    EXPECT_TRUE(p->actShopping->isEnabled());

    // The original step is put back first; otherwise the second purchase would click the fourth
    // match again and change the selection once more.
    p->FDaiGoBuy.RefreshBalances = refresh;
    answerConfirmation([](TfmDgConfirmJc* d) { d->SetTransMode(0); });
    ui->answerDialog(int(mrOk));
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && plans(ptPurchase) == 1, 15000);
    const Json plan = service->db().queryOne("SELECT mid FROM plans ORDER BY id DESC LIMIT 1");
    // The stored match ids have to be those of the current selection, now four matches, and not
    // the three from before the change.
    EXPECT_EQ(JsonRead::Text(plan, "mid"), p->CurrentSelection()->ids);
    EXPECT_EQ(p->CurrentSelection()->Count(), 4);
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcProxyBuyTest, SyndicateStartGetsThePlan)
{
    // The codes and the match list are compared by address: the dialog works on the page's own
    // objects, so these have to outlive it. The other values are compared by content.
    expectSyndicateDialog(p->acthemai, [this](const TfmHeMaiLogin& h) {
        EXPECT_EQ(h.xSelMatchID, p->Selection.positions);
        EXPECT_EQ(h.xSelMatchID.size(), 3);
        EXPECT_EQ(h.xFCurMatcheDTID, p->Selection.dateIds);
        EXPECT_EQ(h.xCurCode, &p->CurCode);
        EXPECT_EQ(h.xcuritms, p->curitms);
        EXPECT_EQ(h.xFcurCode, p->Selection.text);
        EXPECT_EQ(h.xissue, p->cbbissue->currentText());
        EXPECT_EQ(h.xcLot, 10);
        EXPECT_EQ(h.xFilttype, p->GetChipMode());
    });
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcBuyTest, WebFilterBuysTheKeptTicketsAtTheChosenMultiple)
{
    UseFilterServiceOf(*service);
    // Home win and draw of three matches as "2串1": 12 bets.
    QList<TJcDetailRowGrd*> rows;
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (row->Usable(row->BoxOfCode(3)) && row->Usable(row->BoxOfCode(1)))
            rows << row;
    ASSERT_GE(rows.size(), 3);
    // Takes the last three rows that offer both picks. Three pairs with two picks on each side
    // make 3 x 2 x 2 = 12 bets.
    for (int k = 1; k <= 3; ++k) {
        rows[rows.size() - k]->BoxOfCode(3)->setCheckedByCode(true);
        rows[rows.size() - k]->BoxOfCode(1)->setCheckedByCode(true);
    }
    b->PassBox(QStringLiteral("2串1"))->click();
    ASSERT_EQ(b->Count(), 12);

    // At least two home wins: the tickets with two 3s stay.
    ui->answerDialog(ConfirmOnTheFilterPage(
        kJcFilterPath, QStringLiteral("共12注"),
        QStringLiteral("document.getElementById('onS').checked = true; document.getElementById('minS').value = '2';")));
    int offered = 0;
    ui->answerDialog([&offered](QDialog* d) {
        auto* c = qobject_cast<TfmFiltercompro*>(d);
        if (!c)
            return int(mrCancel);
        // Notes how many tickets the filter kept and doubles the stake in the dialog. This
        // multiple, not the one on the panel, has to be used for the purchase.
        offered = c->FMatchcount;
        c->spsknspndtmultiple->setValue(2);
        return int(mrOk);
    });
    ui->answerDialog(int(mrOk));
    const AccountProbe::Mark mark = account().mark();
    b->lblfilter->clicked();
    ASSERT_EVENTUALLY(!p->Buying() && plans() == 1, 30000);
    // Each of the three pairs has four tickets, and only the one with 3 on both matches has two
    // home wins, so 3 of 12 stay.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(p->ffiltemultiple, 2);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"));
    const Json plan = service->db().queryOne("SELECT number FROM plans WHERE type = 5 ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(plan, "number"), 3);
    // 3 tickets x multiple 2 x 2 yuan = 12 yuan, taken from cash and vouchers together.
    EXPECT_DOUBLE_EQ(mark.taken().rmb + mark.taken().cj, 3 * 2 * 2);
    EXPECT_TRUE(b->lblfilter->isEnabled());
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
