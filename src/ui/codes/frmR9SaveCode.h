#pragma once
// Save-code dialog of choose-9 codes: "*" or "#" for the matches a code leaves out.

#include "ui/codes/frmSaveCode.h"

class Tfmr9savecode : public TSaveFormatDialog {
    Q_OBJECT
public:
    explicit Tfmr9savecode(QWidget* owner = nullptr);

    int stype = 0;   // 0 "*", 1 "#"

protected:
    void Confirm() override;
};

// On OK sets stype and scodetype (always 0) and returns 200 + scodetype; otherwise -1.
int ShowR9SaveCodeDialog(int& stype, int& scodetype);
