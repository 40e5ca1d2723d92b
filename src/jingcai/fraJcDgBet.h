#pragma once
// The bet panel "投注确认" of the jingcai single-match proxy-buy page: one bet row per chosen match
// with one line per ticked outcome (its SP, multiple and prize), the total amount, the prize
// range, and the tickets the purchase sends.
//
// The page calls ChangeMatch with the chosen items and its selection text ("k=picks" items,
// picks joined by "/", e.g. "0=3/0,1=1") after every pick change; the panel keeps its rows by
// position ("jcdgrow" + i) and the multiples the user set by match id and outcome, so a line
// keeps its multiple whatever is added or deleted around it. Deleting a line or a match raises
// OnMatchChange(match id, outcome digit or 2 for the whole match, false); the page unticks it
// and its selection change calls ChangeMatch again. Main thread.

#include "ui/pages/fraBet.h"

#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QScrollArea;
class TJcDgBetRowGrd;

class TfaJcDgBet : public TfaBet {
    Q_OBJECT
public:
    explicit TfaJcDgBet(QWidget* AOwner = nullptr);
    ~TfaJcDgBet() override;

    // The sum of all multiples of all lines: the number of 2-yuan bets.
    int FTotalCount = 0;
    // The last selection text.
    QString tmpcode;

    QLabel* lbltitle;            // "投注确认"
    QScrollArea* spSkinScrollBox1;
    QWidget* pnlrows;            // the rows' area inside the scroll box
    QLabel* spSkinEdit1;         // the amount, "%d元"
    QLabel* splbl2;              // the prize range (HTML)
    QCheckBox* ckdg;             // "单关", ticked and disabled
    SkinButton* btn1;            // "立即投注"; wired by the page

    void ChangeMatch(const TDcItems* Value, const QString& ACode) override;
    // Totals and labels.
    void CalcCount();
    // The tickets, one a line (each line ended by CR LF): one character per row, "#" but at the
    // row's position the line's outcome digit, then ":" and the line's multiple.
    QString GetCodes() const;

    // The rows in position order.
    int RowCount() const { return int(lstrows.size()); }
    TJcDgBetRowGrd* Row(int index) const { return lstrows.at(size_t(index)); }

    // The multiple dialog and the prize dialog of a row (its "设置" buttons).
    void MultiSetClick(TJcDgBetRowGrd* row);
    void BonusSetClick(TJcDgBetRowGrd* row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The lines' multiples of every row, kept by match id and outcome digit.
    void RememberMultiples();
    void RowMultiChange();
    void RowDelClick(TJcDgBetRowGrd* row, int Index);
    TJcDgBetRowGrd* NewRow(int index);

    std::vector<TJcDgBetRowGrd*> lstrows;
    std::map<int, std::map<int, int>> lstmults;
    std::function<void()> FLayout;
};
