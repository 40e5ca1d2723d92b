/*
 * Vets a play page's plan requests before they go and carries the replies back into the page.
 * SendPlanRequest tags the selection, starts the request and hands the answer to the page's
 * handler; TakePlanReply then judges it, shows its message and updates the code list, and
 * FinishPlanReply does the work that follows. Dialogs and the waited download can let the page go,
 * so TakePlanInfo, TakePlanCodes and FinishPlanReply test a QPointer after them. AskRepeat keeps
 * the user's tick in a global that TPagePurchase::Run reads too.
 */
#include "ui/pages/uPagePlans.h"

#include "ui/pages/uPagePurchase.h"
#include "ui/pages/uPageRequest.h"

#include "ui/pages/uPageCodeList.h"

#include "api/Plans.h"
#include "api/Records.h"
#include "base/net/uReq.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uDcCode.h"
#include "lottery/uDcList.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/fraLottery.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/pages/uPageRequest.h"

#include <QPointer>

namespace {
const QString StartedText = QStringLiteral("您选择的比赛已经开赛，不能测试或者代购！");
const QString EndedText = QStringLiteral("您选择的比赛已经结束，不能测试或者代购!");

// A count edit's number; 0 (ok false) when it holds none.
int64_t PlanCountOf(const QString& text, bool* ok)
{
    // ok must point to a bool, since it is read back here. It turns false for blank text, for text
    // that is no number and for values beyond 64 bits.
    const int64_t n = text.trimmed().toLongLong(ok);
    return *ok ? n : 0;
}
}

// Both time tests use one server time read at the start. The 20-minute question and the early
// advice cannot both come: one needs less than 1200 seconds to kick-off, the other at least 10800.
// A kick-off exactly at the server time is not refused.
bool CheckPlanTiming(TfaLottery* page, int type, const TDateTime& kickoff, TAdviceCancel cancel)
{
    const bool replay = page->GetAllowregain();
    const TDateTime now = GetServerTime();
    if (!(type == ptNode && replay)) {
        if (kickoff < now) {
            ShowErrorBox(page, replay ? EndedText : StartedText);
            return false;
        }
        if (type == PtBuy && now.secsTo(kickoff) < 20 * 60) {
            // Not negative here, since a started match was refused above. The division drops the
            // rest: 1199 seconds ask with 19 minutes, 59 seconds with 0.
            const qint64 minutes = now.secsTo(kickoff) / 60;
            if (ShowConfirmBox(page, QStringLiteral("离开赛时间只有%1分钟了，网站有可能已经停止投注，确认要保存吗？").arg(minutes))
                != mrOk)
                return false;
        }
    }
    // Whole hours are compared: 10799 seconds give 2 and no advice, 10800 give 3 and the advice.
    if ((type == ptTest || type == PtBuy) && !page->GetBanTestRemind() && now.secsTo(kickoff) / 3600 > 2) {
        QPointer<TfaLottery> self(page);
        TBanIntervalDialog dlg(page);
        dlg.SetContent(QStringLiteral("越晚做单，获得的过滤参数将越多越精准，建议在第一场比赛开赛前2小时再开始做单！"));
        const int answer = dlg.Execute();
        if (!self)
            return false;
        // The tick is kept on OK alone; a Cancel with GoesOn leaves the page's setting as it was
        // and lets the request go.
        if (answer == mrOk)
            page->SetBanTestRemind(dlg.VerifyResult());
        else if (cancel == TAdviceCancel::Ends)
            return false;
    }
    return true;
}

bool CheckCodeCounts(QWidget* owner, const QString& beforeText, const QString& afterText, int64_t afterLimit,
                     int64_t beforeLimit)
{
    bool ok = false;
    const int64_t before = PlanCountOf(beforeText, &ok);
    // Read after the bets because both calls write the same ok: the test below must speak of the
    // wanted count. An empty edit passes as 0, while a 20-digit number also reads as 0 but is
    // refused.
    const int64_t after = PlanCountOf(afterText, &ok);
    // Digits too many for a count are refused like a count above the bets, never sent as the
    // default count.
    const bool tooLong = !ok && !afterText.trimmed().isEmpty();
    if (before < after || tooLong) {
        ShowErrorBox(owner, QStringLiteral("请输入有效的注数！"));
        return false;
    }
    return CheckCodeLimits(owner, beforeText, afterText, afterLimit, beforeLimit);
}

