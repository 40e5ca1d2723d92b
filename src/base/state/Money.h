#pragma once
// Money amounts as the program shows them: the status bar's balances, the prizes in code-list
// texts and in the prize windows. One rule everywhere: the amount's decimal value (the shortest
// decimal text that reads back as the same double, so 2.675 is 2.675 and not the binary
// 2.67499999...) rounded half away from zero to the decimals asked for, thousands grouped by ","
// unless asked otherwise, "-" only before a non-zero result. A value that is not finite counts 0.
// Plain functions without state, safe on any thread.

#include <QString>
#include <cstdint>
#include <string>

// "1,234.57" for (1234.565, 2); decimals 0 to 8.
QString FormatMoney(double value, int decimals = 2, bool grouped = true);
// The same text appended to a byte string (hot loops that build long texts).
void AppendMoney(std::string& out, double value, int decimals = 2, bool grouped = true);
// The money text of the record windows: no decimals from 100000 up ("123,457"), else two
// ("99,999.99"); thousands grouped, rounded by the rule above.
QString FormatMoneyText(double value);
// The value rounded by the same rule (119.995 gives 120.0).
double RoundMoney(double value, int decimals = 2);
// The value rounded the same way, except that a decimal value exactly halfway goes to the even
// neighbour (2.5 gives 2, 7.5 gives 8, 0.125 to 2 decimals gives 0.12; 2.51 gives 3). Coin fees
// and the bet-log summaries round with this one.
double RoundMoneyEven(double value, int decimals = 2);

// The coin fee (Fenlo币) of a proxy purchase of bets codes: bets x 10 x rate (the configured
// preferential rate, 1 minus its "v"), rounded half to even, at least 1. The client's
// confirmation shows it and the service charges it; the multiple never enters it.
int64_t ProxyCoinFee(int64_t bets, double rate);

// A cost against the prize-voucher balance, counted in whole yuan: the one rule of the client's
// confirmations and notes and the service's charge.
struct TVoucherSplit {
    int64_t cost = 0;       // what the purchase costs
    int64_t deducted = 0;   // paid with vouchers
    int64_t rest = 0;       // still to pay
    // The texts name the vouchers only when at least 1 yuan of them is used.
    bool UsesVouchers() const { return deducted >= 1; }
};
// The vouchers count rounded down to whole yuan; when they cover the cost (less than 1 yuan
// left) the whole cost is deducted and nothing is left to pay.
TVoucherSplit SplitVouchers(int64_t cost, double voucherBalance);
