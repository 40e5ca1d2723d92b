/*
 * Runs a page's requests one slot at a time and takes a purchase from the button press to the
 * charged balances. TPagePurchase::Run fixes the selection as a snapshot and a tag, waits through
 * the confirmation and the balance refresh, and sends through its TRequestSlot only if the
 * selection is still the same. Done takes the answer, charges it through TakePurchaseReply and may
 * start Run again for a confirmed repeat. The flow belongs to the page and may go with it during a
 * wait, so a guard on the page also stands for the flow itself.
 */
#include "ui/pages/uPagePurchase.h"

#include "api/Plans.h"
#include "base/net/uReq.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/fraLottery.h"
#include "ui/pages/uPagePlans.h"
#include "ui/pages/uPageRequest.h"
#include "ui/purchase/frmDgConfirmBase.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

// The state is held apart from the slot so that a finish handler can keep a weak pointer to it and
// notice that the slot has gone.
TRequestSlot::TRequestSlot() : m_state(std::make_shared<TState>()) {}

TRequestSlot::~TRequestSlot() = default;

bool TRequestSlot::Busy() const
{
    return m_state->running;
}

// Example: the first request gets serial 1, and a re-send from inside its reply gets 2. When the
// first thread ends, 1 differs from 2 and nothing happens; when the second ends, the cursor and
// the commands come back.
void TRequestSlot::Run(TReqThread* job, std::function<void()> release)
{
    const int serial = ++m_state->serial;
    m_state->running = true;
    SetScreenCursorBusy(true);
    // The job's end always comes: the cursor comes back there, also when the slot has gone; a
    // request the slot has passed on to a newer one leaves cursor and release to that one.
    const std::weak_ptr<TState> slot = m_state;
    // Connected before the job starts, so its end cannot be missed. With qApp as the context the
    // handler runs on the main thread and does not depend on the slot's or the page's life.
    QObject::connect(job, &QThread::finished, qApp, [slot, serial, release = std::move(release)] {
        const std::shared_ptr<TState> state = slot.lock();
        if (state && state->serial != serial)
            return;
        SetScreenCursorBusy(false);
        if (!state)
            return;
        // Cleared before release, so that code run by release already finds the slot free.
        state->running = false;
        if (release)
            release();
    });
    job->Run();
}

// The guard watches owner alone, so the commands must live as long as it does. They are all
// switched on at the end, whatever their state was before.
void RunWithCommandsOff(TRequestSlot& slot, TReqThread* job, QObject* owner, const QList<QAction*>& commands)
{
    for (QAction* a : commands)
        a->setEnabled(false);
    const QPointer<QObject> guard(owner);
    slot.Run(job, [guard, commands] {
        if (guard)
            for (QAction* a : commands)
                a->setEnabled(true);
    });
}

// True tells that the owner is still there, not that the balances are fresh: without a host
// nothing is asked and the answer is still true.
bool RefreshBalancesWaited(QObject* owner)
{
    const QPointer<QObject> guard(owner);
    if (TLotteryHost* host = LotteryHost())
        host->actrefreshaccountExecute();
    return !guard.isNull();
}

bool TakePurchaseReply(QWidget* owner, const TPageRequests& requests, const TPageRequestTag& tag,
                       const TPlanResult& r, const std::function<void()>& resend)
{
    // The reply arrives before the thread has ended, so the slot has not given the cursor back
    // yet; without this the boxes below would open under a busy cursor.
    SetScreenCursorBusy(false);
    switch (requests.ReplyAction(tag, r.ok, r.repeat)) {
    case TPageReplyAction::AskRepeat:
        AskRepeat(owner, resend);
        return false;
    case TPageReplyAction::ShowError:
        ShowErrorBox(owner, r.error);
        return false;
    case TPageReplyAction::Stale:
    case TPageReplyAction::Apply:
        break;
    }
    // Bought, also when the selection changed meanwhile: what it took is gone.
    TakePurchaseCharge(r);
    return true;
}

void TakePurchaseCharge(const TPlanResult& r)
{
    TakePurchaseCharge(r.fl, r.rmb, r.cj);
}

void TakePurchaseCharge(double fl, double rmb, double cj)
{
    TBalances::Get().Take(fl, rmb, cj);
}

// Each piece gets its number before it is joined, because arg would otherwise fill every %1 in the
// joined text with the same value. The cost is shown as given and not worked out from count and
// multiple.
QString PurchaseConfirmLine(int64_t count, std::optional<int64_t> multiple, int64_t cost)
{
    const QString number = QStringLiteral("<FONT color=\"#CE0000\" ><B>%1</B></FONT>");
    QString line = QStringLiteral("<FONT color=\"#666666\">您的方案共</FONT><FONT color=\"#CE0000\" ><B>%1</B></FONT>")
                       .arg(count);
    if (multiple)
        line += QStringLiteral("<FONT color=\"#666666\" >注,</FONT>") + number.arg(*multiple)
                + QStringLiteral("<FONT color=\"#666666\" >倍投注,代购需要</FONT>");
    else
        line += QStringLiteral("<FONT color=\"#666666\" >注,代购需要</FONT>");
    return line + number.arg(cost) + QStringLiteral("<FONT color=\"#666666\" >元,</FONT>");
}

