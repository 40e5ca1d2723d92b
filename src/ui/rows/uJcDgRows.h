#pragma once
// Rows of the jingcai single-match proxy-buy page:
//   TJcDgMatchStapGrd   the group panel of one match day;
//   TJcDgDetailRowGrd   one match row, in the plain or the handicap play of its match, with a
//                       fold-out analysis area (recent form, meetings, odds) that it fetches
//                       from the web site's match-analysis service on every unfolding;
//   TJcDgBetRowGrd      one line of the bet panel: up to three selections of a picked match,
//                       each with its SP, multiple and prize.
//
// The analysis request is the HTTP transport's asynchronous GET (InetGetAsync): it runs without
// blocking the message loop; its reply fills the labels only while the row exists and only when
// it answers the row's latest unfolding.

#include "lottery/uJcList.h"
#include "ui/rows/uMatchPanel.h"

#include <QLineEdit>
#include <QPointer>
#include <array>
#include <memory>

class QNetworkReply;

using TJcItemPtr = std::shared_ptr<TJcItem>;

// ---- the proxy-buy match row -------------------------------------------------------------------
class TJcDgDetailRowGrd : public TDetailRowGrd {
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 29;
    static constexpr int OpenHeight = 115;

    ~TJcDgDetailRowGrd() override;

    // The "查看" link (SP history of the match) in the score column.
    QLabel* lblsp = nullptr;
    // The analysis area, created on the first unfolding.
    QLabel* imghr = nullptr;
    QLabel* lblhn = nullptr;
    QLabel *lblh1 = nullptr, *lblh2 = nullptr, *lblh3 = nullptr, *lblh4 = nullptr, *lblh5 = nullptr;
    QLabel* lblan = nullptr;
    QLabel *lbla1 = nullptr, *lbla2 = nullptr, *lbla3 = nullptr, *lbla4 = nullptr, *lbla5 = nullptr;
    QLabel* lblhhl = nullptr;
    QLabel* lblhhn = nullptr;
    QLabel *lblhh1 = nullptr, *lblhh2 = nullptr, *lblhh3 = nullptr, *lblhh4 = nullptr, *lblhh5 = nullptr;
    QLabel* lblxy = nullptr;
    QLabel *lblodds3 = nullptr, *lblodds1 = nullptr, *lblodds0 = nullptr;

    int FGrpIndex = 0;
    int FRowIndex = 0;
    // The analysis area is open.
    bool FHide = false;
    // 1 on rows with the skin "matchpanel1", 2 on "matchpanel2".
    int RowFlag = 0;
    // The handicap of a handicap row (integer part of lotlose); 0 on a plain row.
    int Rq = 0;

    // The row's match as the jingcai item it is (FDataItm is the one reference).
    TJcItem* JcItem() const { return static_cast<TJcItem*>(FDataItm.get()); }
    // The code a box stands for: 3, 1, 0 on a plain row, 7, 5, 4 on a handicap row.
    int CodeOf(int digit) const;

    void rballClick(QObject* Sender) override;
    void rbsp3Click(QObject* Sender) override;
    void rbsp1Click(QObject* Sender) override;
    void rbsp0Click(QObject* Sender) override;
    void SetmatchRes(int value) override;
    void btnxiClick(QObject* Sender) override;
    void init() override;

    // Adds or removes one code in the "/" list of sort310value.
    void UpdatePickCodes(int code, bool picked);
    // Ticks the all box exactly when every visible, enabled pick box is ticked (or none is).
    void RefreshAllBox();
    // Creates the analysis controls (once).
    void BuildAnalysisPanel();
    // Starts fetching the match analysis; the reply fills the labels when it arrives.
    void LoadMatchAnalysis();

    // The request text for a match id and its form on the address ("msg" parameter).
    static QString AnalysisRequestText(const QString& mid);
    static QString AnalysisRequestParam(const QString& mid);
    // The match id in an analysis address; false when the address holds no "analysis/".
    static bool AnalysisMatchId(const QString& url, QString& mid);
    // Fills the form and odds labels from a reply text; steps stop where the reply stops.
    void ApplyAnalysisReply(const QByteArray& body);
    // Whether an analysis request is on its way.
    bool AnalysisPending() const { return !FAnalysisReply.isNull(); }

signals:
    void OnInHideClick(QObject* Sender, int gid, int rid, int xht);
    void OnspClick(QObject* Sender);
    // An analysis reply was handled (filled or refused); for the page's status and for tests.
    void AnalysisDone();

protected:
    friend class TDetailRowGrd;
    using TDetailRowGrd::TDetailRowGrd;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PickClick(int digit, QObject* Sender);
    QLabel* FormLabel(const char* prefix, int n) const;

private:
    // The request of the latest unfolding (InetGetAsync), while it is on its way.
    QPointer<QNetworkReply> FAnalysisReply;
};

