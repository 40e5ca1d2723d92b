// What a double click on a plan row does: in the bet log's grid gl1 (TfmBetLog) and in a batch
// task's plan grid glbatd (TBetBatchDetail). Each opens a project window, saves the plan's codes,
// changes an entrusted plan's matches, buys the plan again, starts the instant-parlay tool, or
// edits a test plan's remark. Everything runs on the main thread; while an action runs the
// owner's click flag is false (TRowActionGuard), so a double click arriving during a dialog or a
// wait is ignored.
#include "records/frmBetLog.h"
#include "records/frmBetLogBatch.h"

#include "records/frmMProjInfo.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfoJchhDs.h"
#include "records/frmProjInfohh.h"
#include "records/frmModalWaiting.h"
#include "records/frmmv.h"
#include "records/frmr9combset.h"
#include "records/uGuogLaunch.h"
#include "records/uPlanCodeSave.h"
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

// A plan window as its opener uses it: created with owner, set up, loaded when it loads itself
// on request, shown modally and freed; then(window, result) reads it before it goes. Nothing is
// shown once the owner has gone while the window loaded.
template <typename W, typename SetUp, typename Then>
void RunPlanWindow(QWidget* owner, bool load, SetUp setUp, Then then)
{
    const QPointer<QWidget> self(owner);
    QPointer<W> w = new W(owner);
    setUp(*w);
    if (load)
        w->load();
    if (self && w) {
        const int result = UiServices::instance().execDialog(w);
        if (self && w)
            then(*w, result);
    }
    delete w.data();
}

template <typename W, typename SetUp>
void ShowPlanWindow(QWidget* owner, SetUp setUp)
{
    RunPlanWindow<W>(owner, true, setUp, [](W&, int) {});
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
        RunPlanWindow<TfmMProjInfoSf>(owner, false, setUp, then);
    else
        RunPlanWindow<TfmMProjInfo>(owner, false, setUp, then);
    return newmid;
}

bool EntrustedNotTicketed(const QString& cat, const QString& ts)
{
    return cat.toInt() == 4 && ts.toInt() == 1;
}

// An entrusted plan not yet ticketed may not be seen: the box, and true.
bool RefusedAsEntrusted(QWidget* owner, const QString& cat, const QString& ts)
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
    const int column = ShownToColumn(shown);
    switch (column) {
    case ColCo:
    case ColCa:
    case ColHits:
    case ColHitMatches:
    case ColPrize:
        if (RefusedAsEntrusted(this, CellText(row, ColCategory), CellText(row, ColTs)))
            return;
        break;
    default: break;
    }
    if (column == ColFilterKind && IsR9Comb(row)) {
        Json params;
        if (!ParseJson(CellText(row, ColComb).toStdString(), params))
            return;   // IsR9Comb saw an array: not reached
        TRowActionGuard guard(&FCanClick);
        Tfmr9combset w(this);
        w.showjson = params;
        UiServices::instance().execDialog(&w);
        return;
    }
    const QPointer<TfmBetLog> self(this);
    ClickCell(row, column);
    if (self && column == ColRemark && pg1->currentIndex() == 1)
        EditRemark(row);
}

// The frame every kind shares: which cells react, the jingcai rows that do not, the hash the
// actions need and the test plan's download permission.
TfmBetLog::TCellAction TfmBetLog::CellAction(int row, int column)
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
    if (clot == LotKind::Jc && CellText(row, ColAction) == QLatin1String("---"))
        return TCellAction::None;
    const bool realTab = pg1->currentIndex() == 0;
    if (CellText(row, ColHash).isEmpty()) {
        ShowErrorBox(this, realTab ? kNoCodesYet : kTestNotYet);
        return TCellAction::None;
    }
    if (action == TCellAction::CodeSave && !realTab && CellText(row, ColDownload) != QLatin1String("true")) {
        ShowErrorBox(this, kTestNotYet);
        return TCellAction::None;
    }
    return action;
}

void TfmBetLog::ClickCell(int row, int column)
{
    const TCellAction action = CellAction(row, column);
    if (action == TCellAction::None)
        return;
    TRowActionGuard guard(&FCanClick);
    switch (action) {
    case TCellAction::Content: ShowContent(row); break;
    case TCellAction::CodeSave: SaveCodes(row); break;
    case TCellAction::CodeList: ShowCodeList(row); break;
    case TCellAction::Detail: ActionColumn(row); break;
    default: break;
    }
}

