#pragma once
// "过滤设置": the user's filter settings kept on the service for one lottery and kind, 20 a page
// (api/Plans ListFilterSets). A click on a row's delete picture deletes that setting at once and
// page 1 is loaded again; a double click on a row ends the dialog with OK and the row's value in
// selvalue. The pager (TPageNav) keeps the largest total and page count seen while the dialog is
// open. Only the answer to the latest list request is shown, and no answer reaches a closed
// dialog (it owns its calls). Main thread only.

#include "ui/kit/frmBase.h"

#include <QPointer>
#include <QThread>
#include <cstdint>

class QLabel;
class QTableWidget;
class TPageNav;
namespace Plans {
struct TFilterSetList;
struct TFilterSetStatus;
}

class TfmFilterSetsave : public TfrmBase {
    Q_OBJECT
public:
    // The grid's columns; the last two are hidden.
    enum Column { ColSerial, ColKind, ColName, ColRemark, ColTime, ColDelete, ColId, ColValue, ColumnCount };

    // Builds the window and asks for page 1 of the settings of lottery lt and kind type.
    TfmFilterSetsave(QWidget* owner, int lt, int type);

    QLabel* lblhint;    // "请选择一行记录，双击返回调出设置"
    QTableWidget* gl1;  // row 0 the titles, then one row a setting (at least one row)
    TPageNav* nav;      // l1 "总数:…　每页：20 页次:…/…", the buttons and the page box cb1

    // The value of the setting chosen by a double click.
    QString selvalue;

    // The page on show, from 1.
    int CurPage1() const;
    // Asks for page CurPage1.
    void LoadPage();
    // The latest list request while it runs (tests wait on it); null when none.
    QThread* LoadJob() const { return FJob; }
    // Deletes the setting id, then loads page 1 again.
    void DeleteSetting(int64_t id);
    // The grid's click (the delete column deletes the row's setting) and double click (a row's
    // setting chosen).
    void gl1Click(int row, int column);
    void gl1DblClick(int row, int column);

private:
    void OnListDone(const Plans::TFilterSetList& r);
    void OnDeleteDone(const Plans::TFilterSetStatus& r);
    // The id of data row row; 0 for the title row and empty rows.
    int64_t RowId(int row) const;

    const int FLt;
    const int FType;
    QPointer<QThread> FJob;
    int FRequest = 0;        // number of the latest list request; older answers are dropped
    bool FDeleting = false;  // a delete is under way
};
