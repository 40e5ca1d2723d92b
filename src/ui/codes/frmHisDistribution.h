#pragma once
// "查看历史号码分布": the saved pick distributions of one play kind; choosing one shows it, the
// list's menu deletes the chosen entry or empties the list (the saved files stay on disk).
//
// The index of a play tag is shared by the forms of that tag (the win/draw/lose and the win/lose
// pages both use "d"), so the list may hold files of either: the view shows a file with the
// outcome columns it was saved with, whatever the window's own columns (those of its empty view).

#include "ui/kit/frmBase.h"
#include "ui/codes/DisBarDelegate.h"
#include "ui/codes/uDisGrid.h"

class QLabel;
class QMenu;
class QTableWidget;

class TfmHisDistribution : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmHisDistribution(QWidget* owner = nullptr);

    const QString& flag() const { return xflag; }
    void Setflag(const QString& value) { xflag = value; }
    bool ShowMap() const { return FShowMap; }

    // Fills the list from the index and shows its first entry.
    void LoadList();
    // Shows list row r (1-based): the saved grid, or an empty grid when the file is gone.
    void ShowRow(int r);
    void spSkinButton1Click();
    // "删除选择": removes the index line of the selected row. "清空": deletes the index.
    void DeleteSelected();
    void ClearAll();

    QLabel* lblhis;
    QTableWidget* advstrngrd1;
    QTableWidget* advstrngrd2;
    TDisBarDelegate* FDelegate;
    SkinButton* spSkinButton1;
    QMenu* pmList;

protected:
    // A form of other outcome columns for its empty view.
    TfmHisDistribution(QWidget* owner, const TDisColumns& columns);
    void showEvent(QShowEvent* e) override;

private:
    void SetShowMap(bool value);
    // Empties the view: the window's own columns, no text.
    void ClearView();

    TDisColumns FColumns;
    bool FShowMap = true;
    bool FListLoaded = false;
    QString xflag;
};
