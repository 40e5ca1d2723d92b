#pragma once
// The dialog that asks for the name a pick distribution is saved under.

#include "ui/kit/frmBase.h"

class QLabel;
class QLineEdit;

class Tfrmsavedistribtn : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfrmsavedistribtn(QWidget* owner = nullptr);

    QLabel* lblname;
    // Digits and "." only.
    QLineEdit* adved1;

    // The name as typed, trimmed.
    QString SaveName() const;

private:
    // "保存": an empty name warns "请输入保存名称！" and ends the dialog as cancelled.
    void btnokClick();
};
