// The single-match page's proxy purchase ("我要代购") and syndicate start ("发起合买") in the real
// main window against the local service: the fee of a whole selection, the deadline of many
// codes, the cost against cash and vouchers with the charge taken over from the service, the
// profit share without a coin check, the top-up offered for each shortage, the repeat asked once
// with the confirmation shown again, and the plan handed to the syndicate dialog.
#include "DcPageFixture.h"
#include "TopUpAnswer.h"

#include "api/Plans.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ServiceDb.h"

#include <QAction>
#include <QPointer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DcBuyTest : public DcPageFixture {
protected:
    void SetUp() override
    {
        SetUpOpen(p);
        AllowRepeatNotRemind = false;
    }

    // Every outcome of the first n matches that take picks, smart filtered to wanted codes.
    void filter(int n, int64_t wanted)
    {
        p->SetBanIntervalRemind(true);
        p->ClearCheck();
        TickWholeMatches(p, n);
        ASSERT_EQ(p->CurrentSel, n);
        p->fdcspfltr1->edtafter->setText(QString::number(wanted));
        p->actselect->trigger();
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 120000);
        QCoreApplication::processEvents();
        ASSERT_EQ(p->CurCode.Count(), wanted);
    }
    // Answers the confirmation: the fee option, the upload mode and the multiple set as a user
    // would; what it offered is noted.
    struct Confirmation {
        int shown = 0;
        bool noFee = false;
        int64_t fee = -1;
        QString codeMode;
    };
    void answerConfirmation(Confirmation& seen, int result, bool profitShare = false, bool entrusted = false,
                            int multiple = 1)
    {
        ui->answerDialog([&seen, result, profitShare, entrusted, multiple](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirm*>(d);
            if (!c)
                return int(mrCancel);
            ++seen.shown;
            seen.noFee = c->FL0;
            seen.fee = c->GetFl();
            seen.codeMode = c->CodeMode();
            (profitShare ? c->spsknchckrdbx2 : c->spsknchckrdbx1)->click();
            (entrusted ? c->spsknchckrdbx4 : c->spsknchckrdbx3)->click();
            c->spsknspndtmultiple->setValue(multiple);
            return result;
        });
    }
    void waitPurchase() const { ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000); }
    int64_t bought() const { return account().plans(ptPurchase) + account().plans(ptEntrust); }

    TfaDcSpf* p = nullptr;
};

