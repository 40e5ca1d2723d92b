#pragma once
// Entering match numbers by hand: the edit opens with the selected match numbers joined by ",";
// the page reads the numbers back with MatchNumbers() after "确定".

#include "ui/kit/frmBase.h"

#include <vector>

class QLineEdit;

class TfmEntryMatch : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmEntryMatch(QWidget* owner = nullptr);

    QLabel* lbltext;
    QLineEdit* edmatch;
    QLabel* lblformat;

    // Every run of digits in the text is a match number; a run too long to convert counts
    // as 1000 (a number no match has).
    static std::vector<int> MatchNumbers(const QString& text);
    std::vector<int> MatchNumbers() const;
};
