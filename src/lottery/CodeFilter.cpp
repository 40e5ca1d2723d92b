#include "lottery/CodeFilter.h"

#include "lottery/uLargeAlloc.h"
#include "lottery/uParallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

bool Outside(int value, int lo, int hi)
{
    return value < lo || value > hi;
}

// ---- conditions prepared once for a whole list -------------------------------------------------

int IntOrZero(QStringView text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// One hit-match item as written: the picks of each position and the bounds (a bound that is no
// number, or a missing one, reads 0).
struct THitItemText {
    QStringList entries;
    int min = 0;
    int max = 0;
};

std::vector<THitItemText> SplitHitConditions(const QString& conditions)
{
    std::vector<THitItemText> items;
    QStringList parts = conditions.split(QLatin1Char(';'));
    parts.removeLast();   // the text after the last ";" is no item
    items.reserve(size_t(parts.size()));
    for (const QString& part : parts) {
        THitItemText item;
        const QString range = part.section(QLatin1Char('|'), 1);
        item.min = IntOrZero(range.section(QLatin1Char('-'), 0, 0));
        item.max = range.contains(QLatin1Char('-')) ? IntOrZero(range.section(QLatin1Char('-'), 1, 1)) : 0;
        item.entries = part.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(','));
        items.push_back(std::move(item));
    }
    return items;
}

// How often each digit occurs in an entry; other characters never hit.
std::array<int, 10> DigitCounts(QStringView entry)
{
    std::array<int, 10> n{};
    for (QChar c : entry)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++n[size_t(c.unicode() - u'0')];
    return n;
}

// An order text as code bytes per position (-1: never equal to a code byte).
std::array<int, MaxCodeLen> OrderDigits(const QStringList& texts, int k)
{
    std::array<int, MaxCodeLen> at;
    at.fill(-1);
    if (k >= texts.size())
        return at;
    const QString& t = texts[k];
    for (int i = 0; i < MaxCodeLen && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            at[size_t(i)] = c - u'0';
    }
    return at;
}

// Sixteen byte lanes; 64-bit halves for moving bytes across the vector.
using TByteVec = uint8_t __attribute__((vector_size(16)));
using TWordVec = uint64_t __attribute__((vector_size(16)));

bool AnyByte(TByteVec v)
{
    uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] | half[1]) != 0;
}

// The bytes moved S positions up (toward the end of the code); the S lowest become 255.
template <int S>
TByteVec ShiftUp(TByteVec bytes)
{
    const TWordVec x = TWordVec(bytes);
    if constexpr (S == 8) {
        return TByteVec(TWordVec{~uint64_t(0), x[0]});
    } else {
        const TWordVec carry = x >> (64 - 8 * S);
        TWordVec y = x << (8 * S);
        y[1] |= carry[0];
        y[0] |= (uint64_t(1) << (8 * S)) - 1;
        return TByteVec(y);
    }
}

// Breaks of a code of at most sixteen positions (positions past the code read as "#"): a break
// is a byte other than "#" that differs from the latest outcome (0, 1, 3) before it.
int BreaksOf16(TByteVec v)
{
    const TByteVec none = TByteVec{} + 255;
    const TByteVec outcome = TByteVec((v == 0) | (v == 1) | (v == 3));
    // latest[i]: the latest outcome at or before position i, 255 for none yet.
    TByteVec latest = v | ~outcome;
    auto fill = [&](TByteVec shifted) {
        const TByteVec open = TByteVec(latest == none);
        latest = (shifted & open) | (latest & ~open);
    };
    fill(ShiftUp<1>(latest));
    fill(ShiftUp<2>(latest));
    fill(ShiftUp<4>(latest));
    fill(ShiftUp<8>(latest));
    const TByteVec before = ShiftUp<1>(latest);
    const TByteVec breaks = TByteVec((v != CodeByteNone) & (before != none) & (v != before)) & 1;
    uint64_t half[2];
    std::memcpy(half, &breaks, sizeof half);
    return int(((half[0] + half[1]) * 0x0101010101010101ull) >> 56);   // sum of the sixteen bytes
}

