// The single-match pages' plan requests: the bet expression of the selection, smart filtering,
// testing and saving of plans (request "4"), their replies for the selection they were made
// for, the remark of a stored test plan and the save price.
#include "single/fraDcPage.h"

#include "api/Plans.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uPlanProtocol.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/purchase/uBuyChecks.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {
// Turns the picked rows into a bet expression, sends it as a plan request and acts on the reply.
// SelectionOnShow reads the rows and CurrentSelection lets only a usable result through, which the
// code that indexes curitms by firstPos depends on. The three commands make their own checks and
// then give Test a type; Test builds the form and sends it. OnTestDone takes the reply and can
// have Test run a second time with confirmed set.
const QString kDcPlansEmptyText = QStringLiteral("没有投注号码，请先智能过滤！");

// The plan commands, disabled while a request runs.
QList<QAction*> PlanActions(const TfaDcPage* p)
{
    return {p->actselect, p->actTest, p->actbuy};
}
}

void TfaDcPage::WirePlans()
{
    connect(actselect, &QAction::triggered, this, &TfaDcPage::actselectExecute);
    connect(actTest, &QAction::triggered, this, &TfaDcPage::actTestExecute);
    connect(actbuy, &QAction::triggered, this, &TfaDcPage::actbuyExecute);
}

TDcSelection TfaDcPage::SelectionOnShow() const
{
    TDcSelection selection;
    QStringList ids;
    for (const TDcRowView& v : RowViews()) {
        if (v.picks.trimmed().isEmpty() || !v.item)
            continue;
        ids << QString::number(v.item->Index);
        selection.names << v.item->Hosts + QStringLiteral(" VS ") + v.item->Away;
        // oid counts from 1 and positions from 0, so oid 3 is position 2. firstPos keeps the first
        // picked row, while lastPos ends on the last.
        const int position = v.oid - 1;
        if (selection.firstPos < 0)
            selection.firstPos = position;
        selection.lastPos = position;
    }
    // When every match is a banker the bankers stand alone.
    QString text = GetSelectionText();
    if (text.endsWith(QLatin1Char('$')))
        text.chop(1);
    selection.pass = GetChipMode();
    // With tag X, text T and pass 3 this reads X|T|3*1.
    selection.expression = QStringLiteral("%1|%2|%3*1").arg(FProfile.expressionTag, text).arg(selection.pass);
    selection.matchIds = ids.join(QLatin1Char(','));
    return selection;
}

std::optional<TDcSelection> TfaDcPage::CurrentSelection() const
{
    TDcSelection selection = SelectionOnShow();
    // Too few matches, no item list or a position past its end all give nullopt, which callers
    // must test before they use firstPos.
    if (selection.names.size() < FProfile.passMin || !curitms || selection.firstPos >= curitms->Count())
        return std::nullopt;
    return selection;
}

QString TfaDcPage::PassRangeText() const
{
    return QStringLiteral("本软件仅支持%1串1~%2串1，请选择%1~%3场比赛！")
        .arg(FProfile.passMin)
        .arg(FProfile.passMax)
        .arg(FProfile.matchesMax);
}

