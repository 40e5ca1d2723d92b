#pragma once
// "号码提取": the prize ranges by which a play page keeps only the codes whose estimated prize
// fits. The dialog edits the ranges and remembers them per play kind in UserSettings (member
// flag: "dcpk" single-match, win/lose and jingcai pages, "dcbfpk" score page); the page does the
// picking from codepick ("min=max,min=max,...").

#include "ui/kit/frmBase.h"

#include <QPointer>

class QLabel;
class QTableWidget;
class QLineEdit;
class TPickCodeDelegate;

class TfmPickCode : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmPickCode(QWidget* owner = nullptr);

    const QString& flag() const { return xflag; }
    void Setflag(const QString& value) { xflag = value; }

    // The picked ranges after "提取".
    QString codepick;

    // Fills the grid from UserSettings[flag] (run when the dialog is shown).
    void LoadRanges();
    // A click on a cell: one free row more when the last row's first cell is filled.
    void GridClick();
    // "提取": codepick from the rows whose first cell is filled, stored under flag, Ok.
    void btnokClick();

    // The text of a grid cell (data rows from 0).
    QString Cell(int col, int row) const;

    QLabel* spsknlbl1;
    QTableWidget* AdvStringGrid1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TPickCodeDelegate* FDelegate;
    QString xflag;
};