void TfmBetLog::ShowContent(int row)
{
    const QString issue = CellText(row, ColIssue);
    const QString mid = CellText(row, ColMatches);
    const QString hash = CellText(row, ColHash) + QStringLiteral("o");
    const QString sp = CellText(row, ColSp);
    const QString kind = CellText(row, ColFilterKind);
    if (clot == LotKind::DcSpf && kind == QStringLiteral("比分")) {
        ShowPlanWindow<TfmProjInfoDcBf>(this, [&](TfmProjInfoDcBf& w) {
            w.issue = issue;
            w.mid = mid;
            w.hash = hash;
        });
        return;
    }
    if (clot == LotKind::Jc && kind != QStringLiteral("胜平负过滤") && CellText(row, ColPass) != QStringLiteral("单关")) {
        if (Fdg)
            ShowPlanWindow<TfmProjInfoJcHH>(this, [&](TfmProjInfoJcHH& w) {
                w.mid = mid;
                w.hash = hash;
                w.Sp = sp;
                w.clot = clot;
                w.blotDaiGo = Fdg;
            });
        else
            ShowPlanWindow<TfmProjInfohh>(this, [&](TfmProjInfohh& w) {
                w.mid = mid;
                w.hash = hash;
                w.Sp = sp;
            });
        return;
    }
    ShowPlanWindow<TfmProjInfo>(this, [&](TfmProjInfo& w) {
        // Choose 9: the window reads the plan's matches by its issue.
        w.mid = clot == LotKind::R9 ? issue : mid;
        w.hash = hash;
        w.Sp = sp;
        w.clot = clot;
        if (clot == LotKind::Jc) {
            w.blotDaiGo = Fdg;
        } else {
            w.blotDaiGo = false;
            if (clot != LotKind::R9)
                w.issue = issue;
        }
    });
}

void TfmBetLog::SaveCodes(int row)
{
    TBetLogSaveCells cells;
    cells.issue = CellText(row, ColIssue);
    cells.filterKind = CellText(row, ColFilterKind);
    cells.afterAmount = CellText(row, ColCa);
    cells.invested = CellText(row, ColCb);
    cells.made = CellText(row, ColTime);
    cells.hash = CellText(row, ColHash);
    cells.ids = CellText(row, ColMatches);
    cells.passType = CellText(row, ColPass);
    cells.multiple = CellText(row, ColMultiple);
    if (clot == LotKind::Jc)
        SaveBetLogJcCodes(this, cells);
    else if (clot == LotKind::R9)
        SaveBetLogR9Codes(this, cells);
    else
        SaveBetLogDcCodes(this, clot, cells);
}

void TfmBetLog::ShowCodeList(int row)
{
    const QString issue = CellText(row, ColIssue);
    const QString mid = CellText(row, ColMatches);
    const QString hash = CellText(row, ColHash);
    const int32_t sft = PlanRecordText::GetPassCount(CellText(row, ColPass));
    if (clot != LotKind::Jc && clot != LotKind::R9 && CellText(row, ColFilterKind) == QStringLiteral("比分")) {
        ShowPlanWindow<TfmProjInfoCodeDcBf>(this, [&](TfmProjInfoCodeDcBf& w) {
            w.issue = issue;
            w.setMid(mid);
            w.hash = hash;
            w.sft = sft;
        });
        return;
    }
    auto setUp = [&](TfmProjInfoJcDs& w) {
        w.setSP(CellText(row, ColSp));
        w.hash = hash;
        w.clot = clot;
        if (clot == LotKind::R9) {
            w.setMid(issue);
            return;
        }
        w.issue = issue;
        w.setMid(mid);
        w.dg = Fdg;
        w.sft = sft;
        if (clot == LotKind::Jc) {
            const int32_t tm = CellText(row, ColMultiple).toInt();
            w.multi = tm > 1 ? tm : 1;
            w.je = CellText(row, ColPrize);
        }
    };
    if (clot == LotKind::Jc && CellText(row, ColFilterKind) != QStringLiteral("胜平负过滤"))
        ShowPlanWindow<TfmProjInfoJchhDs>(this, setUp);
    else
        ShowPlanWindow<TfmProjInfoJcDs>(this, setUp);
}

// Modify matches of an entrusted plan not yet ticketed; false when the row is none (or a jingcai
// plan other than win/draw/lose, which goes on to the next rules).
bool TfmBetLog::ModifyMatchesOf(int row)
{
    if (!EntrustedNotTicketed(CellText(row, ColCategory), CellText(row, ColTs)))
        return false;
    const QString kind = CellText(row, ColFilterKind);
    if (clot == LotKind::Jc && kind != QStringLiteral("胜平负过滤"))
        return false;
    // A single-match score plan has no modify window.
    if (clot == LotKind::DcSpf && kind != QStringLiteral("胜平负"))
        return true;
    const QPointer<TfmBetLog> self(this);
    const QString newmid = ModifyPlanMatches(this, clot, CellText(row, ColIssue), CellText(row, ColMatches),
                                             CellText(row, ColHash), CellText(row, ColSp),
                                             CellText(row, ColId).toLongLong());
    // Only a window that gave new matches replaces them (a choose-9 plan gives none).
    if (self && !newmid.isEmpty() && gl1->item(row, ColMatches))
        gl1->item(row, ColMatches)->setText(newmid);
    return true;
}

