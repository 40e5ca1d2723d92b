/*
 * Shows the account's personal data and changes it along three separate paths: the profile form
 * with identity and QQ, the mobile number with a code sent by SMS, and the e-mail address.
 * ShowIdentity and ShowProfile fill the page and set the starting state. MobileTag and EmailTag
 * remember whether a value is being bound for the first time or changed, which selects the request
 * and the messages. For the mobile number, btngetcodeClick stores the code and its number, the
 * countdown blocks repeated sending, and btnconfirmmobileClick compares the input with what was
 * stored. Labels change only after the service has accepted a new value.
 */
#include "account/uAccProfileTab.h"

#include "account/frmChangePassword.h"
#include "account/uAccBankTab.h"
#include "api/Account.h"
#include "base/state/uAppVar.h"
#include "base/state/uInputCheck.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {
// The award-task picture, drawn for this program.
QPixmap AwardTaskPicture()
{
    QPixmap pix(132, 44);
    // A new pixmap has undefined content, so it is cleared first; otherwise the corners outside
    // the rounded shape could show garbage.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape stays one pixel inside the 132 by 44 picture, so its antialiased outline is not
    // cut off at the edge.
    path.addRoundedRect(QRectF(1, 1, 130, 42), 8, 8);
    QLinearGradient g(0, 0, 0, 44);
    g.setColorAt(0, QColor(0xff, 0xa6, 0x3a));
    g.setColorAt(1, QColor(0xe8, 0x62, 0x1c));
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0xc4, 0x4a, 0x10), 1));
    p.drawPath(path);
    // A small gift box.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf1, 0xc9));
    p.drawRect(QRectF(12, 14, 22, 18));
    p.setBrush(QColor(0xd4, 0x3c, 0x3c));
    // The vertical ribbon is centred on the box: the box spans x 12 to 34 with its middle at 23,
    // the ribbon 21 to 25.
    p.drawRect(QRectF(21, 14, 4, 18));
    p.drawRect(QRectF(12, 20, 22, 4));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(40, 0, 88, 44), Qt::AlignCenter, QStringLiteral("有奖任务"));
    // Painting has to end before the pixmap is returned, since a pixmap should not be copied while
    // a painter is active on it.
    p.end();
    return pix;
}

QString CountdownCaption(int seconds)
{
    return QStringLiteral("(%1秒)重新获取").arg(seconds);
}
}

