// The jingcai page's purchases: the betting panel's parlay bought at once, the proxy purchase of
// the filtered codes with its confirmation dialog, the syndicate start and the web follow-up
// filter with the purchase of the tickets it kept.
#include "jingcai/fraJcSpf.h"

#include "api/Purchase.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/frmfiltercompro.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/kit/uMsgBoxHtml.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/rows/uJcMatchRows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

// Binds four triggers of the page to its buying code and carries the purchases out. Three of the
// paths build a TPurchaseOrder from callbacks and hand it to a runner of their own (FPassBetBuy,
// FDaiGoBuy or FWebBuy), while the syndicate start fills a dialog directly. In an order, the
// current callback copies the page into a TPurchaseSnapshot, and the cover and send callbacks take
// their amounts and codes from that copy rather than from the controls. The web filter must finish
// first: it fills codecambio, asks for a multiple, and only then starts its order.
void TfaJcSpf::WireBuying()
{
    // The lambda drops the bool that clicked carries. Connected directly, the checked state would
    // arrive as the confirmed argument of BuyPassBet. The actShopping connection below needs its
    // lambda for the same reason.
    connect(fJcBetting->btn1, &QPushButton::clicked, this, [this] { BuyPassBet(); });
    connect(fJcBetting->lblfilter, &SkinLinkLabel::clicked, this, &TfaJcSpf::StartWebFilter);
    connect(actShopping, &QAction::triggered, this, [this] { actShoppingExecute(); });
    connect(acthemai, &QAction::triggered, this, &TfaJcSpf::acthemaiExecute);
}

bool TfaJcSpf::Buying() const
{
    // True while at least one of the three runners is busy. The syndicate dialog has no runner and
    // does not count here.
    return FPassBetBuy.Busy() || FDaiGoBuy.Busy() || FWebBuy.Busy();
}

// =============================================================================================
// The betting panel's parlay

std::optional<TPurchaseSnapshot> TfaJcSpf::PassBetOnShow() const
{
    const std::optional<TJcSelection> selection = CurrentSelection();
    if (!selection)
        return std::nullopt;
    TPurchaseSnapshot s;
    s.selection = fJcBetting->GetCode();
    s.matchIds = selection->ids;
    s.matches = selection->Count();
    s.count = fJcBetting->Count();
    s.multiple = fJcBetting->Multiple();
    s.issue = cbbissue->currentText();
    s.description = GetPlanDescription(false);
    return s;
}

// Reads nothing but the snapshot, so the form matches the amount worked out from the same
// snapshot. BuyWebFilterCodes starts from this form too and adds its tickets.
TJcBuyNowForm TfaJcSpf::PassBetForm(const TPurchaseSnapshot& s, bool cover)
{
    TJcBuyNowForm form;
    form.mid = s.matchIds;
    form.number = s.count;
    form.issue = s.issue;
    form.code = s.selection;
    form.pdes = s.description;
    form.multiple = s.multiple;
    form.cover = cover;
    return form;
}

