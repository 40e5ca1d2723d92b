#pragma once
// The reminder question that a user may silence for good: a text, a "不再提醒" box and the
// buttons "确定" and "取消". The dialog only asks; the caller keeps the silencing flag and stores
// VerifyResult in it after OK.
//
//     auto dlg = std::make_unique<TRepeatDialog>(this);
//     if (dlg->Execute() == mrOk) { AllowRepeatNotRemind = dlg->VerifyResult(); ... }

#include "ui/kit/frmBase.h"

class Tfmrepeatdialog : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmrepeatdialog(QWidget* owner = nullptr);

    QLabel* msg;
    SkinCheckBox* chkvertext;

    void SetContent(const QString& text);
    void SetVerificationText(const QString& text);
    bool VerifyResult() const { return FVerifyResult; }

    // Shows the dialog modally, keeps the state of the box whatever closed it and returns the
    // modal result (mrOk or mrCancel).
    int Execute();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LayoutControls();

    bool FVerifyResult = false;
};

// "该方案您已经做过，确认要重新做单吗？"
class TRepeatDialog : public Tfmrepeatdialog {
    Q_OBJECT
public:
    explicit TRepeatDialog(QWidget* owner = nullptr);
};

// The kick-off interval advice; 540 pixels wide.
class TBanIntervalDialog : public Tfmrepeatdialog {
    Q_OBJECT
public:
    explicit TBanIntervalDialog(QWidget* owner = nullptr);
};

// Replay switched off by choosing the current issue.
class TIssueChangeDialog : public Tfmrepeatdialog {
    Q_OBJECT
public:
    explicit TIssueChangeDialog(QWidget* owner = nullptr);
};
