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

// Describes a purchase as a TPurchaseOrder whose steps are callbacks on the page and leaves
// running them to FPurchase. PurchaseOnShow puts the selection, codes and count into a snapshot;
// the confirm step fills the choice from its dialog, and the cover and send steps work from these
// two. The syndicate start shares the first gate, CheckFilteredPlan, but then hands the page's
// state to a dialog of its own.
void TfaDcPage::WireBuying()
{
    // The lambda drops the signal's checked flag; a direct connection would pass it on as
    // confirmed.
    connect(actShopping, &QAction::triggered, this, [this] { actShoppingExecute(); });
    connect(acthemai, &QAction::triggered, this, &TfaDcPage::acthemaiExecute);
}

bool TfaDcPage::CheckFilteredPlan()
{
    // IsLogin may wait in a dialog and the page can be gone when it returns, so the guard is
    // tested before the next member is read.
    QPointer<TfaDcPage> self(this);
    if (!IsLogin(false) || !self)
        return false;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注号码，请先智能过滤！"));
        return false;
    }
    const std::optional<TDcSelection> selection = CurrentSelection();
    if (!selection) {
        ShowErrorBox(this, PassRangeText());
        return false;
    }
    TfaDcFilterFrame* f = fdcspfltr1;
    // CurrentSelection has already tested that curitms is set and firstPos lies below its count,
    // so the item can be looked up here.
    return CheckDgDeadline(this, *curitms->Items(selection->firstPos), GetAllowregain())
        && CheckCodeCounts(this, f->edtbefore->text(), f->edtafter->text(), FProfile.afterLimit, FProfile.beforeLimit);
}

std::optional<TPurchaseSnapshot> TfaDcPage::PurchaseOnShow() const
{
    const std::optional<TDcSelection> selection = CurrentSelection();
    if (!selection)
        return std::nullopt;
    TfaDcFilterFrame* f = fdcspfltr1;
    TPurchaseSnapshot s;
    s.selection = selection->expression;
    s.matchIds = selection->matchIds;
    s.matches = selection->names.size();
    s.pass = selection->pass;
    s.count = CurCode.Count();
    s.codes = CurCode.GetText();
    // The codes go along once some were removed by hand.
    s.extra["sendCodes"] = Codes.BeforeDelCount() != 0;
    s.issue = cbbissue->currentText();
    s.wanted = f->WantedCount(300);
    s.codeType = FProfile.fixedCt ? 1 : f->CodeType();
    s.description = GetDescription(false);
    // The codes are the whole selection: no filter service was used, so no fee.
    bool isNumber = false;
    // The text must parse as well as match, because toLongLong gives 0 for unreadable text. With
    // 1024 before filtering and 1024 codes left noFee is true; with 1000 left it is false.
    s.extra["noFee"] = f->edtbefore->text().trimmed().toLongLong(&isNumber) == s.count && isNumber;
    s.extra["firstPos"] = selection->firstPos;
    return s;
}

void TfaDcPage::actShoppingExecute(bool confirmed)
{
    TPurchaseOrder order;
    order.enable = [this](bool on) { actShopping->setEnabled(on); };
    order.checks = [this] { return CheckFilteredPlan(); };
    order.current = [this] { return PurchaseOnShow(); };
    order.confirm = [this](const TPurchaseSnapshot& s, TPurchaseChoice& choice) {
        // Many codes must reach the lottery well before the first match.
        if (s.count > DcMaxCount) {
            const TDcItem& first = *curitms->Items(s.extra["firstPos"].get<int>());
            TDateTime deadline = ParseDateTime(JsonRead::Text(first.Js(), "dt_dg"), TDateTime());
            // Without a readable dt_dg the match time itself counts as the deadline.
            if (!deadline.isValid())
                deadline = first.MatchTime;
            // A deadline already past gives negative seconds and is refused too. At 18:45 a 19:30
            // deadline leaves 2700 s, under 3600, and stops the purchase; exactly 3600 s passes.
            if (GetServerTime().secsTo(deadline) < 60 * 60) {
                ShowErrorBox(this, QStringLiteral("注数>%1注，截止时间为赛前1小时。请重新选择比赛！").arg(DcMaxCount));
                return false;
            }
        }
        TfmDgConfirm d(this);
        d.SetCodeMode(QStringLiteral("%1转%2").arg(s.matches).arg(s.pass));
        d.FL0 = s.extra["noFee"].get<bool>();
        d.SetSerFreeMode(DgServiceFreeModal);
        if (!RunProxyConfirmation(this, d, s, DgTransModal, choice))
            return false;
        // Written back only after the confirmation, so a cancelled dialog leaves the remembered
        // mode as it was.
        DgServiceFreeModal = d.SerFreeMode();
        choice.feeOption = d.spsknchckrdbx1->isChecked() ? 0 : 1;
        choice.fee = choice.feeOption == 0 ? d.GetFl() : 0;
        return true;
    };
    order.cover = [this](const TPurchaseSnapshot& s, const TPurchaseChoice& choice) {
        // Each code counts 2 per multiple: 120 codes at multiple 5 give 1200, and the fee goes in
        // separately.
        return CoverCost(this, ProxyBuyNeed(s.count * 2 * choice.multiple, choice.fee), TPayOrder::CashThenCoins);
    };
    order.send = [this](const TPurchaseSnapshot& s, const TPurchaseChoice& choice, bool cover, Plans::TDone done) {
        auto form = ProxyBuyForm<TDcProxyBuyForm>(s, choice, cover);
        form.ltid = FProfile.ltid;
        form.expression = s.selection;
        form.feeOption = choice.feeOption;
        FDgReqType = form.type;
        return Purchase::DcProxyBuy(this, form, std::move(done));
    };
    order.success = [](const TPurchaseChoice& choice) { return ProxyBuySentText(choice.type); };
    // Once this is set, actbuyExecute writes the codes to files instead of requesting a paid save.
    order.bought = [this] { Codes.SetBought(true); };
    FPurchase.Run(order, confirmed);
}

void TfaDcPage::acthemaiExecute()
{
    if (!CheckFilteredPlan())
        return;
    const std::optional<TDcSelection> selection = CurrentSelection();
    if (!selection)
        return;
    TfmHeMaiLogin d(this);
    d.xSelMatchID = SelMatchOId;
    d.xFcurCode = selection->expression;
    d.xcuritms = curitms;
    // A pointer to the page's own list, not a copy; d ends with this method, after execDialog has
    // returned.
    d.xDCurCode = &CurCode;
    d.xcLot = FProfile.kind;
    d.xissue = cbbissue->currentText();
    d.xFilttype = selection->pass;
    d.xCodeType = fdcspfltr1->CodeType();
    d.xBeforeDelCount = Codes.BeforeDelCount();
    d.xAfterFiltNo = fdcspfltr1->WantedCount(0);
    UiServices::instance().execDialog(&d);
}