TAccProfileTab::TAccProfileTab(QWidget* parent) : TAccountTab(QStringLiteral("tsprofile"), parent)
{
    QWidget* w = this;
    const auto box = [w](const char* name, const QRect& geo) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(geo);
        return e;
    };
    Caption(w, QStringLiteral("用户名："), 40, 20);
    lblprofileuser = Caption(w, QString(), 140, 20, 200, "lblprofileuser");
    lblprofileuser->setTextFormat(Qt::PlainText);
    Caption(w, QStringLiteral("真实姓名："), 40, 52);
    realName = box("realName", QRect(140, 49, 180, 24));
    realName->setReadOnly(true);
    // The boxes ending in 2 lie exactly on their read-only partners and take a value that is not
    // stored yet. ShowIdentity shows one box of each pair, and ModifyProfiles reads from that
    // which values are new.
    realName2 = box("realName2", QRect(140, 49, 180, 24));
    Caption(w, QStringLiteral("提款时的银行开户名需与真实姓名一致，填写后不予修改！"), 330, 52);
    Caption(w, QStringLiteral("身份证号码："), 40, 86);
    icard = box("icard", QRect(140, 83, 180, 24));
    icard->setReadOnly(true);
    icard2 = box("icard2", QRect(140, 83, 180, 24));
    icard2->setMaxLength(18);
    Caption(w, QStringLiteral("身份证是您领奖时的唯一凭证，为确保您的中奖利益，请"), 330, 80);
    Caption(w, QStringLiteral("填写您真实有效的身份证号码。填写后不予修改！"), 330, 98);
    Caption(w, QStringLiteral("手机号码："), 40, 124);
    lblmobile = Caption(w, QString(), 140, 124, 180, "lblmobile");
    lblmobile->setTextFormat(Qt::PlainText);
    spsknbtnmobile = MakeButton(w, "spsknbtnmobile", QStringLiteral("绑定"), QRect(330, 121, 56, 24));
    Caption(w, QStringLiteral("邮箱："), 40, 156);
    lblemail = Caption(w, QString(), 140, 156, 180, "lblemail");
    lblemail->setTextFormat(Qt::PlainText);
    edtemail = box("edtemail", QRect(140, 153, 180, 24));
    edtemail->setMaxLength(100);
    edtemail->hide();
    spsknbtnemail = MakeButton(w, "spsknbtnemail", QStringLiteral("绑定"), QRect(330, 153, 56, 24));

    pnlmobile = new QGroupBox(QStringLiteral("修改手机号码"), w);
    pnlmobile->setObjectName(QStringLiteral("pnlmobile"));
    pnlmobile->setGeometry(400, 116, 295, 116);
    Caption(pnlmobile, QStringLiteral("手机号码："), 10, 26);
    edtmobile = new QLineEdit(pnlmobile);
    edtmobile->setObjectName(QStringLiteral("edtmobile"));
    edtmobile->setMaxLength(11);
    edtmobile->setGeometry(76, 23, 100, 24);
    btngetcode = MakeButton(pnlmobile, "btngetcode", QStringLiteral("点击获取验证码"), QRect(182, 23, 104, 24));
    Caption(pnlmobile, QStringLiteral("验证码："), 10, 58);
    edtcode = new QLineEdit(pnlmobile);
    edtcode->setObjectName(QStringLiteral("edtcode"));
    edtcode->setMaxLength(4);
    edtcode->setGeometry(76, 55, 100, 24);
    btnconfirmmobile = MakeButton(pnlmobile, "btnconfirmmobile", QStringLiteral(" 确认 "), QRect(76, 86, 56, 24));
    btncancelmobile = MakeButton(pnlmobile, "btncancelmobile", QStringLiteral(" 取消 "), QRect(140, 86, 56, 24));
    pnlmobile->hide();
    connect(spsknbtnmobile, &QPushButton::clicked, this, &TAccProfileTab::spsknbtnmobileClick);
    connect(btngetcode, &QPushButton::clicked, this, &TAccProfileTab::btngetcodeClick);
    connect(btnconfirmmobile, &QPushButton::clicked, this, &TAccProfileTab::btnconfirmmobileClick);
    // Cancelling only hides the panel. A running countdown notices this at its next tick and
    // stops.
    connect(btncancelmobile, &QPushButton::clicked, pnlmobile, &QWidget::hide);
    connect(spsknbtnemail, &QPushButton::clicked, this, &TAccProfileTab::spsknbtnemailClick);
    Caption(w, QStringLiteral("QQ："), 40, 190);
    edtqq = box("edtqq", QRect(140, 187, 180, 24));
    edtqq->setMaxLength(15);
    btnsaveprofile = MakeButton(w, "btnsaveprofile", QStringLiteral(" 保 存 "), QRect(140, 240, 80, 28));
    btnchangepwd = MakeButton(w, "btnchangepwd", QStringLiteral("修改密码"), QRect(240, 240, 80, 28));
    connect(btnsaveprofile, &QPushButton::clicked, this, &TAccProfileTab::btnsaveprofileClick);
    connect(btnchangepwd, &QPushButton::clicked, this, [this] { TfmChangePassword::Execute(window()); });

    img1 = new SkinLinkLabel(QString(), w);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(AwardTaskPicture());
    img1->setGeometry(560, 12, 132, 44);
    img1->setToolTip(QStringLiteral("有奖任务"));
    img1->hide();
    // The picture does nothing on the page itself; it asks the window to close with mrOk, whereas
    // other pages close with mrCancel.
    connect(img1, &SkinLinkLabel::clicked, this, [this] { emit closeRequested(mrOk); });

    Countdown.setInterval(CountdownTickMs);
    connect(&Countdown, &QTimer::timeout, this, &TAccProfileTab::CountdownTick);
}

