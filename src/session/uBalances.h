#pragma once
// The client's balances (CurUser.FL coins, CurUser.RMB cash, CurUser.CJB prize vouchers) and
// their one writer. Everything else reads CurUser and redraws on changed().
//
// The service's answer is the truth. Every read of the balances (request "5") is made through
// Read, which numbers it; its answer replaces what is shown unless the answer to a later read
// (or a sign-in's balances, Reset, or a charge, Take) has already been taken, since answers may
// come back out of order. A change the client learns of from another reply (what a purchase or a
// save took, a withdrawal, a coin transfer, an activated voucher) goes through Take: it is shown
// at once and the service is asked again, and that answer replaces it. An answer to a read sent
// before the Take is dropped: the service may have made it before the charge, and showing it
// would give back what was taken until the next answer. So a refresh answered while a purchase
// was on its way, and the purchase's charge taken afterwards, end with the charge taken once.
//
// Main thread only.

#include "api/Session.h"

#include <QObject>
#include <functional>

class TKxReqJob;

class TBalances : public QObject {
    Q_OBJECT
public:
    // What a read's answer replaces: all three, or the coins and cash alone (the status bar's
    // refresh leaves the vouchers as they are).
    enum class TRead { All, CoinsAndCash };

    // The one instance, made on first use and owned by the application.
    static TBalances& Get();

    // A "5" whose answer the balances take first; then done (may be empty) has it, unless owner
    // (when given) has gone meanwhile. The job is not started.
    [[nodiscard]] TKxReqJob* Read(QObject* owner, TRead what, std::function<void(const TBalanceResult&)> done);

    // Balances a reply carries as they stand (the sign-in; 0 for a new user): shown at once;
    // answers to reads sent before are dropped.
    void Reset(double fl, double rmb, double cj);

    // What a reply says it took (negative: gave) off coins, cash and vouchers: shown at once, then
    // the service asked for the balances; answers to reads sent before are dropped.
    void Take(double fl, double rmb, double cj);

    // A read started by Take has not been answered yet.
    bool Settling() const { return m_followUp; }

signals:
    void changed();

private:
    explicit TBalances(QObject* parent);
    void Answer(int serial, TRead what, const TBalanceResult& r);
    void FollowUp();

    int m_sent = 0;       // reads numbered so far
    int m_applied = 0;    // the newest read (or Reset, or Take) whose balances are shown
    bool m_followUp = false;  // Take's read is on its way
    bool m_again = false;     // another Take came meanwhile: ask once more after it
};
