#pragma once
// What the record windows (bet log, winning query, winners ranking) share: the lottery selector
// at their top left and the kind it opens on, and the one choice of the window that shows a
// plan's content or its code list. Main thread.

#include "base/state/uLotVar.h"
#include "records/uBetLogRow.h"

#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QEvent;
class QTableWidget;
class QWidget;
class TfrmBase;

// "彩种" and the selector cbblt at (8, 10) with the lists "北单过滤", "胜负过关", "竞彩过滤",
// "任选九场", "竞彩投注" (LotIndexToType / LotTypeToIndex).
QComboBox* MakeLotterySelector(QWidget* parent);
// The list of the main window's kind (the score page opens the single-match list, the jingcai
// proxy-buy page the jingcai proxy list; proxy only with jingcai), chosen in cbblt without its
// change event.
LotTypeAndProxy SelectMainWindowKind(QComboBox* cbblt);

// What a record window knows of a plan when it opens the plan's content or code list.
struct TPlanWindowAsk {
    TRecordLot lot = TRecordLot::DcSpf;
    bool dg = false;                     // the jingcai proxy-bet list
    TFilterKind kind = TFilterKind::Plain;
    bool singlePass = false;             // the pass type is "单关"
    QString issue;                       // single match and choose 9 (the windows read a choose-9
                                         // plan's matches by it); empty for jingcai
    QString mid;                         // the match ids
    QString hash;                        // the code-file digest, without a suffix
    QString sp;                          // the SP list the windows are given (may be empty)
    QString pass;                        // the pass type
    int64_t multiple = 1;                // jingcai: the plan's multiple
    QString prize;                       // jingcai: the prize as the row shows it
    // Another user's published plan (the winning query): the plain content window reads the
    // published original ("O"), shows no SP and, single match, the pass types of the row. Else
    // the user's own plan ("o", the SP given).
    bool published = false;
};

// A plan window made with owner (set up, not loaded, not shown); the caller loads it (load
// waits with the message loop running), shows it modally and frees it.
struct TPlanWindow {
    QPointer<TfrmBase> window;
    std::function<void()> load;
};
// The content window of the plan: the score window of a single-match score plan, the mixed
// windows of a jingcai plan filtered otherwise than win/draw/lose and not one match (the
// proxy-bet list's own), else the plain content window.
TPlanWindow MakePlanContentWindow(QWidget* owner, const TPlanWindowAsk& ask);
// The code-list window of the plan: the score codes of a single-match score plan, the mixed code
// list of a jingcai plan filtered otherwise than win/draw/lose, else the plain code list.
TPlanWindow MakePlanCodeListWindow(QWidget* owner, const TPlanWindowAsk& ask);
