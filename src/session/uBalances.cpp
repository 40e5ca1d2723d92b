/*
 * Numbers reads and local changes from one counter, so that comparing serials tells whether a
 * reply is newer than what CurUser shows. Read wraps the caller's callback around Answer; Take
 * subtracts at once and leaves the confirming read to FollowUp, which has one such read out at a
 * time.
 */
#include "session/uBalances.h"

#include "base/net/uReq.h"
#include "base/state/uAppVar.h"

#include <QCoreApplication>
#include <QPointer>

TBalances& TBalances::Get()
{
    static QPointer<TBalances> instance;
    if (!instance)
        instance = new TBalances(QCoreApplication::instance());
    return *instance;
}

TBalances::TBalances(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("balances"));
}

TKxReqJob* TBalances::Read(QObject* owner, TRead what, std::function<void(const TBalanceResult&)> done)
{
    const int serial = ++m_sent;
    const QPointer<TBalances> self(this);
    const QPointer<QObject> guard(owner);
    const bool bound = owner != nullptr;
    return Session::Balance(nullptr, [self, serial, what, guard, bound, done = std::move(done)](const TBalanceResult& r) {
        if (self)
            self->Answer(serial, what, r);
        // A null guard alone cannot tell a deleted owner from none given; bound keeps the two
        // apart.
        if (done && (!bound || guard))
            done(r);
    });
}

void TBalances::Answer(int serial, TRead what, const TBalanceResult& r)
{
    // With reads 4 and 5 out and 5 answered first, m_applied is 5 and the late 4 fails here.
    if (r.ok && serial > m_applied) {
        m_applied = serial;
        CurUser.FL = r.fl.value_or(CurUser.FL);
        CurUser.RMB = r.rmb.value_or(CurUser.RMB);
        if (what == TRead::All)
            CurUser.CJB = r.cjb.value_or(CurUser.CJB);
        emit changed();
    }
}

void TBalances::Reset(double fl, double rmb, double cj)
{
    m_applied = ++m_sent;
    CurUser.FL = fl;
    CurUser.RMB = rmb;
    CurUser.CJB = cj;
    emit changed();
}

void TBalances::Take(double fl, double rmb, double cj)
{
    // Uses up a serial without sending: with read 7 still out this makes 8, so answer 7 is
    // dropped.
    m_applied = ++m_sent;
    CurUser.FL -= fl;
    CurUser.RMB -= rmb;
    CurUser.CJB -= cj;
    emit changed();
    if (m_followUp)
        m_again = true;
    else
        FollowUp();
}

void TBalances::FollowUp()
{
    m_followUp = true;
    m_again = false;
    TKxReqJob* job = Read(nullptr, TRead::All, [self = QPointer<TBalances>(this)](const TBalanceResult&) {
        if (!self)
            return;
        // Cleared for a failed answer too; otherwise later Takes would only set m_again and never
        // ask.
        self->m_followUp = false;
        if (self->m_again)
            self->FollowUp();
    });
    job->Run();
}
