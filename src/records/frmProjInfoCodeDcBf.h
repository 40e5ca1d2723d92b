#pragma once
// "方案内容", the code list of one saved single-match correct-score plan: every code of the plan's
// code file ("f") with its scores, hits and prize against the plan's matches, twenty a page, and
// the toggle between all codes and the codes that are all right.
//
// A score code holds, for each match of mid in order, "#" (not played, one character) or a
// score of two characters ("10" one to nothing, "3A"/"1A"/"0A" a home win, draw or away win by
// any other score); results are written the same way, "*" for a postponed match and "" while
// the match is open. Codes are held as texts, so a plan of any number of matches fits.
//
// The opener creates the window with itself as owner, sets issue, mid, hash (the code-file
// digest) and sft (picks per code, the N of "N串1"), calls load(), shows the window modally and
// frees it. load() reads the match document ("/dz/cbf/") and the code file, each waited for in a
// nested event loop; it changes nothing outside the window.
//
// A pick is right when it is the match's result, and counts as a hit too while the match is open
// or when it was postponed. A code's prize is the product over its picks of the settled SP (the
// pick's current SP where the settled one is below 0.01, and then the prize is not certain),
// 0 for a wrong pick, × 2 × 0.65, × 0.8 more above 10000, without the plan's multiple: red bold
// when certain, grey otherwise. A code whose hits reach sft is all right: its picks in red bold.
//
// Failures: match data that cannot be read gives the warning "方案信息加载失败!", a code file
// that cannot be fetched or read "号码下载失败！"; either way the window opens empty and sized.
//
// Grid sg: rows 0..2 the home teams written downwards, row 3 the results, codes from row 4.
// Main thread only.

#include "api/Records.h"
#include "ui/kit/frmBase.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QTableWidget;
class TCodeListPager;

class TfmProjInfoCodeDcBf : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int FixedRows = 4;
    static constexpr int PageSize = 20;
    static constexpr int ColWidth = 25;

    explicit TfmProjInfoCodeDcBf(QWidget* owner = nullptr);
    ~TfmProjInfoCodeDcBf() override;

    QString issue;
    QString hash;
    int32_t sft = 0;
    // The plan's match numbers in code order, comma separated.
    void setMid(const QString& value);
    const QString& mid() const { return Fmid; }

    QTableWidget* sg;
    TCodeListPager* pnl1;

    QStringList Codes;           // the codes in file order, without their multiples
    QStringList DcBfAllRCodes;   // the all-right codes in file order
    QStringList kj;              // per match: its result code
    std::vector<std::array<double, 25>> msp;   // per match: the current SP of every score (ScoreCodeIndex)
    std::vector<double> kjsp;    // per match: the settled SP of its result

    void load();
    // What load() does once it has the match document and the code text (nullopt: nothing to
    // show, the window sized empty).
    void Fill(const std::optional<TPlanMatchSet>& set, const QString& codeText);
    QString CellText(int row, int col) const;
    int PrizeCol() const { return len + 1; }
    int HitsCol() const { return len + 2; }

    // The picks of a score code, one per match: "#" or two characters; a text that ends early
    // gives the picks it has.
    static QStringList SplitScoreCode(const QString& code);

private:
    void BuildCodeGrid(const TPlanMatchSet& set);
    void FinishPages();
    // A page (ignored outside 1..APageCount) of all codes, or of the all-right codes.
    void ShowPage(int page, bool allRight);
    void DrawCode(int row, int number, const QString& code);
    // Pick of match i: a hit (right, open or postponed)?
    bool Hit(int i, const QString& pick) const;
    int Hits(const QString& code) const;

    QString Fmid;
    int len = 0;
};
