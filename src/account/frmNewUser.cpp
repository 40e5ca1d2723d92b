/*
 * Collects and checks the data of a new user, registers him and signs him in, all while the dialog
 * is open. btnokClick starts the registration job and waits with messages running; OnRegDone takes
 * the answer, fills CurUser, starts a second job through LoginUser, waits for that too and then
 * closes the dialog. CurUser, UserSettings and TBalances are shared with the rest of the program,
 * so their order of change matters. Execute reads the edits only after the modal loop has ended
 * with mrOk.
 */
#include "account/frmNewUser.h"

#include "api/Session.h"
#include "session/uBalances.h"

#include "session/VxAss.h"
#include "account/frmLogin.h"
#include "ui/kit/frmMessageBox.h"
#include "account/frmRegProtocol.h"
#include "base/state/uInputCheck.h"
#include "base/net/uReq.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <memory>

namespace {
constexpr int kLabelX = 40, kLabelW = 92, kEditX = 140, kEditW = 196, kNoteX = 348, kRowH = 28;

// The award box for a message of two lines: both lines above the award-task link, the box as
// wide as its widest text. True when the award-task link was clicked.
bool ShowTwoLineAwardBox(QWidget* owner, const QString& text)
{
    // The box is a child of owner and can be destroyed with it during the modal loop. The QPointer
    // then turns null: the award answer is false and the delete does nothing.
    QPointer<TfrmMessageBoxok> box = new TfrmMessageBoxok(owner);
    box->msg->setText(text);
    box->msg->adjustSize();
    box->msg->move(box->msg->x(), 30);
    box->msg1->move(box->msg1->x(), box->msg->y() + box->msg->height() + 6);
    int widest = TextPixelWidth(box->msg1->text());
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r?\\n"))))
        widest = std::max(widest, TextPixelWidth(line));
    // 120 pixels go to the margins, with 350 as the least width. A widest text of 200 gives 320,
    // so 350 is used and the button starts at 145; a text of 300 gives 420 and 180.
    const int width = std::max(widest + 120, 350);
    box->setClientSize(width, box->clientSize().height());
    box->btnok->move(width / 2 - 30, box->btnok->y());
    UiServices::instance().execDialog(box);
    const bool award = box && box->AwardTask();
    delete box.data();
    return award;
}

QLabel* newLabel(const QString& text, QWidget* parent, const QRect& geometry, const QString& skin = QStringLiteral("label"))
{
    auto* l = new QLabel(text, parent);
    SetSkin(l, skin);
    if (skin == QLatin1String("hintlabel"))
        l->setStyleSheet(QStringLiteral("color: #6f7c8e;"));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    return l;
}

// One input row: the label on the left, the edit, and the note on the right.
QLineEdit* newRow(QWidget* client, int y, const char* name, const QString& label, const QString& note,
                  int maxLength, bool password)
{
    auto* l = newLabel(label, client, QRect(kLabelX, y, kLabelW, kRowH));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* e = new QLineEdit(client);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(kEditX, y, kEditW, kRowH);
    // A maxLength of 0 leaves the edit's default limit in place; the phone and QQ rows use this
    // and depend on the checks in btnokClick.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    l->setBuddy(e);
    if (!note.isEmpty()) {
        auto* n = newLabel(note, client, QRect(kNoteX, y, 300, kRowH), QStringLiteral("hintlabel"));
        // The note is named after its edit, so the one beside edtName is "note_edtName".
        n->setObjectName(QStringLiteral("note_") + QLatin1String(name));
        n->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return e;
}
}

TfmNewUser::TfmNewUser(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmNewUser"));
    setWindowTitle(QStringLiteral("注册新用户"));
    captionBar()->setCloseVisible(true);
    setClientSize(660, 338);
    QWidget* client = clientArea();

    edtName = newRow(client, 20, "edtName", QStringLiteral("用户名："),
                     QStringLiteral("*  2-12个字符，可以使用汉字、数字、字母"), 12, false);
    edtPassword = newRow(client, 58, "edtPassword", QStringLiteral("您的密码："),
                         QStringLiteral("*  6-15个字符，建议使用字母、数字组合，混合大小写"), 15, true);
    edtRPassWord = newRow(client, 96, "edtRPassWord", QStringLiteral("确认密码："),
                          QStringLiteral("*  请再次输入密码"), 15, true);
    Mobile = newRow(client, 134, "Mobile", QStringLiteral("手机号码："),
                    QStringLiteral("*  请输入您的真实手机号码"), 0, false);
    edtQQ = newRow(client, 172, "edtQQ", QStringLiteral("QQ号码："), QString(), 0, false);

    chkAccept = new SkinCheckBox(QStringLiteral("我已年满18岁，接受会员服务条款"), client);
    chkAccept->setObjectName(QStringLiteral("chkAccept"));
    chkAccept->setChecked(true);
    chkAccept->setGeometry(kEditX, 210, 214, 24);
    btnViewProtocol = new SkinLinkLabel(QStringLiteral("查看"), client);
    btnViewProtocol->setObjectName(QStringLiteral("btnViewProtocol"));
    btnViewProtocol->setGeometry(kEditX + 216, 210, 40, 24);

    // The agent code goes with the registration; the user neither sees nor changes it.
    auto* agentLabel = newLabel(QStringLiteral("推荐人:"), client, QRect(kLabelX, 210, kLabelW, kRowH));
    agentLabel->hide();
    edtAgent = new QLineEdit(client);
    edtAgent->setObjectName(QStringLiteral("edtAgent"));
    edtAgent->setReadOnly(true);
    edtAgent->setPlaceholderText(QStringLiteral("vx520"));
    edtAgent->setGeometry(kEditX, 210, kEditW, kRowH);
    edtAgent->hide();

    auto* sep = new QFrame(client);
    sep->setObjectName(QStringLiteral("sepNewUser"));
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    sep->setGeometry(24, 244, 612, 2);
    newLabel(QStringLiteral("注：后面标注*的项目必须填写"), client, QRect(kEditX, 252, 400, 20), QStringLiteral("hintlabel"));
    newLabel(QStringLiteral("请尽量避免使用真实姓名作为用户名"), client, QRect(kEditX, 272, 400, 20),
             QStringLiteral("hintlabel"));

    btnok->setText(QStringLiteral("注 册(&R)"));
    // With mrNone the button does not end the dialog by itself. Closing is left to OnRegDone, so a
    // failed check or a refused registration keeps the dialog open with its inputs.
    btnok->setModalResult(mrNone);
    btncancel->setText(QStringLiteral("取 消(&C)"));
    for (SkinButton* b : {btnok, btncancel}) {
        // Neither button takes the Enter key from the edits, so Enter in a half-filled form
        // neither registers nor cancels.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    btnok->setGeometry(kEditX + 100, 298, 90, 28);
    btncancel->setGeometry(kEditX + 206, 298, 90, 28);

    connect(btnok, &QPushButton::clicked, this, &TfmNewUser::btnokClick);
    connect(btnViewProtocol, &SkinLinkLabel::clicked, this, &TfmNewUser::btnViewProtocolClick);

    setTabOrder(edtName, edtPassword);
    setTabOrder(edtPassword, edtRPassWord);
    setTabOrder(edtRPassWord, Mobile);
    setTabOrder(Mobile, edtQQ);
    setTabOrder(edtQQ, chkAccept);
    setTabOrder(chkAccept, btnok);
    setTabOrder(btnok, btncancel);

    FormCreate();
}

void TfmNewUser::FormCreate()
{
    edtAgent->setText(ReadUserDat());
    Fawardtask = false;
}

bool TfmNewUser::Execute(QString& UserName, QString& UserPwd)
{
    QPointer<TfmNewUser> dlg = new TfmNewUser(QApplication::activeWindow());
    // mrOk alone is not enough, because the edits below can be read only while the dialog still
    // exists. On false the caller's two strings stay as they were.
    const bool ok = UiServices::instance().execDialog(dlg) == mrOk && dlg;
    if (ok) {
        UserName = dlg->edtName->text();
        UserPwd = dlg->edtPassword->text();
        // The hook runs only after the modal loop has ended, and is tested first because the main
        // window may have left it empty.
        if (dlg->Fawardtask && LoginWindowHooks.actawardtaskExecute)
            LoginWindowHooks.actawardtaskExecute();
    }
    delete dlg.data();
    return ok;
}

void TfmNewUser::btnokClick()
{
    if (FBusy)
        return;
    // Shows the message first and moves the focus after the box has closed, so the user lands in
    // the edit to correct. It returns nothing, which lets each check leave with "return
    // fail(...)"; the first failing check is the only one reported.
    const auto fail = [this](QWidget* focus, const QString& text1, const QString& text2 = QString()) {
        ShowErrorBox(this, text1, text2);
        focus->setFocus();
    };
    // The trimmed text is put back into the edit, since OnRegDone and Execute read the name from
    // there again; the password below is handled the same way.
    edtName->setText(edtName->text().trimmed());
    const QString name = edtName->text();
    if (name.isEmpty())
        return fail(edtName, QStringLiteral("对不起，您还没有填写用户名！"));
    // The limit here is on DisplayWidth, while the edit's own limit of 12 counts characters, so
    // both are needed. Widths 2 and 12 pass; 1 and 13 fail.
    const int nameWidth = DisplayWidth(name);
    if (nameWidth <= 1 || nameWidth > 12 || !IsValidUserName(name))
        return fail(edtName, QStringLiteral("用户名输入格式不正确(不允许包含特殊字符)"),
                    QStringLiteral("2-12个字符，可以使用汉字、数字、字母"));
    edtPassword->setText(edtPassword->text().trimmed());
    const QString password = edtPassword->text();
    const int pwdWidth = DisplayWidth(password);
    if (pwdWidth < 6 || pwdWidth > 15)
        return fail(edtPassword, QStringLiteral("密码必须是6-15个字符(可以使用汉字、数字、字母)!"));
    // The password was trimmed above, so the confirmation is trimmed for the comparison as well:
    // "abc123 " matches "abc123".
    if (edtRPassWord->text().trimmed() != password)
        return fail(edtRPassWord, QStringLiteral("两次输入的密码不一致，请重新输入您的确认密码。"));
    // The QQ number is optional and is checked only when something was entered; the mobile number
    // below has no such exception.
    if (!edtQQ->text().isEmpty() && !IsValidQQ(edtQQ->text()))
        return fail(edtQQ, QStringLiteral("QQ号码输入的号码格式不正确。"));
    if (!IsValidMobile(Mobile->text()))
        return fail(Mobile, QStringLiteral("手机号码不能为空或输入的号码格式不正确。"));
    if (!chkAccept->isChecked())
        return fail(chkAccept, QStringLiteral("请选择接受会员服务条款，否则无法注册。"));

    // The job takes the checked values and hands its answer to OnRegDone, which runs within the
    // wait below. The button therefore stays disabled through the follow-up sign-in and the result
    // box too.
    auto* job = Session::Register(this, name, password, edtQQ->text(), Mobile->text(), edtAgent->text(),
                                  [this](const TRegisterResult& result) { OnRegDone(result); });
    // A second press during the wait would register twice.
    FBusy = true;
    btnok->setEnabled(false);
    job->Run();
    WaitThreadWithMessages(job);
    FBusy = false;
    btnok->setEnabled(true);
}

void TfmNewUser::OnRegDone(const TRegisterResult& result)
{
    if (!result.ok) {
        ShowErrorBox(this, result.error);
        return;
    }
    const QString name = edtName->text();
    const QString password = edtPassword->text();
    // The name must be set before the sign-in, because TakeOverSignIn compares CurUser.UserName
    // with the owner of the state the client holds. IsLogin is provisional here: OnLoginUserDone
    // sets it back to false when the sign-in fails.
    CurUser.IsLogin = true;
    CurUser.UserName = name;
    CurUser.UserPass = password;
    // A new account starts from zero, so the previous user's amounts do not remain if the sign-in
    // brings no new ones.
    TBalances::Get().Reset(0, 0, 0);
    // The bet log and the two reminders start afresh for the new user.
    if (UserSettings.is_object()) {
        // The keys are looked up first because operator[] would insert a missing one. "showbetlog"
        // is created if its parent object exists, whereas "ir" and "tr" are reset only when
        // already present.
        if (UserSettings.contains("TfmBetLog") && UserSettings["TfmBetLog"].is_object())
            UserSettings["TfmBetLog"]["showbetlog"] = 0;
        if (UserSettings.contains("ir"))
            UserSettings["ir"] = false;
        if (UserSettings.contains("tr"))
            UserSettings["tr"] = false;
    }

    // The box says whether the new user is signed in, so the sign-in is waited for first.
    QPointer<QThread> login = LoginUser(name, password);
    // The job frees itself, hence the guarded pointer instead of a plain one.
    WaitThreadWithMessages(login);
    // The status bar shows the account the box names (its VIP level, or nobody signed in)
    // while the box is up.
    if (LoginWindowHooks.refreshBalance)
        LoginWindowHooks.refreshBalance();
    // The name is compared as well as the flag, since CurUser is shared and messages were
    // dispatched during the wait.
    if (CurUser.IsLogin && CurUser.UserName == name) {
        Fawardtask = ShowTwoLineAwardBox(this, QStringLiteral("用户注册成功！\r\n%1 已登录成功!").arg(name));
    } else {
        ShowSuccessBox(this, QStringLiteral("用户注册成功！"),
                       QStringLiteral("%1 自动登录失败，请重新登录。").arg(name));
    }
    // The result is mrOk even when the sign-in failed, because the registration itself succeeded.
    // Callers of Execute must look at CurUser.IsLogin to learn whether the user is signed in.
    done(mrOk);
}

// The callback is a static method that touches only shared state, which is what allows the job to
// run without an owner.
QThread* TfmNewUser::LoginUser(const QString& UserName, const QString& UserPwd)
{
    // Not bound to the dialog: the answer may arrive after the dialog is gone.
    auto* job = Session::SignIn(nullptr, UserName, UserPwd, &TfmNewUser::OnLoginUserDone);
    job->Run();
    return job;
}

void TfmNewUser::OnLoginUserDone(const TSignInResult& result)
{
    if (!result.ok) {
        // Takes back the provisional flag set by OnRegDone; CurUser keeps the new name and
        // password.
        CurUser.IsLogin = false;
        return;
    }
    TakeOverSignIn(result);
}

void TfmNewUser::btnViewProtocolClick()
{
    auto* dlg = new TfmRegProtocol(this);
    // The protocol dialog is a child of this one and may go with it during the modal loop; the
    // guard then makes the delete harmless.
    QPointer<TfmRegProtocol> guard(dlg);
    UiServices::instance().execDialog(dlg);
    delete guard.data();
}
