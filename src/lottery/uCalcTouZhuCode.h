#pragma once
// The jingcai prize-range calculator and the combination machinery it is built on.
//
// A jingcai selection names its matches, the picks on each (plain 3/1/0, handicap 7/5/4),
// bankers and one or more pass types. The calculator works out, for every possible number of
// matches that hit, how many bets win and the smallest and largest prize, with one line per
// winning bet that shows the SPs multiplied. It also expands one stored jingcai bet into the
// single ticket lines of the printing and parlay tools.
//
// Combination rows hold match positions: the 0-based index of a selected match in SelMatchs.

#include "base/state/uAppVar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TJcItem;

// Combinations as a two-dimensional array: Rows() rows of Cols elements, stored row after row.
struct TCombRows {
    int Cols = 0;
    std::vector<int32_t> Cells;

    size_t Rows() const { return Cols > 0 ? Cells.size() / size_t(Cols) : 0; }
    bool IsEmpty() const { return Cells.empty(); }
    const int32_t* Row(size_t i) const { return Cells.data() + i * size_t(Cols); }
    std::vector<int32_t> RowAt(size_t i) const { return {Row(i), Row(i) + Cols}; }
};

// The bets of one parlay size.
struct TReturnCode {
    int32_t ggtype = 0;  // parlay size
    TCombRows codes;
};
using TReturnCodes = std::vector<TReturnCode>;

// The winning bets of one parlay size at one number of hits.
struct TResultCode {
    int32_t hitcount = 0;  // matches that hit
    int32_t ggtype = 0;    // parlay size
    int32_t zjcount = 0;   // prize lines of the minimum case
    TCombRows zjmincodes;  // winning bets of the minimum case
    TCombRows zjmaxcodes;  // winning bets of the maximum case
};

// C(n, k) in 64 bits (saturating); 0 when n or k is 0 or k > n.
int64_t CombinationCount(int n, int k);

// Every k-element combination of the first n items of a comma list, in lexicographic order of
// their list positions, each row keeping the list order. k <= 0 leaves rows untouched.
void CombinationRows(const QString& items, int n, int k, TCombRows& rows);
void CombinationRows(const std::vector<int32_t>& items, int k, TCombRows& rows);

// Every row of A followed by every row of B: row a*rows(B)+b is row a of A joined with row b of B.
void CrossJoinRows(const TCombRows& A, const TCombRows& B, TCombRows& rows);

// A above B when both have rows of the same width; B when A is empty; A when the widths differ.
// rows may be A or B.
void AppendRows(const TCombRows& A, const TCombRows& B, TCombRows& rows);

// The k-match tickets of bankers and others (comma lists of positions): without bankers the
// k-combinations of the others, without others those of the bankers; otherwise for each
// banker count b from fewest to most the b-combinations of the bankers crossed with the
// (k-b)-combinations of the others (bankers first in each row).
void DanTuoCombinations(const QString& bankers, const QString& others, int k, int most, int fewest,
                        TCombRows& rows);

// Appends one entry per parlay size of the pass type (ascending): for each M-match ticket in
// order, the size-k combinations of its elements. A bet that several tickets hold is listed once
// per ticket. A pass type outside the table appends nothing.
void PassTypeBets(const QString& bankers, const QString& others, const QString& passType, TReturnCodes& list,
                  int most, int fewest);

// The bet rows that hold the same matches as some hit row, in bet order. Every bet row is taken
// at most once, and equal bet rows (from different tickets) each count.
void RowsInHitSet(const TCombRows& hits, const TCombRows& bets, TCombRows& rows);

// The product of the numbers of a text like "1.85*2.1*3.05".
double SpProductOfText(const QString& text);

// The single ticket lines of one stored jingcai bet "tag|k=p/p,...|M*N": for each parlay size
// s, each s-combination of the items (sorted by k) multiplied out into one character per match
// of count matches ("#" where the match is not in the ticket), then ":" and the multiple when
// it is above 1. A malformed bet, a position outside 0..count-1 or a pass type outside the
// table gives no lines.
QStringList ExpandJcCodeToTickets(const QString& bet, int count, int multiple);

// The prize-range calculator: create, add the selected matches, set ACode, Asms, AMulit, Dans and
// Dane, call GetMatchsMinMaxSp and then CalcHitCodes.
class TCalcTouZhuCode {
public:
    TCalcTouZhuCode() = default;
    TCalcTouZhuCode(const TCalcTouZhuCode&) = delete;
    TCalcTouZhuCode& operator=(const TCalcTouZhuCode&) = delete;

    int32_t dansc = 0;     // fewest bankers a ticket uses
    int32_t danec = 0;     // most bankers a ticket uses
    int32_t SelCount = 0;  // selected matches
    int32_t DanCount = 0;  // bankers among them
    int32_t TuoCount = 0;  // the other matches
    QString strsdan;       // positions of the bankers, ascending
    QString strstuo;       // positions of the others, ascending
    std::vector<double> aminsp, amaxsp;          // values used for ordering and single-play matches
    std::vector<double> spfminsp, spfmaxsp;      // among the plain picks (0 without)
    std::vector<double> rqminsp, rqmaxsp;        // among the handicap picks (0 without)
    std::vector<double> spfmaxsphh, rqmaxsphh;   // mixed match: the pick pair with the largest sum
    std::vector<double> spfminsphh, rqminsphh;   // mixed match: the pick pair with the smallest sum
    std::vector<int32_t> asptype;                // 0 plain only, 1 handicap only, 2 mixed
    QString strmindan, strmintuo;                // orders for the minimum
    QString strmaxdan, strmaxtuo;                // orders for the maximum
    QList<TJcItem*> SelMatchs;                   // the selected matches (not owned)
    QString ACode;  // per selected match: position "=" picks joined by "/", then "/T" (banker) or "/F"
    QString Asms;   // chosen pass types joined by ","
    int32_t Dans = 0;    // fewest bankers chosen by the user (0 for none)
    int32_t Dane = 0;    // most bankers chosen by the user (0 for none)
    int32_t AMulit = 1;  // the multiple

    // Per selected match its JSON object; fills every field from dansc to strmaxtuo.
    Json GetMatchsMinMaxSp();
    // The prize ranges by number of hits, most hits first. Empty when there is no bet (or more
    // than 64 selected matches, beyond any code the program holds).
    Json CalcHitCodes();
    // Runs GetMatchsMinMaxSp and stores its array under "mstzfb".
    void TouzhuCalc(Json& object);
    // Prize lines of the bets in the minimum (maximum) case; returns their sum.
    double MinBonusDetail(const TCombRows& bets, Json& lines) const;
    double MaxBonusDetail(const TCombRows& bets, Json& lines) const;

private:
    double BonusDetail(const TCombRows& bets, bool maximum, Json& lines) const;
    void SortOrders();
};
