#pragma once
// Machine selection of the jingcai proxy buying: day and count only.

#include "ui/codes/frmMachineMatchBase.h"

class TfmMachineMatchdz : public TfmMachineMatchBase {
    Q_OBJECT
public:
    explicit TfmMachineMatchdz(QWidget* owner = nullptr);
};

// Kind 10: 2 to 12 matches; kind 11: 1 to 12. Answer: day, count, day index; empty when cancelled.
QString ShowMachineMatchDz(int kind, const QString& days, const QString& previous, QWidget* owner = nullptr);