// A count equal to its limit passes, and an edit without a number counts as 0 and passes too. The
// wanted count is tested first, so its message wins when both are too high. The messages divide by
// 10000: 100000 is told as 10, 4000000 as 400.
bool CheckCodeLimits(QWidget* owner, const QString& beforeText, const QString& afterText, int64_t afterLimit,
                     int64_t beforeLimit)
{
    bool ok = false;
    const int64_t before = PlanCountOf(beforeText, &ok);
    const int64_t after = PlanCountOf(afterText, &ok);
    if (after > afterLimit) {
        ShowErrorBox(owner, QStringLiteral("处理后注数最多为%1万注！").arg(afterLimit / 10000));
        return false;
    }
    if (before > beforeLimit) {
        ShowErrorBox(owner, QStringLiteral("过滤原号码最大注数不能超过%1万注，请重新选择场次！").arg(beforeLimit / 10000));
        return false;
    }
    return true;
}

// replay changes the wording of the refusal but not the test.
bool CheckDgDeadline(QWidget* owner, const TDcItem& item, bool replay)
{
    const TDateTime now = GetServerTime();
    if (item.MatchTime < now) {
        ShowErrorBox(owner, replay ? EndedText : StartedText);
        return false;
    }
    const TDateTime dg = ParseDateTime(JsonRead::Text(item.Js(), "dt_dg"), TDateTime());
    // A deadline that gives no valid time sets no limit; the kick-off test above then decides
    // alone.
    if (dg.isValid() && dg < now) {
        ShowErrorBox(owner, QStringLiteral("您选择的比赛已过代购截止时间！"));
        return false;
    }
    return true;
}

void AskRepeat(QWidget* owner, const std::function<void()>& resend)
{
    QPointer<QWidget> self(owner);
    TRepeatDialog dlg(owner);
    if (dlg.Execute() != mrOk || !self)
        return;
    // Stored before the re-send, because a purchase's re-send reads this flag when it builds its
    // request. A cancelled dialog leaves the flag unchanged.
    AllowRepeatNotRemind = dlg.VerifyResult();
    resend();
}

QString FetchPlanCodes(QObject* owner, const QString& hash)
{
    QString text;
    // The handler writes into this function's local by reference, so the request must have ended
    // before the return; a plain Run would leave it a dangling reference.
    RunRequestAndWait(Records::PlanCodeText(owner, hash, QString(), [&text](const TPlanCodeResult& c) {
        if (c.ok)
            text = c.text;
    }));
    return text;
}

bool TakePlanInfo(QWidget* owner, const TPlanResult& r, int ltid)
{
    if (r.info.isEmpty())
        return true;
    const QPointer<QWidget> guard(owner);
    if (r.type == ptTest)
        AskPlanRemark(owner, ltid, r.id);
    else
        ShowSuccessBox(owner, r.info);
    return !guard.isNull();
}

TPlanCodesTaken TakePlanCodes(QObject* owner, TPageCodeList& codes, const TPlanResult& r, const std::function<void()>& show)
{
    if (r.type != ptTest && r.type != PtBuy) {
        codes.TakePlanCodes(r.hash, r.code, r.bo);
        show();
        CurPlanId = int32_t(r.id);
        return TPlanCodesTaken::Taken;
    }
    // Neither a download nor a redraw is needed here, so show is not called.
    if (r.hash == codes.Hash())
        return TPlanCodesTaken::Taken;   // the codes on show are the plan's
    const QPointer<QObject> guard(owner);
    const QString text = FetchPlanCodes(owner, r.hash);
    // codes belongs to the page and show draws on it, so neither may be touched once the owner has
    // gone.
    if (!guard)
        return TPlanCodesTaken::OwnerGone;
    if (text.trimmed().isEmpty())
        return TPlanCodesTaken::FetchFailed;
    codes.TakePlanCodes(r.hash, text, r.bo);
    show();
    return TPlanCodesTaken::Taken;
}

