#pragma once
// The system recommendation of jingcai two-match tickets (2串1): for the chosen matches every
// ticket of two of them gets a share of a fixed number of units, weighted by how far the ratio
// of its lottery SP to the market odds lies above a threshold. The page shows how many tickets
// a recommendation holds, the local service computes the tickets themselves, the multiple
// optimisation fills a code list with them and the risk evaluation weighs a plan by them: all
// through this one core.
//
// Two variants: mixed play (plain and handicap picks, by "letball") and win/draw/lose. The
// match data comes from the service's "/bf/jc/spf/<ids>" document (api/Recommend reads it into
// TJcMatchData); this unit does no I/O and keeps no state. Any thread.
//
// A mixed recommendation covers the side of a match that two results make up by the handicap
// pick or by the two plain picks, whichever has the higher SP, so its list may hold more
// tickets than the selection (every side ticked) has bets.
//
// Per pair of matches (k, i), k < i in the order of the chosen ids, nine candidates, one per
// slot combination (2,2), (2,1), (2,0), (1,2), ..., (0,0); the code of a candidate is "#" at
// every position but k and i, which take the digits of the two slots. Units are rounded half to
// even; a candidate with at least one unit gives the line "code:units", in candidate order.
// A chosen match missing from the data, or with an SP or odds value of 0, makes the whole
// recommendation empty (there is nothing to divide by).

#include "lottery/uDcList.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <array>
#include <span>
#include <vector>

// One match of the "/bf/jc/spf/" document.
struct TJcMatchData {
    int64_t id = 0;                    // "i"
    double sp3 = 0, sp1 = 0, sp0 = 0;  // "spf_sp3", "spf_sp1", "spf_sp0"
    double rq3 = 0, rq1 = 0, rq0 = 0;  // "spf_rqsp3", "spf_rqsp1", "spf_rqsp0"
    double oh = 0, od = 0, oa = 0;     // market odds of home win, draw, away win
    int letball = 0;                   // the home side's handicap (-1: it gives one goal)
};

// The three thresholds of the weights ("mzlr", "smzlr", "smzlr2" of the configuration).
struct TJcSysCalcParams {
    double mzlr = 0.87;
    double smzlr = 1.1;
    double smzlr2 = 0.93;
    // From the configured calculation parameters (JcCalcParams: "tjqwlr", "mzlr", "qwlr",
    // "sbftj", "sbftj2", "smzlr", "smzlr2", "sqwlr").
    static TJcSysCalcParams FromConfig(const std::array<double, 8>& values);
};

// One slot of a match: its code digit (0 when the slot is empty), ratio and odds.
struct TJcSysSlot {
    char16_t digit = 0;
    double ratio = 0;
    double odds = 0;
    double sp = 0;   // the lottery SP of the pick (the combined SP for a handicap slot)
};

// One two-match ticket of the recommendation with what weighs it.
struct TJcSysCandidate {
    QString code;        // "#" but at the two matches; a position of an empty slot stays "#"
    double ratio = 0;    // M: product of the two slots' ratios (SP / odds)
    double odds = 0;     // E: product of the two slots' odds
    double sp = 0;       // S: product of the two slots' SP
    double weight = 0;   // W (mixed) or V (win/draw/lose), 0 when not positive or a slot is empty
};

class TJcSysCalcCount {
public:
    enum class Variant { Mixed, Spf };

    // The chosen matches in the order of ids (a comma list), each looked up in list by "i";
    // false when an id is not a number or is missing from the list.
    static bool MatchesFor(const QString& ids, const std::vector<TJcMatchData>& list,
                           std::vector<TJcMatchData>& chosen);
    // Slots 2, 1 and 0 of a match (index 0 is slot 2); in the mixed variant slot 0 is empty after
    // a handicap pick ("4" or "7") in slot 1.
    static std::array<TJcSysSlot, 3> Slots(Variant variant, const TJcMatchData& m);
    // Every candidate, nine per pair, in candidate order; empty when a chosen match has an SP or
    // odds value of 0 (or fewer than two are chosen).
    static std::vector<TJcSysCandidate> Candidates(Variant variant, const std::vector<TJcMatchData>& chosen,
                                                   const TJcSysCalcParams& params);
    // The recommended lines for units shared over the chosen matches.
    static QStringList Lines(Variant variant, const std::vector<TJcMatchData>& chosen, int64_t units,
                             const TJcSysCalcParams& params);

    // The number of lines of each variant for the ids over list.
    static int CalcSysCountHH(const QString& ids, const std::vector<TJcMatchData>& list, int64_t units,
                              const TJcSysCalcParams& params);
    static int CalcSysCountSPF(const QString& ids, const std::vector<TJcMatchData>& list, int64_t units,
                               const TJcSysCalcParams& params);
    // The binomial coefficient C(value1, value2); 0 when either is 0.
    static int64_t Calcute_C(int value1, int value2);
};

// ---- plan risk ----------------------------------------------------------------------------
// How a two-match plan (2串1) rates against the recommendation: how likely its tickets are by the
// market odds, what it returns per unit staked and how much that spreads. A code of the plan
// weighs its multiple over the sum of all multiples; it counts where it equals a candidate
// (a later equal code replaces an earlier one), otherwise only through that sum.

// True when every character of text, as a code byte ("#" 99, digits their value), equals the
// code's byte at the same position.
bool CodeMatchesText(const TCode& code, QStringView text);

struct TJcRiskResult {
    enum class Kind { Silent, Error, Info } kind = Kind::Silent;   // Silent: nothing to show
    QString text;
};

// Mixed play: every chosen match needs a handicap of -1 or +1 (else Silent); no positive weight
// gives the error "没有符合要求的注数，请选择优先值更高的场次！". qwlr: the return offset.
// multiples may be shorter than codes (a missing one counts 1).
TJcRiskResult JcMixedRisk(const std::vector<TJcMatchData>& chosen, std::span<const TCode> codes,
                          std::span<const int32_t> multiples, const TJcSysCalcParams& params, double qwlr);
// Win/draw/lose: 2 to 12 chosen matches (else Silent). sqwlr: the return offset.
TJcRiskResult JcSpfRisk(const std::vector<TJcMatchData>& chosen, std::span<const TCode> codes,
                        std::span<const int32_t> multiples, double sqwlr);
