#pragma once
// Save-code dialog of jingcai win/draw/lose codes.

#include "ui/codes/frmSaveCode.h"

class TfmJcsavecode : public TSaveFormatDialog {
    Q_OBJECT
public:
    explicit TfmJcsavecode(QWidget* owner = nullptr);
};

// 200 + the format code on OK, else -1.
int ShowJcSaveCodeDialog();
