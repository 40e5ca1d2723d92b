#pragma once
// Machine selection of the single-match win/draw/lose page: day, count, handicap choice and
// priority range.

#include "ui/codes/frmMachineMatchBase.h"

class TfmMachineMatch : public TfmMachineMatchPriority {
    Q_OBJECT
public:
    explicit TfmMachineMatch(QWidget* owner = nullptr);

    QLabel* lblrq;       // "让球："
    QComboBox* cmbrq;    // 0 "全部", 1 "让球", 2 "非让球"
};

// Shows the dialog for a lottery kind (1: 4 to 12 matches, 4 to 99 in batch betting) over the
// comma list of sale days. previous is the last answer (restored when not empty); from and to
// are the page's priority texts. Answer: day, count, handicap choice, priority from, priority
// to, day index; empty when cancelled.
QString ShowMachineMatch(int kind, const QString& days, const QString& previous, const QString& from,
                         const QString& to, QWidget* owner = nullptr);