// The conditions of a run, prepared so that testing one code costs a few table look-ups.
//
// Every counted condition (wins, draws, losses, sum, the odds and pick ranks, each hit-match
// item) is a lane: per position and code byte the table holds what the byte adds to each lane,
// sixteen byte-wide lanes to a vector, so a code's counts are one vector sum over its positions
// and its range checks one vector compare. The prize, the breaks and hit items whose counts
// could pass a byte are tested on their own.
class TCodeTester {
public:
    TCodeTester(const ReturnPMT& pmt, int len, const QStringList& oddsOrder, const QStringList& pickOrder);

    // True when the code fails a condition; prize is the code's prize.
    bool Fails(const uint8_t* code, double prize) const;
    // True when some condition is on.
    bool Any() const { return FBonus || FBreaks || FVecs > 0 || !FWideItems.empty(); }

private:
    using TLaneVec = TByteVec;
    struct TLanes {
        TLaneVec v;
    };
    static constexpr int kLanesPerVec = 16;
    static constexpr int kClasses = 11;   // the digits 0..9, then any other byte
    static constexpr int kTop = 254;      // the highest count a lane reaches; 255 is never reached

    // One lane being built: what each byte class adds at each position, and the bounds.
    struct TLane {
        std::array<std::array<int, kClasses>, MaxCodeLen> add{};
        int min = 0;
        int max = 0;
    };
    struct TWideItem {
        std::vector<std::array<int, 10>> hits;   // per position, per digit
        int min = 0;
        int max = 0;
    };

    // True when a lane of vector v of the sums lies outside its bounds.
    bool OutsideLanes(TLaneVec sum, int v) const;
    // The lane test of a code of any length, one vector after the other.
    bool LanesFail(const uint8_t* code) const;

    int FLen = 0;
    int FVecs = 0;
    std::array<uint8_t, 256> FClass{};
    std::array<uint8_t, 256> FOutcome{};       // 1 for the bytes 0, 1 and 3
    TByteVec FKeep{}, FPad{};                  // the code's positions kept, the others read as "#"
    TByteVec FOtherClass{}, FRowStart{};       // codes of up to 16 positions: class 10, table row of each position
    std::vector<TLanes> FTable;                // [position][class][vector]
    std::vector<TLanes> FMin, FMax;            // per vector
    bool FBonus = false;
    double FMinBonus = 0, FMaxBonus = 0;
    bool FBreaks = false;
    int FMinBreaks = 0, FMaxBreaks = 0;
    std::vector<TWideItem> FWideItems;
};

