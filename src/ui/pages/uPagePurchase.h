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
// TPagePurchase is the one way a page buys (at once, by proxy, entrusted): the page describes a
// purchase as a TPurchaseOrder and the flow runs it. It takes what is bought as a value
// (TPurchaseSnapshot) and the request tag before its first wait (the confirmation, the waited
// balance refresh, the top-up offers), builds the request from that value alone, and sends it
// only when the page still shows the same selection afterwards; otherwise it stops with
// PurchaseChangedText. The answer marks a purchase bought only for the selection still on show.
//
// Main thread only.

#include "base/wire/WireJson.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QObject;
class TReqThread;
class TfmDgConfirmBase;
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

// What a purchase buys, as a value: taken before the first wait and compared with what the page
// shows after the last one.
struct TPurchaseSnapshot {
    QString selection;     // the selection's expression (or the betting panel's code)
    QString matchIds;      // the chosen matches' ids, comma-separated
    QString codes;         // the code list's text (whether the request sends it is the page's)
    int64_t count = 0;     // codes (or bets) bought
    QString issue;
    int pass = 0;          // N of the chosen N串1
    int64_t multiple = 1;  // the multiple on show before the confirmation
    int64_t matches = 0;   // the chosen matches
    int64_t wanted = 0;    // the filter frame's wanted count
    int codeType = 0;      // "ct"
    QString description;   // the plan description sent
    Json extra = Json::object();   // what only one page sends
    bool operator==(const TPurchaseSnapshot&) const = default;
};

// The confirmation's answer.
struct TPurchaseChoice {
    int type = 0;          // the purchase's Type (ptPurchase, ptEntrust, ptContBuy)
    int64_t multiple = 1;
    int64_t fee = 0;       // the coin fee of the filter service
    int feeOption = 0;     // 0 the coin fee, 1 a share of the profit
    Json extra = Json::object();
};

// One purchase of a page. checks, confirm and cover may wait (a modal dialog, the sign-in);
// current and send never do.
struct TPurchaseOrder {
    // The refusals before anything is taken, each showing its own message.
    std::function<bool()> checks;
    // What the page shows now as a purchase; nothing when it cannot be bought.
    std::function<std::optional<TPurchaseSnapshot>()> current;
    // The confirmation; false when cancelled or refused (its message shown). Empty: none.
    std::function<bool(const TPurchaseSnapshot&, TPurchaseChoice&)> confirm;
    // The confirmation comes after the balance check instead of before the refresh.
    bool confirmLast = false;
    // The refreshed balances against the need; false after the refusal and the top-up offer.
    std::function<bool(const TPurchaseSnapshot&, const TPurchaseChoice&)> cover;
    // The request for the value and the choice (not started); cover: send "cover" true.
    std::function<TReqThread*(const TPurchaseSnapshot&, const TPurchaseChoice&, bool cover,
                              std::function<void(const TPlanResult&)> done)>
        send;
    // The success box's text.
    std::function<QString(const TPurchaseChoice&)> success;
    // After the success box, when the page still shows what was bought. May be empty.
    std::function<void()> bought;
    // The page's command for this purchase off (false) and back on (true).
    std::function<void(bool)> enable;
};

// The request form of a proxy purchase (TDcProxyBuyForm, TJcProxyBuyForm, TR9PurchaseForm) with
// what the value and the confirmation give: the matches, the wanted count, the Type, the issue,
// the description, "ct", the codes and their count, "cover", and where the form has them the
// multiple and the pass type. A value whose extra "sendCodes" is false leaves the codes out (the
// service makes them again). The selection's field and the rest are the page's.
template <class TForm>
TForm ProxyBuyForm(const TPurchaseSnapshot& s, const TPurchaseChoice& choice, bool cover)
{
    TForm form;
    form.mid = s.matchIds;
    form.number = s.wanted;
    form.type = choice.type;
    form.issue = s.issue;
    form.description = s.description;
    form.ct = s.codeType;
    if (s.extra.value("sendCodes", true))
        form.codes = s.codes;
    form.codeCount = s.count;
    form.cover = cover;
    if constexpr (requires { form.multiple; })
        form.multiple = choice.multiple;
    if constexpr (requires { form.lten; })
        form.lten = s.pass;
    return form;
}

// A proxy purchase's confirmation d (its page's own figures already set) with the value's multiple
// and count and the page's kept upload mode, run for page. On OK: transMode keeps the upload mode
// chosen, choice takes the multiple and the Type (ptPurchase "立即上传", else ptEntrust). False
// when cancelled or the page went meanwhile.
bool RunProxyConfirmation(QWidget* page, TfmDgConfirmBase& d, const TPurchaseSnapshot& s, int& transMode,
                          TPurchaseChoice& choice);

// The message when the selection changed while the purchase waited.
extern const QString PurchaseChangedText;
// The success text of a proxy purchase sent as Type type (ptEntrust: entrusted upload).
QString ProxyBuySentText(int type);

class TPagePurchase {
public:
    // page: the page that owns this flow and requests (its selection rule).
    TPagePurchase(QWidget* page, TPageRequests& requests);
    ~TPagePurchase();
    TPagePurchase(const TPagePurchase&) = delete;
    TPagePurchase& operator=(const TPagePurchase&) = delete;

    // Between the press and the request's end.
    bool Busy() const;
    // Runs the order; confirmed: the re-send the user confirmed after a repeat refusal (it runs
    // also while the refused one is still ending).
    void Run(const TPurchaseOrder& order, bool confirmed = false);

    // The waited balance refresh the flow runs (RefreshBalancesWaited).
    std::function<bool(QObject*)> RefreshBalances;

private:
    void Done(const TPurchaseOrder& order, const TPurchaseSnapshot& bought, const TPurchaseChoice& choice,
              const TPageRequestTag& tag, const TPlanResult& r);

    QWidget* m_page;
    TPageRequests& m_requests;
    TRequestSlot m_slot;
    bool m_waiting = false;
};
