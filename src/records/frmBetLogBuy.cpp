// The bet log's purchase of a saved or tested plan again ("购买方案"): the row's values, the
// kind's confirmation (TfmDgConfirm for single-match plans, TfmDgConfirmR9 for choose-9 plans,
// TfmDgConfirmJc for jingcai plans), the balance checks of the single-match and choose-9 pages
// (CoverCost, cash before coins), then request "4" (Purchase::BuyAgain) and its answer.
#include "records/frmBetLog.h"

#include "api/Purchase.h"
#include "api/Records.h"
#include "base/net/uReq.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uPlanRecord.h"
#include "records/uPlanCodeSave.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmDgConfirmR9.h"
#include "ui/purchase/uBuyChecks.h"

#include <QPointer>
#include <QTableWidget>
#include <cmath>

namespace {

// The choose-9 confirmation of buying a plan again shows the coin fee the purchase is charged
// (PlanRecordText::R9BuyAgainFee), not the page's fee of its bets.
class TBuyAgainConfirmR9 : public TfmDgConfirmR9 {
public:
    // The fee is fixed when the dialog is built, so it does not follow what the user changes
    // inside it.
    TBuyAgainConfirmR9(QWidget* owner, int64_t fee) : TfmDgConfirmR9(owner), FFee(fee) {}
    // With the FL0 flag set the fee is 0 whatever was passed in, which keeps a plan without a fee
    // free here too.
    int64_t GetFl() override { return FL0() ? 0 : FFee; }

private:
    int64_t FFee;
};

} // namespace

void TfmBetLog::BuyPlanAgain(int row)
{
    // The row is copied before the purchase starts: dialogs and requests run the message loop, and
    // the list behind the pointer may be refilled meanwhile.
    if (const TBetLogRow* plan = RowAt(row))
        BuyPlanAgain(TBetLogRow(*plan));
}

void TfmBetLog::BuyPlanAgain(const TBetLogRow& plan)
{
    // Any lottery other than choose-9 and jingcai takes the single-match path.
    if (plan.lot == TRecordLot::R9)
        BuyR9Again(plan);
    else if (plan.lot == TRecordLot::Jc)
        BuyJcAgain(plan);
    else
        BuyDcAgain(plan);
}

void TfmBetLog::BuyDcAgain(const TBetLogRow& plan)
{
    const QPointer<TfmBetLog> self(this);
    TBuyAgainForm form;
    // Score plans are sold as a lottery of their own, so the kind decides before the row's lottery
    // does.
    form.ltid = plan.kind == TFilterKind::Score ? int(LotKind::DcBf) : int(LotKindOf(plan.lot));
    form.planId = plan.rec.id;
    int64_t coinFee = 0;
    {
        TfmDgConfirm d(this);
        d.SetCodeMode(plan.CodeMode());
        d.spsknchckrdbx4->setEnabled(false);
        // The flag is set when the filter removed nothing, for example 120 bets before and 120
        // after.
        d.FL0 = plan.BetsBefore() == plan.BetsAfter();
        d.Setmultiple(1);
        d.SetNumber(plan.BetsAfter());
        if (UiServices::instance().execDialog(&d) != mrOk || !self)
            return;
        // Everything needed from the dialog is read inside this block, since the dialog is
        // destroyed at its end and the waits below come later.
        form.multiple = d.multiple();
        form.pttype = d.spsknchckrdbx3->isChecked() ? ptPurchase : ptEntrust;
        const bool coins = d.spsknchckrdbx1->isChecked();
        form.feeOption = coins ? 0 : 1;
        coinFee = coins ? d.GetFl() : 0;
    }
    if (!RefreshBalancesWaited(this))
        return;
    // A bet costs 2 per multiple: 50 bets at multiple 3 need 300, with the coin fee handed over
    // separately. The fee is 0 here when the user did not choose coins.
    if (!CoverCost(this, ProxyBuyNeed(plan.BetsAfter() * 2 * form.multiple, coinFee), TPayOrder::CashThenCoins))
        return;
    SendBuyAgain(form);
}