void TfmBetLog::ActionColumn(int row)
{
    if (ModifyMatchesOf(row))
        return;
    if (CellText(row, ColCategory).toInt() == 1 && CellText(row, ColAction) == QStringLiteral("购买方案")
        && !(clot == LotKind::Jc && Fdg)) {
        BuyPlanAgain(row);
        return;
    }
    StartGuog(row);
}

void TfmBetLog::StartGuog(int row)
{
    const QPointer<TfmBetLog> self(this);
    ReportUserTask(clot == LotKind::DcSf ? 30 : int(clot), QStringLiteral("jjgg"));
    if (!self)
        return;
    const bool test = pg1->currentIndex() == 1;
    const QString kind = CellText(row, ColFilterKind);
    if (clot == LotKind::Jc) {
        TJcGuogParam p;
        p.Fgl = gl1;
        p.FRow = row;
        p.Fmid = CellText(row, ColMatches);
        p.FDg = Fdg;
        p.FJchh = !Fdg && kind == QStringLiteral("混合过滤") ? 1 : 0;
        p.FIsTest = test;
        RunGuogLauncher(this, OpenJcGuog, p);
        return;
    }
    const TGuogRowParam p{gl1, row, test};
    if (clot == LotKind::DcSf)
        RunGuogLauncher(this, OpenDcSfGuog, p);
    else if (clot == LotKind::R9)
        RunGuogLauncher(this, OpenR9Guog, p);
    else if (kind == QStringLiteral("比分"))
        RunGuogLauncher(this, OpenDcBfGuog, p);
    else
        RunGuogLauncher(this, OpenDcGuog, p);
}

void TfmBetLog::EditRemark(int row)
{
    const QPointer<TfmBetLog> self(this);
    Tfrmmv w(this);
    w.memo_mesaje->setPlainText(CellText(row, ColRemarkText));
    if (UiServices::instance().execDialog(&w) != mrOk || !self)
        return;
    const QString text = w.memo_mesaje->toPlainText();
    const QString trimmed = text.trimmed();
    const bool written = trimmed != RemarkPlaceholderText();
    if (QTableWidgetItem* item = gl1->item(row, ColRemarkText))
        item->setText(written ? text : QString());
    savemark(clot, CellText(row, ColId).toLongLong(), written ? trimmed : QString());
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
    auto text = [this, row](int col) { return GridText(glbatd, row, col); };
    switch (column) {
    case ColCo:
    case ColCa:
    case ColHits:
    case ColHitMatches:
    case ColPrize:
        if (RefusedAsEntrusted(this, text(ColCategory), text(ColTs)))
            return;
        break;
    case ColAction: break;
    default: return;
    }
    TRowActionGuard guard(&FCanClick);
    const QPointer<TBetBatchDetail> self(this);
    const uint8_t kind = FLot == LotKind::DcSf ? LotKind::DcSf : LotKind::DcSpf;
    switch (column) {
    case ColCo:
        ShowPlanWindow<TfmProjInfo>(this, [&](TfmProjInfo& w) {
            w.issue = text(ColIssue);
            w.mid = text(ColMatches);
            w.hash = text(ColHash) + QStringLiteral("o");
            w.clot = kind;
            w.blotDaiGo = false;
        });
        break;
    case ColCa: SaveBatchPlanCodes(this, kind, {text(ColIssue), text(ColBets), text(ColHash), text(ColMatches)}); break;
    case ColHits:
    case ColHitMatches:
    case ColPrize:
        ShowPlanWindow<TfmProjInfoJcDs>(this, [&](TfmProjInfoJcDs& w) {
            w.issue = text(ColIssue);
            w.setMid(text(ColMatches));
            w.hash = text(ColHash);
            w.clot = kind;
            w.dg = false;
            w.sft = PlanRecordText::GetPassCount(text(ColPass));
        });
        break;
    case ColAction:
        if (EntrustedNotTicketed(text(ColCategory), text(ColTs))) {
            const QString newmid = ModifyPlanMatches(this, kind, text(ColIssue), text(ColMatches), text(ColHash),
                                                     QString(), text(ColId).toLongLong());
            if (!self || newmid.isEmpty())
                break;
            GridCell(glbatd, row, ColMatches)->setText(newmid);
            const size_t cached = size_t(std::max(0, nav->cb1->currentIndex())) * size_t(FpageNum) + size_t(row);
            if (cached < FRowDataJson.plans.size())
                FRowDataJson.plans[cached].m = newmid;
        } else {
            RunGuogLauncher(this, FLot == LotKind::DcSf ? &TBetBatchDetail::OpenDcSfGuog : &TBetBatchDetail::OpenDcGuog,
                            TGuogRowParam{glbatd, row, false});
        }
        break;
    default: break;
    }
}
