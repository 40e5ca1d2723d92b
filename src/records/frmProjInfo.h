#pragma once
// "方案内容": the content of one saved, tested or bought plan of the jingcai (10, single-match
// proxy-buy plans included), choose-9 (20), single-match (1) and win/lose (2) lotteries: one grid
// row per match with its number, league, teams, handicap, the plan's picks, the SP values, the
// result and the banker mark, and a closing red row with the pass types when the plan's text
// carries them.
//
// The opener creates the window with itself as owner, sets hash (the code-file digest followed
// by its one-letter kind), mid, and as the kind needs issue, Sp, filterchuan, clot, blotDaiGo and
// showSP, calls load(), shows the window modally and frees it. load() reads the match document
// (Records::PlanMatchData) and the code file (Records::PlanCodeText), each waited for in a nested
// event loop, so the main thread keeps running while they arrive; it changes nothing outside the
// window.
//
// Failures: match data that cannot be read gives the box "方案信息加载失败!" and leaves the grid
// without rows; a code file that cannot be fetched or read stops the filling where it failed and
// keeps what was filled. Either way the window is sized and ready to be shown.
//
// Grid sg: rows 0 and 1 are the header (merged cells as the columns below say); the match at
// position p of the plan is row p + 2.

#include "api/Records.h"
#include "ui/kit/frmBase.h"

#include <QColor>
#include <QStringList>
#include <cstdint>

class QTableWidget;
class QTableWidgetItem;

class TfmProjInfo : public TfrmBase {
    Q_OBJECT
public:
    enum {
        ColNo, ColLeague, ColHome, ColLet, ColAway, ColWin, ColDraw, ColLose, ColSp3, ColSp1, ColSp0, ColResult,
        ColKjSp, ColBanker, ColCount
    };
    static constexpr int HeaderRows = 2;
    static constexpr int RowHeight = 24;
    static constexpr int ClientWidth = 762;

    explicit TfmProjInfo(QWidget* owner = nullptr);
    ~TfmProjInfo() override;

    QString hash;          // code-file digest + "o" (bet log, batch detail) or "O" (winning query)
    QString mid;           // the plan's match ids in plan order; choose 9: the issue
    QString Sp;            // jingcai: "w/d/l[/hw/hd/hl]" per match, comma separated; may be empty
    QString issue;         // kinds 1 and 2
    QString filterchuan;   // kind 1, compact codes: the pass types to show
    uint8_t clot = 10;
    bool blotDaiGo = false;
    bool showSP = true;

    QTableWidget* sg;
    // Jingcai: "spf_rs" and "spf_rqrs" of each match, by its position in mid ("" when the
    // document has no such match).
    QStringList lstkjrs;
    QStringList lstkjrqrs;

    // Fetches the match data and the code file, fills the grid and sizes the window.
    void load();
    // Hides the handicap column (the window 27 narrower), the SP columns (150 narrower).
    void HideRq();
    void HideSP();

    // The code readers of the four kinds (jingcai, single match, win/lose, choose 9); each
    // returns false where the text breaks off (what was filled stays).
    bool loadcode(const QString& text);
    bool loadcodedc(const QString& text);
    bool loadcodedcsf(const QString& text);
    bool loadcoder9(const QString& text);

    // The text of a cell ("" when empty).
    QString CellText(int row, int col) const;

private:
    void SetUpColumns();
    bool LoadMatches();
    void FillMatch(int row, const TPlanMatch& m);
    QTableWidgetItem* Cell(int row, int col);
    void SetCell(int row, int col, const QString& text);
    void SetClientWidth(int width);
    void FitLeague();
    void Mark(int row, int col, const QColor& colour);
    void MarkResult(int row, bool picks);
    void SetBanker(int row);
    void AddPassRow(const QString& text);
    bool FillDcCodes(const QString& text, bool compactPassRow);
    // Rows of matches (without the header and pass-type rows).
    int MatchRows() const { return m_matchRows; }

    int m_matchRows = 0;
};
