#pragma once
// The confirmation of a withdrawal: two plain lines (the amount and the fee) and one HTML line
// (the amount paid out), the information picture, "是" (mrYes) and "否" (mrCancel); sized by the
// box rules of ui/kit/frmMessageBox over the longer plain line. Main thread.

#include "ui/kit/frmBase.h"

class QLabel;

class TfrmMessageBoxPayReq : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmMessageBoxPayReq(QWidget* owner = nullptr);

    QLabel* img1;
    QLabel* msg;    // line 1
    QLabel* msg1;   // line 2
    QLabel* msg2;   // the HTML line

    void SetTexts(const QString& line1, const QString& line2, const QString& html);
};

// Shows the box modally through UiServices and frees it; mrYes or mrCancel.
int ShowPayReqBox(QWidget* owner, const QString& line1, const QString& line2, const QString& html);
