/*
 * Chooses and sets up the windows that show a plan, and runs the lottery selector.
 * SelectMainWindowKind turns the main window's global lottery state into an entry of the selector
 * made by MakeLotterySelector. The two window makers pick a class from the lottery, filter kind
 * and flags of the request, fill in its fields through Make, and return the window with a loader.
 * Nothing is loaded until the caller runs that loader, so the window can be shown first.
 */
#include "records/uRecordWindows.h"

#include "base/state/uAppVar.h"
#include "lottery/uPlanRecord.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfoJchhDs.h"
#include "records/frmProjInfohh.h"
#include "ui/kit/SkinFactory.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>

QComboBox* MakeLotterySelector(QWidget* parent)
{
    MakeLabel(parent, QStringLiteral("彩种"), QRect(8, 10, 30, 22));
    auto* cbblt = new QComboBox(parent);
    cbblt->setObjectName(QStringLiteral("cbblt"));
    cbblt->setGeometry(40, 10, 96, 22);
    // The order matters: SelectMainWindowKind uses positions from LotTypeToIndex as indexes into
    // this list.
    for (const char* name : {"北单过滤", "胜负过关", "竞彩过滤", "任选九场", "竞彩投注"})
        cbblt->addItem(QString::fromUtf8(name));
    return cbblt;
}

LotTypeAndProxy SelectMainWindowKind(QComboBox* cbblt)
{
    // The score and JcDg kinds are folded into their base lotteries before the lookup. The proxy
    // flag counts only for jingcai, so JcDgMode has no effect while another lottery is current.
    LotTypeAndProxy k{CurLotType, false};
    if (k.kind == LotKind::DcBf)
        k.kind = LotKind::DcSpf;
    else if (k.kind == LotKind::JcDg)
        k.kind = LotKind::Jc;
    k.proxy = JcDgMode && k.kind == LotKind::Jc;
    // Setting the index would otherwise emit the change signals and run the handlers connected to
    // them; the caller gets the choice from the return value instead.
    const QSignalBlocker quiet(cbblt);
    const int index = LotTypeToIndex(k.kind, k.proxy);
    // Mapping the index back must give the same kind and proxy flag, and the selector must be long
    // enough to hold it. If either fails, both the return value and the selection fall back to the
    // first entry.
    const bool listed = LotIndexToType(index) == k && index < cbblt->count();
    if (!listed)
        k = {LotKind::DcSpf, false};
    cbblt->setCurrentIndex(listed ? index : 0);
    return k;
}

namespace {
template <typename W, typename SetUp>
TPlanWindow Make(QWidget* owner, SetUp setUp)
{
    // setUp runs before Make returns, which is why the callers' lambdas may capture ask and their
    // locals by reference. The loader runs later, so it keeps only a guarded pointer and does
    // nothing once the window is gone.
    auto* w = new W(owner);
    setUp(*w);
    const QPointer<W> guard(w);
    return {w, [guard] {
                if (guard)
                    guard->load();
            }};
}
} // namespace

TPlanWindow MakePlanContentWindow(QWidget* owner, const TPlanWindowAsk& ask)
{
    const uint8_t clot = LotKindOf(ask.lot);
    if (ask.lot == TRecordLot::DcSpf && ask.kind == TFilterKind::Score)
        return Make<TfmProjInfoDcBf>(owner, [&](TfmProjInfoDcBf& w) {
            w.issue = ask.issue;
            w.mid = ask.mid;
            w.hash = ask.hash + QStringLiteral("o");
        });
    // Jingcai plans of the win/draw/lose filter and single-pass plans skip this branch and use the
    // general window below.
    if (ask.lot == TRecordLot::Jc && ask.kind != TFilterKind::WinDrawLoseFilter && !ask.singlePass) {
        if (ask.dg)
            return Make<TfmProjInfoJcHH>(owner, [&](TfmProjInfoJcHH& w) {
                w.mid = ask.mid;
                w.hash = ask.hash + QStringLiteral("o");
                w.Sp = ask.sp;
                w.clot = clot;
                w.blotDaiGo = true;
            });
        return Make<TfmProjInfohh>(owner, [&](TfmProjInfohh& w) {
            w.mid = ask.mid;
            w.hash = ask.hash + QStringLiteral("o");
            w.Sp = ask.sp;
        });
    }
    return Make<TfmProjInfo>(owner, [&](TfmProjInfo& w) {
        // A choose-9 plan is identified by its issue, so the issue goes into the field that holds
        // match ids for the other lotteries.
        w.mid = ask.lot == TRecordLot::R9 ? ask.issue : ask.mid;
        w.clot = clot;
        w.blotDaiGo = ask.lot == TRecordLot::Jc && ask.dg;
        if (ask.lot == TRecordLot::DcSpf || ask.lot == TRecordLot::DcSf)
            w.issue = ask.issue;
        // A published plan differs in the suffix, upper-case "O" instead of "o", and is shown
        // without SP values. The pass filter is passed on only for the two single-match lotteries.
        if (ask.published) {
            w.hash = ask.hash + QStringLiteral("O");
            w.showSP = false;
            if (ask.lot == TRecordLot::DcSpf || ask.lot == TRecordLot::DcSf)
                w.filterchuan = ask.pass;
        } else {
            w.hash = ask.hash + QStringLiteral("o");
            w.Sp = ask.sp;
        }
    });
}

TPlanWindow MakePlanCodeListWindow(QWidget* owner, const TPlanWindowAsk& ask)
{
    const uint8_t clot = LotKindOf(ask.lot);
    const int32_t sft = PlanRecordText::GetPassCount(ask.pass);
    const bool dc = ask.lot == TRecordLot::DcSpf || ask.lot == TRecordLot::DcSf;
    if (dc && ask.kind == TFilterKind::Score)
        return Make<TfmProjInfoCodeDcBf>(owner, [&](TfmProjInfoCodeDcBf& w) {
            w.issue = ask.issue;
            w.setMid(ask.mid);
            w.hash = ask.hash;
            w.sft = sft;
        });
    // Shared by both window classes below, which works because a TfmProjInfoJchhDs can be passed
    // as a TfmProjInfoJcDs.
    auto setUp = [&](TfmProjInfoJcDs& w) {
        w.setSP(ask.sp);
        w.hash = ask.hash;
        w.clot = clot;
        // Choose 9 stops here, so issue, dg, sft, multi and je keep the values the window was
        // built with.
        if (ask.lot == TRecordLot::R9) {
            w.setMid(ask.issue);
            return;
        }
        w.issue = ask.issue;
        w.setMid(ask.mid);
        w.dg = ask.dg;
        w.sft = sft;
        if (ask.lot == TRecordLot::Jc) {
            // The 64-bit multiple is limited before it is narrowed, as a plain cast could change
            // its value: 0 becomes 1, and 3000000000 becomes 2147483647.
            w.multi = int32_t(std::clamp<int64_t>(ask.multiple, 1, INT32_MAX));
            w.je = ask.prize;
        }
    };
    if (ask.lot == TRecordLot::Jc && ask.kind != TFilterKind::WinDrawLoseFilter)
        return Make<TfmProjInfoJchhDs>(owner, setUp);
    return Make<TfmProjInfoJcDs>(owner, setUp);
}
