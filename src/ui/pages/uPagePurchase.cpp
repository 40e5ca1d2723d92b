#include "ui/pages/uPagePurchase.h"

#include "api/Plans.h"
#include "base/net/uReq.h"
#include "base/state/uAppVar.h"
#include "session/uBalances.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/fraLottery.h"
#include "ui/pages/uPagePlans.h"
#include "ui/pages/uPageRequest.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

TRequestSlot::TRequestSlot() : m_state(std::make_shared<TState>()) {}

TRequestSlot::~TRequestSlot() = default;

bool TRequestSlot::Busy() const
{
    return m_state->running;
}

void TRequestSlot::Run(TReqThread* job, std::function<void()> release)
{
    const int serial = ++m_state->serial;
    m_state->running = true;
    SetScreenCursorBusy(true);
    // The job's end always comes: the cursor comes back there, also when the slot has gone; a
    // request the slot has passed on to a newer one leaves cursor and release to that one.
    const std::weak_ptr<TState> slot = m_state;
    QObject::connect(job, &QThread::finished, qApp, [slot, serial, release = std::move(release)] {
        const std::shared_ptr<TState> state = slot.lock();
        if (state && state->serial != serial)
            return;
        SetScreenCursorBusy(false);
        if (!state)
            return;
        state->running = false;
        if (release)
            release();
    });
    job->Run();
}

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