// Name and identity number are judged separately, so one can be shown masked while the other is
// still open for entry. The entry boxes are emptied whenever they are offered.
void TAccProfileTab::ShowIdentity(const QString& name, const QString& identity)
{
    const bool hasName = !name.isEmpty();
    const bool hasIcard = !identity.isEmpty();
    realName->setText(MaskTail(name, QStringLiteral("*"), 1));
    realName->setVisible(hasName);
    realName2->setVisible(!hasName);
    if (!hasName)
        realName2->clear();
    icard->setText(MaskTail(identity, QStringLiteral("*"), 4));
    icard->setVisible(hasIcard);
    icard2->setVisible(!hasIcard);
    if (!hasIcard)
        icard2->clear();
}

void TAccProfileTab::ShowProfile(const TBalanceResult& info)
{
    lblprofileuser->setText(CurUser.UserName);
    lblemail->setText(info.mail);
    lblmobile->setText(info.mobile);
    // Here task2 stands for the e-mail and task1 for the mobile number. SetEmailBound also closes
    // an e-mail box left open, so a refresh drops an unfinished edit.
    SetEmailBound(info.task2);
    SetMobileBound(info.task1);
    edtqq->setText(info.qq);
}

void TAccProfileTab::btnsaveprofileClick()
{
    // ModifyProfiles stays silent on success while this flag is set, so it is cleared here to get
    // the message and the accountChanged signal.
    SMoInfo = false;
    ModifyProfiles();
}

// Checks the input, asks for the password and starts the request. True means only that the request
// was started; the outcome arrives later in the answer. False means that a check failed or the
// user declined.
bool TAccProfileTab::ModifyProfiles()
{
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false while
    // the whole page is not on screen, and new values would then be overlooked.
    const bool newName = !realName2->isHidden();
    const bool newIcard = !icard2->isHidden();
    const QString name = realName2->text().trimmed();
    const QString identity = icard2->text().trimmed();
    if (const QString why = TAccBankTab::IdentityRefusal(newName ? &name : nullptr, newIcard ? &identity : nullptr);
        !why.isEmpty()) {
        // The focus goes to the name box only if a new name was asked for and is empty; in the
        // other cases the identity number is at fault.
        ShowErrorBox(this, why);
        (newName && name.isEmpty() ? realName2 : icard2)->setFocus();
        return false;
    }
    // The warning that the identity is final appears only when at least one part of it is new;
    // saving just the QQ number skips it.
    if ((newName || newIcard) && ShowYesNoBox(this, TAccBankTab::IdentityOnceText()) != mrYes)
        return false;
    const QString qqText = edtqq->text().trimmed();
    // The QQ number is optional: an empty box passes and is sent as 0.
    if (!qqText.isEmpty() && !IsValidQQ(qqText)) {
        ShowErrorBox(this, QStringLiteral("您输入的QQ格式不正确，请重新输入！"));
        edtqq->setFocus();
        return false;
    }
    TProfileForm form;
    // The password is asked for last, so the user does not type it for a form that would be
    // refused anyway.
    if (!AskCurrentPassword(window(), form.password))
        return false;
    // A stored name or number is not sent back, because the page holds only its masked form.
    if (newName)
        form.rname = name;
    if (newIcard)
        form.icard = identity;
    // A QQ number passes 32 bits: read as 64 bits, sent as a double.
    bool isNumber = false;
    // For example, 3000000000 is above the signed 32-bit limit of 2147483647. The box takes at
    // most 15 digits, and a double holds whole numbers of that length exactly.
    const qlonglong qq = qqText.toLongLong(&isNumber);
    form.qq = isNumber ? double(qq) : 0;
    btnsaveprofile->setEnabled(false);
    emit busy(true);
    auto* job = Account::SaveProfile(this, form, [this](const TAccountChangeResult& r) {
        emit busy(false);
        btnsaveprofile->setEnabled(true);
        if (!r.ok) {
            ShowErrorBox(this, QStringLiteral("资料修改失败！"), r.error);
            return;
        }
        // The flag is read when the answer arrives, not when the request starts, so its value at
        // that moment decides about the message. Failures are reported in either case.
        if (SMoInfo)
            return;
        ShowSuccessBox(this, QStringLiteral("资料修改成功！"));
        emit accountChanged();
    });
    form.password.fill(QChar(0));
    job->Run();
    return true;
}

