#pragma once
// "备注": the remark of one test plan in the bet log. The memo (at most 255 characters) opens
// with the plan's remark; a remark reading "查看" counts as none, and an empty memo shows the
// grey placeholder "请输入备注内容..." (TRemarkMemo) until the user starts writing. "保存" closes
// with mrOk, "取消" with mrCancel; the opener reads the memo and sends it. Main thread only.

#include "ui/kit/frmBase.h"
#include "ui/kit/uRemarkMemo.h"

class Tfrmmv : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfrmmv(QWidget* owner = nullptr);

    TRemarkMemo* memo_mesaje;
    SkinButton* btnsave;
    SkinButton* btencancel;

    // The placeholder while it is shown; empty once the user has started writing.
    const QString& Fmemo() const { return memo_mesaje->Placeholder(); }
    bool IsPlaceholderColour() const { return memo_mesaje->IsPlaceholderColour(); }

protected:
    void showEvent(QShowEvent* e) override;
};
