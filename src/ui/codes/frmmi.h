#pragma once
// The remark input shown after a test plan was stored: a memo of at most 255 characters that
// holds the grey placeholder "请输入备注内容..." until the user starts writing. After OK the
// caller trims the memo's text and sends it unless it is still the placeholder.

#include "ui/kit/frmBase.h"
#include "ui/kit/uRemarkMemo.h"

class Tfrmmi : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfrmmi(QWidget* owner = nullptr);

    static QString PlaceholderText();

    QLabel* img1;
    QLabel* Label1;
    TRemarkMemo* memo_mesaje;
    SkinButton* btnsave;

    // The placeholder while it is shown; empty once the user has started writing.
    const QString& Fmemo() const { return memo_mesaje->Placeholder(); }
    // Whether the memo's text is drawn grey (the placeholder) rather than black.
    bool IsPlaceholderColour() const { return memo_mesaje->IsPlaceholderColour(); }

protected:
    void showEvent(QShowEvent* e) override;
};
