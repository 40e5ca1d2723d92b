#pragma once
// The local service of SignInFixture plus a blocking sign-in, for the windows that need a
// signed-in user, and a place for the main window of a test that opens one.
#include "SignInFixture.h"

#include "account/frmLogin.h"
#include "base/net/uReq.h"
#include "shell/frmMain.h"

#include <memory>

class MenuWindowsFixture : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        // The short-key exchanges are signed with the key the local service shares.
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
    }
    void TearDown() override
    {
        win.reset();   // before the service stops
        SignInFixture::TearDown();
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

    std::unique_ptr<TfrmMain> win;
};
