#pragma once
// "专家推荐": the service's expert picks for today's jingcai matches and the experts' record, with
// the way to take today's picks over into the jingcai page, to filter them ("我要过滤", Rtype
// "gl") or to buy them ("我要投注", Rtype "tz"). The page creates it for each use, shows it
// modally and reads Rtype, R_MatchStr and R_CodeStr after mrOk.
//
// Three tabs: today's picks (a match grid), the recent record and the full record (record grids
// of ten rows with a pager). A record's "详细信息" shows its matches in the match grid; "后  退"
// steps back to the view before without loading anything, and pressing it again ("前  进") steps
// forward again. Requests run on their own threads (api/Experts); an answer to an older request
// is dropped, a failed one changes nothing.

#include "api/Experts.h"
#include "ui/kit/frmBase.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class QLabel;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QThread;
class TPageNav;
class TWaitJobs;

class TfmExpertsRecommend : public TfrmBase {
    Q_OBJECT
public:
    enum HomeType { _nil, _Recmd, _Brct, _History, _Detail };
    // Match grid columns.
    enum { ColLeague, ColCode, ColTime, ColHome, ColAway, ColWin, ColDraw, ColLose, ColResult, MatchCols };
    // Record grid columns (the full record has "当日总场次" before the link).
    enum { RecDate, RecCount, RecHits };

    explicit TfmExpertsRecommend(QWidget* owner = nullptr);
    ~TfmExpertsRecommend() override;

    // The local clock the 17:30 rule reads (tests set it).
    static std::function<QDateTime()> Clock;
    // The customer-service number of the message after 17:30 (deployment setting "ServicePhone").
    static QString ServicePhone();

    HomeType CurView = _Recmd;
    HomeType Home = _Recmd;
    bool IsChangePage = true;
    int CurPage = 1;
    int cp_Brct = 1;
    int cp_History = 1;
    int JcBstP = 1, JcBstPc = 0;
    int JcHisP = 1, JcHisPc = 0;
    int JcCpc = 0;
    QString PshTime;
    QString Rtype;        // "tz" buy, "gl" filter
    QString R_MatchStr;   // the recommended matches' ids, comma separated
    QString R_CodeStr;    // their picks, one item per match

    QTabBar* advfctbstPage;
    QStackedWidget* pages;
    QTableWidget* grdMatch;
    QTableWidget* grdBrct;
    QTableWidget* grdHistory;
    TPageNav* nav;
    QLabel* lblTimeCaption;
    QLabel* lblTime;
    QLabel* lblMsg;
    SkinButton* btnBack;
    SkinButton* btnFilter;
    SkinButton* btnBuy;

    // Tab changes (also run when a tab is selected by code).
    void TabChange(int index);
    // "后  退" / "前  进".
    void BackClick();
    // A click on a record grid's cell (row, column from 0).
    void RecordCellClick(QTableWidget* grid, int row, int column);
    // Fills the match grid from ids and picks (comma lists) for n matches: empty when the two
    // lists differ in length; otherwise n rows, filled when the match data arrives.
    void FillMatchGrid(const QString& ids, const QString& picks, int n);
    // The message of the status bar for today's picks (the 17:30 rule).
    QString TodayMessage() const;

    // The answer to a "3001" request for kind ct and page (what the request's end runs).
    void OnListDone(int ct, int page, const TExpertsResult& r);

    // The request or match-data fetch under way (tests wait on it); null when none.
    QThread* LoadJob() const { return FJob; }
    QThread* MatchJob() const { return FMatchJob; }

private:
    void Request(int ct, int page);
    void ShowMatches(const TExpertMatchesResult& r, const QString& ids, const QString& picks, int n);
    void ShowRecords(int ct, const TExpertsResult& r);
    void PageChange();
    void ShowPager(bool visible);
    // The pager for p pages of c records with page selected, loading nothing.
    void RebuildPager(int p, int c, int page);
    void SetMatchPage();

    QPointer<QThread> FJob;
    QPointer<QThread> FMatchJob;
    int FRequest = 0;        // the latest "3001" request; older answers are dropped
    int FMatchRequest = 0;   // the latest match-data fetch
    TWaitJobs* FWaitJobs;    // the hourglass while requests are under way
    // Today's picks with their match data, shown again when the view returns to them.
    TExpertMatchesResult FToday;
    bool FHaveToday = false;
};
