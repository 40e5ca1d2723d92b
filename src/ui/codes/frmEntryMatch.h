#pragma once
// Entering match numbers by hand: the edit opens with the selected match numbers joined by ",";
// the page reads the numbers back with MatchNumbers() after "确定".

#include "ui/kit/frmBase.h"

#include <QList>
#include <functional>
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

// "录入场次" of a play page. The dialog opens with current; after "确定" the numbers typed go,
// each once and in the order typed, to pick, which puts the matches it has on the page and
// returns the numbers it has no match for. Those are named in the error box ("场次信息有误！
// 以下场次不在列表中：" and the numbers as typed) and the dialog comes back with the text as typed,
// until it is cancelled, every number was found or the page goes.
void EnterMatchNumbers(QWidget* page, const QString& current,
                       const std::function<QList<int>(const QList<int>& numbers)>& pick);
