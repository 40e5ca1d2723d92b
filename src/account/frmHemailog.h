#pragma once
// "合买记录": the user's syndicate projects on the partner site Pelmora as the service records
// them ("3003" id 5, api/Partner), twenty a page, chosen by period, lottery and site. Opened
// modally from the account centre's partner binding page and freed when closed.
//
// Every filter change forgets the counts seen and loads page 1; the pager (TPageNav with this
// window's captions) loads the page chosen. A load is not waited for; each takes a new
// generation of the window's TPageRequests, so the reply of an older load is dropped. A failed
// load shows its text and leaves the grid as it was. A click on a data cell of "合买方案编号"
// opens the partner's project page (Partner::ProjectPageAddress) in the browser. Main thread.

#include "api/Partner.h"
#include "ui/kit/frmBase.h"
#include "ui/pages/uPageRequest.h"

#include <array>

class QComboBox;
class QRadioButton;
class QTableWidget;
class TPageNav;

class TfmHemailog : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int PageSize = 20;
    static constexpr int ColumnCount = 8;
    static constexpr int ProjectColumn = 5;   // 合买方案编号

    explicit TfmHemailog(QWidget* owner = nullptr);

    // Shows the window modally and frees it.
    static void Execute(QWidget* owner);

    // The cells of "合买类型" and "合买状态"; other values an empty cell.
    static QString TypeText(int type);
    static QString StatusText(int status);
    // The lottery combo's index as the query's kind: 1, 10 or 20.
    static int KindOfIndex(int index);

    std::array<QRadioButton*, 4> rbperiod{};   // 近一周, 近两周, 近1个月, 近2个月
    QComboBox* cblot;                          // 彩种
    QRadioButton* rbsite;                      // Pelmora
    QTableWidget* grd;
    TPageNav* nav;                             // CurPage1, fc1, fp1 and the pager

    int clot = 1;

    // The query load1 sends now.
    TProjectLogQuery Query() const;
    // A filter changed: the counts forgotten, page 1 loaded.
    void FilterChange();
    // Sends "3003" id 5 for the current page (not waited for).
    void load1();
    // A reply of the load sent with tag; dropped unless it is the newest load's.
    void OnDone1(const TPageRequestTag& tag, const TProjectLogResult& r);
    // The pager for c records on p pages.
    void changestate1(int p, int c);
    // A click on a grid cell.
    void grdClick(int row, int column);

    TPageRequests requests;   // one generation per load
};