TCodeTester::TCodeTester(const ReturnPMT& pmt, int len, const QStringList& oddsOrder, const QStringList& pickOrder)
    : FLen(std::clamp(len, 0, MaxCodeLen))
{
    for (int b = 0; b < 256; ++b) {
        FClass[size_t(b)] = uint8_t(b < 10 ? b : 10);
        FOutcome[size_t(b)] = b == 0 || b == 1 || b == 3;
    }
    FBonus = pmt.boolBonus;
    FMinBonus = pmt.minBonus;
    FMaxBonus = pmt.MaxBonus;
    FBreaks = pmt.boolBPnt;
    FMinBreaks = pmt.minBPnt;
    FMaxBreaks = pmt.MaxBPnt;
    for (int i = 0; i < 16; ++i) {
        FKeep[i] = i < FLen ? 255 : 0;
        FPad[i] = i < FLen ? 0 : CodeByteNone;
        FOtherClass[i] = 10;
        FRowStart[i] = uint8_t(i * kClasses);   // 15 * 11 + 10 fits a byte
    }

    std::vector<TLane> lanes;
    auto digitLane = [&](bool on, int min, int max, auto weight) {
        if (!on)
            return;
        TLane lane;
        lane.min = min;
        lane.max = max;
        for (int i = 0; i < FLen; ++i)
            for (int d = 0; d < 10; ++d)
                lane.add[size_t(i)][size_t(d)] = weight(i, d);
        lanes.push_back(lane);
    };
    digitLane(pmt.boolS, pmt.minS, pmt.MaxS, [](int, int d) { return d == 3 ? 1 : 0; });
    digitLane(pmt.boolP, pmt.minP, pmt.MaxP, [](int, int d) { return d == 1 ? 1 : 0; });
    digitLane(pmt.boolF, pmt.minF, pmt.MaxF, [](int, int d) { return d == 0 ? 1 : 0; });
    digitLane(pmt.boolSum, pmt.minSum, pmt.MaxSum, [](int, int d) { return d == 3 ? 3 : d == 1 ? 1 : 0; });
    // The odds ranks count only with all three rank texts.
    const bool odds = oddsOrder.size() >= 3;
    const bool oddsOn[3] = {pmt.sp, pmt.cp, pmt.mp};
    const int oddsMin[3] = {pmt.msp, pmt.mcp, pmt.mmp};
    const int oddsMax[3] = {pmt.xsp, pmt.xcp, pmt.xmp};
    const bool pickOn[3] = {pmt.sx, pmt.cx, pmt.mx};
    const int pickMin[3] = {pmt.msx, pmt.mcx, pmt.mmx};
    const int pickMax[3] = {pmt.xsx, pmt.xcx, pmt.xmx};
    for (int k = 0; k < 3; ++k) {
        const auto oddsAt = OrderDigits(oddsOrder, k);
        digitLane(odds && oddsOn[k], oddsMin[k], oddsMax[k], [&](int i, int d) { return oddsAt[size_t(i)] == d ? 1 : 0; });
        const auto pickAt = OrderDigits(pickOrder, k);
        digitLane(pickOn[k], pickMin[k], pickMax[k], [&](int i, int d) { return pickAt[size_t(i)] == d ? 1 : 0; });
    }
    if (pmt.boolHit) {
        for (const THitItemText& item : SplitHitConditions(pmt.CheckHit)) {
            TWideItem wide;
            wide.min = item.min;
            wide.max = item.max;
            int top = 0;
            for (int i = 0; i < FLen; ++i) {
                const auto n = i < item.entries.size() ? DigitCounts(item.entries[i]) : std::array<int, 10>{};
                wide.hits.push_back(n);
                top += *std::max_element(n.begin(), n.end());
            }
            if (top > kTop) {   // entries with many repeated digits: counted at full width
                FWideItems.push_back(std::move(wide));
                continue;
            }
            digitLane(true, item.min, item.max, [&](int i, int d) { return wide.hits[size_t(i)][size_t(d)]; });
        }
    }

    // The lanes into vectors. A bound below 0 or above any count makes every code fail: the
    // lane's range is then 255..255, which no count reaches.
    FVecs = int((lanes.size() + kLanesPerVec - 1) / kLanesPerVec);
    FTable.assign(size_t(FLen) * kClasses * size_t(FVecs), TLanes{});
    FMin.assign(size_t(FVecs), TLanes{});
    FMax.assign(size_t(FVecs), TLanes{});
    for (int v = 0; v < FVecs; ++v)
        for (int j = 0; j < kLanesPerVec; ++j)
            FMax[size_t(v)].v[j] = 255;   // lanes left over never fail
    for (size_t l = 0; l < lanes.size(); ++l) {
        const TLane& lane = lanes[l];
        const size_t v = l / kLanesPerVec;
        const int j = int(l % kLanesPerVec);
        const bool never = lane.max < 0 || lane.min > kTop;
        FMin[v].v[j] = uint8_t(never ? 255 : std::max(lane.min, 0));
        FMax[v].v[j] = uint8_t(never ? 255 : std::min(lane.max, 255));
        for (int i = 0; i < FLen; ++i)
            for (int c = 0; c < kClasses; ++c)
                FTable[(size_t(i) * kClasses + size_t(c)) * size_t(FVecs) + v].v[j] = uint8_t(lane.add[size_t(i)][size_t(c)]);
    }
}