// The codes of the whole selection (before-count equal to the codes) owe no coin fee; thinned
// codes do.
TEST_F(DcBuyTest, WholeSelectionOwesNoFee)
{
    const struct {
        int64_t wanted;
        bool noFee;
    } cases[] = {{81, true}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        ASSERT_NO_FATAL_FAILURE(filter(4, c.wanted));
        Confirmation seen;
        answerConfirmation(seen, mrCancel);
        p->actShopping->trigger();
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.codeMode, QStringLiteral("4转4"));
        EXPECT_EQ(seen.noFee, c.noFee);
        EXPECT_EQ(seen.fee == 0, c.noFee);
        EXPECT_TRUE(p->actShopping->isEnabled());
    }
    EXPECT_EQ(bought(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Above 15,000 codes the first match's proxy deadline must be an hour away: 59 minutes refuses
// 15,001 codes and lets 15,000 go on to the confirmation.
TEST_F(DcBuyTest, ManyCodesNeedAnHourBeforeTheDeadline)
{
    ASSERT_EQ(DcMaxCount, 15000);
    AllowRepeatNotRemind = true;
    const TDateTime savedNow = GetServerTime();
    const struct {
        int64_t codes;
        bool refused;
    } cases[] = {{15000, false}, {15001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        ASSERT_NO_FATAL_FAILURE(filter(9, c.codes));
        const std::optional<TDcSelection> selection = p->CurrentSelection();
        ASSERT_TRUE(selection);
        const TDcItem& first = *p->curitms->Items(selection->firstPos);
        const TDateTime deadline = ParseDateTime(JsonRead::Text(first.Js(), "dt_dg"), TDateTime());
        ASSERT_TRUE(deadline.isValid());
        SetServerTime(deadline.addSecs(-59 * 60));
        const int boxes = int(boxTexts().size());
        Confirmation seen;
        answerConfirmation(seen, mrCancel);
        p->actShopping->trigger();
        EXPECT_EQ(seen.shown, c.refused ? 0 : 1);
        if (c.refused)
            EXPECT_EQ(boxTexts().value(boxes), QStringLiteral("注数>15000注，截止时间为赛前1小时。请重新选择比赛！"));
        else
            EXPECT_EQ(int(boxTexts().size()), boxes);
        EXPECT_TRUE(p->actShopping->isEnabled());
        SetServerTime(savedNow);
    }
    EXPECT_EQ(bought(), 0);
}

// 100 codes at multiple 3 cost 600 yuan: 400 cash and 250 vouchers cover it. The command stays
// off until the answer; the client's balances fall by what the service took.
TEST_F(DcBuyTest, CashAndVouchersPayTheCostAndTheChargeIsTakenOver)
{
    ASSERT_NO_FATAL_FAILURE(filter(5, 100));
    setBalances(400, 250, 100000);
    const AccountProbe::Mark mark = account().mark();
    Confirmation seen;
    answerConfirmation(seen, mrOk, false, false, 3);
    ui->answerDialog(mrOk);   // the success box
    ASSERT_NO_FATAL_FAILURE(buyHoldingTheCommand(p, p->actShopping));
    EXPECT_EQ(account().plans(ptPurchase), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
    EXPECT_EQ(p->FDgReqType, int(ptPurchase));
    EXPECT_TRUE(p->Codes.Bought());
    const AccountProbe::Balances taken = mark.taken();
    EXPECT_DOUBLE_EQ(taken.rmb + taken.cj, 600);
    EXPECT_DOUBLE_EQ(taken.cj, 250);
    EXPECT_GT(taken.fl, 0);
    mark.expectClientFellByTaken();
    const Json row = service->db().queryOne("SELECT amount FROM proxy_buys ORDER BY plan_id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(row, "amount"), 600);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The profit share owes no coins, so no coin balance is asked for; the entrusted upload is
// Type 4 with its own success text; both choices are kept for the next purchase.
TEST_F(DcBuyTest, ProfitShareIsNeverCheckedAgainstCoins)
{
    ASSERT_NO_FATAL_FAILURE(filter(4, 40));
    setBalances(1000, 0, 0);
    const AccountProbe::Mark mark = account().mark();
    Confirmation seen;
    answerConfirmation(seen, mrOk, true, true);
    ui->answerDialog(mrOk);
    p->actShopping->trigger();
    ASSERT_NO_FATAL_FAILURE(waitPurchase());
    EXPECT_EQ(account().plans(ptEntrust), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的委托代购请求已提交，请在投注记录中查询！"));
    EXPECT_DOUBLE_EQ(mark.taken().fl, 0);
    EXPECT_DOUBLE_EQ(mark.taken().rmb, 80);
    mark.expectClientFellByTaken();
    EXPECT_EQ(p->DgServiceFreeModal, 1);
    EXPECT_EQ(p->DgTransModal, 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The page replaced while its purchase runs: the choices of the confirmation are stored with
// the page's settings, and the answer, which comes all the same, reaches no freed page.
TEST_F(DcBuyTest, PageReplacedWhileItsPurchaseRuns)
{
    ASSERT_NO_FATAL_FAILURE(filter(4, 40));
    setBalances(1000, 0, 100000);
    Confirmation seen;
    answerConfirmation(seen, mrOk, true, true);
    p->actShopping->trigger();
    ASSERT_TRUE(p->Buying());
    QPointer<TfaDcSpf> guard(p);
    SelLotType = LotKind::Jc;
    win->changelott();
    ASSERT_TRUE(guard.isNull());
    p = nullptr;
    ASSERT_EVENTUALLY(account().plans(ptEntrust) == 1 && !ScreenCursorBusy(), 30000);
    QCoreApplication::processEvents();
    const Json& stored = UserSettings["TfaDcSpf"];
    EXPECT_EQ(stored["DcDgServiceFreeModal"], 1);
    EXPECT_EQ(stored["DcDgTransModal"], 1);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// Each shortage: its refusal, then its top-up with the purchase's amounts; nothing is bought.
TEST_F(DcBuyTest, EachShortageOffersItsTopUp)
{
    ASSERT_NO_FATAL_FAILURE(filter(4, 40));   // 80 yuan
    expectEachShortageOffersItsTopUp<Confirmation>(p->actShopping, 80,
                                                   [this](Confirmation& seen) { answerConfirmation(seen, mrOk); });
    EXPECT_EQ(bought(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The same plan again: the repeat is asked once, the confirmation shows again and the re-send
// carries "cover" (the service buys it a second time).
TEST_F(DcBuyTest, ConfirmedRepeatConfirmsAgainAndBuysWithCover)
{
    ASSERT_NO_FATAL_FAILURE(filter(4, 40));
    setBalances(1000, 0, 100000);
    Confirmation seen;
    answerConfirmation(seen, mrOk);
    ui->answerDialog(mrOk);
    p->actShopping->trigger();
    ASSERT_NO_FATAL_FAILURE(waitPurchase());
    ASSERT_EQ(bought(), 1);

    Confirmation again;
    int repeats = 0;
    answerConfirmation(again, mrOk);
    answerRepeat(repeats);
    answerConfirmation(again, mrOk);
    ui->answerDialog(mrOk);
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(bought() == 2 && !p->Buying() && !ScreenCursorBusy(), 30000);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(again.shown, 2);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// The user ticks a fifth match and presses 智能过滤 while the balance refresh before the purchase
// waits: nothing is sent, the message says why and the new codes are not marked bought. The
// next purchase sends the selection it confirmed.
TEST_F(DcBuyTest, SelectionChangedWhileTheBalancesRefreshIsNotBought)
{
    ASSERT_NO_FATAL_FAILURE(filter(4, 40));
    setBalances(1000, 0, 100000);
    Confirmation seen;
    answerConfirmation(seen, mrOk);
    ASSERT_NO_FATAL_FAILURE(buyWhileTheSelectionChanges(p, p->actShopping, [this] {
        // A fifth whole match (the four ticked stay).
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->rball->isEnabled() && !row->rball->isChecked()) {
                row->rball->click();
                break;
            }
        EXPECT_EQ(p->CurrentSel, 5);
        // The new selection's wanted count (the tick set it from the filter rate).
        p->fdcspfltr1->edtafter->setText(QStringLiteral("40"));
        p->actselect->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return p->actselect->isEnabled() && p->CurCode.Count() == 40; }, 120000));
    }));
    EXPECT_EQ(seen.codeMode, QStringLiteral("4转4"));
    EXPECT_EQ(bought(), 0);

    Confirmation again;
    answerConfirmation(again, mrOk);
    ui->answerDialog(mrOk);
    p->actShopping->trigger();
    ASSERT_NO_FATAL_FAILURE(waitPurchase());
    EXPECT_EQ(again.codeMode, QStringLiteral("5转5"));
    EXPECT_EQ(bought(), 1);
    const Json plan = service->db().queryOne("SELECT mid FROM plans ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Text(plan, "mid"), p->CurrentSelection()->matchIds);
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The syndicate dialog gets the match positions, the expression, the kind and the wanted count.
TEST_F(DcBuyTest, SyndicateStartGetsThePlan)
{
    ASSERT_NO_FATAL_FAILURE(filter(4, 40));
    expectSyndicateDialog(p->acthemai, [this](const TfmHeMaiLogin& h) {
        EXPECT_EQ(h.xSelMatchID, p->SelMatchOId);
        EXPECT_EQ(h.xSelMatchID.size(), 4);
        EXPECT_EQ(h.xFcurCode, p->CurrentSelection()->expression);
        EXPECT_TRUE(h.xFcurCode.startsWith(QStringLiteral("SPF|")));
        EXPECT_EQ(h.xDCurCode, &p->CurCode);
        EXPECT_EQ(h.xcuritms, p->curitms);
        EXPECT_EQ(h.xcLot, 1);
        EXPECT_EQ(h.xFilttype, 4);
        EXPECT_EQ(h.xAfterFiltNo, 40);
        EXPECT_EQ(h.xissue, p->cbbissue->currentText());
    });
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
