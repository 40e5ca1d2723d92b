#pragma once
// The lottery vocabulary: jingcai match numbers and codes, score codes, bet expressions with
// bankers, their expansion into ticket lines and their bet counts, the banker rewritings of the
// records, the jingcai sale deadline and result normalisation. Pure functions, no state.
//
// Texts:
//   selection item   "k=" + picks joined by "/" (k the position among the selected matches)
//   selection        items joined by ","; with bankers: bankers "$" others (a selection with a
//                    second "$" is malformed: 0 bets, no lines)
//   bet expression   tag "|" selection "|" pass types joined by "," ["|" banker-count range]
//   ticket line      tag "|" exactly M items (bankers first) joined by "," "|" one pass type
//
// Bet counts are 64-bit and computed by formula (elementary symmetric sums of the pick counts),
// never by enumerating tickets; a count beyond 64 bits saturates at INT64_MAX.

#include "lottery/uLargeAlloc.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

using TDateTime = QDateTime;

// ---- match numbers ----------------------------------------------------------------------
// "周日003" gives "7003"; empty when the text holds no "周" followed by a number.
QString WeekMatchNoToCode(const QString& text);
// "1001" gives "周一001". A code whose first character is not 1 to 7 has no weekday: empty text.
QString CodeToWeekMatchNo(const QString& code);
// "150209001" (9 Feb 2015, a Monday) gives "1001". An unreadable date counts as 30 Dec 1899 (6).
QString MatchCodeWeekday(const QString& datedCode);

// ---- bet counts -------------------------------------------------------------------------
// Picks of one selection item: the number of "/" plus 1; 0 for an empty item or one ending in "=".
int ItemPickCount(const QString& item);
// Bets of a selection played as M*N (see the pass-type table).
int64_t ParlayBetCount(const QString& selection, int M, int N);
// Bets of exactly M matches with the given pick counts under M*N; 0 for a type outside the table.
int64_t JcPassBetCount(const std::vector<int>& counts, int M, int N);
// Bets of one ticket line (its selection may carry bankers with "$").
int64_t LineBetCount(const QString& line);
// Single bets of a bet expression, summed over its banker-count range.
int64_t GetCodeBetCount(const QString& expression);
// Bets of all the lines that one banker count b makes of bankers and others with the given
// pick counts (the expansion of ExpandBetExpression), each line of M items counted as the
// parlays of the sizes in sizeMask (bit k: size k); the building block of the counts above.
int64_t ExpansionBetCount(const std::vector<int>& bankerCounts, const std::vector<int>& otherCounts, int b, int M,
                          uint32_t sizeMask);
// C(n, k) in 64 bits (saturating); 0 when k < 0 or k > n.
int64_t Choose(int n, int k);

// ---- expansions -------------------------------------------------------------------------
// The two-character label of position i (from 1): "01" .. "09", "10", ...
QString PositionLabel(int i);
// Replaces out with every choice of M of the positions 1..B, each as its labels joined by
// blanks, in lexicographic order. bankerLabels ("01 03") names banker positions; a choice must
// then hold at least `minimum` (0 stands for all of them) and at most all of them.
void CombineItems(int B, int M, int minimum, const QString& bankerLabels, QStringList& out);

// One record of a ticket line: the index of its pass type and the indices of its items in the
// expression's item table, in line order. 31 bytes, stored contiguously.
struct TTicketRec {
    uint8_t Pass;
    uint8_t Len;
    uint8_t Item[29];
};
static_assert(sizeof(TTicketRec) == 31);
using TTicketRecs = TLargeVector<TTicketRec>;

// The ticket lines of one bet expression, held as byte records over the expression's tables.
struct TTicketLines {
    QString Tag;
    QStringList Items;   // the selection's items: bankers first, then the others
    int BankerCount = 0; // the first BankerCount entries of Items are bankers
    QStringList Passes;  // the pass types in expression order
    TTicketRecs Recs;

    qsizetype Count() const { return qsizetype(Recs.size()); }
    void Clear();
    // The text of line i: tag "|" items "," ... "|" pass type.
    QString Line(qsizetype i) const;
    // Appends every line's text to list. The lines share one buffer, which is freed with the
    // last of them (an entry that is changed is copied out of it first).
    void AppendTo(QStringList& list) const;
    // Every line followed by CR LF.
    QString Text() const;
};

// The most ticket lines one expansion makes (1.5 GB of records); a larger one is refused.
constexpr int64_t MaxTicketLines = 50'000'000;

