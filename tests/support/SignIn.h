#pragma once
// The tests' sign-in: the log-in dialog's blocking request "1" (api/Session fills it) run to its
// end on the calling thread, against the service at BaseUrl. GUI-free, for the api tests and the
// window tests alike.
#include "api/Session.h"
#include "base/net/uReq.h"
#include "base/state/uAppVar.h"

#include <QString>

// What a test does with an accepted answer. Window tests pass the log-in dialog's own take-over
// (account/frmLogin's TakeOverSignIn: signed in, balances, VIP level, the user's settings); the
// api tests need only the session, which the job takes over itself.
using TSignInTakeOver = void (*)(const TSignInResult&);

// True when the service accepted name and password; the client's user name and password are then
// the ones given, and takeOver (when given) has had the answer.
inline bool SignIn(const QString& name = QStringLiteral("demo"), const QString& password = QStringLiteral("demo123"),
                   TSignInTakeOver takeOver = nullptr)
{
    TNonThreadedReqJob job;
    Session::FillSignIn(job.OwnRequest, name, password);
    job.Execute();
    if (!job.FOK)
        return false;
    CurUser.UserName = name;
    CurUser.UserPass = password;
    if (takeOver)
        takeOver(Session::ReadSignIn(true, QString(), job.resobj));
    return true;
}