const QString PurchaseChangedText =
    QStringLiteral("您的投注内容在确认期间已改变，本次购买未提交，请确认后重新购买！");

bool RunProxyConfirmation(QWidget* page, TfmDgConfirmBase& d, const TPurchaseSnapshot& s, int& transMode,
                          TPurchaseChoice& choice)
{
    const QPointer<QWidget> guard(page);
    d.Setmultiple(int(s.multiple));
    d.SetNumber(s.count);
    d.SetTransMode(transMode);
    // The guard is asked before transMode is written, since that reference may lead into the page.
    // A cancel leaves transMode and choice unchanged.
    if (UiServices::instance().execDialog(&d) != mrOk || !guard)
        return false;
    transMode = d.TransMode();
    choice.multiple = d.multiple();
    choice.type = d.spsknchckrdbx3->isChecked() ? ptPurchase : ptEntrust;
    return true;
}

QString ProxyBuySentText(int type)
{
    return type == ptEntrust ? QStringLiteral("您的委托代购请求已提交，请在投注记录中查询！")
                             : QStringLiteral("您的代购请求已提交，请在投注记录中查询！");
}

TPagePurchase::TPagePurchase(QWidget* page, TPageRequests& requests)
    : RefreshBalances(RefreshBalancesWaited), m_page(page), m_requests(requests)
{
}

TPagePurchase::~TPagePurchase() = default;

// m_waiting covers the dialogs and the refresh, before a thread exists; the slot covers the time
// from sending to the thread's end.
bool TPagePurchase::Busy() const
{
    return m_waiting || m_slot.Busy();
}

void TPagePurchase::Run(const TPurchaseOrder& order, bool confirmed)
{
    // A confirmed re-send comes from inside the refused request's reply, while the slot is still
    // busy, so it must pass here.
    if (Busy() && !confirmed)
        return;
    // The page (and with it this flow) may go during any wait: after each one only the guard
    // is asked before anything else is touched.
    const QPointer<QWidget> page(m_page);
    // Holds its own copy of enable and no this, because it may run after the flow has gone.
    const auto release = [page, enable = order.enable] {
        if (page && enable)
            enable(true);
    };
    const auto stop = [this, page, &release] {
        if (!page)
            return;
        m_waiting = false;
        release();
    };
    if (order.enable)
        order.enable(false);
    m_waiting = true;

    if (!order.checks() || !page)
        return stop();
    const std::optional<TPurchaseSnapshot> snapshot = order.current();
    if (!snapshot)
        return stop();
    // No wait lies between the snapshot and the tag, so both describe the same selection.
    const TPageRequestTag tag = m_requests.Tag(confirmed);
    TPurchaseChoice choice;
    choice.multiple = snapshot->multiple;

    // After each wait: the page is still there and shows what was taken, else the flow stops
    // (with the message when the selection changed).
    const auto unchanged = [&] {
        if (!page)
            return false;
        // A page that can no longer be bought from gives no value, which differs from the snapshot
        // and stops the flow too.
        if (m_requests.IsCurrent(tag) && order.current() == snapshot)
            return true;
        ShowErrorBox(m_page, PurchaseChangedText);
        return false;
    };
    const auto confirm = [&] { return (!order.confirm || order.confirm(*snapshot, choice)) && unchanged(); };
    if (!order.confirmLast && !confirm())
        return stop();
    // Copied first: the refresh may destroy this flow, and with it the member function object,
    // while the call is still running.
    const std::function<bool(QObject*)> refresh = RefreshBalances;
    if (!refresh(m_page))
        return;
    // Tested on both sides of cover, because the refresh has just waited and the top-up offer may
    // wait as well.
    if (!unchanged() || !order.cover(*snapshot, choice) || !unchanged())
        return stop();
    if (order.confirmLast && !confirm())
        return stop();

    m_waiting = false;
    const bool cover = AllowRepeatNotRemind || confirmed;
    // The handler copies the order, the snapshot and the choice, since Run's locals are gone when
    // the answer comes.
    TReqThread* job = order.send(*snapshot, choice, cover, [this, page, order, bought = *snapshot, choice,
                                                            tag](const TPlanResult& r) {
        if (page)
            Done(order, bought, choice, tag, r);
    });
    m_slot.Run(job, release);
}

void TPagePurchase::Done(const TPurchaseOrder& order, const TPurchaseSnapshot& bought, const TPurchaseChoice& choice,
                         const TPageRequestTag& tag, const TPlanResult& r)
{
    // A confirmed repeat goes through the whole of Run again, with new checks, a new snapshot and
    // a new confirmation. After a false nothing of this object is touched, as the page may have
    // gone.
    if (!TakePurchaseReply(m_page, m_requests, tag, r, [this, order] { Run(order, true); }))
        return;
    const QPointer<QWidget> page(m_page);
    ShowSuccessBox(m_page, order.success(choice));
    // Codes or picks of another selection since are not the ones bought.
    if (page && order.bought && m_requests.IsCurrent(tag) && order.current() == bought)
        order.bought();
}
