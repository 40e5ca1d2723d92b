#pragma once
// The coin fees of proxy purchases: one table that the confirmation dialog's GetFl and the
// service's charge are both checked against, so the fee shown is the fee charged.
#include <cstdint>
#include <vector>

struct ProxyFeeCase {
    const char* name;
    int64_t bets;
    double rate;   // 1 minus the "v" of the preferential entry "1"
    int64_t fee;
};

inline const std::vector<ProxyFeeCase>& ProxyFeeCases()
{
    static const std::vector<ProxyFeeCase> cases{
        {"full rate", 3, 1.0, 30},
        {"2.5 rounds to even 2", 1, 0.25, 2},
        {"7.5 rounds to even 8", 3, 0.25, 8},
        {"22.5 rounds to even 22", 3, 0.75, 22},
        {"rate 0 still costs 1", 5, 0.0, 1},
        {"below 1 costs 1", 1, 0.04, 1},
        {"0.5 rounds to 0, then 1", 1, 0.05, 1},
        {"the configured 20% off", 10, 0.8, 80},
        {"many codes", 15000, 0.8, 120000},
    };
    return cases;
}
