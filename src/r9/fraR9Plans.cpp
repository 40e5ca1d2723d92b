// The choose-9 page's plans: smart filtering, testing and saving (request "4" Types 0 to 2) with
// their checks and replies, the proxy purchase of the codes on show (Types 3 and 4: the
// confirmation, the balances refreshed and covered, the answer) and the hand-over of the plan to
// the syndicate start ("发起合买", its command hidden on this page).
#include "r9/fraR9.h"

#include "api/Plans.h"
#include "api/Purchase.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/purchase/frmDgConfirmR9.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/rows/uBetRows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

namespace {
const QString kR9PlansEmptyText = QStringLiteral("没有投注号码，请先智能过滤！");
const QString PassRangeText = QStringLiteral("本软件仅支持9串1~14串1，请选择9~14场比赛！");
const QString BadCountText = QStringLiteral("请输入有效的注数！");

// The plan commands, off while a plan request runs.
QList<QAction*> PlanActions(const TfaR9* p)
{
    // The purchase command is not in this list; its own order switches it through order.enable.
    return {p->actselect, p->actTest, p->actbuy};
}

// Blanks around the number are ignored; empty text, other characters and numbers too large for 64
// bits give 0. So " 120 " reads as 120 and "12a" as 0.
int64_t NumberOf(const QString& text)
{
    bool ok = false;
    const int64_t n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
}

void TfaR9::WirePlans()
{
    connect(actselect, &QAction::triggered, this, &TfaR9::actselectExecute);
    connect(actTest, &QAction::triggered, this, &TfaR9::actTestExecute);
    connect(actbuy, &QAction::triggered, this, &TfaR9::actbuyExecute);
    // Goes through a lambda because triggered carries a checked flag, which a direct connection
    // would pass on as confirmed.
    connect(actShopping, &QAction::triggered, this, [this] { actShoppingExecute(); });
    connect(acthemai, &QAction::triggered, this, &TfaR9::acthemaiExecute);
}

// ---- checks ----------------------------------------------------------------------------------

bool TfaR9::SecondTab() const
{
    // Asks the strip and not the stacked page. The checks, the form and the purchase snapshot
    // choose between single settings and groups by this answer.
    return fr9fltr1->pg1->currentIndex() == 1;
}

void TfaR9::SetTabsEnabled(bool on)
{
    fr9fltr1->pg1->setEnabled(on);
    fr9fltr1->pgcParam->setEnabled(on);
}

QString TfaR9::PrizeRangeText() const
{
    return QStringLiteral("%1-%2").arg(fr9fltr1->spnedtmin->value()).arg(fr9fltr1->spnedtmax->value());
}

// An empty result means the user has already been told, so callers just stop. Use CurrentSelection
// where no message may appear.
std::optional<TR9Selection> TfaR9::CheckedSelection()
{
    std::optional<TR9Selection> selection = CurrentSelection();
    if (!selection)
        ShowErrorBox(this, PassRangeText);
    return selection;
}

// endMinutes moves the closing time forward: with a close at 20:00 and 60 minutes, 19:00 exactly
// still passes and one second later is refused. The clock is the server's, so a wrong local clock
// does not open or close the sale.
bool TfaR9::CheckSaleTimes(int endMinutes)
{
    const TDateTime now = GetServerTime();
    if (FList.Sdate() > now) {
        ShowErrorBox(this, QStringLiteral("您选择的比赛还未开售，不能测试或者保存！"));
        return false;
    }
    if (FList.Edate().addSecs(-60 * qint64(endMinutes)) < now) {
        ShowErrorBox(this, QStringLiteral("您选择的比赛已经停售，不能测试或者保存！"));
        return false;
    }
    return true;
}

// The active tab decides which counts matter. On the first tab it is the typed after count; on the
// second there must be at least one group and a before count of 1 or more. Both paths end in a
// shared limit check that shows no message from here.
bool TfaR9::CheckPlanCounts(TR9CountCheck check)
{
    TfaR9Filter* f = fr9fltr1;
    if (!SecondTab()) {
        if (f->AfterCount() <= 0) {
            ShowErrorBox(this, BadCountText);
            return false;
        }
        // The before count at least the after count, and the limits of both.
        return CheckCodeCounts(this, f->edtbefore->text(), f->edtafter->text());
    }
    // The groups ask for their own counts: the first tab's after count is no bound here.
    if (f->lstparam.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请先设置组合参数内容！"));
        return false;
    }
    // UpDateState writes "0" into this edit while fewer than nine matches are picked, hence the
    // text about the match range.
    const int64_t before = NumberOf(f->edtbefore->text());
    if (before < 1) {
        ShowErrorBox(this, PassRangeText);
        return false;
    }
    if (check == TR9CountCheck::Plan) {
        for (const TR9ParamRowGrd* row : f->lstparam) {
            // A group may ask for as many codes as the selection yields but not more: with 500
            // before filtering, 500 passes and 501 is refused. The purchase skips this comparison.
            if (row->zhu() > before) {
                ShowErrorBox(this, BadCountText);
                return false;
            }
        }
    }
    return CheckCodeLimits(this, f->edtbefore->text(), f->edtafter->text());
}

bool TfaR9::SignedInWithCodes()
{
    QPointer<TfaR9> self(this);
    // The log-in may run a dialog, during which the page can be destroyed. IsLogin has to be
    // evaluated first and self afterwards, before any member is touched.
    if (!IsLogin(false) || !self)   // the log-in dialog only when nobody is signed in
        return false;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kR9PlansEmptyText);
        return false;
    }
    return true;
}

