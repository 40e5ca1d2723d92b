#pragma once
// "方案内容" of a proxy-buy jingcai plan that mixes win/draw/lose and handicap picks: two grid
// rows per match, the win/draw/lose row (picks 3, 1, 0, the SPs and "spf_rs") and the handicap
// row under it (the handicap, picks 7, 5, 4, the handicap SPs and "spf_rqrs"); the match
// number, league, teams and banker tick span both. A closing red row gives the pass types when
// the plan's text carries them.
//
// The opener creates the window with itself as owner, sets mid, hash (digest + "o"), Sp, clot
// and blotDaiGo, calls load(), shows the window modally and frees it. load() waits for the match
// document and the code text in nested event loops and changes nothing outside the window.
//
// Failures: match data that cannot be read gives the box "方案信息加载失败!" and no match rows;
// a code text that cannot be fetched or read, or an Sp item shorter than its rows need, stops
// the filling there and keeps what was filled. The window is sized either way.
//
// Grid sg: rows 0 and 1 are the header; the match at position p is rows 2p + 2 and 2p + 3.

#include "ui/kit/frmBase.h"

#include <QString>
#include <cstdint>

class QTableWidget;
struct TPlanMatch;

class TfmProjInfoJcHH : public TfrmBase {
    Q_OBJECT
public:
    enum {
        ColNo, ColLeague, ColHome, ColAway, ColLet, ColWin, ColDraw, ColLose, ColSp3, ColSp1, ColSp0, ColResult,
        ColKjSp, ColBanker, ColCount
    };
    static constexpr int HeaderRows = 2;
    static constexpr int RowHeight = 24;
    static constexpr int ClientWidth = 762;

    explicit TfmProjInfoJcHH(QWidget* owner = nullptr);
    ~TfmProjInfoJcHH() override;

    QString hash;   // code-file digest + "o"
    QString mid;    // the plan's match ids in plan order
    QString Sp;     // "w/d/l[/hw/hd/hl]" per match, comma separated; may be empty
    QString issue;  // kept for the opener; not read
    uint8_t clot = 10;
    bool blotDaiGo = false;   // a proxy-buy plan: the banker column shows
    bool showSP = true;       // the SP columns always show

    QTableWidget* sg;

    void load();
    // Puts a code text into the grid; false where it breaks off (what was filled stays).
    bool loadcode(const QString& text);
    void HideSP() {}

    QString CellText(int row, int col) const;
    // The first grid row of the match at position p.
    static int MatchRow(int p) { return HeaderRows + 2 * p; }

private:
    void SetCell(int row, int col, const QString& text);
    void SetClientWidth(int width);
    void FillMatch(int row, const TPlanMatch& m);
    void MarkResult(int row);

    int m_matches = 0;
};