bool TCodeTester::OutsideLanes(TLaneVec sum, int v) const
{
    return AnyByte(TLaneVec((sum < FMin[size_t(v)].v) | (sum > FMax[size_t(v)].v)));
}

bool TCodeTester::LanesFail(const uint8_t* code) const
{
    const TLanes* table = FTable.data();
    uint32_t at[MaxCodeLen];
    for (int i = 0; i < FLen; ++i)
        at[i] = (uint32_t(i) * kClasses + FClass[code[i]]) * uint32_t(FVecs);
    for (int v = 0; v < FVecs; ++v) {
        TLaneVec sum{};
        for (int i = 0; i < FLen; ++i)
            sum += table[at[i] + uint32_t(v)].v;
        if (OutsideLanes(sum, v))
            return true;
    }
    return false;
}

bool TCodeTester::Fails(const uint8_t* code, double prize) const
{
    // Every condition that is on is tested and the answers joined without a branch on any of
    // them: which condition a code fails is as random as the codes, and a branch on it would
    // mispredict for a good share of the codes.
    bool fails = false;
    if (FBonus) {
        const double whole = std::trunc(prize);
        fails |= !(FMinBonus < whole) | !(whole < FMaxBonus);
    }
    int breaks = 0;
    if (FLen <= 16) {
        // The code's sixteen bytes at once (a code holds 31), positions past it read as "#".
        static_assert(sizeof(TCode) >= sizeof(TByteVec));
        TByteVec bytes;
        std::memcpy(&bytes, code, sizeof bytes);
        bytes = (bytes & FKeep) | FPad;
        if (FVecs == 1) {
            // Table rows of the positions: the row start plus the byte's class.
            const TByteVec digit = TByteVec(bytes < 10);
            const TByteVec rows = ((bytes & digit) | (FOtherClass & ~digit)) + FRowStart;
            uint8_t at[16];
            std::memcpy(at, &rows, sizeof at);
            const TLanes* table = FTable.data();
            TLaneVec even{}, odd{};
            int i = 0;
            for (; i + 1 < FLen; i += 2) {
                even += table[at[i]].v;
                odd += table[at[i + 1]].v;
            }
            if (i < FLen)
                even += table[at[i]].v;
            fails |= OutsideLanes(even + odd, 0);
        } else if (FVecs > 1) {
            fails |= LanesFail(code);
        }
        if (FBreaks)
            breaks = BreaksOf16(bytes);
    } else {
        if (FVecs > 0)
            fails |= LanesFail(code);
        if (FBreaks) {
            int last = -1;
            for (int i = 0; i < FLen; ++i) {
                const int b = code[i];
                breaks += (b != CodeByteNone) & (last >= 0) & (b != last);
                last = FOutcome[size_t(b)] ? b : last;
            }
        }
    }
    if (FBreaks)
        fails |= (breaks < FMinBreaks) | (breaks > FMaxBreaks);
    for (const TWideItem& item : FWideItems) {
        int hits = 0;
        for (int i = 0; i < FLen; ++i)
            if (code[i] < 10)
                hits += item.hits[size_t(i)][code[i]];
        fails |= Outside(hits, item.min, item.max);
    }
    return fails;
}

} // namespace

// ---- the tests of one code -----------------------------------------------------------------------

