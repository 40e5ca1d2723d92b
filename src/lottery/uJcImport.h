#pragma once
// Reading a jingcai code file of the partner-site form, one plan line a line:
//
//   SPF|110523002[-1]=0,110524001=3|2*1_2
//
// items "<match date code>[<handicap>]=<outcome>" (the bracket marks a handicap pick; its value
// is not used), the pass "N*1", the multiple after "_". The page takes the result: it ticks the
// distinct matches on its grid, then makes the codes of the lines over the matches it could
// select (JcImportCodeText).
//
// GUI-free; any thread. The first bad line ends the reading with its message (error, and the
// example line under it in detail); lines read before it are dropped.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TJcImportItem {
    QString id;        // the match date code
    char16_t outcome;  // '3', '1', '0'; a handicap pick raised by 4: '7', '5', '4'
};

struct TJcImportLine {
    std::vector<TJcImportItem> items;
    int32_t multiple = 1;
};

// A distinct match of the file with every outcome picked for it, in the order first seen.
struct TJcImportMatch {
    QString id;
    QString outcomes;
};

struct TJcImport {
    bool ok = false;
    QString error;      // first line of the message when not ok
    QString detail;     // its second line (the example), empty for most messages
    int passSize = 2;   // N of "N*1", the same on every line
    std::vector<TJcImportLine> lines;
    std::vector<TJcImportMatch> matches;   // distinct, in the order first seen
};

// The largest multiple of an imported line (what a code row accepts).
constexpr int32_t JcImportMaxMultiple = 999999;
// More distinct matches than this are refused.
constexpr int JcImportMaxMatches = 12;

// filtType: the page's play (0 win/draw/lose, 1 handicap, 2 mixed): plain play refuses handicap
// picks; the other plays take only the outcomes 3 and 0.
TJcImport ParseJcImport(const QString& text, int filtType);

// The codes of the imported lines over the selected matches (their date codes in grid order):
// one "#" per selected match, each item's outcome at its match's position (items of matches not
// selected are skipped), then ":" and the line's multiple; one line each, ended by CR LF.
QString JcImportCodeText(const TJcImport& import, const QStringList& selectedIds);
