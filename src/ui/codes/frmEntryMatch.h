#pragma once
// Entering match numbers by hand: the edit opens with the selected match numbers joined by ",";
// the page reads the numbers back with MatchNumbers() after "确定".

#include "ui/kit/frmBase.h"

#include <QList>
#include <functional>
#include <vector>

class QLineEdit;
class TfaPlayPage;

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

// "录入场次" of a play page: the dialog opens with current; after "确定" the numbers typed count
// each once, in the order typed. has tells whether the page lists a match of a number that can
// take picks; give gives that match every pick its row offers. One rule for every page:
//  - no number typed (an empty text): the page's ClearCheck, nothing more;
//  - some numbers listed: ClearCheck, then give for each of them with the selection handler held
//    off (bupdatecode), then selected, which runs the handler once; the other numbers, if any,
//    are named in the error box ("场次信息有误！以下场次不在列表中：" and the numbers as typed), and
//    that is all;
//  - no number listed: the picks stay, the numbers are named and the dialog comes back with the
//    text as typed, until it is cancelled or the page goes.
void EnterMatchNumbers(TfaPlayPage* page, const QString& current, const std::function<bool(int number)>& has,
                       const std::function<void(int number)>& give, const std::function<void()>& selected);