// ---- smart filter, test, save --------------------------------------------------------------

void TfaR9::actselectExecute()
{
    // Codes are not required here, as this request is the one that fetches them, so
    // SignedInWithCodes would be the wrong check.
    QPointer<TfaR9> self(this);
    if (!IsLogin(false) || !self)
        return;
    // Comes before Test because PlanForm reads the removal state of Codes when it decides whether
    // to send them.
    Codes.ForgetRemovals();
    Test(ptNode);
}

void TfaR9::actTestExecute()
{
    if (SignedInWithCodes())
        Test(ptTest);
}

void TfaR9::actbuyExecute()
{
    // Codes of a saved or bought plan, and codes of a replay, go to a file instead.
    if (Codes.Bought() || GetAllowregain()) {
        SaveCodesToTxt();
        return;
    }
    if (SelMatchID.size() < 9) {
        ShowErrorBox(this, QStringLiteral("请先选择比赛场次！"));
        return;
    }
    if (!SignedInWithCodes())
        return;
    QPointer<TfaR9> self(this);
    const int64_t cost = PlanProtocol::DcSaveCost(CurCode.Count(), false);
    if (!CoverSaveCoins(this, cost))
        return;
    // The dialog gives a multiple of 1 whatever the first tab holds. Its result is tested before
    // self, since the page may have gone while it was open.
    if (ShowConfirmBox(this, QStringLiteral("您选择的是%1转9模式，处理后为%2注，倍数%3倍，购买需要%4Fenlo币，请确认！")
                                 .arg(SelMatchID.size())
                                 .arg(CurCode.Count())
                                 .arg(1)
                                 .arg(cost))
            != mrOk
        || !self)
        return;
    Test(PtBuy);
}

// Collects the request from the controls as they stand now and changes nothing. Test and
// PurchaseOnShow both use it, so a filter and a purchase describe the selection in the same way.
TR9PlanForm TfaR9::PlanForm(const TR9Selection& selection, int type, bool confirmed) const
{
    TfaR9Filter* f = fr9fltr1;
    TR9PlanForm form;
    // Imported codes go as "code" in place of the expression.
    form.fs = !FcurIsLoad;
    form.mid = selection.matchIds;
    // 300 stands in when the edit holds no whole number. Test gets that far only on the second
    // tab, because CheckPlanCounts refuses such a count on the first.
    form.number = fr9fltr1->WantedCount(300);
    if (SecondTab())
        form.groups = f->ReadToCfg();
    form.type = type;
    form.code = FcurIsLoad ? CurCode.GetText() : selection.expression;
    form.prizeRange = PrizeRangeText();
    // The codes are left out only when they are the last smart filter's, unchanged.
    if (Codes.BeforeDelCount() != 0 || SecondTab() || f->AfterCount() != CurCode.Count())
        form.codes = CurCode.GetText();
    form.codeCount = CurCode.Count();
    form.issue = GetIssueText();
    form.ct = f->CodeType();
    form.replay = GetAllowregain();
    form.cover = AllowRepeatNotRemind || confirmed;
    return form;
}

