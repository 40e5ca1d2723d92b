#pragma once
// "方案内容" of a single-match correct-score plan: one grid row per match with its number, league,
// teams, the first ten scores picked on it, the final score and its settled SP, and a closing red
// row with the plan's pass types. The pointer over a pick cell shows every score picked on that
// match (a match may have more than ten).
//
// The opener creates the window with itself as owner, sets issue, mid and hash (the code-file
// digest followed by "o"), calls load(), shows the window modally and frees it. load() reads the
// match document (Records::PlanMatchData, "/dz/cbf/") and the code text (Records::PlanCodeText),
// each waited for in a nested event loop; it changes nothing outside the window.
//
// Failures: match data that cannot be read gives the box "方案信息加载失败!" and leaves the grid
// without rows; a code file that cannot be fetched or read stops the filling where it failed and
// keeps what was filled. Either way the window is sized and ready to be shown.
//
// Grid sg: rows 0 and 1 are the header; the match at position p of the plan is row p + 2.

#include "ui/kit/frmBase.h"

#include <QString>

class QTableWidget;

class TfmProjInfoDcBf : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int PickCols = 10;
    enum {
        ColNo, ColLeague, ColHome, ColAway, ColPick, ColResult = ColPick + PickCols, ColSp, ColAllPicks, ColCount
    };
    static constexpr int HeaderRows = 2;
    static constexpr int RowHeight = 24;
    static constexpr int ClientWidth = 711;

    explicit TfmProjInfoDcBf(QWidget* owner = nullptr);
    ~TfmProjInfoDcBf() override;

    QString issue;   // the plan's issue
    QString mid;     // the plan's match numbers in plan order, comma separated
    QString hash;    // code-file digest + "o"

    QTableWidget* sg;

    // Fetches the match data and the code file, fills the grid and sizes the window.
    void load();
    // Puts the plan's original selection ("CBF|0=10/21,1=3A|2*1") into the grid; false where the
    // text breaks off (what was filled stays).
    bool loadcodedcbf(const QString& text);

    // The text of a cell ("" when empty).
    QString CellText(int row, int col) const;
    // The hint over a cell: every score picked on the match over its pick cells, else none.
    QString CellHint(int row, int col) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool LoadMatches();
    void SetCell(int row, int col, const QString& text);

    int m_matchRows = 0;
};
