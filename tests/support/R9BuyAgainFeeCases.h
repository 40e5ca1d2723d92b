#pragma once
// The coin fees of buying a saved choose-9 plan again: one table that the bet log's fee
// (PlanRecordText::R9BuyAgainFee) and the service's charge are both checked against, so the fee
// shown is the fee charged.
#include <cstdint>
#include <vector>

struct R9BuyAgainFeeCase {
    const char* name;
    int64_t before;      // bets before filtering
    int64_t after;       // bets after filtering
    const char* comb;    // combination parameters ("" for a plan of a prize band)
    double rate;         // 1 minus the "v" of the preferential entry "1"
    int64_t fee;
    bool none;           // no fee is due (the confirmation's FL0)
};

inline const std::vector<R9BuyAgainFeeCase>& R9BuyAgainFeeCases()
{
    static const std::vector<R9BuyAgainFeeCase> cases{
        {"nothing filtered away", 150, 150, "", 1.0, 0, true},
        {"150 bets at the full rate", 400, 150, "", 1.0, 1500, false},
        {"150 bets at half the rate", 400, 150, "", 0.5, 750, false},
        {"377.5 drops its fraction", 400, 151, "", 0.25, 377, false},
        {"no least fee", 10, 1, "", 0.04, 0, false},
        {"a hair short of a whole coin still counts it", 100, 9, "", 0.7, 63, false},
        // 18 bets before, W = 3, Base 6: 6 x 2 + 6 x 1 equals Base x the multiples.
        {"combination of the whole base", 18, 18, R"([{"bo":"0-900","ct":0,"nu":6,"mu":2},{"bo":"0-900","ct":1,"nu":6,"mu":1}])",
         1.0, 0, true},
        // 30 bets before, W = 3, Base 10: 4 x 2 + 6 x 1 = 14 bets.
        {"combination of fewer bets", 30, 14, R"([{"bo":"0-900","ct":0,"nu":4,"mu":2},{"bo":"0-900","ct":1,"nu":6,"mu":1}])",
         0.8, 112, false},
    };
    return cases;
}
