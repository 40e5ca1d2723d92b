// The jingcai page's plan requests: smart filtering, testing and saving of plans (request "4"),
// their replies for the selection they were made for, the remark of a stored test plan and the
// filtering tips.
#include "jingcai/fraJcSpf.h"

#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uPlanProtocol.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/purchase/uBuyChecks.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <climits>

namespace {

// The plan commands, disabled while a request runs.
QList<QAction*> PlanActions(const TfaJcSpf* p)
{
    return {p->actselect, p->actselectHH, p->actTest, p->actbuy};
}

} // namespace

void TfaJcSpf::WirePlans()
{
    connect(actselect, &QAction::triggered, this, &TfaJcSpf::actselectExecute);
    connect(actselectHH, &QAction::triggered, this, &TfaJcSpf::actselectExecute);
    connect(actTest, &QAction::triggered, this, &TfaJcSpf::actTestExecute);
    connect(actbuy, &QAction::triggered, this, &TfaJcSpf::actbuyExecute);
    connect(actBettingTips, &QAction::triggered, this, &TfaJcSpf::actBettingTipsExecute);
}

// =============================================================================================
// Sending

void TfaJcSpf::SendFilterRequest(int type, bool confirmed)
{
    const bool mixed = JcFiltType == jtHH;
    const std::optional<TJcSelection> selection =
        CheckedSelection(mixed ? QStringLiteral("混合过滤仅支持2串1，请选择2-12场比赛") : QString());
    if (!selection)
        return;
    const bool replay = GetAllowregain();
    // On this page the early-plan advice's answer, either one, lets the request go on.
    if (!CheckPlanTiming(this, type, curitms->Items(selection->first)->MatchTime, TAdviceCancel::GoesOn))
        return;
    if (!CheckCodeCounts())
        return;

    TJcPlanForm form;
    form.mid = selection->ids;
    // A smart filter asks for what the custom panel shows; a test or save names the codes on show.
    form.number = type == ptNode ? faJcSpfFilter1->WantedCount(300) : PlanWantedCount(300);
    form.type = type;
    form.lten = GetChipMode();
    form.selection = selection->RequestForm();
    form.codes = CurCode.GetText();
    form.codeCount = CurCode.Count();
    form.issue = cbbissue->currentText();
    form.ct = faJcSpfFilter1->CodeType();
    form.multipleOption = {FMultivaluem, FMultivalueo};
    form.replay = replay;
    form.cover = AllowRepeatNotRemind || confirmed;
    if (mixed)
        form.filtModel = 2;
    form.pickLinked = JcPickLinked;

    SendPagePlanRequest(this, FPlanSlot, confirmed, PlanActions(this), [this, &form](Plans::TDone done) {
        return Plans::JcRequest(this, form, std::move(done));
    });
}

// =============================================================================================
// The reply

void TfaJcSpf::ShowFilledCodes()
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    ShowCodePage(1);
    if (JcFiltType == jtHH) {
        // Mixed play: the planned amount is two yuan a code, the multiple choices start over.
        ShowPlannedAmountOfCodes();
        f->ClearMultiChoices();
    }
}

void TfaJcSpf::OnTestDone(const TPlanResult& r, const TPageRequestTag& tag)
{
    QPointer<TfaJcSpf> self(this);
    const int type = r.type;
    if (!PlanReplyApplies(this, Requests, tag, r, [this, type] { SendFilterRequest(type, true); }))
        return;
    if (!r.info.isEmpty()) {
        if (type == ptTest) {
            AskPlanRemark(this, LotKind::Jc, r.id);
        } else {
            ShowSuccessBox(this, r.info);
        }
        if (!self)
            return;
    }
    if (type == ptTest || type == PtBuy) {
        if (r.hash != Codes.Hash()) {
            CurCode.Clear();
            // The hash is taken only once its codes came.
            const QString text = FetchPlanCodes(this, r.hash);
            if (!self)
                return;
            if (!text.isEmpty()) {
                Codes.TakePlanCodes(r.hash, text, r.bo);
                calcutecodebonus();
            }
            ShowFilledCodes();
        }
    } else {
        FRecommendedCount = 0;   // the codes of the custom count now
        Codes.TakePlanCodes(r.hash, r.code, r.bo);
        ShowFilledCodes();
        CurPlanId = int32_t(r.id);
    }
    if (CurCode.Count() == 0)
        ShowErrorBox(this, Records::CodeFileFailedText);
    if (type == ptNode) {
        FBMindex = 0;
        FBMValue = 1.0;
    } else if (type == PtBuy) {
        TakePurchaseCharge(r);
    }
    FinishPlanReply(this, Codes, type, [this] { SaveCodesToFile(); }, [this] {
        if (actDuiJiang->isEnabled())
            actDuiJiang->trigger();
    });
}

// =============================================================================================
// Commands

int64_t TfaJcSpf::GetSaveCost() const
{
    return PlanProtocol::JcSaveCost(CurCode);
}

void TfaJcSpf::actselectExecute()
{
    if (!IsLogin(false))
        return;
    if (JcFiltType == jtHH) {
        FMultivaluem = 0;
        FMultivalueo = 1;
    }
    SendFilterRequest(ptNode);
}

void TfaJcSpf::actTestExecute()
{
    if (!IsLogin(false))
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注号码，请先智能过滤！"));
        return;
    }
    SendFilterRequest(ptTest);
}

void TfaJcSpf::actbuyExecute()
{
    // Codes already saved, and codes of a replay, go to their text file instead.
    if (Codes.Bought() || GetAllowregain()) {
        SaveCodesToFile();
        return;
    }
    if (Selection.Count() < 2) {
        ShowErrorBox(this, QStringLiteral("请先选择比赛场次！"));
        return;
    }
    if (!IsLogin(false))
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注号码，请先智能过滤！"));
        return;
    }
    const int64_t cost = GetSaveCost();
    if (!CoverSaveCoins(this, cost))
        return;
    if (ShowConfirmBox(this, QStringLiteral("您选择的是%1串1模式，处理后为%2注，购买需要%3Fenlo币，请确认！")
                                 .arg(GetChipMode())
                                 .arg(CurCode.Count())
                                 .arg(cost))
        != mrOk)
        return;
    SendFilterRequest(PtBuy);
}

void TfaJcSpf::actBettingTipsExecute()
{
    if (!IsLogin(false))
        return;
    TJsonReqJob* job = Plans::Tips(this, [this](const Plans::TTipsResult& r) {
        if (!r.ok)
            ShowErrorBox(this, r.error);
        else if (!r.tips.isEmpty())
            ShowInfoBox(this, r.tips.first(), r.tips.mid(1).join(QLatin1Char('\n')));
    });
    job->Run();
}
