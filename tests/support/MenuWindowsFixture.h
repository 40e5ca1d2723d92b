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

    // Answers the next log-in dialog by signing in with name and password (threaded or
    // blocking, as the dialog was opened).
    void answerLogin(const QString& name, const QString& pwd)
    {
        ui->answerDialog([name, pwd](QDialog* d) {
            auto* f = qobject_cast<Tfmlogin*>(d);
            if (!f)
                return int(mrCancel);
            f->cbbUserName->setEditText(name);
            f->edtPassword->setText(pwd);
            f->btnok->click();
            if (f->LoginJob())
                WaitThreadWithMessages(f->LoginJob());
            return f->result();
        });
    }

    std::unique_ptr<TfrmMain> win;
};