// ---- mobile number and e-mail --------------------------------------------------------------

void TAccProfileTab::SetMobileBound(bool bound)
{
    // 1 means that a first binding is due, 0 that an existing number is changed.
    MobileTag = bound ? 0 : 1;
    spsknbtnmobile->setText(bound ? QStringLiteral("修改") : QStringLiteral("绑定"));
}

void TAccProfileTab::SetEmailBound(bool bound)
{
    // EmailTag has four values: 0 change, 1 bind, and 2 or 3 while the box for a change or a
    // binding is open. This method always returns to 0 or 1, which also ends an open edit.
    EmailTag = bound ? 0 : 1;
    spsknbtnemail->setText(bound ? QStringLiteral("修改") : QStringLiteral("绑定"));
    // The box goes without handing its focus on to the next box (the QQ number).
    if (edtemail->hasFocus()) {
        // A button that takes no focus cannot receive it, so in that case the focus is simply
        // dropped.
        if (spsknbtnemail->focusPolicy() != Qt::NoFocus)
            spsknbtnemail->setFocus();
        else
            edtemail->clearFocus();
    }
    edtemail->hide();
    lblemail->show();
}

void TAccProfileTab::spsknbtnmobileClick()
{
    // With the panel already open a click does nothing; otherwise it would wipe a code that is
    // still waiting to be confirmed.
    if (!pnlmobile->isHidden())
        return;
    Countdown.stop();
    edtmobile->setText(lblmobile->text());
    edtcode->clear();
    btngetcode->setText(QStringLiteral("点击获取验证码"));
    btngetcode->setEnabled(true);
    // With the stored code empty, no typed code can match, so a new one must be requested each
    // time the panel is opened.
    Fverphone.clear();
    Fvercode.clear();
    pnlmobile->show();
}

void TAccProfileTab::btngetcodeClick()
{
    const QString number = edtmobile->text().trimmed();
    if (!IsValidMobile(number)) {
        ShowErrorBox(this, QStringLiteral(" 请输入有效手机号码！"));
        edtmobile->setFocus();
        return;
    }
    // Code and number are stored together at the time of the request, so a later edit of the
    // number box is noticed on confirming.
    Fvercode = RandomDigits(4);
    Fverphone = number;
    // The button stays disabled from the click until the countdown ends. Only a failed request
    // enables it earlier, so the user can try again at once.
    btngetcode->setEnabled(false);
    auto* job = Account::SendSmsCode(this, TSmsCodeForm{number, Fvercode, MobileTag == 1}, [this](const TAccountChangeResult& r) {
        if (!r.ok) {
            btngetcode->setEnabled(true);
            ShowErrorBox(this, r.error);
            return;
        }
        ShowSuccessBox(this, QStringLiteral("验证码已发送到您的手机，请查收！"));
        // The validity period counts from the handling of the successful answer, not from the
        // click.
        Fverdatetime = GetServerTime();
        StartCountdown(CountdownSeconds);
    });
    job->Run();
}

void TAccProfileTab::StartCountdown(int seconds)
{
    FSecondsLeft = seconds;
    btngetcode->setText(CountdownCaption(seconds));
    btngetcode->setEnabled(false);
    Countdown.start();
    // The first tick runs at once, without waiting for the timer. Started with 3, the caption goes
    // straight to 2, the next two ticks show 1 and 0, and the third stops the timer and enables
    // the button.
    CountdownTick();
}

void TAccProfileTab::CountdownTick()
{
    // The countdown also ends early when the panel is not visible on screen, for instance after a
    // cancel or a successful confirmation.
    if (FSecondsLeft > 0 && pnlmobile->isVisible()) {
        --FSecondsLeft;
        btngetcode->setText(CountdownCaption(FSecondsLeft));
        return;
    }
    Countdown.stop();
    btngetcode->setEnabled(true);
}

