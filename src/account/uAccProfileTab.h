#pragma once
// The profile page of the account centre ("个人资料"): the user name, the real name and the
// identity number (entered once, then shown masked), the mobile number bound through an SMS
// code, the e-mail address bound through a mail, the QQ number, " 保 存 " (request "15" with the
// current password, not waited for), "修改密码" and the award-task picture.
//
// The mobile panel ("修改手机号码"): "点击获取验证码" makes a 4-digit code and sends it with "21"
// (not waited for); once sent, the button stays disabled and counts down on a timer: at once and
// then every second, while seconds are left and the panel is visible, one second less and the
// caption "(%d秒)重新获取"; when none are left or the panel is no longer visible the countdown
// stops and the button is enabled again, its caption kept. Opening the panel again or ending the
// window stops it. " 确认 " checks the code against the one sent (number, 5 minutes) and sends
// "bindmobile", waited for. Main thread.

#include "account/uAccountTab.h"
#include "api/Session.h"

#include <QDateTime>
#include <QTimer>

class QLabel;
class QLineEdit;
class SkinButton;
class SkinLinkLabel;

class TAccProfileTab : public TAccountTab {
    Q_OBJECT
public:
    // The countdown of the code button: its seconds and the length of one.
    static constexpr int CountdownSeconds = 25;
    static constexpr int CountdownTickMs = 1000;
    // How long a code sent may be confirmed.
    static constexpr int VerCodeSeconds = 300;

    explicit TAccProfileTab(QWidget* parent = nullptr);

    SkinLinkLabel* img1;        // the award-task picture (its click: closeRequested(mrOk))
    QLabel* lblprofileuser;
    // The stored name and identity number are never in a box's text, hint or tooltip: the boxes
    // show them masked.
    QLineEdit* realName;        // the stored name, masked, read-only
    QLineEdit* realName2;       // the first entry of the name
    QLineEdit* icard;           // the stored identity number, masked, read-only
    QLineEdit* icard2;          // the first entry of the identity number
    QLabel* lblmobile;
    SkinButton* spsknbtnmobile; // "修改" (MobileTag 0, bound) or "绑定" (1)
    QWidget* pnlmobile;         // 修改手机号码, hidden until the mobile button opens it
    QLineEdit* edtmobile;
    SkinButton* btngetcode;     // 点击获取验证码
    QLineEdit* edtcode;
    SkinButton* btnconfirmmobile;   // " 确认 "
    SkinButton* btncancelmobile;    // " 取消 "
    QLabel* lblemail;
    QLineEdit* edtemail;        // at the label's place while the address is edited
    SkinButton* spsknbtnemail;  // "修改" (EmailTag 0) or "绑定" (1); "确定" while editing (2 from 0, 3 from 1)
    QLineEdit* edtqq;
    SkinButton* btnsaveprofile; // " 保 存 "
    SkinButton* btnchangepwd;   // 修改密码

    int MobileTag = 1;
    int EmailTag = 1;
    QString Fvercode;           // the SMS code sent (never logged)
    QString Fverphone;          // the number it was sent to
    QDateTime Fverdatetime;     // when it was sent (the server's clock)
    QTimer Countdown;           // the code button's countdown, one tick a second

    // The page from a reply "5" (all but the identity, see ShowIdentity).
    void ShowProfile(const TBalanceResult& info);
    // The identity as stored (masked), or the boxes to enter it.
    void ShowIdentity(const QString& name, const QString& identity);
    // The withdrawal has asked for the password: the next profile save shows no success box.
    void WithdrawalAsked() { SMoInfo = true; }
    // The profile's " 保 存 ": the checks, the password, then "15" (not waited for).
    void btnsaveprofileClick();
    // Checks the profile and sends it; false when a check or the prompt stopped it.
    bool ModifyProfiles();
    // The mobile button: opens the panel with the bound number, the code forgotten.
    void spsknbtnmobileClick();
    // 点击获取验证码: a new code made here and sent with "21" (not waited for); on success the
    // countdown starts.
    void btngetcodeClick();
    // " 确认 ": the checks, then "bindmobile", waited for.
    void btnconfirmmobileClick();
    // The e-mail button: tag 0/1 opens the box, 2/3 checks and sends "bindemail", waited for.
    void spsknbtnemailClick();
    void SetMobileBound(bool bound);
    void SetEmailBound(bool bound);
    // Starts the countdown from seconds (its first second at once).
    void StartCountdown(int seconds);
    // Ends the countdown where it stands, the button left as it is (the window is ending).
    void StopCountdown() { Countdown.stop(); }
    int SecondsLeft() const { return FSecondsLeft; }

signals:
    // The service has bound the mobile number.
    void mobileBound(const QString& number);

private:
    // One second of the countdown.
    void CountdownTick();

    bool SMoInfo = false;
    int FSecondsLeft = 0;
};
