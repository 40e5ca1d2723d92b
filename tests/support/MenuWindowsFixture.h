#pragma once
// The local service of SignInFixture for the windows that need a signed-in user (SignIn.h with
// the log-in dialog's take-over), and a place for the main window of a test that opens one.
#include "SignIn.h"
#include "SignInFixture.h"

#include "account/frmLogin.h"
#include "shell/frmMain.h"

#include <functional>
#include <memory>

class MenuWindowsFixture : public SignInFixture {
protected:
    explicit MenuWindowsFixture(std::function<QDateTime()> clock = {}) : SignInFixture(std::move(clock)) {}

    void TearDown() override
    {
        win.reset();   // before the service stops
        SignInFixture::TearDown();
    }

    std::unique_ptr<TfrmMain> win;
};