void TfmBetLog::BuyR9Again(const TBetLogRow& plan)
{
    const QPointer<TfmBetLog> self(this);
    // Worked out once, so that the dialog and the balance check below use the same amount. The cm
    // text counts only for combination plans.
    const PlanRecordText::TR9BuyAgainFee fee =
        PlanRecordText::R9BuyAgainFee(plan.BetsBefore(), plan.BetsAfter(),
                                      plan.kind == TFilterKind::Combination ? plan.rec.cm : QString(), PreferentialRates[1]);
    // The code mode counts the picked matches of the plan's selection.
    const std::optional<TPlanCodeResult> code = Api::RunAndGet<TPlanCodeResult>(
        [&](auto done) { return Records::PlanCodeText(this, plan.rec.h, QStringLiteral("o"), done); });
    // No reply ends the purchase silently, while a reply that reports failure shows its error
    // below.
    if (!self || !code)
        return;
    if (!code->ok) {
        ShowErrorBox(this, code->error);
        return;
    }
    TBuyAgainForm form;
    form.ltid = LotKind::R9;
    form.planId = plan.rec.id;
    {
        TBuyAgainConfirmR9 d(this, fee.fee);
        d.SetFL0(fee.none);
        // A selection with 11 picked matches reads "11转9".
        d.SetCodeMode(QStringLiteral("%1转9").arg(PlanRecordText::CountPickedMatches(code->text)));
        d.spsknchckrdbx4->setEnabled(false);
        d.Setmultiple(1);
        d.SetNumber(plan.BetsAfter());
        d.Setmultivisible(true);
        if (UiServices::instance().execDialog(&d) != mrOk || !self)
            return;
        form.multiple = d.multiple();
        form.pttype = d.spsknchckrdbx3->isChecked() ? ptPurchase : ptEntrust;
    }
    if (!RefreshBalancesWaited(this))
        return;
    // The fee is charged on top of the bets whatever the multiple: only the bet cost is
    // multiplied.
    if (!CoverCost(this, ProxyBuyNeed(plan.BetsAfter() * 2 * form.multiple, fee.fee), TPayOrder::CashThenCoins))
        return;
    SendBuyAgain(form);
}

// Unlike the other two paths, no balance is refreshed or checked here; after the dialog and the
// amount check the request goes straight out.
void TfmBetLog::BuyJcAgain(const TBetLogRow& plan)
{
    const QPointer<TfmBetLog> self(this);
    const bool mixed = plan.kind == TFilterKind::Mixed;
    TBuyAgainForm form;
    form.ltid = LotKind::Jc;
    form.planId = plan.rec.id;
    form.mixed = mixed;
    {
        TfmDgConfirmJc d(this);
        d.SetCodeMode(plan.CodeMode());
        d.spsknchckrdbx4->setEnabled(false);
        d.spsknchckrdbx5->setEnabled(false);
        // The plan's invested amount is turned back into bets at 2 each, rounded up.
        d.SetCount(int64_t(std::ceil(plan.Invested() / 2)));
        d.SetNumber(plan.BetsAfter());
        d.SetTestVisible(true);
        if (mixed)
            d.HideContinuousMode();
        if (UiServices::instance().execDialog(&d) != mrOk || !self)
            return;
        // Mode 0 buys directly, mode 2 buys continuously with an optional top-up limit, and any
        // other mode entrusts the purchase.
        const TDgJcChoice c = d.Choice();
        if (c.mode == 0) {
            form.pttype = ptPurchase;
        } else if (c.mode == 2) {
            form.pttype = ptContBuy;
            form.contBuyType = c.limitTopUp ? 1 : 0;
            form.contBuyMoney = c.topUpLimit;
        } else {
            form.pttype = ptEntrust;
            // The pair is a tag and its value: 2 with the plan amount, or 0 with the multiple. A
            // multiple below 1 is raised to 1, so 0 is sent as 1.
            form.multipleOption = c.byPlanAmount ? std::array<int64_t, 2>{2, c.planAmount}
                                                 : std::array<int64_t, 2>{0, std::max(1, c.multiple)};
        }
    }
    // The amount must pay for every bet once: 30 bets need at least 60, so 59 is refused and 60
    // passes. The dialog is closed by then, so a refusal ends this purchase and the user starts
    // again from the row.
    if (form.pttype == ptEntrust && form.multipleOption[0] == 2 && form.multipleOption[1] < plan.BetsAfter() * 2) {
        ShowConfirmBox(this, QStringLiteral("方案金额不能少于单倍金额，请重新设置！"));
        return;
    }
    SendBuyAgain(form);
}

void TfmBetLog::SendBuyAgain(const TBuyAgainForm& form)
{
    const QPointer<TfmBetLog> self(this);
    // The request gets no owner and its callback holds only a guarded pointer, so a bet log closed
    // during the wait does not stop the answer from being handled.
    RunRequestAndWait(Purchase::BuyAgain(nullptr, form, [self](const TPlanResult& r) {
        if (self)
            self->OnDaiGoDone(r);
        else if (r.ok)
            TakePurchaseCharge(r);   // bought all the same: what it took is gone
    }));
}

void TfmBetLog::OnDaiGoDone(const TPlanResult& r)
{
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    // The charge is booked before the message appears, so the balances are already current while
    // the user reads it.
    TakePurchaseCharge(r);
    ShowSuccessBox(this, QStringLiteral("您的购买请求已提交，请在投注记录中查询！"));
}
