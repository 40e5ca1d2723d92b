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

void TfaJcSpf::WireBuying()
{
    connect(fJcBetting->btn1, &QPushButton::clicked, this, [this] { BuyPassBet(); });
    connect(fJcBetting->lblfilter, &SkinLinkLabel::clicked, this, &TfaJcSpf::StartWebFilter);
    connect(actShopping, &QAction::triggered, this, [this] { actShoppingExecute(); });
    connect(acthemai, &QAction::triggered, this, &TfaJcSpf::acthemaiExecute);
}

bool TfaJcSpf::Buying() const
{
    return FPassBetSlot.Busy() || FDaiGoSlot.Busy() || FWebBuySlot.Busy();
}

// =============================================================================================
// The betting panel's parlay

void TfaJcSpf::BuyPassBet(bool confirmed)
{
    TfaJcBetting* panel = fJcBetting;
    if (!panel->btn1->isEnabled() && !confirmed)
        return;
    panel->btn1->setEnabled(false);
    QPointer<TfaJcSpf> self(this);
    const auto release = [self] {
        if (self)
            self->fJcBetting->btn1->setEnabled(!self->GetAllowregain());
    };

    if (!IsLogin(false) || !self || !CheckSaleTime())
        return release();
    const std::optional<TJcSelection> selection = CheckedSelection();
    if (!selection || !CheckDgDeadline(selection->first))
        return release();
    const int64_t count = panel->Count();
    if (count == 0) {
        ShowErrorBox(this, QStringLiteral("请选择过关方式！"));
        return release();
    }
    const int64_t multiple = panel->Multiple();
    if (!RefreshBalancesWaited(self))
        return;
    const int64_t cost = count * multiple * 2;
    if (!CoverCost(this, cost, QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！")))
        return release();
    if (ShowHtmlYesNoBox(this, PurchaseConfirmLine(count, multiple, cost), VoucherNote(cost, CurUser.CJB)) != mrYes
        || !self)
        return release();

    const TJcBuyNowForm form = PassBetForm(multiple, confirmed);
    const TPageRequestTag tag = Requests.Tag(confirmed);
    TKxReqJob* job =
        Purchase::JcBuyNow(this, form, [this, tag](const TPlanResult& r) { OnBuyPassBetDone(r, tag); });
    FPassBetSlot.Run(job, release);
}

TJcBuyNowForm TfaJcSpf::PassBetForm(int64_t multiple, bool confirmed) const
{
    TJcBuyNowForm form;
    form.mid = Selection.ids;
    form.number = fJcBetting->Count();
    form.issue = cbbissue->currentText();
    form.code = fJcBetting->GetCode();
    form.pdes = GetPlanDescription(false);
    form.multiple = multiple;
    form.cover = AllowRepeatNotRemind || confirmed;
    return form;
}

bool TfaJcSpf::TakePurchaseReply(const TPlanResult& r, const TPageRequestTag& tag,
                                 const std::function<void()>& resend)
{
    return ::TakePurchaseReply(this, Requests, tag, r, resend);
}

void TfaJcSpf::OnBuyPassBetDone(const TPlanResult& r, const TPageRequestTag& tag)
{
    if (!TakePurchaseReply(r, tag, [this] { BuyPassBet(true); }))
        return;
    QPointer<TfaJcSpf> self(this);
    ShowSuccessBox(this, QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"));
    // The picks go only when they still are those of the plan bought.
    if (self && Requests.IsCurrent(tag))
        ClearCheck();
}

// =============================================================================================
// The proxy purchase and the syndicate start of the filtered codes

std::optional<TJcSelection> TfaJcSpf::CheckFilteredPlan()
{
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

void TfaJcSpf::actShoppingExecute(bool confirmed)
{
    if (FDaiGoSlot.Busy() && !confirmed)
        return;   // a purchase is under way
    actShopping->setEnabled(false);
    QPointer<TfaJcSpf> self(this);
    const auto release = [self] {
        if (self)
            self->actShopping->setEnabled(true);
    };
    const std::optional<TJcSelection> selection = CheckFilteredPlan();
    if (!selection || !self)
        return release();
    const int64_t cost = GetTotalAmount();
    if (!RefreshBalancesWaited(self))
        return;
    if (!CoverCost(this, cost, QStringLiteral("您的可用购彩余额不足，本次代购需要%1元！")))
        return release();

    const int pass = GetChipMode();
    TfmDgConfirmJc d(this);
    d.SetCodeMode(QStringLiteral("%1转%2").arg(selection->Count()).arg(pass));
    d.deadline = JcWtMkDeadline;
    d.SetCount((cost + 1) / 2);
    d.SetNumber(CurCode.Count());
    d.SetTransMode(DgTransModal);
    if (JcFiltType == jtHH)
        d.HideContinuousMode();
    if (UiServices::instance().execDialog(&d) != mrOk || !self)
        return release();
    DgTransModal = d.TransMode();
    const TDgJcChoice choice = d.Choice();

    TJcProxyBuyForm form;
    if (choice.mode == 0) {
        form.type = ptPurchase;
        form.multipleOption = {FMultivaluem, FMultivalueo};
    } else if (choice.mode == 2) {
        form.type = ptContBuy;
        form.multipleOption = {FBMindex, std::max<int64_t>(1, int64_t(std::ceil(FBMValue)))};
        form.contBuyType = choice.limitTopUp ? 1 : 0;
        form.contBuyMoney = choice.topUpLimit;
    } else {
        form.type = ptEntrust;
        if (!choice.byPlanAmount) {
            form.multipleOption = {0, choice.multiple};
        } else {
            form.multipleOption = {2, choice.planAmount};
            if (choice.planAmount < cost) {
                ShowConfirmBox(this, QStringLiteral("方案金额不能少于单倍金额，请重新设置！"));
                return release();
            }
        }
    }
    form.mid = selection->ids;
    bool isNumber = false;
    const int64_t wanted = faJcSpfFilter1->edtafter->text().trimmed().toLongLong(&isNumber);
    form.number = isNumber ? wanted : 300;
    form.ct = faJcSpfFilter1->CodeType();
    form.lten = pass;
    form.issue = cbbissue->currentText();
    form.selection = selection->RequestForm();
    form.description = GetPlanDescription(false);
    form.codes = CurCode.GetText();
    form.codeCount = CurCode.Count();
    form.cover = AllowRepeatNotRemind || confirmed;
    if (JcFiltType == jtHH)
        form.filtModel = 2;
    form.pickLinked = JcPickLinked;
    const TPageRequestTag tag = Requests.Tag(confirmed);
    const int type = form.type;
    TKxReqJob* job = Purchase::JcProxyBuy(
        this, form, [this, tag, type](const TPlanResult& r) { OnDaiGoDone(r, tag, type); });
    FDaiGoSlot.Run(job, release);
}

void TfaJcSpf::OnDaiGoDone(const TPlanResult& r, const TPageRequestTag& tag, int type)
{
    if (!TakePurchaseReply(r, tag, [this] { actShoppingExecute(true); }))
        return;
    FCurIsBuyCode = true;
    ShowSuccessBox(this, type == ptEntrust ? QStringLiteral("您的委托代购请求已提交，请在投注记录中查询！")
                                           : QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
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
    d.xCurCode = &CurCode;
    d.xcLot = LotKind::Jc;
    d.xissue = cbbissue->currentText();
    d.xFilttype = GetChipMode();
    d.xCodeType = faJcSpfFilter1->CodeType();
    d.xBeforeDelCount = BeforeDelCount;
    bool isNumber = false;
    const int64_t wanted = faJcSpfFilter1->edtafter->text().trimmed().toLongLong(&isNumber);
    d.xAfterFiltNo = isNumber ? wanted : 300;
    UiServices::instance().execDialog(&d);
}

// =============================================================================================
// The web follow-up filter of the panel's parlay

void TfaJcSpf::StartWebFilter()
{
    TfaJcBetting* panel = fJcBetting;
    QPointer<TfaJcSpf> self(this);
    if (FWebBuySlot.Busy() || !IsLogin(false) || !self)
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
    for (TJcDetailRowGrd* row : GridRows()) {
        const QString picks = row->sort310value();
        if (picks.isEmpty() || !row->FDataItm)
            continue;
        const TJcItem& item = *row->FDataItm;
        TJcWebFilterMatch m = WebFilterMatchOf(item, picks, row->dan());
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
    const int multiple = panel->Multiple();
    if (!RunJcWebFilter(this, pass, FcodeJcdz, codecambio) || !self)
        return;

    QPointer<TfmFiltercompro> d = new TfmFiltercompro(this, multiple, int(codecambio.size()));
    const int answer = UiServices::instance().execDialog(d);
    if (!d || !self)
        return;
    const int chosen = d->FmatchMulti;
    delete d.data();
    if (answer != mrOk)
        return;
    ffiltemultiple = chosen;
    BuyWebFilterCodes(codecambio, chosen);
}

void TfaJcSpf::BuyWebFilterCodes(const QStringList& tickets, int multiple, bool confirmed)
{
    TfaJcBetting* panel = fJcBetting;
    if (FWebBuySlot.Busy() && !confirmed)
        return;
    QPointer<TfaJcSpf> self(this);
    if (!CheckSaleTime())
        return;
    const int64_t count = tickets.size();
    if (count == 0) {
        ShowErrorBox(this, QStringLiteral("请选择过关方式！"));
        return;
    }
    if (!RefreshBalancesWaited(self))
        return;
    const int64_t cost = count * multiple * 2;
    if (!CoverCost(this, cost, QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！")))
        return;

    panel->lblfilter->setEnabled(false);
    const auto release = [self] {
        if (self)
            self->fJcBetting->lblfilter->setEnabled(true);
    };
    TJcBuyNowForm form = PassBetForm(multiple, confirmed);
    form.fs = false;
    form.tickets = tickets.join(QLatin1Char(','));
    form.ticketCount = count;
    const TPageRequestTag tag = Requests.Tag(confirmed);
    TKxReqJob* job =
        Purchase::JcBuyNow(this, form, [this, tag](const TPlanResult& r) { OnBuyWebFilterCodesDone(r, tag); });
    FWebBuySlot.Run(job, release);
}

void TfaJcSpf::OnBuyWebFilterCodesDone(const TPlanResult& r, const TPageRequestTag& tag)
{
    const QStringList tickets = codecambio;
    const int multiple = ffiltemultiple;
    if (!TakePurchaseReply(r, tag, [this, tickets, multiple] { BuyWebFilterCodes(tickets, multiple, true); }))
        return;
    QPointer<TfaJcSpf> self(this);
    ShowSuccessBox(this, QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"));
    if (self && Requests.IsCurrent(tag))
        ClearCheck();
}
