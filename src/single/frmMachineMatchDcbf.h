#pragma once
// Machine selection of the correct-score page: day and count (2 to 12); the page reads the
// controls itself.

#include "ui/codes/frmMachineMatchBase.h"

class TfmMachineMatchDcbf : public TfmMachineMatchBase {
    Q_OBJECT
public:
    explicit TfmMachineMatchDcbf(QWidget* owner = nullptr);
};