bool CheckCountConditions(const uint8_t* code, int len, const ReturnPMT& pmt, double bonus)
{
    int wins = 0, draws = 0, losses = 0, breaks = 0;
    int last = -1;   // the byte of the latest position holding 0, 1 or 3
    for (int i = 0; i < len; ++i) {
        const uint8_t b = code[i];
        if (b == 3)
            ++wins;
        else if (b == 1)
            ++draws;
        else if (b == 0)
            ++losses;
        if (b != CodeByteNone && last >= 0 && b != last)
            ++breaks;
        if (b == 0 || b == 1 || b == 3)
            last = b;
    }
    const int sum = 3 * wins + draws;
    if ((pmt.boolS && Outside(wins, pmt.minS, pmt.MaxS)) || (pmt.boolP && Outside(draws, pmt.minP, pmt.MaxP))
        || (pmt.boolF && Outside(losses, pmt.minF, pmt.MaxF)) || (pmt.boolSum && Outside(sum, pmt.minSum, pmt.MaxSum))
        || (pmt.boolBPnt && Outside(breaks, pmt.minBPnt, pmt.MaxBPnt)))
        return true;
    if (pmt.boolBonus) {
        const double whole = std::trunc(bonus);
        if (!(pmt.minBonus < whole && whole < pmt.MaxBonus))
            return true;
    }
    return false;
}

bool CheckOddsRankConditions(const uint8_t* code, int len, const ReturnPMT& pmt, const QStringList& oddsOrder,
                             const QStringList& pickOrder)
{
    // Digit of text k at position i; -1 for anything else.
    auto digit = [](const QStringList& texts, int k, int i) {
        if (k >= texts.size() || i >= texts[k].size())
            return -1;
        const QChar c = texts[k][i];
        return c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : -1;
    };
    int odds[3] = {0, 0, 0};
    int picks[3] = {0, 0, 0};
    for (int i = 0; i < len; ++i) {
        if (code[i] == CodeByteNone)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (digit(oddsOrder, k, i) == code[i])
                ++odds[k];
            if (digit(pickOrder, k, i) == code[i])
                ++picks[k];
        }
    }
    if (oddsOrder.size() >= 3) {
        if ((pmt.sp && Outside(odds[0], pmt.msp, pmt.xsp)) || (pmt.cp && Outside(odds[1], pmt.mcp, pmt.xcp))
            || (pmt.mp && Outside(odds[2], pmt.mmp, pmt.xmp)))
            return true;
    }
    return (pmt.sx && Outside(picks[0], pmt.msx, pmt.xsx)) || (pmt.cx && Outside(picks[1], pmt.mcx, pmt.xcx))
           || (pmt.mx && Outside(picks[2], pmt.mmx, pmt.xmx));
}

bool CheckHitConditions(const uint8_t* code, int len, const QString& conditions)
{
    for (const THitItemText& item : SplitHitConditions(conditions)) {
        int hits = 0;
        for (int i = 0; i < len && i < item.entries.size(); ++i)
            for (QChar c : item.entries[i])
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && c.unicode() - u'0' == code[i])
                    ++hits;
        if (Outside(hits, item.min, item.max))
            return true;
    }
    return false;
}

QString GetOddsOrder(double odds3, double odds1, double odds0)
{
    auto above = [](double a, double b) { return a - b > 0.001; };
    if (!above(odds3, odds1) && !above(odds3, odds0))
        return above(odds1, odds0) ? QStringLiteral("301") : QStringLiteral("310");
    if (!above(odds1, odds3) && !above(odds1, odds0))
        return above(odds3, odds0) ? QStringLiteral("103") : QStringLiteral("130");
    return above(odds3, odds1) ? QStringLiteral("013") : QStringLiteral("031");
}