void TfaDcPage::Test(int type, bool confirmed)
{
    TfaDcFilterFrame* f = fdcspfltr1;
    const std::optional<TDcSelection> selection = CurrentSelection();
    if (!selection) {
        ShowErrorBox(this, PassRangeText());
        return;
    }
    // The advice's Cancel ends the request on this page.
    QPointer<TfaDcPage> self(this);
    // The page can be destroyed while the advice waits for an answer, so self is tested before the
    // members below are read.
    if (!CheckPlanTiming(this, type, curitms->Items(selection->firstPos)->MatchTime, TAdviceCancel::Ends) || !self)
        return;
    if (!CheckCodeCounts(this, f->edtbefore->text(), f->edtafter->text(), FProfile.afterLimit, FProfile.beforeLimit))
        return;

    TDcPlanForm form;
    form.mid = selection->matchIds;
    form.number = f->WantedCount(300);
    form.type = type;
    form.ltid = FProfile.ltid;
    form.issue = cbbissue->currentText();
    form.expression = selection->expression;
    // Without a removal by hand form.codes is left alone and only the count goes along.
    if (Codes.BeforeDelCount() != 0)
        form.codes = CurCode.GetText();
    form.codeCount = CurCode.Count();
    form.ct = FProfile.fixedCt ? 1 : f->CodeType();
    form.replay = GetAllowregain();
    form.lten = selection->pass;
    form.cover = AllowRepeatNotRemind || confirmed;

    // form is captured by reference, so the lambda has to run before Test returns; kept for later
    // it would read a dead local.
    SendPagePlanRequest(this, FPlanSlot, confirmed, PlanActions(this), [this, &form](Plans::TDone done) {
        return Plans::DcRequest(this, form, std::move(done));
    });
}

void TfaDcPage::OnTestDone(const TPlanResult& r, const TPageRequestTag& tag)
{
    const int type = r.type;
    const std::optional<bool> codesCame = TakePlanReply(
        this, Requests, tag, r, FProfile.kind, Codes, [this, type] { Test(type, true); }, [this] { ShowCode(1); });
    // An empty optional ends the handling, while false means the reply counts but its codes did
    // not come; that case shows an error below and goes on.
    if (!codesCame)
        return;
    // Codes of a new reply are no saved plan's until a save says so.
    Codes.SetBought(false);
    if (!*codesCame || CurCode.Count() == 0)
        ShowErrorBox(this, Records::CodeFileFailedText);
    // The charge is taken even when the codes failed to arrive, since the error box above does not
    // return.
    if (type == PtBuy)
        TakePurchaseCharge(r);
    FinishPlanReply(this, Codes, type, [this] { SaveCodesToTxt(); }, [this] { actDuiJiangExecute(); });
}

bool TfaDcPage::SaveIsFree() const
{
    return PlanProtocol::WelfareFree(WelfareTimes, WelfareUserDate, CurUser.registdate, GetServerTime());
}

int64_t TfaDcPage::GetSaveCost(int64_t n) const
{
    return PlanProtocol::DcSaveCost(n, SaveIsFree());
}

void TfaDcPage::actselectExecute()
{
    if (!IsLogin(false))
        return;
    // Must precede Test, which reads BeforeDelCount to decide whether the codes on show go into
    // the form.
    Codes.ForgetRemovals();
    Test(ptNode);
}

void TfaDcPage::actTestExecute()
{
    if (!IsLogin(false))
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kDcPlansEmptyText);
        return;
    }
    Test(ptTest);
}

void TfaDcPage::actbuyExecute()
{
    // Codes of a saved or bought plan, and codes of a replay, go to files instead.
    if (Codes.Bought() || GetAllowregain()) {
        SaveCodesToTxt();
        return;
    }
    if (SelMatchID.size() < FProfile.passMin) {
        ShowErrorBox(this, QStringLiteral("请先选择比赛场次！"));
        return;
    }
    if (!IsLogin(false))
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kDcPlansEmptyText);
        return;
    }
    const bool free = SaveIsFree();
    const int64_t cost = PlanProtocol::DcSaveCost(CurCode.Count(), free);
    // At cost 0 the coin check is skipped; otherwise coins that are not covered end the save
    // before the question below.
    if (cost > 0
        && !CoverSaveCoins(this, cost))
        return;
    if (ShowConfirmBox(this,
                       QStringLiteral("您选择的是%1转%2模式，处理后为%3注，购买需要%4Fenlo币，请确认！")
                           .arg(SelMatchID.size())
                           .arg(GetChipMode())
                           .arg(CurCode.Count())
                           .arg(cost),
                       free ? QStringLiteral("欢迎参加Vornex做单免Fenlo币活动！") : QString())
        != mrOk)
        return;
    // Test runs its own selection, timing and count checks, so the save can still stop after the
    // confirmation.
    Test(PtBuy);
}
