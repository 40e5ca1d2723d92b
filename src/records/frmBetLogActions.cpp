// What a double click on a plan row of the bet log's grid gl1 does: it opens a project window,
// saves the plan's codes, changes an entrusted plan's matches, buys the plan again, starts the
// instant-parlay tool, or edits a test plan's remark. Everything runs on the main thread; while
// an action runs the row-action guard holds FCanClick, so a double click arriving during a
// dialog or a wait is ignored.
#include "records/frmBetLog.h"

#include "records/frmmv.h"
#include "records/frmr9combset.h"
#include "records/uGuogLaunch.h"
#include "records/uPlanCodeSave.h"
#include "records/uRecordWindows.h"
#include "records/uRowActionGuard.h"
#include "records/uRowActions.h"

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

const QString kNoCodesYet = QStringLiteral("号码尚未制作请稍候再查看!");
const QString kTestNotYet = QStringLiteral("测试方案需要等本期销售截止后才可以保存!");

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
    const QPointer<TfmBetLog> self(this);
    ClickCell(plan, column);
    if (self && column == ColRemark && plan.test)
        EditRemark(plan);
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
    const bool jc = plan.lot == TRecordLot::Jc;
    const bool proxyList = jc && plan.dg;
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
    if (jc && plan.action == TRowAction::None)
        return TCellAction::None;
    if (plan.rec.h.isEmpty()) {
        ShowErrorBox(this, plan.test ? kTestNotYet : kNoCodesYet);
        return TCellAction::None;
    }
    if (action == TCellAction::CodeSave && plan.test && !plan.rec.cd) {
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
    if (plan.lot == TRecordLot::Jc && plan.kind != TFilterKind::WinDrawLoseFilter)
        return false;
    // A single-match score plan has no modify window.
    if (plan.lot == TRecordLot::DcSpf && plan.kind == TFilterKind::Score)
        return true;
    const QPointer<TfmBetLog> self(this);
    const QString newmid = ModifyPlanMatches(this, {plan.lot, plan.rec.i, plan.rec.m, plan.rec.h, plan.rec.sp, plan.rec.id});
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
    if (plan.rec.cat == 1 && plan.action == TRowAction::BuyPlan && !(plan.lot == TRecordLot::Jc && plan.dg)) {
        BuyPlanAgain(plan);
        return;
    }
    StartGuog(plan);
}

void TfmBetLog::StartGuog(const TBetLogRow& plan)
{
    const QPointer<TfmBetLog> self(this);
    const uint8_t lot = LotKindOf(plan.lot);
    ReportUserTask(plan.lot == TRecordLot::DcSf ? 30 : int(lot), QStringLiteral("jjgg"));
    if (!self)
        return;
    if (plan.lot == TRecordLot::Jc) {
        TJcGuogParam p;
        p.plan = plan;
        p.FDg = plan.dg;
        p.FJchh = !plan.dg && plan.kind == TFilterKind::Mixed ? 1 : 0;
        p.FIsTest = plan.test;
        p.owner = this;
        RunGuogLauncher(this, OpenJcGuog, p);
        return;
    }
    TGuogRowParam p;
    p.plan = plan;
    p.FIsTest = plan.test;
    p.owner = this;
    if (plan.lot == TRecordLot::DcSf)
        RunGuogLauncher(this, OpenDcSfGuog, p);
    else if (plan.lot == TRecordLot::R9)
        RunGuogLauncher(this, OpenR9Guog, p);
    else if (plan.kind == TFilterKind::Score)
        RunGuogLauncher(this, OpenDcBfGuog, p);
    else
        RunGuogLauncher(this, OpenDcGuog, p);
}

void TfmBetLog::EditRemark(const TBetLogRow& plan)
{
    const QPointer<TfmBetLog> self(this);
    const int64_t planId = plan.rec.id;
    TRowActionGuard guard(&FCanClick);
    Tfrmmv w(this);
    w.memo_mesaje->setPlainText(plan.rec.remark);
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
    savemark(LotKindOf(plan.lot), planId, written ? trimmed : QString());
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
