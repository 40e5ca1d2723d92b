#pragma once
// Machine selection of the jingcai page outside proxy buying: day, count and priority range.

#include "ui/codes/frmMachineMatchBase.h"

class TfmMachineMatchJc : public TfmMachineMatchPriority {
    Q_OBJECT
public:
    explicit TfmMachineMatchJc(QWidget* owner = nullptr);
};

// Kind 10: 2 to 12 matches. Answer: day, count, priority from, priority to, day index; empty
// when cancelled.
QString ShowMachineMatchJc(int kind, const QString& days, const QString& previous, const QString& from,
                           const QString& to, QWidget* owner = nullptr);
