#pragma once
// "智能选场次": how many matches the choose-9 page's automatic match choice picks (1 to 14) and how
// many of them become bankers, remembered in the object "Tfmautoselmatch" of UserSettings
// ("matchcount", 11 when 0 or absent; "dancount"). The counts are read from the settings when the
// dialog is shown and written back when a shown dialog is destroyed, whichever button ended it
// (the box "保存设置，下次登陆自动调用" changes nothing of that). OK refuses more bankers than
// matches and, from 10 matches on, more than the matches less one; the dialog stays open then.
//
// Caller's order: create, show modally, after mrOk read matchcount and dancount, free. Main
// thread.

#include "ui/kit/frmBase.h"
#include "ui/pages/fraBet.h"

class QLabel;
class QSpinBox;

class Tfmautoselmatch : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmautoselmatch(QWidget* owner = nullptr);
    ~Tfmautoselmatch() override;

    // The dialog's object in UserSettings.
    TSettingsMember Config{&UserSettings};
    // The counts taken at OK.
    int matchcount = 0;
    int dancount = 0;

    QSpinBox* edtmatchcount;   // in the gap of "自动选择实力最悬殊的 … 场比赛"
    QSpinBox* edtdancount;     // in the gap of "其中实力最悬殊的 … 场比赛必选"
    SkinCheckBox* chksave;     // "保存设置，下次登陆自动调用"

    // The handlers, by their established names.
    void FormShow();
    // Leaving the match count: the bankers go up to the matches below 10, else the matches less one.
    void edtmatchcountExit();
    void btnokClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FShown = false;
};
