#pragma once
// Match rows and day panels of the jingcai play page. A jingcai match is sold in two plays: the
// plain win/draw/lose play (outcomes 3, 1, 0) and the handicap play (the same outcomes after
// the handicap lotlose). Handicap picks enter the row's pick order as 7, 5 and 4 (outcome + 4).
//
// The panel lays its rows out in one of three ways, fixed by jftypt and isdg before AddGroup:
//   one line  (jtSpf, jtRqSpf)          29 high, the plain boxes only;
//   two lines (jtHH, proxy buying)      57 high, the handicap play on the second line;
//   two-way   (jtHH, no proxy buying)   everything on the first line: a match with a one-goal
//                                       handicap offers two wide boxes that together cover
//                                       every result ("主    胜" / "主不胜", "主    败" / "主不败").
//
// While JcPickLinked is set, a click on any box of a row that is not in proxy buying sets every
// other usable (visible and enabled) box of the row to the same state.

#include "base/state/uAppVar.h"
#include "lottery/uJcList.h"
#include "ui/rows/uMatchPanel.h"

#include <memory>

using TJcItemPtr = std::shared_ptr<TJcItem>;

class TJcDetailRowGrd : public TDetailRowGrd {
    Q_OBJECT
public:
    TJcFiltType jctype = jtSpf;
    bool jcdg = false;
    // The handicap result (3, 1, 0; 4 void); sets the handicap result mark.
    void matchRqRes(int value) { SetmatchRqRes(value); }
    void SetmatchRqRes(int value);

    // The match shown (the base row's item stays empty); kept by the page's match list.
    TJcItemPtr FDataItm;

    QLabel* lblsp = nullptr;
    QLabel* lblrqsp = nullptr;
    TPngView* imrqsp3 = nullptr;
    SkinCheckBox* rbrqsp3 = nullptr;
    TPngView* imrqsp1 = nullptr;
    SkinCheckBox* rbrqsp1 = nullptr;
    TPngView* imrqsp0 = nullptr;
    SkinCheckBox* rbrqsp0 = nullptr;
    SkinCheckBox* rbrqall = nullptr;
    QLabel* lblrqlevel = nullptr;
    QLabel* lblrqscore = nullptr;
    TPngView* imlrqres = nullptr;
    QLabel* lblrqres = nullptr;
    QLabel* lblwks = nullptr;
    QLabel* lblws3 = nullptr;
    QLabel* lblws1 = nullptr;
    QLabel* lblws0 = nullptr;

    // The box and background of a pick code: 3, 1, 0 plain; 7, 5, 4 handicap.
    SkinCheckBox* BoxOfCode(int code) const;
    TPngView* BackOfCode(int code) const;
    // Visible and enabled.
    bool Usable(const SkinCheckBox* box) const;

    void rballClick(QObject* Sender) override;
    void rbsp3Click(QObject* Sender) override;
    void rbsp1Click(QObject* Sender) override;
    void rbsp0Click(QObject* Sender) override;
    void RefreshPickImages() override;
    void Setsort310value(const QString& value) override;
    void SetmatchRes(int value) override;
    void InitRowSize() override;
    void init() override;

    void rbrqsp3Click(QObject* Sender) { HandicapBoxClick(7, Sender); }
    void rbrqsp1Click(QObject* Sender) { HandicapBoxClick(5, Sender); }
    void rbrqsp0Click(QObject* Sender) { HandicapBoxClick(4, Sender); }
    void rbrqallClick(QObject* Sender);

signals:
    void OnspClick(QObject* Sender);
    void OnrqspClick(QObject* Sender);

protected:
    friend class TDetailRowGrd;
    using TDetailRowGrd::TDetailRowGrd;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void PlainBoxClick(int digit, QObject* Sender);
    void HandicapBoxClick(int code, QObject* Sender);
    // Sets a box by code (handling suspended) and keeps the pick order.
    void SetCode(int code, bool checked);
    // Every other usable box (plain only, or both lines) takes this state.
    void LinkOthers(int code, bool checked, bool bothLines);
    // The all boxes after a pick change; resetDan: a proxy-buy row without picks drops dan.
    void AllBoxRule(bool resetDan);
    void AllBoxEnd(QObject* Sender);
    bool AnyTicked() const;
};

class TJcMatchStapGrd : public TMatchStapGrd {
    Q_OBJECT
public:
    explicit TJcMatchStapGrd(QWidget* owner);

    bool isdg = false;
    TJcFiltType jftypt = jtSpf;
    int GroupHeight = 0;
    int xDetTop = 0;
    TShowSpScoreType ShowSpScoreType() const { return FShowSpScoreType; }
    void SetShowSpScoreType(TShowSpScoreType value);

    void btnhideClick(QObject* Sender) override;
    void Setshowtimetype(TShowTimeType value) override;
    void SetShowScoreType(TShowScoreType value) override;
    void Setshowsp(bool value) override;
    void AddGroup(const QString& value) override;
    // The jingcai panel's own row building and result marking, called by the page directly.
    void AddDetailRow(TJcItemPtr itm, int xid);
    void KjOpt(TJcItem* itm, TJcDetailRowGrd* dg);

    // The layout of this panel's rows.
    bool TwoWay() const { return jftypt == jtHH && !isdg; }
    bool TwoLines() const { return jftypt == jtHH && isdg; }

signals:
    void OnspClick(QObject* Sender);
    void OnRqspClick(QObject* Sender);

protected:
    int OpenHeight() const override;
    void LayoutRow(TJcDetailRowGrd* row, const TJcItem* itm);
    void LayoutTwoWay(TJcDetailRowGrd* row, const TJcItem& it);
    void ApplyVoids(TJcDetailRowGrd* row, const TJcItem& it);
    void ApplyLevel(TJcDetailRowGrd* row, const TJcItem& it);
    // The winning box of the two-way pair on show turns red; with emptyLoser the other one is
    // emptied and black.
    void MarkTwoWayPair(TJcDetailRowGrd* row, const TJcItem& it, bool setCaption, bool emptyLoser);

    TShowSpScoreType FShowSpScoreType = ssSP;
};
