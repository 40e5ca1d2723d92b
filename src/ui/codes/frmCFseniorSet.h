#pragma once
// The editor of the hit-count conditions of the follow-up filter ("命中场次").
//
// A condition chooses outcomes per match position and a range for how many of those picks a
// code must hit. The conditions text holds the conditions in list order, each followed by ";":
// the picks of every match row joined by "," (the outcome digits in the order 3, 1, 0, or "#"
// for none), then "|", the minimum, "-", the maximum; e.g. "31,#,0|1-2;".
//
// The caller writes the current text into SetResultStr before showing the editor modally and
// reads SetResultStr and setcount afterwards: every way of closing ends with mrOk.

#include "ui/kit/frmBase.h"
#include "lottery/uDcList.h"

#include <QStringList>
#include <array>
#include <vector>

class QComboBox;
class QListWidget;
class QTableWidget;
class TR9Items;

enum TSZType { Sz_MzCc = 0 };   // hit-count conditions

class TfmCFseniorSet : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int MatchRows = 14;
    // Grid columns.
    enum { colIndex, colHome, colVs, colAway, colPick3, colPick1, colPick0, colWin, colDraw, colLose, colCount };

    // Single match (play type 1) and jingcai (2): selMatchID holds the 1-based positions of the
    // selected matches in curitms.
    TfmCFseniorSet(QWidget* AOwner, int playType, TSZType setType, const QStringList& selMatchID,
                   const TDcItems* curitms);
    TfmCFseniorSet(QWidget* AOwner, const TDcItems* curitms, const QStringList& selMatchID,
                   TSZType setType, int playType)
        : TfmCFseniorSet(AOwner, playType, setType, selMatchID, curitms) {}
    // Choose 9 (play type 3): the issue's matches.
    TfmCFseniorSet(QWidget* AOwner, TSZType setType, const TR9Items* curitms);
    TfmCFseniorSet(QWidget* AOwner, const TR9Items* curitms, TSZType setType)
        : TfmCFseniorSet(AOwner, setType, curitms) {}

    int I_PlayType = 0;
    TSZType NsetType = Sz_MzCc;
    QString RWSRS;       // the conditions text
    int setcount = 0;    // the number of conditions after the editor closed

    QString SetResultStr() const { return RWSRS; }
    void SetResultStr(const QString& value) { RWSRS = value; }

    QTableWidget* advstrngrdMatch;
    QLabel* lbl_CapTin;
    QComboBox* cbb_min;
    QComboBox* cbb_max;
    QListWidget* lstResut;
    SkinCheckBox* Tmschkbx_PL;
    SkinButton* btnAllPick[3];   // "全"/"清" above the pick columns of 3, 1 and 0
    SkinButton* btnSelectAll;
    SkinButton* btnClearAll;
    SkinButton* btnAdd;
    SkinButton* btnReplace;
    SkinButton* btnDelete;
    SkinButton* btnDeleteAll;
    SkinButton* btnsave;

    // Grid rows that show a match (from the top).
    int MatchRowCount() const { return int(FRows.size()); }
    // Whether an outcome (3, 1 or 0) is chosen in a match row (0-based).
    bool Picked(int row, int outcome) const;
    // Toggles a pick as a click on its cell does.
    void TogglePick(int row, int outcome);
    // The condition the grid and the two counts describe (without ";").
    QString GridCondition() const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Build();
    void FormShow();
    void AddMatchRow(const TDcItemPtr& item);
    void ShowValues();
    void SetPick(int row, int slot, bool on);
    void SetColumnPicks(int slot, bool on);
    void SetAllCaption(int slot, bool clear);
    void LoadLine(const QString& line);
    bool RangeValid();
    void btnAddClick();
    void btnReplaceClick();
    void btnDeleteClick();
    void Tmschkbx_PLClick();

    std::vector<TDcItemPtr> tempcuritms;     // the page's match list (kept alive while open)
    QStringList tempSelMatchID;
    std::vector<TDcItemPtr> tempcuritmsR9;   // choose 9
    std::vector<TDcItemPtr> FRows;           // the match of each grid row
    std::vector<std::array<bool, 3>> FPicks; // per match row: 3, 1, 0
    bool FShown = false;
};
