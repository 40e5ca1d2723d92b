#pragma once
// Setting the multiples of a jingcai code list by a rule: the arithmetic behind the page's
// "所有倍数", "奖金设置倍数", "方案金额设置倍数" and "平均设置倍数" (the fifth way, "按收益设置倍数",
// replaces the codes themselves and lives with the system recommendation).
//
// Each rule works on the list's multiples (one per code, in code order) and, where it needs
// them, the prizes of one two-yuan bet of each code; a prize list shorter than the codes counts
// 0 for the missing ones. Any thread; no allocation but mode 2's sort.
//
// Every multiple a rule sets lies between 1 and MaxMultiple, the most a code row accepts. A code
// whose prize is 0 (or below) has no multiple to compute from it: the prize rules give it 1 and
// leave it out of the spread, so it takes nothing of the planned amount but its one bet.
// Amounts are whole yuan in 64 bits; one bet costs 2 yuan.

#include <cstdint>
#include <span>

namespace JcMultiples {

constexpr int32_t MaxMultiple = 999999;

// A code position and its multiple, as the lowering walk of SpreadByPrize orders them.
struct TMutipoint {
    int32_t index = 0;
    int32_t multi = 0;
};
// The larger multiple first: -1 when right's multiple is smaller, 0 when equal, 1 when larger.
int TMutipointComparerPro(const TMutipoint& left, const TMutipoint& right);

// The planned amount of the spin edit: rounded up to whole yuan, then down to an even number
// (401 -> 400, 1 -> 0).
int64_t PlannedAmount(double value);

// Every code gets value (1 when value is below 2, MaxMultiple at most).
void SetAll(std::span<int32_t> multiples, int64_t value);

// Every code pays at least value: multiple = value / prize rounded up (1 below 2 or without a
// prize).
void ForMinimumPrize(std::span<int32_t> multiples, std::span<const double> prizes, int64_t value);

// The planned amount spread in inverse proportion to the prizes, then stepped one bet at a time
// towards the amount: raised from the first code while below it, else lowered from the largest
// multiples while above it (each code moves at most once; the total may stay above). False,
// with nothing changed, when the amount is below 2 yuan per code.
bool SpreadByPrize(std::span<int32_t> multiples, std::span<const double> prizes, int64_t amount);

// The planned amount spread evenly: every code amount div (2 x codes), the rest one more each
// from the first code. False, with nothing changed, when the amount is below 2 yuan per code.
bool SpreadEvenly(std::span<int32_t> multiples, int64_t amount);
}
