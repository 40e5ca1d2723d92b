#pragma once
// The play pages' side of the full-version follow-up filter, without windows: what the jingcai
// page posts to the filter service for the parlay of its betting panel and what it makes of the
// answer before buying it, and what the single-match pages post for their code list.
//
// The page gathers its chosen matches (grid order) into TJcWebFilterMatch values and calls
// BuildJcWebFilterValues with the panel's bet expression and its list of tickets of the current
// pass (FcodeJcdz). Tickets hold one character per chosen match, "#" for a match outside the
// ticket, and only plain outcomes 3, 1, 0: the filter service knows no handicap picks. The
// answer is read with ReadJcWebFilterResult (lottery/CodeFilter's check of outside codes) and
// the handicap outcomes 7, 5, 4 are put back with RestoreJcHandicap before buying.
//
// The single-match pages gather their selected rows the same way and call
// BuildDcWebFilterValues with the texts of their codes ("#" for a match outside a code).
//
// Plain functions without state, safe on any thread.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The counts the follow-up filter takes: the bets of the selection at most JcWebFilterMaxBets,
// the codes sent at least JcWebFilterMinBets.
constexpr int64_t JcWebFilterMinBets = 5;
constexpr int64_t JcWebFilterMaxBets = 1'000'000;

// The refusal of a follow-up filter (the page's error box) for a selection of before bets and a
// list of codes codes (the jingcai panel passes its bet count for both); empty when before is at
// most JcWebFilterMaxBets and codes at least JcWebFilterMinBets. With too many bets the text
// names the bets unless the codes are too few as well.
QString JcWebFilterCountError(int64_t before, int64_t codes);

// One chosen match as the page's row holds it.
struct TJcWebFilterMatch {
    int index = 0;            // the match number, Index (jingcai: weekday x 1000 + number)
    QDateTime kickoff;        // MatchTime
    QDateTime deadline;       // the proxy-buy deadline "dt_dg"
    QString hosts;
    QString away;
    double handicap = 0;      // lotlose
    double pl[3] = {0, 0, 0};     // odds of 3, 1, 0
    double sp[3] = {0, 0, 0};     // SP of 3, 1, 0
    double rqsp[3] = {0, 0, 0};   // handicap SP of 7, 5, 4
    QString picks;            // the row's outcome digits in pick order ("31", "74")
    bool banker = false;
};

class TDcItem;

// A row's match as the form reads it: match number, kick-off, the proxy-buy deadline "dt_dg",
// teams, handicap and the odds and SP of 3, 1, 0 (the jingcai page adds its handicap SP), with
// the row's picks and banker.
TJcWebFilterMatch WebFilterMatchOf(const TDcItem& item, const QString& picks, bool banker);

// The values of the filter form that depend on the matches and tickets (codes); the page adds the
// pass size, issue, time and plan id (ui's TWebFilterForm).
struct TJcWebFilterValues {
    QString danScope;       // b "-" b, b the number of bankers
    QString firstEndDate;   // the first match's deadline, "yyyy-MM-dd HH:mm:ss"
    QString dataVal;        // one item per match, joined by "--"
    QString danMatchs;      // the bankers' match codes (single match: numbers), joined by ","
    QString totalNum;       // the number of tickets sent
    QString singleCodes;    // EncodeCodeText of the tickets joined by ","
};

// One "dataVal" item: match code (JcMatchDateCode), hosts, handicap, away, the three odds, the
// three SP and the picks, joined by ",". Plain picks: handicap "0", the plain SP, the picks as
// given. Handicap picks (7, 5, 4): the handicap truncated to an integer, the handicap SP and the
// picks written 3, 1, 0. Numbers in their shortest form up to 15 digits (3.0 gives "3").
// Empty when the row cannot be read: no match code, no picks, a character that is no outcome,
// or picks of both plays.
QString JcWebFilterDataItem(const TJcWebFilterMatch& match);

// One single-match "dataVal" item: match number, hosts, handicap (its whole part, "-" for none),
// away, the three odds, the three SP and the picks as kept (pick order), joined by ","; numbers
// as in JcWebFilterDataItem. Empty when the row cannot be read: no picks, or a character that is
// no outcome 3, 1, 0.
QString DcWebFilterDataItem(const TJcWebFilterMatch& match);

// The single-match form's values of the selected rows (grid order) and the code texts. False
// when a row cannot be read, there is no row or no code, or the first row's deadline is not a
// time: values are then untouched.
bool BuildDcWebFilterValues(const std::vector<TJcWebFilterMatch>& matches, const QStringList& codes,
                            TJcWebFilterValues& values);

// The tickets of a bet expression of the panel ("SPF|selection|passes|range"): every line of
// ExpandStoredCode made into single tickets of matchCount characters (ExpandJcCodeToTickets),
// 7, 5, 4 written 3, 1, 0. False, with no tickets, for an expression that gives none.
bool JcExpressionTickets(const QString& expression, int matchCount, QStringList& tickets);

// The ticket text without a multiple ending (":" and what follows).
QString JcTicketWithoutMultiple(const QString& ticket);

// Every value of the form. The tickets sent are those of tickets (FcodeJcdz) when it holds some
// (a second pass filters the result of the first), otherwise the expression's expansion, which
// is then stored in tickets; multiple endings are cut from what is sent. False when a match
// row cannot be read, there is no match or ticket, or the first deadline is not a time: the
// page shows "请复制正确的号码格式！" and ends the pass; values and tickets are then untouched.
bool BuildJcWebFilterValues(const std::vector<TJcWebFilterMatch>& matches, const QString& expression,
                            QStringList& tickets, TJcWebFilterValues& values);

// The filter service's answer (glResult: the tickets, comma-joined, packed as "singleCodes")
// read as tickets of matchCount characters of 3, 1, 0 and "#". Anything else refuses the whole
// answer: false, tickets untouched.
bool ReadJcWebFilterResult(const QString& glResult, int matchCount, QStringList& tickets);

// The positions (0-based, the k of the selection items) of the chosen matches whose picks in
// the bet expression are handicap picks, bankers or not, in rising order.
std::vector<int> JcHandicapPositions(const QString& expression);

// Puts the handicap outcomes back: at every handicap position of the expression, 3 becomes 7,
// 1 becomes 5 and 0 becomes 4 in every ticket; any other character stays.
void RestoreJcHandicap(QStringList& tickets, const QString& expression);
