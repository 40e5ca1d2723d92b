// The jingcai page's system recommendation: the service's recommended two-match tickets put
// into the code list and registered as a plan, and the risk of a two-match plan against the
// recommendation (Ctrl+B mixed play, F7 win/draw/lose).

#include "jingcai/fraJcSpf.h"

#include "api/Plans.h"
#include "api/Recommend.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcSysCalc.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/rows/uJcMatchRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {
const QString TwoToTwelveText = QStringLiteral("系统推荐注数仅支持2串1，请选择2-12场比赛");

}

// ---- the recommendation road ---------------------------------------------------------------------

void TfaJcSpf::RecommendClick()
{
    if (!IsLogin(false))
        return;
    // Every picked match covers all its results: its all box ticked.
    bupdatecode = false;
    // The rows change while bupdatecode is false, and one UpdateSelection afterwards takes in all
    // of them. Rows without a pick, or whose all box is disabled or already ticked, are left
    // alone.
    for (TJcDetailRowGrd* row : GridRows())
        if (!row->sort310value().trimmed().isEmpty() && row->rball && row->rball->isEnabled() &&
            !row->rball->isChecked())
            row->rball->setCheckedByCode(true);
    bupdatecode = true;
    UpdateSelection();
    const std::optional<TJcSelection> selection = CheckedSelection(TwoToTwelveText);
    if (!selection)
        return;
    // Tagged after the picks were widened; a tag taken earlier would belong to the previous
    // selection.
    const TPageRequestTag tag = Requests.Tag();
    TJsonReqJob* job = Recommend::RateSetMulti(this, JcFiltType == jtHH ? 2 : 0, selection->ids, 10000,
                                               [this, tag](const TRateSetMultiResult& r) { OnRateSetMultiDone(r, tag); });
    // The button is off while the job runs, so a second click cannot start another. It comes back
    // when the thread finishes, whatever the result. The connection hangs on qApp and the guard
    // covers a button destroyed in the meantime.
    SkinButton* button = faJcSpfFilter1->spsknbtn1;
    button->setEnabled(false);
    QPointer<SkinButton> guard(button);
    connect(job, &QThread::finished, qApp, [guard] {
        if (guard)
            guard->setEnabled(true);
    });
    job->Run();
}

// Puts the recommended tickets into the code list and goes straight on to SubmitSysRecommend,
// which registers them as a plan.
void TfaJcSpf::OnRateSetMultiDone(const TRateSetMultiResult& r, const TPageRequestTag& tag)
{
    if (!Requests.IsCurrent(tag))
        return;   // the selection changed while the service computed
    if (!r.ok) {
        // With no tickets to recommend, the user is offered the custom count instead, and a yes
        // switches the host to that filter model.
        if (r.noTickets) {
            if (ShowErrorFilterBox(this, r.error, QStringLiteral("或点击自定义过滤按钮体验自定义注数！")) == mrYes)
                if (TLotteryHost* host = LotteryHost())
                    host->SetJcFilterModel(1);
        } else {
            ShowErrorBox(this, r.error);
        }
        return;
    }
    QStringList lines;
    // Whatever follows the first colon is replaced by a multiple of 1, so a line "abc:7" becomes
    // "abc:1".
    for (const QString& line : r.codes)
        lines << line.section(u':', 0, 0) + QStringLiteral(":1");
    FillCodes(lines.join(QStringLiteral("\r\n")));
    CurCode.SetMultiple(1);
    SubmitSysRecommend();
    // The backup belongs to the codes just replaced. If it were kept, the next change of multiples
    // would bring those old codes back.
    HasBackUp = false;
}