// Expands a bet expression whose fourth field is one banker count b (missing: 0) into ticket
// lines: for every pass type, every banker group (every b of the bankers when 0 < b < their
// number, else all of them) with every choice of the others that completes M matches.
// Tickets of more than 29 matches are not made. The record form answers false, with no lines,
// for an expression that is malformed or would pass MaxTicketLines.
void ExpandBetExpression(const QString& expression, QStringList& out);
bool ExpandBetExpression(const QString& expression, TTicketLines& out);
// Every ticket line of a stored expression, one expansion per banker count of its range.
void ExpandStoredCode(const QString& expression, QStringList& out);
bool ExpandStoredCode(const QString& expression, TTicketLines& out);

// ---- prizes and score codes -------------------------------------------------------------
// Jingcai prize of a 1-unit bet from its SP product: x2, then x0.8 above 10000.
double JcPriceRound(double spProduct);
// "2:1" gives "21"; "胜其他"/"平其他"/"负其他" give "3A"/"1A"/"0A"; "延期" gives "*".
QString ScoreTextToCode(const QString& text);
// Index 0..24 of a score code; 0 for an unknown code.
int ScoreCodeIndex(const QString& code);
// The 25 score codes in index order.
const QStringList& ScoreCodes();

// ---- banker rewritings ------------------------------------------------------------------
// "0=3$1=1/0" gives "0=3/T,1=1/0/F": bankers marked "/T", others "/F", sorted as text.
QString MarkDanTuoItems(const QString& selection);
// The inverse: "0=3/1/F,1=0/T,2=7/F" gives "1=0$0=3/1,2=7" (bankers first, then "$" when there
// is one, then the others); a text without "/T" and "/F" is returned as it is.
QString SelectionToDanTuoText(const QString& selection);
// "3,#,#$#,1,0|x" gives "39,#1,#0" and rest "x".
QString MergeDanTuoCode(const QString& text, QString& rest);

// ---- pasted picks ------------------------------------------------------------------------
// The picks a single-match page takes from the clipboard: items "number=picks" joined by ",",
// each with blanks allowed around its parts, picks of the given outcome characters and an
// optional "T" (a banker) after them; empty items are left out. By match number, the last item
// of a number winning; none when any item is otherwise or a number does not fit an int.
struct TPastedPick {
    QString picks;
    bool banker = false;
};
std::optional<QHash<int, TPastedPick>> ReadPastedPicks(const QString& text, const QString& outcomes);

// ---- sale deadlines ---------------------------------------------------------------------
// The sale deadline of a match kicking off at `kickoff`, sold on weekday `day` (1 Monday ..
// 7 Sunday) in the daily windows start..end (days 1 to 5) and otherStart..otherEnd (others).
TDateTime SaleDeadlineInWindows(int day, const QTime& start, const QTime& end, const QTime& otherStart,
                                const QTime& otherEnd, const TDateTime& kickoff);
// The same with the jingcai windows 9:00-22:15 (Monday to Friday) and 9:00-0:15 (weekend).
TDateTime JcSaleDeadline(int day, const TDateTime& kickoff);

// The configured jingcai sale windows: index 0 Monday to Friday, 1 Saturday and Sunday. A
// day's window opens at its start and closes at its end on the same day, or on the next day
// when the start is at or after the end. Before a day's own start the previous day's window is
// the one in force (so Sunday's still runs early on Monday, Friday's early on Saturday).
struct TJcSaleWindows {
    std::array<QTime, 2> start;
    std::array<QTime, 2> end;
};
enum class TJcSaleState { Open, NotYetOpen, Closed };
// Whether sales are open at now (both ends of a window included).
TJcSaleState JcSaleState(const TJcSaleWindows& windows, const QDateTime& now);
// "我们销售时间：" with both windows and the minutes betting stops before each kick-off, as the
// refusal shows it under its first line.
QString JcSaleScheduleText(const TJcSaleWindows& windows, int deadlineMinutes);

// ---- results ----------------------------------------------------------------------------
// -1 (void) becomes 2.
int NormalizeResultCode(int code);
// First character of the text after "-1" becomes "2"; QChar(0) for an empty text.
QChar NormalizeResultChar(const QString& text);
// The word of a normalised result code: 0 "负", 1 "平", 2 "延", 3 "胜"; empty for any other.
QString ResultText(int code);
// The word of a result member as the service writes it ("3", "1", "0", "-1"): read as a whole
// number, normalised and put into words; empty when it is no whole number or names no result.
QString ResultCodeText(const QString& code);
// The same for the win/draw/lose results of the single-match and jingcai matches, where "*"
// also marks a void match ("延").
QString SpfResultText(const QString& code);
