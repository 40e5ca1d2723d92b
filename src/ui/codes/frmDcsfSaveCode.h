#pragma once
// Save-code dialog of single-match win/lose codes.

#include "ui/codes/frmSaveCode.h"

class Tfmdcsfsavecode : public TDcSaveCodeDialog {
    Q_OBJECT
public:
    explicit Tfmdcsfsavecode(QWidget* owner = nullptr);
};

// As ShowDcSaveCodeDialog, with the win/lose dialog.
int ShowDcSfSaveCodeDialog(int count, int& smode, int& spagenum);