// Sends the selection and the number of codes as a smart filter plan of two-match passes. The
// codes on show stay in the list, and OnSysRecommendDone ties them to the plan by its hash.
void TfaJcSpf::SubmitSysRecommend()
{
    const std::optional<TJcSelection> selection = CheckedSelection(TwoToTwelveText);
    if (!selection)
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("计算号码获取失败！"));
        return;
    }
    TfaJcSpfFilter* f = faJcSpfFilter1;
    // A mixed recommendation may hold more codes than the selection has bets: "处理后" shows no
    // more than the bets ("处理前"), which the count check of the test, save, purchase and
    // syndicate asks for; the requests still send the codes' own count.
    FRecommendedCount = CurCode.Count();
    {
        const QSignalBlocker quiet(f->edtafter);
        // With 30 codes and 20 bets this shows 20, while FRecommendedCount keeps 30 for the
        // requests.
        f->edtafter->setText(QString::number(std::min<int64_t>(CurCode.Count(), nChipCount)));
    }
    f->splblafter2->setText(TfaJcSpfFilter::RecommendCountHtml(CurCode.Count()));
    // Back to the same multiple of 1 for every code, in step with the option sent below, so that a
    // later test or save does not send an older choice.
    FMultivaluem = 0;
    FMultivalueo = 1;

    TJcPlanForm form;
    form.mid = selection->ids;
    form.number = CurCode.Count();
    form.type = ptNode;
    form.lten = 2;
    form.selection = selection->RequestForm();
    form.issue = cbbissue->currentText();
    form.ct = 1;
    form.multipleOption = {0, 1};
    form.replay = GetAllowregain();
    form.cover = true;
    form.filtModel = int(JcFiltType);
    form.pickLinked = JcPickLinked;
    const TPageRequestTag tag = Requests.Tag();
    TKxReqJob* job = Plans::JcRequest(this, form, [this, tag](const TPlanResult& r) { OnSysRecommendDone(r, tag); });
    FSysRecommendSlot.Run(job, {});
}

void TfaJcSpf::OnSysRecommendDone(const TPlanResult& r, const TPageRequestTag& tag)
{
    SetStatusText(QString());
    switch (Requests.ReplyAction(tag, r.ok, r.repeat)) {
    case TPageReplyAction::Stale:
        return;
    case TPageReplyAction::AskRepeat:
        // A confirmed repeat sends the smart filter again, "cover" now true.
        AskRepeat(this, [this] { SendFilterRequest(ptNode, true); });
        return;
    case TPageReplyAction::ShowError:
        ShowErrorBox(this, r.error);
        return;
    case TPageReplyAction::Apply:
        break;
    }
    SetStatusText(QStringLiteral("计算耗时:") + r.elapsed);
    if (!r.info.isEmpty())
        ShowSuccessBox(this, r.info);
    // Only the hash is taken, as the codes are already in the list. A later test or purchase reply
    // with the same hash then needs no fetch in OnTestDone.
    Codes.TakeHash(r.hash);
    CurPlanId = int32_t(r.id);
    ShowCodePage(1);
    ShowAfterCount();
    ShowPlannedAmountOfCodes();
    // The planned amount was just derived from the codes, so no earlier choice of spreading may
    // stay ticked.
    faJcSpfFilter1->ClearMultiChoices();
    if (GetAllowregain())
        actDuiJiangExecute();
}

// ---- figures drawn from the code list ---------------------------------------------------------------

void TfaJcSpf::ShowAfterCount()
{
    // nChipCount is what "处理前" shows: the bets of the selection (0 below two matches).
    faJcSpfFilter1->edtafter2->setText(QString::number(std::min<int64_t>(CurCode.Count(), nChipCount)));
}

// Two yuan a code, capped at the spin box's maximum: 30 codes give 60.
void TfaJcSpf::ShowPlannedAmountOfCodes()
{
    QSpinBox* amount = faJcSpfFilter1->spnedt1;
    // Without the blocker the new value would run MultiChoiceClick, which could change the
    // multiples or replace the codes.
    const QSignalBlocker quiet(amount);
    amount->setValue(int(std::min<int64_t>(int64_t(2) * CurCode.Count(), amount->maximum())));
    // Read back from the box, so that ForgetCodeFigures compares with what was really set.
    FPlanAmountOfCodes = amount->value();
}

int64_t TfaJcSpf::PlanWantedCount(int64_t fallback) const
{
    // While recommended codes are in the list their own number counts, not the capped one on show;
    // at 0 the filter panel's count is used.
    return FRecommendedCount > 0 ? FRecommendedCount : faJcSpfFilter1->WantedCount(fallback);
}

void TfaJcSpf::ForgetCodeFigures()
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    FRecommendedCount = 0;
    f->splblafter2->setText(TfaJcSpfFilter::RecommendCountHtml(0));
    f->edtafter2->setText(QStringLiteral("0"));
    // The amount is reset only if it is still the one derived from the codes. If 60 was set and
    // the user made it 100, the 100 stays; 0 means that no amount was derived.
    if (FPlanAmountOfCodes != 0 && f->spnedt1->value() == FPlanAmountOfCodes) {
        const QSignalBlocker quiet(f->spnedt1);
        f->spnedt1->setValue(TfaJcSpfFilter::PlannedAmountStart);
    }
    FPlanAmountOfCodes = 0;
}

