#pragma once
// The local service of SignInFixture plus a blocking sign-in, for the windows that need a
// signed-in user.
#include "SignInFixture.h"

#include "account/frmLogin.h"
#include "base/net/uReq.h"

class MenuWindowsFixture : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        // The short-key exchanges are signed with the key the local service shares.
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
    }
    // One blocking sign-in whose answer is taken over; true when the service accepted it.
    bool signIn(const QString& name, const QString& pwd)
    {
        TNonThreadedReqJob job;
        FillLoginRequest(job.OwnRequest, name, pwd);
        job.Execute();
        if (!job.FOK)
            return false;
        TakeOverLoginReply(job.resobj);
        CurUser.UserName = name;
        CurUser.UserPass = pwd;
        return true;
    }
};
