// The single-match pages' proxy purchase of the codes on show ("我要代购": the checks, the
// confirmation with the fee option and the upload mode, the balances refreshed and checked, then
// request "4" Type 3 or 4 and its answer) and the hand-over of the plan to the syndicate start
// ("发起合买", whose command stays hidden on these pages).
#include "single/fraDcPage.h"

#include "api/Purchase.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/uBuyChecks.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {

// The wanted count typed in the filter frame; fallback when it is empty or no number.
int64_t WantedCount(const TfaDcFilterFrame* f, int64_t fallback)
{
    bool isNumber = false;
    const int64_t wanted = f->edtafter->text().trimmed().toLongLong(&isNumber);
    return isNumber ? wanted : fallback;
}

} // namespace

void TfaDcPage::WireBuying()
{
    connect(actShopping, &QAction::triggered, this, [this] { actShoppingExecute(); });
    connect(acthemai, &QAction::triggered, this, &TfaDcPage::acthemaiExecute);
}

bool TfaDcPage::CheckFilteredPlan()
{
    QPointer<TfaDcPage> self(this);
    if (!IsLogin(false) || !self)
        return false;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注号码，请先智能过滤！"));
        return false;
    }
    if (!GetCode()) {
        ShowErrorBox(this, PassRangeText());
        return false;
    }
    if (!curitms || FFirstPos < 0 || FFirstPos >= curitms->Count())
        return false;
    TfaDcFilterFrame* f = fdcspfltr1;
    return CheckDgDeadline(this, *curitms->Items(FFirstPos), GetAllowregain())
        && CheckCodeCounts(this, f->edtbefore->text(), f->edtafter->text(), FProfile.afterLimit, FProfile.beforeLimit);
}

void TfaDcPage::actShoppingExecute(bool confirmed)
{
    if (Buying() && !confirmed)
        return;   // a purchase is under way
    actShopping->setEnabled(false);
    QPointer<TfaDcPage> self(this);
    const auto release = [self] {
        if (self)
            self->actShopping->setEnabled(true);
    };
    if (!CheckFilteredPlan() || !self)
        return release();

    TfaDcFilterFrame* f = fdcspfltr1;
    const int pass = GetChipMode();
    const int64_t count = CurCode.Count();
    // The codes are the whole selection: no filter service was used, so no fee.
    bool isNumber = false;
    const bool noFee = f->edtbefore->text().trimmed().toLongLong(&isNumber) == count && isNumber;

    // Many codes must reach the lottery well before the first match.
    if (count > DcMaxCount) {
        const TDcItem& first = *curitms->Items(FFirstPos);
        TDateTime deadline = ParseDateTime(JsonRead::Text(first.Js(), "dt_dg"), TDateTime());
        if (!deadline.isValid())
            deadline = first.MatchTime;
        if (GetServerTime().secsTo(deadline) < 60 * 60) {
            ShowErrorBox(this, QStringLiteral("注数>%1注，截止时间为赛前1小时。请重新选择比赛！").arg(DcMaxCount));
            return release();
        }
    }

    int64_t multiple = 1, fee = 0;
    int feeOption = 0;
    bool entrusted = false;
    {
        TfmDgConfirm d(this);
        d.SetCodeMode(QStringLiteral("%1转%2").arg(FCurMatcheName.size()).arg(pass));
        d.FL0 = noFee;
        d.Setmultiple(1);
        d.SetNumber(count);
        d.SetSerFreeMode(DgServiceFreeModal);
        d.SetTransMode(DgTransModal);
        if (UiServices::instance().execDialog(&d) != mrOk || !self)
            return release();
        DgServiceFreeModal = d.SerFreeMode();
        DgTransModal = d.TransMode();
        multiple = d.multiple();
        entrusted = !d.spsknchckrdbx3->isChecked();
        feeOption = d.spsknchckrdbx1->isChecked() ? 0 : 1;
        fee = feeOption == 0 ? d.GetFl() : 0;
    }

    if (!RefreshBalancesWaited(this))
        return;
    if (!CoverCost(this, ProxyBuyNeed(count * 2 * multiple, fee), TPayOrder::CashThenCoins))
        return release();

    TDcProxyBuyForm form;
    form.mid = MatchsID;
    form.number = WantedCount(f, 300);
    form.type = entrusted ? ptEntrust : ptPurchase;
    form.ltid = FProfile.ltid;
    form.issue = cbbissue->currentText();
    form.expression = FcurCode;
    form.description = GetDescription(false);
    form.multiple = multiple;
    form.ct = FProfile.fixedCt ? 1 : f->CodeType();
    if (BeforeDelCount != 0)
        form.codes = CurCode.GetText();
    form.codeCount = count;
    form.lten = pass;
    form.cover = AllowRepeatNotRemind || confirmed;
    form.feeOption = feeOption;

    FDgReqType = form.type;
    const TPageRequestTag tag = Requests.Tag(confirmed);
    const int type = form.type;
    TKxReqJob* job = Purchase::DcProxyBuy(this, form, [self, tag, type](const TPlanResult& r) {
        if (self)
            self->OnDaiGoDone(r, tag, type);
    });
    FDaiGoSlot.Run(job, release);
}

void TfaDcPage::OnDaiGoDone(const TPlanResult& r, const TPageRequestTag& tag, int type)
{
    if (!TakePurchaseReply(this, Requests, tag, r, [this] { actShoppingExecute(true); }))
        return;
    FCurIsBuyCode = true;
    ShowSuccessBox(this, type == ptEntrust ? QStringLiteral("您的委托代购请求已提交，请在投注记录中查询！")
                                           : QStringLiteral("您的代购请求已提交，请在投注记录中查询！"));
}

void TfaDcPage::acthemaiExecute()
{
    if (!CheckFilteredPlan())
        return;
    TfmHeMaiLogin d(this);
    d.xSelMatchID = SelMatchOId;
    d.xFcurCode = FcurCode;
    d.xcuritms = curitms;
    d.xDCurCode = &CurCode;
    d.xcLot = FProfile.kind;
    d.xissue = cbbissue->currentText();
    d.xFilttype = GetChipMode();
    d.xCodeType = fdcspfltr1->CodeType();
    d.xBeforeDelCount = BeforeDelCount;
    d.xAfterFiltNo = WantedCount(fdcspfltr1, 0);
    UiServices::instance().execDialog(&d);
}