void TAccProfileTab::btnconfirmmobileClick()
{
    const QString code = edtcode->text().trimmed();
    const QString number = edtmobile->text().trimmed();
    QString refusal;
    // The checks run from the code to the number, and only the first failure is reported: missing,
    // different, expired, then meant for another number. A missing time counts as expired.
    if (code.isEmpty())
        refusal = QStringLiteral("验证码不能为空，请输入4位有效数字！");
    else if (code != Fvercode)
        refusal = QStringLiteral("您的验证码输入不正确，请重新输入！");
    else if (!Fverdatetime.isValid() || Fverdatetime.secsTo(GetServerTime()) > VerCodeSeconds)
        refusal = QStringLiteral("您的验证码已失效(超过5分钟)，请重新获取新的验证码！");
    else if (number != Fverphone)
        refusal = QStringLiteral("您输入的验证码与手机号码不匹配，请重新输入！");
    if (!refusal.isEmpty()) {
        // A missing or wrong code puts the focus in the code box; an expired code or a changed
        // number puts it in the number box.
        ShowErrorBox(this, refusal);
        (code.isEmpty() || code != Fvercode ? edtcode : edtmobile)->setFocus();
        return;
    }
    // The kind of request is fixed here, so the answer's messages match what was sent even if
    // MobileTag changes in between.
    const bool binding = MobileTag == 1;
    WaitWithButton(btnconfirmmobile, Account::BindMobile(this, TMobileBindForm{number, code, binding}, [this, number, binding](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, binding ? QStringLiteral("您的手机号码绑定失败！") : QStringLiteral("您的手机号码修改失败！"), r.error);
            return;
        }
        // The label and the panel change only once the service has taken the number.
        lblmobile->setText(number);
        pnlmobile->hide();
        emit mobileBound(number);
        // Only a first binding has to switch the button to its change caption; after a change it
        // already has it.
        if (binding) {
            SetMobileBound(true);
            ShowSuccessBox(this, QStringLiteral("您的手机号码绑定成功！"));
        } else {
            ShowSuccessBox(this, QStringLiteral("您的手机号码修改成功！"));
        }
    }));
}

void TAccProfileTab::spsknbtnemailClick()
{
    // The same button first opens the box and then submits it. For an unbound address the first
    // click moves EmailTag from 1 to 3, the second sends the request, and success sets it to 0
    // through SetEmailBound.
    if (EmailTag == 0 || EmailTag == 1) {
        edtemail->setText(lblemail->text());
        lblemail->hide();
        edtemail->show();
        edtemail->setFocus();
        spsknbtnemail->setText(QStringLiteral("确定"));
        EmailTag = EmailTag == 0 ? 2 : 3;
        return;
    }
    const QString email = edtemail->text().trimmed();
    if (email.isEmpty() || !IsValidEmail(email)) {
        ShowErrorBox(this, email.isEmpty() ? QStringLiteral("邮箱地址不能为空，请输入邮箱地址！")
                                           : QStringLiteral("您输入的邮箱格式不正确，请重新输入！"));
        // The tag is left alone here and after a failed request, so the box stays open and the
        // next click submits again.
        edtemail->setFocus();
        return;
    }
    const bool binding = EmailTag == 3;
    WaitWithButton(spsknbtnemail, Account::BindEmail(this, TEmailBindForm{email, binding, CurUser.UserName}, [this, email, binding](const TAccountChangeResult& r) {
        if (!r.ok) {
            ShowErrorBox(this, binding ? QStringLiteral("您的邮箱地址绑定失败！") : QStringLiteral("您的邮箱地址修改失败！"), r.error);
            return;
        }
        ShowSuccessBox(this, QStringLiteral("已经发送验证邮件去您的邮箱"), QStringLiteral("请去邮箱点击验证！"));
        lblemail->setText(email);
        // This hides the box and shows the label again, so the label's text is set just before.
        SetEmailBound(true);
    }));
}
