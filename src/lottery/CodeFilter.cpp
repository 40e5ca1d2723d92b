#include "lottery/CodeFilter.h"

#include "lottery/uLargeAlloc.h"
#include "lottery/uParallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VORNEX_FILTER_AVX2 1
#endif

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
    // Marks the codes begin..end-1 of codes (1: fails, 0: passes) and returns how many fail.
    // The prizes past prizeCount read 0.
    size_t MarkRange(const TCode* codes, const double* prizes, size_t prizeCount, size_t begin, size_t end,
                     uint8_t* marks) const;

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
#ifdef VORNEX_FILTER_AVX2
    // MarkRange on processors with AVX2, for codes of at most sixteen positions: 32 codes at a
    // time, blocks of them from codes; prizes is read only when the prize condition is on.
    __attribute__((target("avx2"))) size_t MarkBlocks32(const TCode* codes, const double* prizes, size_t blocks,
                                                        uint8_t* marks) const;
#endif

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

    // The same lanes for MarkBlocks32, tested 32 codes at a time. Lanes whose count never
    // passes 15 go two to a byte (one in each half), the others one to a byte. Per group and
    // position the byte added for each class, twice (one copy for each 128-bit half of a
    // vector); per group the bounds of its one or two lanes.
    struct alignas(32) TClassTable {
        uint8_t add[32];
    };
    struct TLaneGroup {
        bool pair = false;
        uint8_t min[2] = {0, 0};
        uint8_t max[2] = {255, 255};
    };
    bool FBlocks = false;                    // MarkBlocks32 may be used
    std::vector<TClassTable> FGroupTables;   // [group][position]
    std::vector<TLaneGroup> FGroups;
    uint8_t FBreaksMin = 0, FBreaksMax = 0;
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
    const auto byteBounds = [](int min, int max, uint8_t& lo, uint8_t& hi) {
        const bool never = max < 0 || min > kTop;
        lo = uint8_t(never ? 255 : std::max(min, 0));
        hi = uint8_t(never ? 255 : std::min(max, 255));
    };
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
        uint8_t lo, hi;
        byteBounds(lane.min, lane.max, lo, hi);
        FMin[v].v[j] = lo;
        FMax[v].v[j] = hi;
        for (int i = 0; i < FLen; ++i)
            for (int c = 0; c < kClasses; ++c)
                FTable[(size_t(i) * kClasses + size_t(c)) * size_t(FVecs) + v].v[j] = uint8_t(lane.add[size_t(i)][size_t(c)]);
    }

#ifdef VORNEX_FILTER_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    FBlocks = avx2 && FLen >= 1 && FLen <= 16 && FWideItems.empty();
    if (FBlocks) {
        // The lanes that fit half a byte, paired in order; the others alone.
        std::vector<size_t> small, wide;
        for (size_t l = 0; l < lanes.size(); ++l) {
            int top = 0;
            for (int i = 0; i < FLen; ++i)
                top += *std::max_element(lanes[l].add[size_t(i)].begin(), lanes[l].add[size_t(i)].end());
            (top <= 15 ? small : wide).push_back(l);
        }
        std::vector<std::array<int, 2>> groups;   // lane indexes, -1 for none
        for (size_t k = 0; k < small.size(); k += 2)
            groups.push_back({int(small[k]), k + 1 < small.size() ? int(small[k + 1]) : -1});
        for (size_t l : wide)
            groups.push_back({int(l), -1});
        FGroups.assign(groups.size(), TLaneGroup{});
        FGroupTables.assign(groups.size() * size_t(FLen), TClassTable{});
        for (size_t g = 0; g < groups.size(); ++g) {
            TLaneGroup& group = FGroups[g];
            group.pair = groups[g][1] >= 0;
            for (int half = 0; half < (group.pair ? 2 : 1); ++half) {
                const TLane& lane = lanes[size_t(groups[g][size_t(half)])];
                byteBounds(lane.min, lane.max, group.min[half], group.max[half]);
                for (int i = 0; i < FLen; ++i)
                    for (int c = 0; c < kClasses; ++c) {
                        TClassTable& t = FGroupTables[g * size_t(FLen) + size_t(i)];
                        t.add[c] = t.add[16 + c] = uint8_t(t.add[c] + (lane.add[size_t(i)][size_t(c)] << (4 * half)));
                    }
            }
        }
        byteBounds(FMinBreaks, FMaxBreaks, FBreaksMin, FBreaksMax);
    }
