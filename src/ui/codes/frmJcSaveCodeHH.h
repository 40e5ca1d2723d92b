#pragma once
// Save-code dialog of jingcai mixed-play codes. The handicap-only format is offered only when
// every pick of the codes is a handicap pick (BIsRqSPF, set before showing).

#include "ui/codes/frmSaveCode.h"

class TfmJcsavecodeHH : public TSaveFormatDialog {
    Q_OBJECT
public:
    explicit TfmJcsavecodeHH(QWidget* owner = nullptr);

    bool BIsRqSPF = false;

protected:
    void showEvent(QShowEvent* e) override;
};

// Sets BIsRqSPF and shows the dialog; 200 + the format code on OK, else -1.
int ShowJcSaveCodeHHDialog(bool IsRqSPF);
