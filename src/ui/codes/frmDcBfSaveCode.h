#pragma once
// Save-code dialog of single-match score codes.

#include "ui/codes/frmSaveCode.h"

class TfmDcBfSaveCode : public TDcSaveCodeDialog {
    Q_OBJECT
public:
    explicit TfmDcBfSaveCode(QWidget* owner = nullptr);
};

// As ShowDcSaveCodeDialog, with the score dialog.
int ShowDcBfSaveCodeDialog(int count, int& smode, int& spagenum);