int32_t FilterCodeList(TDcCode& codes, const ReturnPMT& pmt, const QStringList& oddsOrder, const QStringList& pickOrder)
{
    codes.SetCurCodePage(1);
    const TCodeTester tester(pmt, codes.Len, oddsOrder, pickOrder);
    if (!tester.Any())
        return 0;
    const std::span<const TCode> all = codes.AllCodes();
    const size_t n = all.size();
    const double* prizes = codes.FoBonus.data();
    const size_t prizeCount = std::min(codes.FoBonus.size(), n);
    // The marks of the thread's latest run are kept for its next one: a megabyte of fresh
    // memory costs a page fault every 4 KiB.
    thread_local TLargeVector<uint8_t> markStore;
    markStore.resize(n);
    uint8_t* const marks = markStore.data();   // the caller's, also on the other threads
    // Codes are tested in consecutive ranges, one per thread; each range writes only its own
    // marks, so the compaction afterwards keeps the list's order.
    auto markRange = [&](size_t begin, size_t end) {
        size_t count = 0;
        for (size_t i = begin; i < end; ++i) {
            const uint8_t fails = tester.Fails(all[i].data(), i < prizeCount ? prizes[i] : 0.0);
            marks[i] = fails;
            count += fails;
        }
        return count;
    };
    // Smaller lists are not worth a thread. Longer ones are cut into a few ranges per thread,
    // which the threads take as they come free: a thread the system holds back then delays
    // the run by a small range only.
    constexpr size_t kMinRange = 32768;
    const size_t threads = ParallelRangeCount(n, kMinRange);
    const size_t ranges = threads == 1 ? 1 : std::min(threads * 4, n / (kMinRange / 4));
    std::vector<size_t> failingIn(ranges, 0);
    RunRanges(ranges, [&](size_t r) { failingIn[r] = markRange(n * r / ranges, n * (r + 1) / ranges); });
    size_t failing = 0;
    for (size_t f : failingIn)
        failing += f;
    if (failing == 0)
        return 0;
    return codes.DeleteMarked(std::span<const uint8_t>(marks, n));
}

void BuildFilterOrders(const std::vector<TFilterOrderRow>& rows, bool onePositionPerRow, QStringList& pickOrder,
                       QStringList& oddsOrder)
{
    QString picks[3];
    QString odds[3];
    bool oddsComplete = true;
    for (const TFilterOrderRow& row : rows) {
        QString order = row.picks.trimmed();
        if (order.isEmpty()) {
            if (!onePositionPerRow)
                continue;
            // The row's position reads "#" in every code, which no order character meets.
            for (int k = 0; k < 3; ++k) {
                picks[k] += QLatin1Char('2');
                odds[k] += QLatin1Char('2');
            }
            continue;
        }
        while (order.size() < 3)
            order += QLatin1Char('2');
        for (int k = 0; k < 3; ++k)
            picks[k] += order[k];
        double v[3];
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            v[k] = row.odds[k].trimmed().toDouble(&ok);
            if (!ok)
                v[k] = -1;
            if (v[k] <= 0.01)
                oddsComplete = false;
        }
        const QString rank = GetOddsOrder(v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            odds[k] += rank[k];
    }
    pickOrder = {picks[0], picks[1], picks[2]};
    oddsOrder.clear();
    if (oddsComplete)
        oddsOrder = {odds[0], odds[1], odds[2]};
}

// ---- codes from outside ---------------------------------------------------------------------------

const QString ReturnedCodesRefused = QStringLiteral("完整版过滤结果有误，号码未改变！");

bool ReadReturnedCodes(const QString& text, int length, QStringView alphabet, QStringList& codes)
{
    codes.clear();
    QStringList read;
    const auto separator = [](QChar c) { return c == u',' || c.isSpace(); };
    const qsizetype n = text.size();
    for (qsizetype start = 0; start < n;) {
        if (separator(text[start])) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < n && !separator(text[end]))
            ++end;
        const QStringView code = QStringView(text).mid(start, end - start);
        if (length <= 0)
            length = int(code.size());
        if (code.size() != length || length > MaxCodeLen)
            return false;
        for (QChar c : code)
            if (!alphabet.contains(c))
                return false;
        read << code.toString();
        start = end;
    }
    if (read.isEmpty())
        return false;
    codes = std::move(read);
    return true;
}
