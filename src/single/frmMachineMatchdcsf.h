#pragma once
// Machine selection of the single-match win/lose page: day, count and whether matches of high
// priority are picked first.

#include "ui/codes/frmMachineMatchBase.h"

class SkinCheckBox;

class TfmMachineMatchdcsf : public TfmMachineMatchBase {
    Q_OBJECT
public:
    explicit TfmMachineMatchdcsf(QWidget* owner = nullptr);

    SkinCheckBox* ckop;   // "优先选择优先级高的比赛", ticked at first
};

// Shows the dialog for a lottery kind (the win/lose page passes 2: 4 to 12 matches, 4 to 99 in
// batch betting) over the comma list of sale days. previous is the last answer (restored when not
// empty: day index, count and the priority flag). Answer: day, count, 0 when matches of high
// priority come first or 1 when not, day index; empty when cancelled.
QString ShowMachineMatchDcSf(int kind, const QString& days, const QString& previous, QWidget* owner = nullptr);
