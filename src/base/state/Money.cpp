#include "base/state/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// The magnitude's shortest decimal text in plain notation rounded to `decimals`, as whole and
// fraction digits; negative tells whether a non-zero result keeps its sign.
struct Digits {
    std::string whole;
    std::string frac;
    bool negative = false;
};

// halfEven: a dropped part of exactly one half goes to the even neighbour instead of away
// from zero.
Digits Round(double value, int decimals, bool halfEven = false)
{
    decimals = std::clamp(decimals, 0, 8);
    Digits d;
    if (!std::isfinite(value))
        value = 0.0;
    d.negative = std::signbit(value);
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    const std::string_view text(buf, size_t(r.ptr - buf));
    const size_t dot = text.find('.');
    d.whole.assign(text.substr(0, dot));
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    d.frac.assign(frac.substr(0, std::min(frac.size(), size_t(decimals))));
    d.frac.resize(size_t(decimals), '0');
    bool up = frac.size() > size_t(decimals) && frac[size_t(decimals)] >= '5';
    if (up && halfEven && frac[size_t(decimals)] == '5'
        && frac.find_first_not_of('0', size_t(decimals) + 1) == std::string_view::npos) {
        // Exactly half: stay when the last kept digit is even.
        const char last = decimals > 0 ? d.frac[size_t(decimals - 1)] : (d.whole.empty() ? '0' : d.whole.back());
        up = (last - '0') % 2 != 0;
    }
    if (up) {
        // Carry from the last kept digit leftwards, through the point into the whole part.
        int i = decimals - 1;
        for (; i >= 0 && d.frac[size_t(i)] == '9'; --i)
            d.frac[size_t(i)] = '0';
        if (i >= 0) {
            ++d.frac[size_t(i)];
        } else {
            int k = int(d.whole.size()) - 1;
            for (; k >= 0 && d.whole[size_t(k)] == '9'; --k)
                d.whole[size_t(k)] = '0';
            if (k >= 0)
                ++d.whole[size_t(k)];
            else
                d.whole.insert(d.whole.begin(), '1');
        }
    }
    const bool zero = d.whole.find_first_not_of('0') == std::string::npos
                      && d.frac.find_first_not_of('0') == std::string::npos;
    d.negative = d.negative && !zero;
    return d;
}

// The number the rounded digits spell.
double ValueOf(const Digits& d)
{
    std::string text = d.negative ? "-" : "";
    text += d.whole;
    if (!d.frac.empty())
        text += '.' + d.frac;
    return std::strtod(text.c_str(), nullptr);
}
}

void AppendMoney(std::string& out, double value, int decimals, bool grouped)
{
    const Digits d = Round(value, decimals);
    if (d.negative)
        out += '-';
    const size_t n = d.whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (grouped && i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += d.whole[i];
    }
    if (!d.frac.empty()) {
        out += '.';
        out += d.frac;
    }
}

QString FormatMoney(double value, int decimals, bool grouped)
{
    std::string text;
    AppendMoney(text, value, decimals, grouped);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString FormatMoneyText(double value)
{
    return FormatMoney(value, value >= 100000 ? 0 : 2);
}

double RoundMoney(double value, int decimals)
{
    return ValueOf(Round(value, decimals));
}

double RoundMoneyEven(double value, int decimals)
{
    return ValueOf(Round(value, decimals, true));
}

int64_t ProxyCoinFee(int64_t bets, double rate)
{
    return std::max<int64_t>(1, int64_t(RoundMoneyEven(double(bets * 10) * rate, 0)));
}

TVoucherSplit SplitVouchers(int64_t cost, double voucherBalance)
{
    TVoucherSplit s;
    s.cost = cost;
    const int64_t voucher = voucherBalance > 0 ? int64_t(voucherBalance) : 0;
    s.rest = cost - voucher;
    if (s.rest < 1) {
        s.rest = 0;
        s.deducted = cost;
    } else {
        s.deducted = voucher;
    }
    return s;
}
