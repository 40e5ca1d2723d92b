#pragma once
// What every play page with a match grid, plan requests and a purchase has (the jingcai,
// single-match and choose-9 pages): the issue toolbar (MakeIssueToolbar), the match grid under
// its column titles (TGridTitles, TMatchGridArea), the commands its filter frame's buttons and
// its menus raise, and the state its plan requests and purchases share. The page makes the
// controls and commands; until then they are null.
//
// Main thread only.

#include "ui/pages/fraLottery.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/pages/uPageRequest.h"

class QAction;
class QComboBox;
class QFrame;
class QScrollArea;
class TMatchGridArea;

class TfaPlayPage : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaPlayPage(QWidget* AOwner = nullptr);

    // What a plan or purchase reply applies to (the selection on show when it was sent).
    TPageRequests Requests;
    // The selection handlers run only while this is on.
    bool bupdatecode = true;
    // The match rows in the grid.
    int Currowcount = 0;
    // The upload mode last chosen in a proxy purchase's confirmation (0 now, 1 entrusted).
    int DgTransModal = 0;

    // ---- controls ----
    QFrame* spSkinPanel2 = nullptr;        // the issue toolbar (disabled while loading)
    QComboBox* cbbissue = nullptr;
    SkinButton* btnclearselect = nullptr;  // "清空场次"
    SkinButton* btnmachine = nullptr;      // "机选场次"
    SkinButton* btnrefresh = nullptr;      // "刷新"
    SkinButton* btnregain = nullptr;       // "复盘"
    QFrame* pnltitle = nullptr;            // the grid's column titles
    QScrollArea* scbgrid = nullptr;        // the match grid
    QWidget* pnlgrid = nullptr;
    TMatchGridArea* FGrid = nullptr;

    // ---- the commands every play page has ----
    QAction *actselect = nullptr, *actTest = nullptr, *actbuy = nullptr, *actShopping = nullptr, *acthemai = nullptr,
            *actfilter = nullptr, *actDistribution = nullptr, *actpickcode = nullptr, *actGetDescription = nullptr,
            *actSaveCode = nullptr, *actDuiJiang = nullptr, *actDeleteCode = nullptr, *actClearCode = nullptr,
            *actcopy = nullptr, *actpaste = nullptr, *actEntryMatch = nullptr, *actMachineSel = nullptr,
            *actclearselect = nullptr, *actrefresh = nullptr, *actregain = nullptr;

protected:
    // The plan requests (smart filter, test, save).
    TRequestSlot FPlanSlot;
};