// ---- the proxy-buy group panel -----------------------------------------------------------------
class TJcDgMatchStapGrd : public TMatchStapGrd {
    Q_OBJECT
public:
    explicit TJcDgMatchStapGrd(QWidget* owner);

    int GrpIndex() const { return FGrpIndex; }
    void SetGrpIndex(int value) { FGrpIndex = value; }
    TShowSpScoreType ShowSpScoreType() const { return FShowSpScoreType; }
    void SetShowSpScoreType(TShowSpScoreType value);

    void btnhideClick(QObject* Sender) override;
    void Setshowsp(bool value) override;
    void AddGroup(const QString& value) override;
    // The proxy-buy page adds its rows and asks about them through these two.
    void AddDetailRow(TJcItemPtr itm, int xid);
    bool canopt(const TJcItem* itm) const;

    TJcDgDetailRowGrd* Row(int index) const { return static_cast<TJcDgDetailRowGrd*>(lstRow.value(index)); }

signals:
    void OnRowInHideClick(QObject* Sender, int gid, int xht);
    void OnspClick(QObject* Sender);

protected:
    // A row folded or unfolded its analysis area.
    void RowInHideClick(QObject* Sender, int gid, int rid, int xht);
    int OpenHeight() const override;

    int FGrpIndex = 0;
    TShowSpScoreType FShowSpScoreType = ssSP;
};

// ---- one match of the bet panel ----------------------------------------------------------------
class TJcDgBetRowGrd : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxMultiple = 99999;

    explicit TJcDgBetRowGrd(QWidget* owner);

    int id = 0;
    double sp0() const { return Fsp[0]; }
    double sp1() const { return Fsp[1]; }
    double sp2() const { return Fsp[2]; }
    void Setsp0(double value) { Fsp[0] = value; }
    void Setsp1(double value) { Fsp[1] = value; }
    void Setsp2(double value) { Fsp[2] = value; }
    int mult0() const { return Fmult[0]; }
    int mult1() const { return Fmult[1]; }
    int mult2() const { return Fmult[2]; }
    // Multiple, its edit and (above 0) the prize; no event.
    void Setmult0(int value) { Setmult(0, value); }
    void Setmult1(int value) { Setmult(1, value); }
    void Setmult2(int value) { Setmult(2, value); }
    // The same by selection index (0 to 2).
    double sp(int k) const { return Fsp[size_t(k)]; }
    void Setsp(int k, double value) { Fsp[size_t(k)] = value; }
    int mult(int k) const { return Fmult[size_t(k)]; }
    void Setmult(int k, int value);
    // The outcome code a selection's delete picture stands for (its Tag); 0 for none.
    int btndelTag(int k) const { return FDelTag[size_t(k)]; }
    void SetbtndelTag(int k, int code) { FDelTag[size_t(k)] = code; }

    // The multiple whose prize first reaches the amount (capped at MaxMultiple; 1 for an
    // amount below one unit's prize, for no amount and for an SP of 0).
    static int MultipleForPrize(double amount, double sp);

    QLabel* lblhost;
    QLabel* lblmult;
    QPushButton* btnmultset;
    QLabel* lblbonus;
    QPushButton* btnbonusset;
    QLabel* btndelall;
    QLabel *lblsp0, *lblsp1, *lblsp2;
    QLabel *lblmult0, *lblmult1, *lblmult2;
    QLineEdit *edmult0, *edmult1, *edmult2;
    QLabel *lblbonus0, *lblbonus1, *lblbonus2;
    QLineEdit *edbonus0, *edbonus1, *edbonus2;
    TPngView *btndel0, *btndel1, *btndel2;

signals:
    void OnMultiChange(QObject* Sender);
    void OnDelClick(QObject* Sender, int Index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MultEdited(int k);
    void MultLeft(int k);
    void BonusLeft(int k);
    void ShowPrize(int k, int multiple);

    std::array<double, 3> Fsp{};
    std::array<int, 3> Fmult{};
    std::array<int, 3> FDelTag{};
    std::array<QLineEdit*, 3> FMultEdits{};
    std::array<QLineEdit*, 3> FBonusEdits{};
    std::array<TPngView*, 3> FDelImages{};
    // Set while the row writes a multiple edit itself.
    bool FQuiet = false;
};

// The picture behind the analysis area (554 x 300), drawn once.
const QPixmap& JcDgAnalysisPicture();
// The style sheet of these rows (":/style/dgrows.qss").
QString JcDgRowStyleSheet();
