/*
 * Refuses entrusted plans that have no ticket yet and runs a plan row's modal windows from
 * creation to deletion. Loading or showing a window runs an event loop in which the owner, and
 * with it the child window, may be destroyed. The helpers therefore keep both in QPointers, test
 * them after such a wait, and read a result before deleting the window it came from.
 */
#include "records/uRowActions.h"

#include "records/frmMProjInfo.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QPointer>

namespace {
// A modify window as its opener uses it: created with owner, set up, shown modally and freed;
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
    // Deleting null does nothing, so this also holds when the owner took the window with it.
    delete w.data();
}
} // namespace

bool EntrustedNotTicketed(int64_t cat, int64_t ts)
{
    return cat == 4 && ts == 1;
}

bool RefusedAsEntrusted(QWidget* owner, int64_t cat, int64_t ts)
{
    if (!EntrustedNotTicketed(cat, ts))
        return false;
    ShowErrorBox(owner, QStringLiteral("委托方案未出票前不允许查看！"));
    return true;
}

QString ModifyPlanMatches(QWidget* owner, const TModifyMatchesAsk& ask)
{
    QString newmid;
    auto setUp = [&](TfmMProjInfo& w) {
        w.issue = ask.issue;
        w.mid = ask.mid;
        w.hash = ask.hash + QStringLiteral("o");
        w.Sp = ask.sp;
        w.clot = LotKindOf(ask.lot);
        w.faid = ask.id;
    };
    auto then = [&](TfmMProjInfo& w, int result) {
        if (result == mrOk)
            newmid = w.newmid;
    };
    // Both classes go through the same set-up and result lambdas, which take a TfmMProjInfo
    // reference; the class created is the difference.
    if (ask.lot == TRecordLot::DcSf)
        RunModifyWindow<TfmMProjInfoSf>(owner, setUp, then);
    else
        RunModifyWindow<TfmMProjInfo>(owner, setUp, then);
    return newmid;
}

void RunPlanWindow(QWidget* owner, TPlanWindow made)
{
    const QPointer<QWidget> self(owner);
    const QPointer<TfrmBase> w = made.window;
    made.load();
    if (self && w)
        UiServices::instance().execDialog(w);
    delete w.data();
}

void RunGuogLauncher(QWidget* owner, const TWaitingWorkEvent& launcher, const std::any& param)
{
    const QPointer<QWidget> self(owner);
    QPointer<TFormModalWaiting> waiting = new TFormModalWaiting(owner);
    waiting->OnDoWork = launcher;
    waiting->Param = param;
    waiting->ShowModal();
    // A window that vanished counts as a failed start, but the message appears only if the owner
    // is still there.
    const int result = waiting ? waiting->Return : 1;
    delete waiting.data();
    if (!self)
        return;
    switch (result) {
    case 1: ShowErrorBox(owner, QStringLiteral("软件组件无法启动，请联系管理员或更新软件")); break;
    case 2:
        // The limit in the text is the host's own count, or 5 when there is no host.
        ShowInfoLines(owner, QStringLiteral("即时过关页面最多同时查看%1个！请关闭后再查看此方案！")
                                 .arg(GuogHost() ? GuogHost()->GetGuogMaxCount() : 5));
        break;
    case 3: ShowInfoLines(owner, QStringLiteral("测试方案只能查看1个即时过关！请关闭后再查看此方案")); break;
    default: break;
    }
}