// ---- plan risk --------------------------------------------------------------------------------------

std::optional<std::vector<TJcMatchData>> TfaJcSpf::RiskMatchData()
{
    // The market odds of the issue's matches, waited for with the page alive.
    std::optional<TJcMatchDataResult> fetched;
    // The callback writes into a local variable, so this function has to stay in the wait below
    // until the reply is in.
    TApiGetJob* job = Recommend::MatchData(this, cbbissue->currentText(), 30000,
                                           [&fetched](const TJcMatchDataResult& r) { fetched = r; });
    QPointer<TfaJcSpf> self(this);
    RunRequestAndWait(job);
    // The page may be destroyed during the wait, so self is tested before any member is used. A
    // failed or absent reply gives no data, and the callers then stop without a message of their
    // own.
    if (!self || !fetched || !fetched->ok)
        return std::nullopt;
    std::vector<TJcMatchData> chosen;
    // One entry per selected match, in the order of the selection, which is read after the wait.
    for (int k = 0; k < Selection.items.Count(); ++k) {
        const TDcItem& it = *Selection.items.Items(k);
        TJcMatchData d;
        d.id = it.id;
        d.sp3 = it.SP[3];
        d.sp1 = it.SP[1];
        d.sp0 = it.SP[0];
        const Json& js = it.Js();
        d.rq3 = JsonRead::Number(js, "spf_rqsp3");
        d.rq1 = JsonRead::Number(js, "spf_rqsp1");
        d.rq0 = JsonRead::Number(js, "spf_rqsp0");
        d.letball = int(JsonRead::Whole(js, "letball"));
        // The fetched odds are joined by match id, not by position, because the reply covers the
        // whole issue and not just the selection.
        for (const TJcMatchData& m : fetched->matches)
            if (m.id == it.id) {
                d.oh = m.oh;
                d.od = m.od;
                d.oa = m.oa;
            }
        chosen.push_back(d);
    }
    return chosen;
}

// The common gate of both risk commands: login, codes in the list and two-match passes. Another
// pass size ends the command without a message.
bool TfaJcSpf::RiskStart()
{
    if (!IsLogin(false))
        return false;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, QStringLiteral("没有投注号码，请先智能过滤！"));
        return false;
    }
    return GetChipMode() == 2;
}

// A result of any other kind shows nothing.
void TfaJcSpf::ShowRisk(const TJcRiskResult& r)
{
    if (r.kind == TJcRiskResult::Kind::Info)
        ShowInfoBox(this, r.text);
    else if (r.kind == TJcRiskResult::Kind::Error)
        ShowErrorBox(this, r.text);
}

void TfaJcSpf::acthhriskrateExecute()
{
    if (!RiskStart())
        return;
    // The codes are checked before the match data is requested, so a list that cannot be
    // calculated is refused without a wait. One 5 at any position of any code is enough.
    for (const TCode& code : CurCode.AllCodes())
        for (int i = 0; i < CurCode.Len; ++i)
            if (code[size_t(i)] == 5) {
                ShowErrorBox(this, QStringLiteral("目前只支持2*2模式计算"));
                return;
            }
    const auto chosen = RiskMatchData();
    if (!chosen)
        return;
    ShowRisk(JcMixedRisk(*chosen, CurCode.AllCodes(), {CurCode.FoAmultiple.data(), CurCode.FoAmultiple.size()},
                         TJcSysCalcParams::FromConfig(JcCalcParams), JcCalcParams[2]));
}

void TfaJcSpf::actriskrateExecute()
{
    if (!RiskStart())
        return;
    // The wait happens here, so the codes and multiples passed below are those in the list once
    // the reply has come.
    const auto chosen = RiskMatchData();
    if (!chosen)
        return;
    ShowRisk(JcSpfRisk(*chosen, CurCode.AllCodes(), {CurCode.FoAmultiple.data(), CurCode.FoAmultiple.size()},
                       JcCalcParams[7]));
}

void TfaJcSpf::WireRecommendation()
{
    // The button belongs to the filter panel and the two risk commands are actions of the page, so
    // faJcSpfFilter1 has to exist before this is called.
    connect(faJcSpfFilter1->spsknbtn1, &QPushButton::clicked, this, &TfaJcSpf::RecommendClick);
    connect(actriskrate, &QAction::triggered, this, &TfaJcSpf::actriskrateExecute);
    connect(acthhriskrate, &QAction::triggered, this, &TfaJcSpf::acthhriskrateExecute);
}
