// What a double click on a plan row does: in the bet log's grid gl1 (TfmBetLog) and in a batch
// task's plan grid glbatd (TBetBatchDetail). Each opens a project window, saves the plan's codes,
// changes an entrusted plan's matches, buys the plan again, starts the instant-parlay tool, or
// edits a test plan's remark. Everything runs on the main thread; while an action runs the
// owner's click flag is false (TRowActionGuard), so a double click arriving during a dialog or a
// wait is ignored.
#include "records/frmBetLog.h"
#include "records/frmBetLogBatch.h"

#include "records/frmMProjInfo.h"
#include "records/frmModalWaiting.h"
#include "records/frmmv.h"
#include "records/frmr9combset.h"
#include "records/uGuogLaunch.h"
#include "records/uPlanCodeSave.h"
#include "records/uRecordWindows.h"
#include "records/uRowActionGuard.h"

#include "api/Records.h"
#include "base/net/uReq.h"
#include "base/net/uWebReq.h"
#include "base/wire/WireJson.h"
#include "ui/kit/uGridCell.h"
#include "lottery/uPlanRecord.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QPointer>
#include <QTableWidget>

namespace {

const QString kEntrustedNotTicketed = QStringLiteral("委托方案未出票前不允许查看！");
const QString kNoCodesYet = QStringLiteral("号码尚未制作请稍候再查看!");
const QString kTestNotYet = QStringLiteral("测试方案需要等本期销售截止后才可以保存!");

// Loads a plan window made by the shared choice (records/uRecordWindows), shows it modally and
// frees it. Nothing is shown once the owner has gone while the window loaded.
void RunPlanWindow(QWidget* owner, TPlanWindow made)
{
    const QPointer<QWidget> self(owner);
    const QPointer<TfrmBase> w = made.window;
    made.load();
    if (self && w)
        UiServices::instance().execDialog(w);
    delete w.data();
}

// What the bet log knows of a row's plan for its content and code-list windows.
TPlanWindowAsk BetLogPlanAsk(const TBetLogRow& plan)
{
    TPlanWindowAsk ask;
    ask.lot = plan.lot;
    ask.dg = plan.dg;
    ask.kind = plan.kind;
    ask.singlePass = plan.SinglePass();
    ask.issue = plan.IssueText();
    ask.mid = plan.rec.m;
    ask.hash = plan.rec.h;
    ask.sp = plan.SpText();
    ask.pass = plan.passText;
    ask.multiple = plan.rec.tm;
    ask.prize = plan.prizeText;
    return ask;
}

// A plan window as its opener uses it: created with owner, set up, shown modally and freed;
// then(window, result) reads it before it goes. Nothing is shown once the owner has gone.
template <typename W, typename SetUp, typename Then>
void RunModifyWindow(QWidget* owner, SetUp setUp, Then then)
{
    const QPointer<QWidget> self(owner);
    QPointer<W> w = new W(owner);
    setUp(*w);
    if (self && w) {
        const int result = UiServices::instance().execDialog(w);
        if (self && w)
            then(*w, result);
    }
    delete w.data();
}

// Opens the modify-matches window of kind clot (win/lose: its twin) for an entrusted plan;
// newmid is what it gives after mrOk, empty when it gave nothing (a choose-9 plan keeps its
// issue, not match ids) or closed otherwise.
QString ModifyPlanMatches(QWidget* owner, uint8_t clot, const QString& issue, const QString& mid,
                          const QString& hash, const QString& sp, int64_t id)
{
    QString newmid;
    auto setUp = [&](TfmMProjInfo& w) {
        w.issue = issue;
        w.mid = mid;
        w.hash = hash + QStringLiteral("o");
        w.Sp = sp;
        w.clot = clot;
        w.faid = id;
    };
    auto then = [&](TfmMProjInfo& w, int result) {
        if (result == mrOk)
            newmid = w.newmid;
    };
    if (clot == LotKind::DcSf)
        RunModifyWindow<TfmMProjInfoSf>(owner, setUp, then);
    else
        RunModifyWindow<TfmMProjInfo>(owner, setUp, then);
    return newmid;
}

bool EntrustedNotTicketed(int64_t cat, int64_t ts)
{
    return cat == 4 && ts == 1;
}

// An entrusted plan not yet ticketed may not be seen: the box, and true.
bool RefusedAsEntrusted(QWidget* owner, int64_t cat, int64_t ts)
{
    if (!EntrustedNotTicketed(cat, ts))
        return false;
    ShowErrorBox(owner, kEntrustedNotTicketed);
    return true;
}

// Runs a tool launcher in the work window, held while it exists, and tells a refusal.
void RunGuogLauncher(QWidget* owner, const TWaitingWorkEvent& launcher, const std::any& param)
{
    const QPointer<QWidget> self(owner);
    QPointer<TFormModalWaiting> waiting = new TFormModalWaiting(owner);
    waiting->OnDoWork = launcher;
    waiting->Param = param;
    waiting->ShowModal();
    const int result = waiting ? waiting->Return : 1;
    delete waiting.data();
    if (!self)
        return;
    switch (result) {
    case 1: ShowErrorBox(owner, QStringLiteral("软件组件无法启动，请联系管理员或更新软件")); break;
    case 2:
        ShowInfoLines(owner, QStringLiteral("即时过关页面最多同时查看%1个！请关闭后再查看此方案！")
                                 .arg(GuogHost() ? GuogHost()->GetGuogMaxCount() : 5));
        break;
    case 3: ShowInfoLines(owner, QStringLiteral("测试方案只能查看1个即时过关！请关闭后再查看此方案")); break;
    default: break;
    }
}

} // namespace

