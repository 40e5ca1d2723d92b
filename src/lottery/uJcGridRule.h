#pragma once
// The jingcai match grid's rules, free of widgets: which loaded matches the grid shows (by
// deadline, play mode, priority, the league and sale-day pick and the odds range), the odds range
// itself, and the sale day an issue number stands for. The page builds one TJcGridRule for each
// build of its grid and asks JcMatchShown for every match.
//
// Pure functions, any thread.

#include "base/state/uAppVar.h"
#include "lottery/uJcList.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The twelve bounds of the odds-range pick in the order of its edits: odds lowest (from, to),
// middle, highest, then SP lowest, middle, highest.
using TSpfRange = std::array<double, 12>;

// Whether a match stays under the ranges. A pair is active when one of its values exceeds 0 by
// more than 0.01; its values are taken in ascending order; the match's value may lie outside
// them by 0.01 at most. Pairs are tested in order and the first failure ends the test;
// failedPair (when given) receives its index 0..5, or -1 when the match stays.
bool OddsRangePass(const TDcItem& item, const TSpfRange& range, int* failedPair = nullptr);

// What the match grid shows of the loaded matches (one rule per build).
struct TJcGridRule {
    bool ShowEnded = false;          // matches past their deadline too
    TShowTimeType Time = stBuyTime;  // the deadline: kick-off, "dt_mk" or "dt_dg"
    TDateTime Now;                   // the service clock
    TJcFiltType Mode = jtHH;
    bool DirectBetting = false;
    double PriorityMin = -1;         // negative: no bound
    double PriorityMax = -1;
    const Json* EventPick = nullptr; // the league and sale-day pick; none: every match
    const TSpfRange* OddsRange = nullptr;   // the odds-range pick while it applies
};

// Whether the grid shows a match under the rule: its deadline, play mode (handicap and
// "Spf_flag"), priority ("bfhhtj" in mixed play, else "bftj"; 0.01 tolerance), sale day and
// league picks and the odds range, tested in that order. A match whose data a test needs is
// missing or of the wrong kind is not shown.
bool JcMatchShown(const TJcItem& item, const TJcGridRule& rule);

// The priority value the grid is narrowed by in the play mode ("bfhhtj" in mixed play, else
// "bftj"); none when missing or no number.
std::optional<double> JcGridPriority(const TJcItem& item, TJcFiltType mode);

// The priority a match row shows in the play mode: 0 ("0.00") for a match without a level
// (Priority 0), else the play mode's value as above (0 when missing). The machine pick keeps to
// its range by this value as the row shows it.
double JcRowPriority(const TJcItem& item, TJcFiltType mode);

// The sale day a jingcai issue number stands for ("yyMMdd", "yyyyMMdd" or "yyyy-MM-dd");
// invalid for any other text.
QDate JcIssueDay(const QString& issue);