// Runs the checks from cheap to final and sends the request only when they have passed. A
// confirmed call is the repeat made from OnTestDone; it passes the check for a running request and
// builds its form anew from the current controls.
void TfaR9::Test(int type, bool confirmed)
{
    if (Requesting() && !confirmed)
        return;   // a plan request is under way
    QPointer<TfaR9> self(this);
    SetTabsEnabled(false);
    // The tabs come back once the request has gone or a check has stopped it.
    const auto tabs = qScopeGuard([self] {
        if (self)
            self->SetTabsEnabled(true);
    });
    const std::optional<TR9Selection> selection = CheckedSelection();
    if (!selection)
        return;
    // A smart filter on a replay skips the sale times; testing and saving do not.
    if (!(GetAllowregain() && type == ptNode)) {
        if (!CheckSaleTimes(0))
            return;
        const TDateTime now = GetServerTime();
        if (type == PtBuy && now.secsTo(FList.Edate()) < 20 * 60) {
            // Whole minutes, rounded down: 1199 seconds left shows 19, while 1200 seconds brings
            // no question.
            const qint64 minutes = now.secsTo(FList.Edate()) / 60;
            if (ShowConfirmBox(this, QStringLiteral("离停售时间只有%1分钟了，网站有可能已经停止投注，确认要保存吗？").arg(minutes))
                    != mrOk
                || !self)
                return;
        }
    }
    if (!CheckPlanCounts(TR9CountCheck::Plan))
        return;

    const TR9PlanForm form = PlanForm(*selection, type, confirmed);
    // The lambda refers to the local form, so it has to be run before Test returns.
    SendPagePlanRequest(this, FPlanSlot, confirmed, PlanActions(this), [this, &form](Plans::TDone done) {
        return Plans::R9Request(this, form, std::move(done));
    });
}

void TfaR9::OnTestDone(const TPlanResult& r, const TPageRequestTag& tag)
{
    const int type = r.type;
    // A failure keeps the codes on show.
    const std::optional<bool> codesCame = TakePlanReply(
        this, Requests, tag, r, LotKind::R9, Codes, [this, type] { Test(type, true); }, [this] { ShowCode(1); });
    if (!codesCame)
        return;
    QPointer<TfaR9> self(this);
    const bool fetchFailed = !*codesCame;
    Codeinfo1 = r.ainfo1;
    Codeinfo2 = r.ainfo2;
    // What a save cost is taken, whatever came of its codes.
    if (type == PtBuy)
        TakePurchaseCharge(r);
    if (fetchFailed || CurCode.Count() == 0) {
        ShowErrorBox(this, Records::CodeFileFailedText);
        return;
    }
    // actbuyExecute reads this flag to choose between saving a plan and writing a file, so a new
    // set of codes has to reset it.
    Codes.SetBought(false);
    if (type == ptNode || type == ptTest) {
        // Groups of 100 codes at multiple 1 and 50 at multiple 2 expect 100 + 100 = 200, so a
        // reply of 180 brings the notice. On the first tab expected stays 0 and the typed count is
        // compared instead. The notice does not stop the handling: the codes are kept and the
        // reply is finished.
        const int64_t expected = SecondTab() ? fr9fltr1->CalTotalCount() : 0;
        const int64_t count = CurCode.Count();
        if ((expected <= 0 && fr9fltr1->AfterCount() != count) || (expected > 0 && expected != count)) {
            ShowErrorBox(this, QStringLiteral("您设定的处理后注数过高,实际满足条件过滤注数低于您的处理后注数."));
            if (!self)
                return;
        }
    }
    FinishPlanReply(this, Codes, type, [this] { SaveCodesToTxt(); }, [this] { actDuiJiangExecute(); });
}

// ---- proxy purchase ------------------------------------------------------------------------

QString TfaR9::GetDescription() const
{
    TDcItems selected;
    const QList<TR9DetailRowGrd*> rows = MatchRows();
    for (const QString& oid : SelMatchOId) {
        // SelMatchOId holds row numbers from 1 as text, so "5" means rows[4]. Text that is no
        // number gives -1 and is skipped.
        const int i = oid.toInt() - 1;
        if (i >= 0 && i < rows.size() && rows[i]->FDataItm)
            selected.Add(rows[i]->FDataItm);
    }
    return PlanDescriptionText(selected, true);
}

// True when nothing has been filtered out, that is when the codes on show are as many as the
// before count.
bool TfaR9::WholeSelection() const
{
    // Imported codes are never the selection's, however many there are.
    return !SecondTab() && !FcurIsLoad && NumberOf(fr9fltr1->edtbefore->text()) == CurCode.Count();
}

