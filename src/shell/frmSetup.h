#pragma once
// The options: the three reminder switches and the replay switch.
//
// The main window passes its own values in and takes them back after OK:
//
//   TSetupOptions o{BanIntervalRemind(), BanTestRemind(), allowregain};
//   if (TfmSetup::Execute(this, o) == mrOk) { ...store o...; if (o.Changed) page->ReloadPara(); }
//
// IssueChangeNotRemind (process state) is read and written by the dialog itself.

#include "ui/kit/frmBase.h"

struct TSetupOptions {
    bool BanIntervalRemind = false;   // "ir" of UserSettings
    bool BanTestRemind = false;       // "tr" of UserSettings
    bool allowregain = false;         // the replay flag
    bool Changed = false;             // out: the replay flag changed
};

class TfmSetup : public TfrmBase {
    Q_OBJECT
public:
    TfmSetup(QWidget* owner, const TSetupOptions& options);

    // Shows the dialog modally and frees it. After OK, options holds the new values and
    // Changed; after cancel it is left as it was.
    static int Execute(QWidget* owner, TSetupOptions& options);

    SkinCheckBox* btnzdjj;               // 禁止做单间隔提示
    SkinCheckBox* btncc;                 // 禁止场次间隔提示
    SkinCheckBox* Tmschkbx_IssueChange;  // 允许切换期号提示
    SkinCheckBox* ck1;                   // 允许复盘

    bool Changed() const { return FChanged; }
    const TSetupOptions& Options() const { return FOptions; }

    // "确定": takes the boxes over and closes with mrOk.
    void btnokClick();

private:
    void FormCreate();
    TSetupOptions FOptions;
    bool FChanged = false;
};
