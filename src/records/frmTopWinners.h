#pragma once
// "中奖排行榜": the users who won most with real plans of one lottery kind, over all time, this
// month or this week, 20 a page, as the service publishes them (a plain GET,
// api/Winning::Ranking); no sign-in is needed. The main window creates it, shows it modally and
// frees it; it takes the main window's kind itself.
//
// The selector, the tabs and the (hidden) radios restart at page 1. Every query moves the
// TPageRequests generation on, so a slow reply never shows over a newer page (its ranks would
// be wrong); a failure shows in a plain message box and the grid keeps its rows.

#include "api/Winning.h"
#include "base/state/uLotVar.h"
#include "ui/kit/frmBase.h"
#include "ui/pages/uPageRequest.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QThread;
class TPageNav;
class TWaitJobs;

class TfmTopWinners : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int PageSize = 20;

    explicit TfmTopWinners(QWidget* owner = nullptr);

    uint8_t clot = LotKind::DcSpf;
    bool Fdg = false;

    QComboBox* cbblt;
    QTabBar* pg1;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QTableWidget* gl1;
    TPageNav* nav;
    QLabel* spsknlbl1;

    void pg1Change();
    void cb1Change();
    void cbbltChange();
    // The period of the tab on show.
    TRankPeriod Period() const;
    void load1();
    void OnDone1(const TRankingResult& r);

    int CurPage1() const;
    // The query under way (tests wait on it); null when none.
    QThread* LoadJob() const;
    // The address of the last query.
    const QString& LastAddress() const { return FLastAddress; }

private:
    TPageRequests FRequests;
    QPointer<QThread> FJob;
    TWaitJobs* FWaitJobs;
    QString FLastAddress;
};
