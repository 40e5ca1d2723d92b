#pragma once
// "查看历史号码分布": the saved pick distributions of one play kind; choosing one shows it, the
// list's menu deletes the chosen entry or empties the list (the saved files stay on disk).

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
    void showEvent(QShowEvent* e) override;

private:
    void SetShowMap(bool value);

    bool FShowMap = true;
    bool FListLoaded = false;
    QString xflag;
};
