#pragma once
// The prize forecast of a jingcai selection as one HTML page: the range of the prize, winning
// bets and prize sums by number of matches that hit, the split of every line of that table
// into single winning bets (shown on demand), the selected matches with the picks and SPs, and
// a closing note. It renders the two arrays of TCalcTouZhuCode (GetMatchsMinMaxSp, CalcHitCodes).
//
// The caller creates the window, sets PMulit, calls ShowYZBonus, shows it modally and frees it.

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

class TfaHtml;

class TfmJcYZBonus : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmJcYZBonus(QWidget* owner = nullptr);

    TfaHtml* fhtml1;
    QString jjfw;         // the prize-range section
    QString jjfb;         // the prize-distribution table
    QString tzfb;         // the bet-distribution table
    QString cfmx;         // the hidden split-detail tables
    QString bz;           // the closing note
    QString PStyle;       // the style sheet
    QString PJavaScript;  // the script
    int32_t PMulit = 1;   // the multiple

    // Builds the page parts from the match array and the prize array.
    void ShowYZBonus(const Json& matchjs, const Json& codesjs);
    // The whole page as FormShow gives it to the frame.
    QString PageHtml() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void FormShow();
};