// Takes the purchase values once, so that confirming, covering and sending work from the same copy
// even if the controls change meanwhile. Empty when fewer than nine matches are picked.
std::optional<TPurchaseSnapshot> TfaR9::PurchaseOnShow() const
{
    const std::optional<TR9Selection> selection = CurrentSelection();
    if (!selection)
        return std::nullopt;
    const TR9PlanForm plan = PlanForm(*selection, ptPurchase, false);
    TPurchaseSnapshot s;
    s.selection = plan.code;
    s.matchIds = plan.mid;
    s.matches = CurrentSel;
    s.pass = 9;
    s.count = CurCode.Count();
    s.codes = CurCode.GetText();
    s.issue = plan.issue;
    // Groups carry their own multiples in "mu", so the outer multiple stays 1 for them.
    s.multiple = SecondTab() ? 1 : fr9fltr1->spnedtmulti->value();
    s.wanted = plan.number;
    s.codeType = plan.ct;
    s.description = GetDescription();
    // Absent groups are stored as JSON null, which PurchaseForm reads back as not set.
    s.extra["groups"] = plan.groups.value_or(Json());
    s.extra["prizeRange"] = plan.prizeRange.toStdString();
    // The codes are left out of the request when they are the last smart filter's, unchanged.
    s.extra["sendCodes"] = plan.codes.has_value();
    s.extra["wholeSelection"] = WholeSelection();
    return s;
}

TR9PurchaseForm TfaR9::PurchaseForm(const TPurchaseSnapshot& s, const TPurchaseChoice& choice, bool cover)
{
    auto form = ProxyBuyForm<TR9PurchaseForm>(s, choice, cover);
    if (!s.extra["groups"].is_null())
        form.groups = s.extra["groups"];
    form.code = s.selection;
    form.prizeRange = QString::fromStdString(s.extra["prizeRange"].get<std::string>());
    return form;
}

// Fills an order with the steps of this page and leaves their sequence to FPurchase. The lambdas
// capture nothing but this, so they need no local variable of this call, but the page has to be
// alive when they run.
void TfaR9::actShoppingExecute(bool confirmed)
{
    TPurchaseOrder order;
    order.enable = [this](bool on) { actShopping->setEnabled(on); };
    order.checks = [this] {
        // The first failing check shows its message and keeps the later ones from running.
        return SignedInWithCodes() && CheckedSelection() && CheckPlanCounts(TR9CountCheck::Purchase) && CheckSaleTimes(R9DgDeadline);
    };
    order.current = [this] { return PurchaseOnShow(); };
    order.confirm = [this](const TPurchaseSnapshot& s, TPurchaseChoice& choice) {
        TfmDgConfirmR9 d(this);
        d.SetFL0(s.extra["wholeSelection"].get<bool>());
        d.SetCodeMode(r9codemode);
        if (!RunProxyConfirmation(this, d, s, DgTransModal, choice))
            return false;
        // The fee shown is the fee tested and the fee the service takes.
        choice.fee = d.GetFl();
        return true;
    };
    order.cover = [this](const TPurchaseSnapshot& s, const TPurchaseChoice& choice) {
        // 100 codes at a multiple of 3 give 2 x 100 x 3 = 600, to which the fee chosen in the
        // confirmation is passed along; cover therefore has to follow confirm.
        return CoverCost(this, ProxyBuyNeed(2 * s.count * choice.multiple, choice.fee), TPayOrder::CoinsThenCash);
    };
    order.send = [this](const TPurchaseSnapshot& s, const TPurchaseChoice& choice, bool cover, Plans::TDone done) {
        FDgReqType = choice.type;
        return Purchase::R9Purchase(this, PurchaseForm(s, choice, cover), std::move(done));
    };
    order.success = [](const TPurchaseChoice& choice) {
        return choice.type == ptPurchase ? QStringLiteral("代购方案已提交出票！请在投注记录中查看出票状态！")
                                         : QStringLiteral("方案委托成功！请在投注记录中查看出票状态！");
    };
    // From then on actbuyExecute writes these codes to a file instead of saving them again.
    order.bought = [this] { Codes.SetBought(true); };
    FPurchase.Run(order, confirmed);
}

// ---- syndicate start -----------------------------------------------------------------------

void TfaR9::acthemaiExecute()
{
    if (!SignedInWithCodes())
        return;
    const std::optional<TR9Selection> selection = CheckedSelection();
    // The sale counts as closed 60 minutes early here, while Test uses the closing time itself.
    if (!selection || !CheckSaleTimes(60))
        return;
    TfmHeMaiLogin d(this);
    // Takes the row numbers of SelMatchOId, not the match indexes of SelMatchID.
    d.xSelMatchID = SelMatchOId;
    d.xFcurCode = selection->expression;
    d.xcuritms = curitms;
    // A pointer to the page's own list and not a copy, so the list has to stay in place while the
    // dialog is open.
    d.xRCurCode = &CurCode;
    d.xcLot = LotKind::R9;
    d.xissue = GetIssueText();
    d.xCodeType = fr9fltr1->CodeType();
    d.xFilttype = 9;
    d.xReqBonus = PrizeRangeText();
    d.xBeforeDelCount = Codes.BeforeDelCount();
    d.xAfterFiltNo = fr9fltr1->AfterCount();
    UiServices::instance().execDialog(&d);
}
