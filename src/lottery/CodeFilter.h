#pragma once
// The local follow-up filter (后续过滤) of the play pages: the conditions a code list is narrowed
// by (ReturnPMT), the tests of one code, the run that deletes every failing code of a list, and
// the pick and odds order texts the odds and pick-rank conditions compare against. GUI-free; the
// dialog that edits the conditions and a page's run of it are in ui/codes/CodeFilterSet.
//
// A code here is one code of a page's list: one byte per position, 3, 1 or 0 for an outcome,
// 4, 5 or 7 for a jingcai handicap outcome, 99 for a match that is not part of the code.
// Threads: FilterCodeList tests long lists on worker threads of its own and returns when they
// are done; everything else runs on the caller's thread.

#include "lottery/uDcCode.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The conditions: per condition an on-flag and an inclusive range (the prize range is strict).
struct ReturnPMT {
    bool boolS = false;
    int minS = 0;
    int MaxS = 0;
    bool boolP = false;
    int minP = 0;
    int MaxP = 0;
    bool boolF = false;
    int minF = 0;
    int MaxF = 0;
    bool boolSum = false;
    int minSum = 0;
    int MaxSum = 0;
    bool boolBPnt = false;
    int minBPnt = 0;
    int MaxBPnt = 0;
    bool boolBonus = false;
    int minBonus = 0;
    int MaxBonus = 0;
    bool sp = false;
    int msp = 0;
    int xsp = 0;
    bool cp = false;
    int mcp = 0;
    int xcp = 0;
    bool mp = false;
    int mmp = 0;
    int xmp = 0;
    bool sx = false;
    int msx = 0;
    int xsx = 0;
    bool cx = false;
    int mcx = 0;
    int xcx = 0;
    bool mx = false;
    int mmx = 0;
    int xmx = 0;
    bool boolHit = false;
    QString CheckHit;
};

// ---- the tests of one code ---------------------------------------------------------------------
// True when the code fails a count, sum, breaks or prize condition; bonus is the code's prize
// (compared truncated to a whole number, strictly inside minBonus..MaxBonus).
bool CheckCountConditions(const uint8_t* code, int len, const ReturnPMT& pmt, double bonus);
// True when the code fails a condition on hits by odds rank (oddsOrder: favourite, second,
// outsider; skipped unless it holds three texts) or by pick order (pickOrder: first, second,
// third pick). Each text holds one outcome digit per position.
bool CheckOddsRankConditions(const uint8_t* code, int len, const ReturnPMT& pmt, const QStringList& oddsOrder,
                             const QStringList& pickOrder);
// True when the code fails one of the hit-match conditions ("picks|min-max;" items, picks one
// entry per position joined by ",", "#" for none). A character of an entry that is neither a
// digit nor "#" never hits.
bool CheckHitConditions(const uint8_t* code, int len, const QString& conditions);
// The outcome digits by rising odds ("310", "301", "130", "103", "031" or "013"); values within
// 0.001 of each other are equal, and ties keep the order 3, 1, 0.
QString GetOddsOrder(double odds3, double odds1, double odds0);
// Deletes every code of the list that fails the conditions (the tests above, the hit-match
// conditions only when boolHit is on) in one compaction pass; the list's page is set to 1
// first. Long lists are tested on several threads (the call returns when all are done). Returns
// the number of codes deleted.
int32_t FilterCodeList(TDcCode& codes, const ReturnPMT& pmt, const QStringList& oddsOrder,
                       const QStringList& pickOrder);

// ---- the order texts ----------------------------------------------------------------------------
// One match row of a page as the order texts see it: the outcome digits picked, in the order
// they were picked (empty: none), and the odds shown for 3, 1 and 0 (a text that is no number
// counts as missing).
struct TFilterOrderRow {
    QString picks;
    QString odds[3];
};

// The pick order texts (first, second, third pick) and the odds order texts (favourite, second,
// outsider) of the rows, one character per code position. A row's picks are padded with "2"
// (never an outcome) to three. Single-match and jingcai codes have a position per picked row
// only, so rows without picks are skipped; choose-9 codes have one position per row
// (onePositionPerRow), where a row without picks holds "2" in every text. oddsOrder stays empty
// when an odds value of a picked row is 0.01 or less (or not a number).
void BuildFilterOrders(const std::vector<TFilterOrderRow>& rows, bool onePositionPerRow, QStringList& pickOrder,
                       QStringList& oddsOrder);

// ---- codes from outside ---------------------------------------------------------------------------
// The refusal shown when the full version's answer fails ReadReturnedCodes.
extern const QString ReturnedCodesRefused;   // "完整版过滤结果有误，号码未改变！"

// Reads codes that came from outside (the full version's answer: codes separated by commas,
// blanks or line breaks) and checks every one before any is used: at least one code, each of
// exactly length characters (length 0: that of the first code), at most MaxCodeLen, each
// character one of alphabet. One code that fails refuses the whole answer: false and codes
// empty.
bool ReadReturnedCodes(const QString& text, int length, QStringView alphabet, QStringList& codes);
