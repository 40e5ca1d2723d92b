#pragma once
// The jingcai single-match proxy-buy play page (lottery kind 11): the user ticks outcomes of the
// matches sold as single bets ("spf_dg" or "rqspf_dg" set), sets a multiple per outcome in the
// bet panel on the right (TfaJcDgBet) and buys at once: request "4" Type 5 with one ticket per
// outcome. No smart filtering, testing or saving here.
//
// The match list ("jc/dg" of the match documents) loads on the page's loader thread
// (TfaLottery::StartIssueLoad); the display step on the main thread builds the league and
// sale-day document and the grid: one day panel (TJcDgMatchStapGrd) per sale day (kick-offs
// before 12:00 belong to the day before), one row per match (the plain play when "spf_dg" is
// 1, else the handicap play). The rows' picks are the selection; every change rebuilds the
// selection lists and the bet panel. Main thread.

#include "ui/pages/fraLottery.h"
#include "lottery/uJcList.h"
#include "ui/pages/uPagePurchase.h"
#include "ui/rows/uMatchPanel.h"

#include <QList>
#include <functional>

class QAction;
class QComboBox;
class QScrollArea;
class QTabBar;
class SkinCheckBox;
class TfaJcDgBet;
class TfrmEventPick;
class TJcDgDetailRowGrd;
class TJcDgMatchStapGrd;
struct TPlanResult;

class TfaJcDg : public TfaLottery {
    Q_OBJECT
public:
    static constexpr int MaxMatches = 12;

    explicit TfaJcDg(QWidget* AOwner = nullptr);
    ~TfaJcDg() override;

    // ---- fields ----
    int Currowcount = 0;                 // rows in the grid
    TShowTimeType TimeType = stBuyTime;  // the time the grid shows and filters by
    TShowSpScoreType SpScoreType = ssSP;
    TShowResType ResType = sRes;
    bool bupdatecode = true;             // pick changes rebuild the selection
    int CurrentSel = 0;                  // chosen rows
    QList<int> SelMatchID;               // match numbers (Index)
    QList<int> SelMatchOId;              // 1-based positions of the chosen matches in curitms
    QList<int> SelMatchVxID;             // match ids (id)
    TJcItems curnewitms;                 // the chosen items, as the bet panel got them
    QString FSCode;                      // the selection text: "k=picks" items, comma-separated
    int Fhelpshowtype = 0;               // the guide was shown
    TfrmEventPick* JcdgEventsInputDialog;
    Json jseventpick;                    // the league and sale-day document

    // All matches of the issue (owned by the page's list).
    const TJcItems& curitms() const { return FList.AllItems(); }

    // ---- controls ----
    QTabBar* pgJcSpfDg;                  // "  过关投注 " / "  单关投注 "
    QFrame* sknpnltool;                  // the toolbar, disabled while a list loads
    QComboBox* cbbissue;
    SkinButton* spsknbtnevent;           // "赛事选择"
    SkinButton* spsknbtnclear;           // "清空场次"
    SkinButton* spsknbtnmachine;         // "机选场次"
    SkinButton* spsknbtnrefresh;         // "刷新"
    SkinCheckBox* ckEnd;                 // "已截止"
    SkinCheckBox* cksp;                  // "竞彩赔率"
    SkinButton* spskinhelp;              // "过滤引导"
    QFrame* sknpnlhead;                  // the column header
    QLabel* spsknstdlbl2;                // the time column's header ("代购截止▼")
    QLabel* splblsp;                     // the SP column's header ("SP▼" / "比分▼")
    QScrollArea* spSkinScrollBox1;
    QWidget* pnlgrid;                    // the day panels' area inside the scroll box
    QFrame* sknpnlblank;                 // below the day panels
    TfaJcDgBet* faJcDgBet1;
    QAction* actmatchevent;
    QAction* actclearselect;
    QAction* actMachineSel;
    QAction* actrefresh;

    // ---- operations ----
    void ClearCheck() override;
    void GetConfig_Local() override;
    void setConfig_Local() override;
    void RefreshIssue() override;

    // Rebuilds the grid from the loaded items; showEnded also shows the matches whose time (of
    // TimeType) has passed.
    void BuildMatchGrid(bool showEnded);
    // A pick changed (the day panels' OnCheckClick; Sender the box or row, may be null).
    void SelectionChange(QObject* Sender);
    // The bet panel's OnMatchChange: unticks an outcome (Item 0..7) or the whole match (2).
    void BetPanelMatchChange(int Index, int Item, bool Value);
    // The bet panel's buy button: checks, the waited balance refresh, the confirmation, then
    // request "4" Type 5 with one ticket per outcome; the button stays disabled until the reply.
    void SubmitDgBuy();
    // The purchase's reply: the balances lowered by what it took (TakePurchaseCharge), the
    // picks cleared.
    void OnDaiGoDone(const TPlanResult& r);

    void actclearselectExecute();
    void actrefreshExecute();
    void actMachineSelExecute();
    void actmatcheventExecute();
    void cbbissueChange();
    void pgJcSpfDgChange(int index);
    void ckEndClick();
    void ckspClick();
    void splblspClick();
    void spsknstdlbl2Click();
    void spskinhelpClick();

    // The day panels in order, and the panel of a sale day ("yyyy-MM-dd"; null when none).
    QList<TJcDgMatchStapGrd*> Groups() const;
    TJcDgMatchStapGrd* GroupOfDay(const QString& day) const;
    // Whether a purchase is on its way (the buy button stays disabled meanwhile).
    bool Buying() const { return FBuySlot.Busy(); }

    TJcList FList;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The display step of a load of issue (empty: the current issue), on the main thread.
    void ShowLoadedIssue(const QString& issue);
    void FreeGrid();
    void ClearSelectionLists();
    void ClearRowPicks(TJcDgDetailRowGrd* row);
    void ShowSpHistory(QObject* Sender);
    void ShowGuide();
    void Arrange();
    // The rows the machine pick may tick in a day panel.
    QList<TJcDgDetailRowGrd*> MachinePickRows(TJcDgMatchStapGrd* group) const;
    void TickRows(const QList<TJcDgDetailRowGrd*>& rows);

    TRequestSlot FBuySlot;
};

// The row a control of a match row belongs to (the row itself included); null when none.
TJcDgDetailRowGrd* JcDgRowOf(QObject* part);