#endif
}

size_t TCodeTester::MarkRange(const TCode* codes, const double* prizes, size_t prizeCount, size_t begin, size_t end,
                              uint8_t* marks) const
{
    size_t count = 0;
    size_t i = begin;
#ifdef VORNEX_FILTER_AVX2
    if (FBlocks) {
        const size_t vectorEnd = FBonus ? std::max(std::min(end, prizeCount), begin) : end;
        const size_t blocks = (vectorEnd - begin) / 32;
        count += MarkBlocks32(codes + begin, FBonus ? prizes + begin : nullptr, blocks, marks + begin);
        i += blocks * 32;
    }
#endif
    for (; i < end; ++i) {
        const uint8_t fails = Fails(codes[i].data(), i < prizeCount ? prizes[i] : 0.0);
        marks[i] = fails;
        count += fails;
    }
    return count;
}

#ifdef VORNEX_FILTER_AVX2
// 0xFF in the bytes of sum that lie within min..max.
__attribute__((target("avx2"), always_inline)) inline __m256i Within(__m256i sum, uint8_t min, uint8_t max)
{
    const __m256i lo = _mm256_set1_epi8(char(min));
    const __m256i hi = _mm256_set1_epi8(char(max));
    return _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(sum, lo), sum),
                            _mm256_cmpeq_epi8(_mm256_min_epu8(sum, hi), sum));
}

// sum plus what the classes cls add by table (a class table for each 128-bit half).
__attribute__((target("avx2"), always_inline)) inline __m256i AddLookup(__m256i sum, const uint8_t* table, __m256i cls)
{
    return _mm256_add_epi8(sum, _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(table)), cls));
}