void AskPlanRemark(QWidget* owner, int ltid, int64_t id)
{
    Tfrmmi dlg(owner);
    if (UiServices::instance().execDialog(&dlg) != mrOk)
        return;
    const QString text = dlg.memo_mesaje->toPlainText().trimmed();
    if (text == Tfrmmi::PlaceholderText())
        return;
    QPointer<QWidget> self(owner);
    // The answer comes after this function has returned, when the owner may have gone; hence the
    // guard in the handler. A stored remark is not reported.
    TJsonReqJob* job = Records::ModifyRemark(owner, ltid, id, text, [self](const TRemarkResult& r) {
        if (self && !r.ok)
            ShowErrorBox(self, r.error);
    });
    job->Run();
}

// Apply is the one action that answers true. After a false the caller must not touch the page,
// since the repeat question or the error box may have outlasted it.
bool PlanReplyApplies(TfaLottery* page, const TPageRequests& requests, const TPageRequestTag& tag, const TPlanResult& r,
                      const std::function<void()>& resend)
{
    // A refusal leaves the status bar as it was: it still tells the selection on show.
    switch (requests.ReplyAction(tag, r.ok, r.repeat)) {
    case TPageReplyAction::AskRepeat:
        AskRepeat(page, resend);
        return false;
    case TPageReplyAction::ShowError:
        ShowErrorBox(page, r.error);
        return false;
    case TPageReplyAction::Stale:
        // The selection changed meanwhile: the code list stays; a save's charge still counts.
        page->SetStatusText(QStringLiteral("计算耗时:") + r.elapsed);
        if (r.type == PtBuy)
            TakePurchaseCharge(r);
        return false;
    case TPageReplyAction::Apply:
        break;
    }
    page->SetStatusText(QStringLiteral("计算耗时:") + r.elapsed);
    return true;
}

std::optional<bool> TakePlanReply(TfaLottery* page, const TPageRequests& requests, const TPageRequestTag& tag,
                                  const TPlanResult& r, int ltid, TPageCodeList& codes,
                                  const std::function<void()>& resend, const std::function<void()>& show)
{
    // The order matters: the reply is judged before its message is shown, and a false from either
    // step stops before codes is used. In the result, an optional holding false still tests as
    // true, so callers must look at the value and not just at whether there is one.
    if (!PlanReplyApplies(page, requests, tag, r, resend) || !TakePlanInfo(page, r, ltid))
        return std::nullopt;
    const TPlanCodesTaken taken = TakePlanCodes(page, codes, r, show);
    if (taken == TPlanCodesTaken::OwnerGone)
        return std::nullopt;
    return taken == TPlanCodesTaken::Taken;
}

// The codes are marked bought before save runs, and save may let the page go, so the guard is
// asked again before the replay check.
void FinishPlanReply(TfaLottery* page, TPageCodeList& codes, int type, const std::function<void()>& save,
                     const std::function<void()>& check)
{
    const QPointer<TfaLottery> guard(page);
    if (type == PtBuy) {
        codes.SetBought(true);
        save();
        if (!guard)
            return;
    }
    if (page->GetAllowregain())
        check();
}

void SendPlanRequest(QObject* page, TRequestSlot& slot, TPageRequests& requests, bool confirmed,
                     const QList<QAction*>& commands,
                     const std::function<TReqThread*(std::function<void(const TPlanResult&)>)>& make,
                     std::function<void(const TPlanResult&, const TPageRequestTag&)> done)
{
    const QPointer<QObject> guard(page);
    // Taken before make builds the request, so that the tag stands for the selection being sent.
    // The reply is later compared with it to tell whether the selection has changed.
    const TPageRequestTag tag = requests.Tag(confirmed);
    TReqThread* job = make([guard, tag, done = std::move(done)](const TPlanResult& r) {
        // SendPagePlanRequest's done holds a bare page pointer, so this test is what keeps it from
        // running on a page that has gone.
        if (guard)
            done(r, tag);
    });
    RunWithCommandsOff(slot, job, page, commands);
}