// ---- the bet log ---------------------------------------------------------------------------

void TfmBetLog::gl1DblClickCell(int row, int shown)
{
    if (!gl1CanClickCell(row) || !FCanClick)
        return;
    // The plan as it stands now: what the action sends comes from this value, whatever the
    // window shows after a wait.
    const TBetLogRow plan = FRows[size_t(row)];
    const int column = ShownToColumn(shown);
    switch (column) {
    case ColCo:
    case ColCa:
    case ColHits:
    case ColHitMatches:
    case ColPrize:
        if (RefusedAsEntrusted(this, plan.rec.cat, plan.rec.ts))
            return;
        break;
    default: break;
    }
    if (column == ColFilterKind && plan.kind == TFilterKind::Combination) {
        Json params;
        if (!ParseJson(plan.rec.cm.toStdString(), params))
            return;   // a combination plan's parameters are an array: not reached
        TRowActionGuard guard(&FCanClick);
        Tfmr9combset w(this);
        w.showjson = params;
        UiServices::instance().execDialog(&w);
        return;
    }
    const bool testTab = pg1->currentIndex() == 1;
    const QPointer<TfmBetLog> self(this);
    ClickCell(plan, column);
    if (self && column == ColRemark && testTab)
        EditRemark(plan.rec.id);
}

void TfmBetLog::ClickCell(int row, int column)
{
    if (const TBetLogRow* plan = RowAt(row))
        ClickCell(TBetLogRow(*plan), column);
}

// The frame every kind shares: which cells react, the jingcai rows that do not, the hash the
// actions need and the test plan's download permission.
TfmBetLog::TCellAction TfmBetLog::CellAction(const TBetLogRow& plan, int column)
{
    const bool proxyList = clot == LotKind::Jc && Fdg;
    TCellAction action = TCellAction::None;
    switch (column) {
    case ColCo: action = TCellAction::Content; break;
    case ColCa: action = proxyList ? TCellAction::Content : TCellAction::CodeSave; break;
    case ColHits:
    case ColHitMatches:
    case ColPrize: action = proxyList ? TCellAction::None : TCellAction::CodeList; break;
    case ColAction: action = TCellAction::Detail; break;
    default: break;
    }
    if (action == TCellAction::None)
        return action;
    if (clot == LotKind::Jc && plan.action == TRowAction::None)
        return TCellAction::None;
    const bool realTab = pg1->currentIndex() == 0;
    if (plan.rec.h.isEmpty()) {
        ShowErrorBox(this, realTab ? kNoCodesYet : kTestNotYet);
        return TCellAction::None;
    }
    if (action == TCellAction::CodeSave && !realTab && !plan.rec.cd) {
        ShowErrorBox(this, kTestNotYet);
        return TCellAction::None;
    }
    return action;
}