size_t TCodeTester::MarkBlocks32(const TCode* codes, const double* prizes, size_t blocks, uint8_t* marks) const
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi8(1);
    const __m256i none = _mm256_set1_epi8(char(255));
    const __m256i hash = _mm256_set1_epi8(char(CodeByteNone));
    const __m256i otherClass = _mm256_set1_epi8(10);
    // Class to "is an outcome" (0, 1, 3): 0xFF or 0.
    const __m256i outcomeOf = _mm256_setr_epi8(-1, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   //
                                               -1, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // A bit of the 32-bit mark mask to its byte: the mask's byte c / 8, bit c % 8.
    const __m256i maskByte = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,   //
                                              2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i maskBit = _mm256_set1_epi64x(int64_t(0x8040201008040201ull));
    const __m256d minBonus = _mm256_set1_pd(FMinBonus);
    const __m256d maxBonus = _mm256_set1_pd(FMaxBonus);
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    const int len = FLen;
    size_t count = 0;

    for (size_t b = 0; b < blocks; ++b, codes += 32, marks += 32) {
        // The codes and prizes four blocks ahead are asked for now: with every processor
        // reading, memory answers late, and the hardware's own prefetching does not reach far
        // enough.
        if (b + 4 < blocks) {
            const char* ahead = reinterpret_cast<const char*>(codes + 4 * 32);
            for (size_t k = 0; k < sizeof(TCode) * 32; k += 64)
                _mm_prefetch(ahead + k, _MM_HINT_T0);
            if (prizes)
                for (size_t k = 0; k < 32; k += 8)
                    _mm_prefetch(reinterpret_cast<const char*>(prizes + 4 * 32 + k), _MM_HINT_T0);
        }
        // The first sixteen bytes of the 32 codes, turned so that vector i holds position i of
        // every code: codes 0..15 in the low half, 16..31 in the high half (each half a 16 x 16
        // byte transpose by unpacking 8-, 16-, 32- and 64-bit units).
        __m256i r[16];
        for (int c = 0; c < 16; ++c)
            r[c] = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(codes[c].data()))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes[c + 16].data())), 1);
        __m256i s[16];
        for (int k = 0; k < 8; ++k) {   // rows 2k, 2k+1; 16-bit unit u: column 8h + u
            s[k] = _mm256_unpacklo_epi8(r[2 * k], r[2 * k + 1]);
            s[8 + k] = _mm256_unpackhi_epi8(r[2 * k], r[2 * k + 1]);
        }
        for (int h = 0; h < 2; ++h)   // rows 4m..4m+3; 32-bit unit u: column 4g + u
            for (int m = 0; m < 4; ++m) {
                r[(2 * h) * 4 + m] = _mm256_unpacklo_epi16(s[h * 8 + 2 * m], s[h * 8 + 2 * m + 1]);
                r[(2 * h + 1) * 4 + m] = _mm256_unpackhi_epi16(s[h * 8 + 2 * m], s[h * 8 + 2 * m + 1]);
            }
        for (int g = 0; g < 4; ++g)   // rows 8q..8q+7; 64-bit unit u: column 2e + u
            for (int q = 0; q < 2; ++q) {
                s[(2 * g) * 2 + q] = _mm256_unpacklo_epi32(r[g * 4 + 2 * q], r[g * 4 + 2 * q + 1]);
                s[(2 * g + 1) * 2 + q] = _mm256_unpackhi_epi32(r[g * 4 + 2 * q], r[g * 4 + 2 * q + 1]);
            }
        __m256i at[16], cls[16];
        for (int e = 0; e < 8; ++e) {
            at[2 * e] = _mm256_unpacklo_epi64(s[e * 2], s[e * 2 + 1]);
            at[2 * e + 1] = _mm256_unpackhi_epi64(s[e * 2], s[e * 2 + 1]);
        }
        for (int i = 0; i < len; ++i)
            cls[i] = _mm256_min_epu8(at[i], otherClass);

        // Every group of lanes: its sum over the positions, then its bounds.
        __m256i inside = _mm256_set1_epi8(char(255));
        const TClassTable* table = FGroupTables.data();
        for (const TLaneGroup& group : FGroups) {
            __m256i even = zero, odd = zero;
            int i = 0;
            for (; i + 1 < len; i += 2) {
                even = AddLookup(even, table[i].add, cls[i]);
                odd = AddLookup(odd, table[i + 1].add, cls[i + 1]);
            }
            if (i < len)
                even = AddLookup(even, table[i].add, cls[i]);
            table += len;
            const __m256i sum = _mm256_add_epi8(even, odd);
            if (group.pair) {
                const __m256i low = _mm256_and_si256(sum, lowNibble);
                const __m256i high = _mm256_and_si256(_mm256_srli_epi16(sum, 4), lowNibble);
                inside = _mm256_and_si256(inside, Within(low, group.min[0], group.max[0]));
                inside = _mm256_and_si256(inside, Within(high, group.min[1], group.max[1]));
            } else {
                inside = _mm256_and_si256(inside, Within(sum, group.min[0], group.max[0]));
            }
        }
        if (FBreaks) {
            __m256i latest = none, breaks = zero;
            for (int i = 0; i < len; ++i) {
                const __m256i v = at[i];
                const __m256i notCounted = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, hash), _mm256_cmpeq_epi8(latest, none)),
                                                           _mm256_cmpeq_epi8(v, latest));
                breaks = _mm256_add_epi8(breaks, _mm256_andnot_si256(notCounted, one));
                latest = _mm256_blendv_epi8(latest, v, _mm256_shuffle_epi8(outcomeOf, cls[i]));
            }
            inside = _mm256_and_si256(inside, Within(breaks, FBreaksMin, FBreaksMax));
        }
        uint32_t fails = ~uint32_t(_mm256_movemask_epi8(inside));
        if (prizes) {
            // Outside the bounds also when a prize is no number: both comparisons are false.
            uint32_t within = 0;
            for (int k = 0; k < 8; ++k) {
                const __m256d whole =
                    _mm256_round_pd(_mm256_loadu_pd(prizes + 4 * k), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
                const __m256d ok =
                    _mm256_and_pd(_mm256_cmp_pd(minBonus, whole, _CMP_LT_OQ), _mm256_cmp_pd(whole, maxBonus, _CMP_LT_OQ));
                within |= uint32_t(_mm256_movemask_pd(ok)) << (4 * k);
            }
            fails |= ~within;
            prizes += 32;
        }
        const __m256i bits = _mm256_and_si256(_mm256_shuffle_epi8(_mm256_set1_epi32(int(fails)), maskByte), maskBit);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(marks), _mm256_and_si256(_mm256_cmpeq_epi8(bits, maskBit), one));
        count += size_t(__builtin_popcount(fails));
    }
    return count;
}
#endif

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
    const TCode* const all = codes.AllCodes().data();
    const double* const prizes = codes.FoBonus.data();
    const size_t prizeCount = std::min(codes.FoBonus.size(), codes.AllCodes().size());
    return codes.DeleteMarkedBy([&](size_t begin, size_t end, uint8_t* marks) {
        return tester.MarkRange(all, prizes, prizeCount, begin, end, marks);
    });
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
