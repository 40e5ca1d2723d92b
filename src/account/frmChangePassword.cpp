/*
 * Checks the three password boxes, sends the change and keeps the dialog open until the service
 * accepts it. btnokClick validates and then waits with the message loop running, so the dialog can
 * still receive events or even be destroyed in that time. OnChangeDone handles the answer: a
 * refusal leaves the dialog open for another try, while success updates CurUser and closes with
 * mrOk.
 */
#include "account/frmChangePassword.h"

#include "api/Session.h"
#include "ui/kit/frmMessageBox.h"
#include "base/net/uReq.h"
#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
QLineEdit* passwordRow(QWidget* client, int y, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, client);
    SetSkin(l, QStringLiteral("label"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(30, y, 90, 24);
    auto* e = new QLineEdit(client);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(32);
    e->setGeometry(126, y, 190, 24);
    l->setBuddy(e);
    return e;
}
}

TfmChangePassword::TfmChangePassword(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmChangePassword"));
    setWindowTitle(QStringLiteral("密码修改"));
    captionBar()->setCloseVisible(true);
    setClientSize(358, 213);
    QWidget* client = clientArea();

    SpTBXEdit2 = passwordRow(client, 30, "SpTBXEdit2", QStringLiteral("当前密码："));
    SpTBXEdit3 = passwordRow(client, 70, "SpTBXEdit3", QStringLiteral("新密码："));
    SpTBXEdit4 = passwordRow(client, 110, "SpTBXEdit4", QStringLiteral("确认密码："));

    // "确定" closes only after the service agreed.
    btnok->setModalResult(mrNone);
    btnok->setGeometry(92, 164, 75, 25);
    btncancel->setGeometry(190, 164, 75, 25);
    btnok->setDefault(true);
    connect(btnok, &QPushButton::clicked, this, &TfmChangePassword::btnokClick);
    setTabOrder(SpTBXEdit2, SpTBXEdit3);
    setTabOrder(SpTBXEdit3, SpTBXEdit4);
    setTabOrder(SpTBXEdit4, btnok);
    setTabOrder(btnok, btncancel);
}

TfmChangePassword::~TfmChangePassword() = default;

int TfmChangePassword::Execute(QWidget* owner)
{
    QPointer<TfmChangePassword> dlg = new TfmChangePassword(owner);
    const int result = UiServices::instance().execDialog(dlg);
    delete dlg.data();
    return result;
}

void TfmChangePassword::setBusy(bool busy)
{
    FBusy = busy;
    btnok->setEnabled(!busy);
    setWaitCursor(busy);
}

void TfmChangePassword::btnokClick()
{
    // Messages are still processed during the wait, so this stops a second request from being
    // started.
    if (FBusy)
        return;
    // The trimmed text is written back, so the checks and the request see the same values. A
    // password of spaces alone counts as empty.
    for (QLineEdit* e : {SpTBXEdit2, SpTBXEdit3, SpTBXEdit4})
        e->setText(e->text().trimmed());
    // All conditions are evaluated at once, but only the first failure is reported. With three
    // empty boxes the user is asked for the current password; the comparison is reached only when
    // both new entries are filled in.
    const struct {
        QLineEdit* edit;
        bool failed;
        QString text;
    } checks[] = {
        {SpTBXEdit2, SpTBXEdit2->text().isEmpty(), QStringLiteral("请输入原始密码!")},
        {SpTBXEdit3, SpTBXEdit3->text().isEmpty(), QStringLiteral("请输入新密码!")},
        {SpTBXEdit4, SpTBXEdit4->text().isEmpty(), QStringLiteral("请输入确认新密码!")},
        {SpTBXEdit4, SpTBXEdit3->text() != SpTBXEdit4->text(), QStringLiteral("新密码两次输入不同!")},
    };
    for (const auto& c : checks) {
        if (c.failed) {
            ShowErrorBox(this, c.text);
            c.edit->setFocus();
            return;
        }
    }

    // Kept apart from the edit, which stays enabled during the wait: what is stored after success
    // must be what was sent, not what the box holds by then.
    FNewPassword = SpTBXEdit3->text();
    auto* job = Session::ChangePassword(this, SpTBXEdit2->text(), FNewPassword,
                                        [this](const TPasswordResult& result) { OnChangeDone(result); });
    QPointer<TfmChangePassword> self(this);
    // Has to come before the wait, since the guard at the top of this method relies on it.
    setBusy(true);
    // Ends also when the application closes; the dialog may be gone by then.
    RunRequestAndWait(job);
    if (self)
        setBusy(false);
}

void TfmChangePassword::OnChangeDone(const TPasswordResult& result)
{
    // Releases the button and the hourglass before a message box opens.
    setBusy(false);
    if (!result.ok) {
        ShowErrorBox(this, result.error);
        return;
    }
    ShowSuccessBox(this, QStringLiteral("密码修改成功！"));
    // The session's copy changes only after the service has agreed, so a refused change leaves the
    // old password in place.
    CurUser.UserPass = FNewPassword;
    FNewPassword.clear();
    done(mrOk);
}