void TfmBetLog::ClickCell(const TBetLogRow& plan, int column)
{
    const TCellAction action = CellAction(plan, column);
    if (action == TCellAction::None)
        return;
    TRowActionGuard guard(&FCanClick);
    switch (action) {
    case TCellAction::Content: RunPlanWindow(this, MakePlanContentWindow(this, BetLogPlanAsk(plan))); break;
    case TCellAction::CodeSave: SaveBetLogCodes(this, plan); break;
    case TCellAction::CodeList: RunPlanWindow(this, MakePlanCodeListWindow(this, BetLogPlanAsk(plan))); break;
    case TCellAction::Detail: ActionColumn(plan); break;
    default: break;
    }
}

// Modify matches of an entrusted plan not yet ticketed; false when the row is none (or a jingcai
// plan other than win/draw/lose, which goes on to the next rules).
bool TfmBetLog::ModifyMatchesOf(const TBetLogRow& plan)
{
    if (!EntrustedNotTicketed(plan.rec.cat, plan.rec.ts))
        return false;
    if (clot == LotKind::Jc && plan.kind != TFilterKind::WinDrawLoseFilter)
        return false;
    // A single-match score plan has no modify window.
    if (clot == LotKind::DcSpf && plan.kind == TFilterKind::Score)
        return true;
    const QPointer<TfmBetLog> self(this);
    const QString newmid =
        ModifyPlanMatches(this, clot, plan.rec.i, plan.rec.m, plan.rec.h, plan.rec.sp, plan.rec.id);
    // Only a window that gave new matches replaces them (a choose-9 plan gives none), on the
    // plan's row if the page on show still has it.
    if (!self || newmid.isEmpty())
        return true;
    const int row = RowOfPlan(plan.rec.id);
    if (row < 0)
        return true;
    FRows[size_t(row)].rec.m = newmid;
    if (QTableWidgetItem* item = gl1->item(row, ColMatches))
        item->setText(newmid);
    return true;
}

void TfmBetLog::ActionColumn(const TBetLogRow& plan)
{
    if (ModifyMatchesOf(plan))
        return;
    if (plan.rec.cat == 1 && plan.action == TRowAction::BuyPlan && !(clot == LotKind::Jc && Fdg)) {
        BuyPlanAgain(plan);
        return;
    }
    StartGuog(plan);
}

void TfmBetLog::StartGuog(const TBetLogRow& plan)
{
    const QPointer<TfmBetLog> self(this);
    const uint8_t lot = clot;
    const bool dg = Fdg;
    const bool test = pg1->currentIndex() == 1;
    ReportUserTask(lot == LotKind::DcSf ? 30 : int(lot), QStringLiteral("jjgg"));
    if (!self)
        return;
    if (lot == LotKind::Jc) {
        TJcGuogParam p;
        p.plan = plan;
        p.FDg = dg;
        p.FJchh = !dg && plan.kind == TFilterKind::Mixed ? 1 : 0;
        p.FIsTest = test;
        p.owner = this;
        RunGuogLauncher(this, OpenJcGuog, p);
        return;
    }
    TGuogRowParam p;
    p.plan = plan;
    p.FIsTest = test;
    if (lot == LotKind::DcSf)
        RunGuogLauncher(this, OpenDcSfGuog, p);
    else if (lot == LotKind::R9)
        RunGuogLauncher(this, OpenR9Guog, p);
    else if (plan.kind == TFilterKind::Score)
        RunGuogLauncher(this, OpenDcBfGuog, p);
    else
        RunGuogLauncher(this, OpenDcGuog, p);
}