void TfaJcSpf::BuyPassBet(bool confirmed)
{
    // A disabled button stops the call, except when it comes in already confirmed.
    if (!fJcBetting->btn1->isEnabled() && !confirmed)
        return;
    // Two yuan per bet and multiple: 3 bets at multiple 5 cost 3 * 5 * 2 = 30. Cover and confirm
    // share this lambda, so both name the same amount.
    const auto cost = [](const TPurchaseSnapshot& s) { return s.count * s.multiple * 2; };
    TPurchaseOrder order;
    // A request to enable is honoured only while GetAllowregain() is false; a request to disable
    // goes through regardless.
    order.enable = [this](bool on) { fJcBetting->btn1->setEnabled(on && !GetAllowregain()); };
    order.checks = [this] {
        QPointer<TfaJcSpf> self(this);
        // The pointer is tested straight after the login step, before another member is used,
        // because the page may be gone when that call returns.
        if (!IsLogin(false) || !self || !CheckSaleTime())
            return false;
        const std::optional<TJcSelection> selection = CheckedSelection();
        if (!selection || !CheckDgDeadline(selection->first))
            return false;
        // Matches can be picked without a pass type, which leaves zero bets and would give a cost
        // of 0.
        if (fJcBetting->Count() == 0) {
            ShowErrorBox(this, QStringLiteral("请选择过关方式！"));
            return false;
        }
        return true;
    };
    order.current = [this] { return PassBetOnShow(); };
    order.cover = [this, cost](const TPurchaseSnapshot& s, const TPurchaseChoice&) {
        return CoverCost(this, cost(s), QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！"));
    };
    order.confirmLast = true;
    order.confirm = [this, cost](const TPurchaseSnapshot& s, TPurchaseChoice&) {
        return ShowHtmlYesNoBox(this, PurchaseConfirmLine(s.count, s.multiple, cost(s)), VoucherNote(cost(s), CurUser.CJB))
            == mrYes;
    };
    order.send = [this](const TPurchaseSnapshot& s, const TPurchaseChoice&, bool cover, Plans::TDone done) {
        return Purchase::JcBuyNow(this, PassBetForm(s, cover), std::move(done));
    };
    order.success = [](const TPurchaseChoice&) { return QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"); };
    // The picks go only when they still are those of the plan bought.
    order.bought = [this] { ClearCheck(); };
    FPassBetBuy.Run(order, confirmed);
}

// =============================================================================================
// The proxy purchase and the syndicate start of the filtered codes

std::optional<TJcSelection> TfaJcSpf::CheckFilteredPlan()
{
    // Shared by the proxy purchase and the syndicate start. The checks run from login over the
    // codes and the sale time to the selection, and the first that fails ends them with an empty
    // result. A returned selection has therefore passed the deadline and code count checks as
    // well.
    QPointer<TfaJcSpf> self(this);
    if (!IsLogin(false) || !self)
        return std::nullopt;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注号码，请先智能过滤！"));
        return std::nullopt;
    }
    if (!CheckSaleTime())
        return std::nullopt;
    std::optional<TJcSelection> selection = CheckedSelection();
    if (!selection || !CheckDgDeadline(selection->first) || !CheckCodeCounts())
        return std::nullopt;
    return selection;
}

std::optional<TPurchaseSnapshot> TfaJcSpf::PurchaseOnShow() const
{
    const std::optional<TJcSelection> selection = CurrentSelection();
    if (!selection)
        return std::nullopt;
    TPurchaseSnapshot s;
    s.selection = selection->RequestForm();
    s.matchIds = selection->ids;
    s.matches = selection->Count();
    s.pass = GetChipMode();
    s.count = CurCode.Count();
    s.codes = CurCode.GetText();
    s.issue = cbbissue->currentText();
    s.wanted = PlanWantedCount(300);
    s.codeType = faJcSpfFilter1->CodeType();
    s.description = GetPlanDescription(false);
    // The cost is fixed here, and the cover check, the dialog and the minimum plan amount later
    // all compare with this one figure.
    s.extra["cost"] = GetTotalAmount();
    // Both options are pairs of a mode and a value. The send step reads two integers from
    // whichever pair was chosen, so the shape must stay the same.
    s.extra["multipleOption"] = {FMultivaluem, FMultivalueo};
    // The value is rounded up and kept at 1 or more: 12.2 becomes 13, and 0 becomes 1.
    s.extra["topUpOption"] = {FBMindex, std::max<int64_t>(1, int64_t(std::ceil(FBMValue)))};
    s.extra["mixed"] = JcFiltType == jtHH;
    s.extra["pickLinked"] = JcPickLinked;
    return s;
}

void TfaJcSpf::actShoppingExecute(bool confirmed)
{
    TPurchaseOrder order;
    order.enable = [this](bool on) { actShopping->setEnabled(on); };
    // Only the success of the checks counts here; the selection itself is read again when the
    // snapshot is taken.
    order.checks = [this] { return CheckFilteredPlan().has_value(); };
    order.current = [this] { return PurchaseOnShow(); };
    order.cover = [this](const TPurchaseSnapshot& s, const TPurchaseChoice&) {
        return CoverCost(this, s.extra["cost"].get<int64_t>(), QStringLiteral("您的可用购彩余额不足，本次代购需要%1元！"));
    };
    order.confirmLast = true;
    order.confirm = [this](const TPurchaseSnapshot& s, TPurchaseChoice& choice) {
        const int64_t cost = s.extra["cost"].get<int64_t>();
        QPointer<TfaJcSpf> self(this);
        TfmDgConfirmJc d(this);
        d.SetCodeMode(QStringLiteral("%1转%2").arg(s.matches).arg(s.pass));
        d.deadline = JcWtMkDeadline;
        // Half the cost, rounded up: 8 gives 4 and 7 also gives 4.
        d.SetCount((cost + 1) / 2);
        d.SetNumber(s.count);
        d.SetTransMode(DgTransModal);
        if (s.extra["mixed"].get<bool>())
            d.HideContinuousMode();
        // Any answer but mrOk ends the order before DgTransModal is changed.
        if (UiServices::instance().execDialog(&d) != mrOk || !self)
            return false;
        // Stored before the plan amount is checked, so the chosen mode is offered again even after
        // an amount was refused.
        DgTransModal = d.TransMode();
        const TDgJcChoice answer = d.Choice();
        // A reference into choice.extra, so each assignment to option below lands in the choice
        // that the send step reads.
        Json& option = choice.extra["multipleOption"];
        // Mode 0 buys with the multiple set on the page, mode 2 tops up with the page's top-up
        // pair, and any other mode entrusts the plan with values typed in the dialog.
        if (answer.mode == 0) {
            choice.type = ptPurchase;
            option = s.extra["multipleOption"];
        } else if (answer.mode == 2) {
            choice.type = ptContBuy;
            option = s.extra["topUpOption"];
            choice.extra["contBuyType"] = answer.limitTopUp ? 1 : 0;
            choice.extra["contBuyMoney"] = answer.topUpLimit;
        } else {
            choice.type = ptEntrust;
            if (!answer.byPlanAmount) {
                option = {0, answer.multiple};
            } else {
                option = {2, answer.planAmount};
                // The amount must pay for the plan at least once: with a cost of 20, 18 is refused
                // and 20 is accepted.
                if (answer.planAmount < cost) {
                    ShowConfirmBox(this, QStringLiteral("方案金额不能少于单倍金额，请重新设置！"));
                    return false;
                }
            }
        }
        return true;
    };
    order.send = [this](const TPurchaseSnapshot& s, const TPurchaseChoice& choice, bool cover, Plans::TDone done) {
        auto form = ProxyBuyForm<TJcProxyBuyForm>(s, choice, cover);
        const Json& option = choice.extra["multipleOption"];
        form.multipleOption = {option[0].get<int64_t>(), option[1].get<int64_t>()};
        // The confirm step writes these two keys only for ptContBuy, so they may be read only
        // under the same type.
        if (choice.type == ptContBuy) {
            form.contBuyType = choice.extra["contBuyType"].get<int>();
            form.contBuyMoney = choice.extra["contBuyMoney"].get<int64_t>();
        }
        form.selection = s.selection;
        if (s.extra["mixed"].get<bool>())
            form.filtModel = 2;
        form.pickLinked = s.extra["pickLinked"].get<bool>();
        return Purchase::JcProxyBuy(this, form, std::move(done));
    };
    order.success = [](const TPurchaseChoice& choice) { return ProxyBuySentText(choice.type); };
    // Marks the codes as bought and leaves the picks in place, unlike the two panel purchases,
    // which call ClearCheck.
    order.bought = [this] { Codes.SetBought(true); };
    FDaiGoBuy.Run(order, confirmed);
}

void TfaJcSpf::acthemaiExecute()
{
    const std::optional<TJcSelection> selection = CheckFilteredPlan();
    if (!selection)
        return;
    TfmHeMaiLogin d(this);
    d.xFCurMatcheDTID += selection->dateIds;
    d.xSelMatchID += selection->positions;
    d.xFcurCode = selection->text;
    d.xcuritms = curitms;
    // The dialog gets a pointer to the page's own codes, not a copy, so CurCode has to stay alive
    // as long as the dialog uses it.
    d.xCurCode = &CurCode;
    d.xcLot = LotKind::Jc;
    d.xissue = cbbissue->currentText();
    d.xFilttype = GetChipMode();
    d.xCodeType = faJcSpfFilter1->CodeType();
    d.xBeforeDelCount = Codes.BeforeDelCount();
    d.xAfterFiltNo = PlanWantedCount(300);
    UiServices::instance().execDialog(&d);
}

// =============================================================================================
// The web follow-up filter of the panel's parlay

void TfaJcSpf::StartWebFilter()
{
    TfaJcBetting* panel = fJcBetting;
    QPointer<TfaJcSpf> self(this);
    // No new filter starts while a web purchase is still running.
    if (FWebBuy.Busy() || !IsLogin(false) || !self)
        return;
    const std::optional<TJcSelection> selection = CheckedSelection();
    if (!selection || !CheckDgDeadline(selection->first))
        return;
    const int64_t bets = panel->Count();
    if (bets == 0) {
        ShowErrorBox(this, QStringLiteral("请选择过关方式！"));
        return;
    }
    if (!CheckOnePlayPerMatch())
        return;
    if (const QString e = JcWebFilterCountError(bets, bets); !e.isEmpty()) {
        ShowErrorBox(this, e);
        return;
    }

    TJcWebFilterPass pass;
    // Rows without a pick or without match data are skipped, so the pass holds only the matches
    // that were picked.
    for (TJcDetailRowGrd* row : GridRows()) {
        const QString picks = row->sort310value();
        if (picks.isEmpty() || !row->FDataItm)
            continue;
        const TJcItem& item = *row->FDataItm;
        TJcWebFilterMatch m = WebFilterMatchOf(item, picks, row->dan());
        // RQSP is indexed by the outcome digit, while the filter's array runs in the order 3, 1,
        // 0: slot 0 takes RQSP[3], slot 1 RQSP[1] and slot 2 RQSP[0].
        const int outcomes[3] = {3, 1, 0};
        for (int k = 0; k < 3; ++k)
            m.rqsp[k] = item.RQSP[size_t(outcomes[k])];
        pass.matches.push_back(m);
    }
    pass.expression = panel->GetCode();
    pass.passSize = GetDgChipMode();
    pass.issue = cbbissue->currentText();
    pass.time = GetServerTime();
    pass.planId = CurPlanId;
    // Read before the filter runs, so the dialog below proposes the multiple that stood on the
    // panel when the filter was started.
    const int multiple = panel->Multiple();
    if (!RunJcWebFilter(this, pass, FcodeJcdz, codecambio) || !self)
        return;

    // Held through a QPointer because dialog and page can both disappear while it is open; either
    // loss ends the method before anything is read.
    QPointer<TfmFiltercompro> d = new TfmFiltercompro(this, multiple, int(codecambio.size()));
    const int answer = UiServices::instance().execDialog(d);
    if (!d || !self)
        return;
    // Copied out before the dialog is deleted. The deletion comes ahead of the test of the answer,
    // so a cancelled dialog is freed too.
    const int chosen = d->FmatchMulti;
    delete d.data();
    if (answer != mrOk)
        return;
    ffiltemultiple = chosen;
    BuyWebFilterCodes(codecambio, chosen);
}

void TfaJcSpf::BuyWebFilterCodes(const QStringList& tickets, int multiple, bool confirmed)
{
    // Tickets and multiple are captured by value and override what the panel shows, so later
    // changes to codecambio or to the panel's multiple do not alter this order. The selection is
    // still read from the page, and without one there is no snapshot.
    const auto current = [this, tickets, multiple]() -> std::optional<TPurchaseSnapshot> {
        std::optional<TPurchaseSnapshot> s = PassBetOnShow();
        if (!s)
            return std::nullopt;
        s->multiple = multiple;
        s->codes = tickets.join(QLatin1Char(','));
        s->extra["tickets"] = tickets.size();
        return s;
    };
    // Counts the kept tickets, not the panel's bets: 10 tickets at multiple 3 cost 10 * 3 * 2 =
    // 60, however many bets the parlay had before filtering.
    const auto cost = [](const TPurchaseSnapshot& s) { return s.extra["tickets"].get<int64_t>() * s.multiple * 2; };
    // No confirm callback is set on this order; the user has already agreed with OK in the
    // multiple dialog of StartWebFilter.
    TPurchaseOrder order;
    order.enable = [this](bool on) { fJcBetting->lblfilter->setEnabled(on); };
    order.checks = [this, tickets] {
        if (!CheckSaleTime())
            return false;
        if (tickets.isEmpty()) {
            ShowErrorBox(this, QStringLiteral("请选择过关方式！"));
            return false;
        }
        return true;
    };
    order.current = current;
    order.cover = [this, cost](const TPurchaseSnapshot& s, const TPurchaseChoice&) {
        return CoverCost(this, cost(s), QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！"));
    };
    order.send = [this](const TPurchaseSnapshot& s, const TPurchaseChoice&, bool cover, Plans::TDone done) {
        TJcBuyNowForm form = PassBetForm(s, cover);
        form.fs = false;
        form.tickets = s.codes;
        // The form's number field still holds the panel's bet count from PassBetForm, so the count
        // of kept tickets travels separately.
        form.ticketCount = s.extra["tickets"].get<int64_t>();
        return Purchase::JcBuyNow(this, form, std::move(done));
    };
    order.success = [](const TPurchaseChoice&) { return QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"); };
    order.bought = [this] { ClearCheck(); };
    FWebBuy.Run(order, confirmed);
}
