#pragma once
// A play page's purchase (or plan request) in flight, and what every page does with a purchase's
// answer.
//
// TRequestSlot is one kind of request of a page (the parlay bought at once, the proxy purchase,
// the smart filter ...): the page keeps one slot per kind and starts each request with Run. The
// slot owns the running thread, shows the busy cursor until it ends and then gives the page's
// button (or commands) back through release. A second Run while one is in flight (the confirmed
// re-send after a repeat refusal, sent from inside the reply) takes the slot over: the older
// request's end then releases nothing, the newer one's does. A slot destroyed with its page
// releases nothing; the cursor still comes back when the thread ends.
//
// RefreshBalancesWaited asks the service for the balances before a purchase's checks and waits
// for them (the host's refresh; the message loop keeps running, so the page may go meanwhile).
// TakePurchaseCharge takes what a bought plan cost off the balances the client shows (coins,
// cash and prize vouchers as the reply says) and has the main window redraw them.
// TakePurchaseReply is what every page does first with a purchase's answer: by the request
// rule, a first repeat refusal asked (a confirmed re-send through resend), any other failure
// shown, and a purchase that went through charged, also when the page's selection changed since.
// PurchaseConfirmLine is the first line of the question before a purchase is sent.
//
// Main thread only.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QObject;
class QWidget;
class TPageRequests;
class TReqThread;
struct TPageRequestTag;
struct TPlanResult;

class TRequestSlot {
public:
    TRequestSlot();
    ~TRequestSlot();
    TRequestSlot(const TRequestSlot&) = delete;
    TRequestSlot& operator=(const TRequestSlot&) = delete;

    // A request of this slot is running.
    bool Busy() const;
    // Starts job (not yet started; it frees itself when it has ended). The screen cursor is busy
    // until it ends; then release runs (main thread), unless a later Run took the slot or the
    // slot has gone. release may be empty.
    void Run(TReqThread* job, std::function<void()> release);

private:
    struct TState {
        int serial = 0;        // grows with every Run: the request now holding the slot
        bool running = false;  // that request has not ended yet
    };
    std::shared_ptr<TState> m_state;
};

// Runs job in slot with the commands off until it (or the re-send that took its place) has
// ended; they come back only while owner (the page that holds them) exists.
void RunWithCommandsOff(TRequestSlot& slot, TReqThread* job, QObject* owner, const QList<QAction*>& commands);

// The host's balance refresh ("5": coins and cash; the vouchers stay as they are), waited for.
// False when owner has gone meanwhile: the caller stops without touching it.
bool RefreshBalancesWaited(QObject* owner);

// What a bought plan took (TPlanResult "fl", "rmb" and "cj") off CurUser's coins, cash and
// vouchers; then the host redraws the balances.
void TakePurchaseCharge(const TPlanResult& r);
// The same for what a purchase of another form took: coins, cash and vouchers.
void TakePurchaseCharge(double fl, double rmb, double cj);

// The purchase's answer for the request tag was sent with: true when it was bought (the charge
// taken, the cursor back); the caller then tells its success.
bool TakePurchaseReply(QWidget* owner, const TPageRequests& requests, const TPageRequestTag& tag,
                       const TPlanResult& r, const std::function<void()>& resend);

// "您的方案共<count>注,[<multiple>倍投注,]代购需要<cost>元," in the confirmation's colours; the
// multiple part only when one is given.
QString PurchaseConfirmLine(int64_t count, std::optional<int64_t> multiple, int64_t cost);