void TfmBetLog::EditRemark(int64_t planId)
{
    const QPointer<TfmBetLog> self(this);
    const uint8_t lot = clot;
    const int before = RowOfPlan(planId);
    if (before < 0)
        return;
    Tfrmmv w(this);
    w.memo_mesaje->setPlainText(FRows[size_t(before)].rec.remark);
    if (UiServices::instance().execDialog(&w) != mrOk || !self)
        return;
    const QString text = w.memo_mesaje->toPlainText();
    const QString trimmed = text.trimmed();
    const bool written = trimmed != RemarkPlaceholderText();
    // The page may have changed during the dialog: the remark goes to its plan, and the row
    // shows it only while the page on show still holds that plan.
    const int row = RowOfPlan(planId);
    if (row >= 0) {
        FRows[size_t(row)].rec.remark = written ? text : QString();
        if (QTableWidgetItem* item = gl1->item(row, ColRemarkText))
            item->setText(written ? text : QString());
    }
    savemark(lot, planId, written ? trimmed : QString());
}

QThread* TfmBetLog::savemark(int vType, int64_t vId, const QString& vMark)
{
    const QPointer<TfmBetLog> self(this);
    TJsonReqJob* job = Records::ModifyRemark(this, vType, vId, vMark, [self](const TRemarkResult& r) {
        if (self)
            self->OnSaveremarkDone(r);
    });
    job->Run();
    return job;
}

void TfmBetLog::OnSaveremarkDone(const TRemarkResult& r)
{
    if (!r.ok)
        ShowErrorBox(this, r.error);
}

// ---- a batch task's plans ------------------------------------------------------------------

void TBetBatchDetail::DetailClickCell(int row, int column)
{
    if (!RowHasPlan(row) || !FCanClick)
        return;
    // The plan as it stands now; after a wait its row is found again by its id.
    const TPlanRecord plan = *RecordAt(row);
    switch (column) {
    case ColCo:
    case ColCa:
    case ColHits:
    case ColHitMatches:
    case ColPrize:
        if (RefusedAsEntrusted(this, plan.cat, plan.ts))
            return;
        break;
    case ColAction: break;
    default: return;
    }
    TRowActionGuard guard(&FCanClick);
    const QPointer<TBetBatchDetail> self(this);
    const TRecordLot lot = FLot == LotKind::DcSf ? TRecordLot::DcSf : TRecordLot::DcSpf;
    // Batch plans are the user's own single-match plans and never score plans.
    TPlanWindowAsk ask;
    ask.lot = lot;
    ask.issue = plan.i;
    ask.mid = plan.m;
    ask.hash = plan.h;
    ask.pass = plan.cm;
    switch (column) {
    case ColCo: RunPlanWindow(this, MakePlanContentWindow(this, ask)); break;
    case ColCa: SaveBatchPlanCodes(this, lot, plan); break;
    case ColHits:
    case ColHitMatches:
    case ColPrize: RunPlanWindow(this, MakePlanCodeListWindow(this, ask)); break;
    case ColAction:
        if (EntrustedNotTicketed(plan.cat, plan.ts)) {
            const QString newmid =
                ModifyPlanMatches(this, LotKindOf(lot), plan.i, plan.m, plan.h, QString(), plan.id);
            if (!self || newmid.isEmpty())
                break;
            for (TPlanRecord& held : FRowDataJson.plans)
                if (held.id == plan.id)
                    held.m = newmid;
            for (int r = 0; r < FpageNum; ++r)
                if (const TPlanRecord* shown = RecordAt(r); shown && shown->id == plan.id)
                    GridCell(glbatd, r, ColMatches)->setText(newmid);
        } else {
            RunGuogLauncher(this, lot == TRecordLot::DcSf ? OpenBatchDcSfGuog : OpenBatchDcGuog, TGuogBatchParam{plan});
        }
        break;
    default: break;
    }
}
