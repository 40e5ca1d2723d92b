#pragma once
// "方案内容", the code list of one saved plan: every code of the plan's code file ("f") with its
// picks, hits and prize against the plan's matches, a page at a time. TfmProjInfoJcDs serves the
// single-match (1), win/lose (2), jingcai (10, single-pass plans too) and choose-9 (20) plans;
// TfmProjInfoJchhDs (frmProjInfoJchhDs.h) the jingcai plans with handicap or mixed plays, the
// plain and the handicap result in two rows.
//
// The opener creates the window with itself as owner, sets mid, hash, SP, clot and as the kind
// needs issue, dg, multi, sft and je, calls load(), shows the window modally and frees it. load()
// reads the match document (Records::PlanMatchData) and the code file (hash + "f"), each waited
// for in a nested event loop; it changes nothing outside the window.
//
// Failures: match data that cannot be read gives the warning "方案信息加载失败!", a code file
// that cannot be fetched or read "号码下载失败！"; either way the window opens empty and sized.
//
// Prizes: jingcai from the calculator (TJcCalcBonus) at the SP list the opener passed, shown
// × multi when the code's hits reach sft; kinds 1 and 2 the calculator's prize × 0.65, × 0.8
// more above 10000, certain only where the settled SP is published (at least 0.01) and the
// match is settled. After the codes are reordered by class, each row shows the multiple,
// estimate and prize of the code drawn in it.
//
// Grid sg: rows 0..2 the home teams written downwards, row 3 (jingcai: 3 and 4) the results;
// codes from row FixedRows(). Main thread only.

#include "lottery/uJcCalcBonus.h"
#include "lottery/uJcCode.h"
#include "ui/kit/frmBase.h"

#include "api/Records.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTableWidget;
class QTableWidgetItem;
class TCodeListPager;

// The single-match prize shown for the calculator's value: × 0.65, then × 0.8 more above 10000.
double DcCodePrize(double bonus);
// A home team written downwards in the three header rows of a code list.
QString DownwardsName(const QString& name);
// What a code list loads: the plan's match document (Records::PlanMatchData) and the lines of its
// code file hash + "f", each waited for, then handed to fill (CR LF between the lines). A match
// document that cannot be read gives the warning "方案信息加载失败!" (no caption), a code file
// "号码下载失败！", and fill gets nothing. Nothing runs once owner is closed while it waits.
using TCodeListFill = std::function<void(const std::optional<TPlanMatchSet>& set, const QString& codeText)>;
void LoadCodeList(QWidget* owner, int kind, const QString& issue, const QString& ids, const QString& hash,
                  const TCodeListFill& fill);

// The plan's codes as these windows hold them.
class TCurcods : public TJcCode {
public:
    bool IsYugu = false;
};

class TfmProjInfoJcDs : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmProjInfoJcDs(QWidget* owner = nullptr);
    ~TfmProjInfoJcDs() override;

    QString hash;          // the code file's digest (its "f" file is read)
    QString issue;         // kinds 1 and 2
    uint8_t clot = 10;
    bool dg = false;       // single-pass jingcai plan
    int32_t multi = 0;
    int32_t sft = 0;       // picks per code
    QString je;            // the plan's amount (held, not shown)

    // The plan's match ids in code order; choose 9: the issue.
    void setMid(const QString& value);
    const QString& mid() const { return Fmid; }
    // SP list ("w/d/l[/hw/hd/hl]" per match, comma separated).
    void setSP(const QString& value);
    const QString& SP() const { return FSP; }
    void setKjSP(const QString& value);
    const QString& KjSP() const { return FKjSP; }

    QTableWidget* sg;
    TCodeListPager* pnl1;
    QWidget* AdvPanel1;    // choose-9 summary
    QWidget* AdvPanel2;    // jingcai summary
    QLabel* lblR9Info[11] = {};
    QLabel* lblJcInfo[9] = {};   // lblJcInfo1..lblJcInfo9

    TCurcods Codes;
    TJcCalcBonus jcCalcBonus;
    std::vector<int> kj, rqkj;
    // Positions (in Codes) of the jingcai codes of the all-right view.
    std::vector<int32_t> JcAllCodes;
    // The all-right codes of kinds 1 and 2.
    std::vector<TCode> DcAllRCodes;
    bool FisAllTrue = false;
    int FormWidth = 0;
    int64_t rp = 0;

    void load();
    // What load() does once it has the match document and the code text (nullopt: nothing to
    // show, the window sized empty).
    void Fill(const std::optional<TPlanMatchSet>& set, const QString& codeText);
    // Page (ignored outside 1..APageCount) of the list on show: all codes, or the kind's
    // all-right list while the toggle reads "显示全部".
    void ShowCode(int page);

    QString CellText(int row, int col) const;
    // The first row of codes.
    int FixedRows() const { return m_twin || clot == 10 ? 5 : 4; }
    int PageSize() const;
    // Grid columns of the jingcai plans (-1 where the plan has none).
    int MultipleCol() const;
    int SpCol() const;
    int PrizeCol() const;
    int HitsCol() const { return m_matchCols + 1 + (m_jcPrizeCols ? 3 : 0) + (m_dcPrizeCol ? 1 : 0); }

protected:
    // The twin: handicap rows and pages of 15.
    TfmProjInfoJcDs(QWidget* owner, bool twin);
    // A row of notes under the summary (none unless a window makes one).
    QWidget* m_notes = nullptr;

private:
    void Layout();
    void BuildCodeGrid(const TPlanMatchSet& set);
    void ShowTotals();
    void RankJcCodes();
    void Reorder(std::vector<double>& classes);
    void FinishPages();
    void SizeWidth();
    void ShowPage(int page, bool allRight);
    void DrawCode(int row, int number, const TCode& code, int32_t origin);
    void DrawDcAllRight(int row, int number, const TCode& code);
    void ColourPicks(int row, int hits);
    // Pick d at position i: 1 right or void, 0 open, -1 wrong.
    int Judge(int i, int d) const;
    QTableWidgetItem* Cell(int row, int col);
    void SetCell(int row, int col, const QString& text);
    void SetPrize(int row, int col, const QString& text, int state);
    void ClearCodeRows();
    int CodeLen() const;

    const bool m_twin;
    QString Fmid, FSP, FKjSP;
    QStringList LKjsp;
    std::vector<TJcCalcBonus::TSlots> msp;
    int len = 0;
    int m_matchCols = 0;
    bool m_jcPrizeCols = false;
    bool m_dcPrizeCol = false;
    // The calculator's index of each code in Codes (the order before a reordering).
    std::vector<int32_t> m_origin;
    int m_gridHeight = 0;
    int m_height = 0;
};
