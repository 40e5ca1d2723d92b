#include "lottery/uDcCode.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"
#include "lottery/uParallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Of up to 64 marks (0 or 1 each), the ones that keep their code: bit k set when marks[k] is 0.
uint64_t KeptBits(const uint8_t* marks, size_t count)
{
    uint64_t removed = 0;
    size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        uint64_t eight;
        std::memcpy(&eight, marks + k, sizeof eight);
        removed |= ((eight * 0x0102040810204080ull) >> 56) << k;   // byte j's low bit to bit j
    }
    for (; k < count; ++k)
        removed |= uint64_t(marks[k]) << k;
    return ~removed & (count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1);
}

// A result byte that no code byte equals (a position without a usable result).
constexpr uint8_t NoResult = 255;

// The match ids of a replay check: the comma list's entries, at most one per code position.
QStringList ReplayIds(const QString& matchId)
{
    QStringList ids = matchId.split(u',', Qt::SkipEmptyParts);
    if (ids.size() > MaxCodeLen)
        ids.resize(MaxCodeLen);
    return ids;
}

// The first item of items whose Index is the number in text; null when there is none.
TDcItemPtr ItemByNumber(const TDcItems& items, const QString& text)
{
    bool ok = false;
    const int no = text.trimmed().toInt(&ok);
    if (!ok)
        return nullptr;
    for (const TDcItemPtr& it : items.All())
        if (it && it->Index == no)
            return it;
    return nullptr;
}

// Collects the private item list of a replay check (one item per id, in position order; an id
// that names no item gets an empty item without prices) and their result bytes (a match
// without a result never hits).
TBinChipD CollectReplayItems(const TDcItems& items, const QStringList& ids, TDcItems& own,
                             std::vector<bool>* found = nullptr)
{
    TBinChipD results(size_t(ids.size()), NoResult);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        TDcItemPtr it = ItemByNumber(items, ids.at(i));
        if (found)
            found->push_back(bool(it));
        if (!it) {
            own.Add(std::make_shared<TDcItem>());
            continue;
        }
        if (!it->MatchEnd())
            results[size_t(i)] = it->Results;
        own.Add(std::move(it));
    }
    return results;
}

// The separators of the two forms of a code text, one character at a time and, with SSE2, eight
// at a time (a lane of all ones for a separator).
struct LineSeparators {
    static bool Is(char16_t c) { return c == u'\r' || c == u'\n'; }
#ifdef __SSE2__
    static __m128i Mask(__m128i v)
    {
        return _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\r')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\n')));
    }
#endif
};

struct CommaSeparators {
    static bool Is(char16_t c) { return c == u',' || c <= u' '; }
#ifdef __SSE2__
    static __m128i Mask(__m128i v)
    {
        const __m128i blank = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(' ')), _mm_setzero_si128());
        return _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(',')), blank);
    }
#endif
};

#ifdef __SSE2__
inline __m128i Load8(const char16_t* d)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
}

// The code bytes of eight characters at positions index (eight lanes) of a code using used
// positions: CodeCharToByte inside the code, "#" beyond it.
inline __m128i CodeLanes(const char16_t* d, __m128i index, __m128i used)
{
    const __m128i v = Load8(d);
    const __m128i keep = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('#')), _mm_cmplt_epi16(index, used));
    const __m128i byte = _mm_and_si128(_mm_sub_epi16(v, _mm_set1_epi16('0')), _mm_set1_epi16(0xFF));
    return _mm_or_si128(_mm_and_si128(keep, byte), _mm_andnot_si128(keep, _mm_set1_epi16(CodeByteNone)));
}
#endif

// Writes the code of an entry of n characters at d: its first len characters (len held to
// 0..MaxCodeLen), the rest of the code "#". textEnd ends the text the entry lies in: with 32
// characters readable from d, the whole code is made sixteen lanes at a time.
inline void WriteCode(TCode& code, const char16_t* d, qsizetype n, int32_t len, const char16_t* textEnd)
{
    const qsizetype used = std::min<qsizetype>(std::clamp(len, 0, MaxCodeLen), n);
#ifdef __SSE2__
    static_assert(sizeof(TCode) == 31);
    if (textEnd - d >= 32) {
        const __m128i u = _mm_set1_epi16(short(used));
        const __m128i lo = _mm_packus_epi16(CodeLanes(d, _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), u),
                                            CodeLanes(d + 8, _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15), u));
        const __m128i hi = _mm_packus_epi16(CodeLanes(d + 16, _mm_setr_epi16(16, 17, 18, 19, 20, 21, 22, 23), u),
                                            CodeLanes(d + 24, _mm_setr_epi16(24, 25, 26, 27, 28, 29, 30, 31), u));
        // Bytes 0..15, then 15..30: the code's 31 bytes without touching the next code.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(code.data()), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(code.data() + 15), _mm_or_si128(_mm_srli_si128(lo, 15), _mm_slli_si128(hi, 1)));
        return;
    }
#else
    (void)textEnd;
#endif
    code.fill(CodeByteNone);
    for (qsizetype k = 0; k < used; ++k)
        code[size_t(k)] = CodeCharToByte(QChar(d[k]));
}

inline void WriteCode(TCode& code, QStringView entry, int32_t len)
{
    WriteCode(code, entry.utf16(), entry.size(), len, entry.utf16() + entry.size());
}

// The first separator in [d, e), or e.
template <class Sep>
const char16_t* FindSeparator(const char16_t* d, const char16_t* e)
{
#ifdef __SSE2__
    for (; e - d >= 8; d += 8)
        if (const int m = _mm_movemask_epi8(Sep::Mask(Load8(d))))
            return d + std::countr_zero(unsigned(m)) / 2;
#endif
    while (d < e && !Sep::Is(*d))
        ++d;
    return d;
}

// The entries (non-empty runs between separators) of [d, e), which follows a separator or
// starts the text; *comma is set when the range holds a ",".
template <class Sep>
size_t CountEntries(const char16_t* d, const char16_t* e, bool* comma)
{
    size_t count = 0;
    bool afterSeparator = true;
#ifdef __SSE2__
    // Two mask bits a character; an entry starts on a non-separator after a separator.
    uint32_t carry = 1;
    __m128i commas = _mm_setzero_si128();
    for (; e - d >= 16; d += 16) {
        const __m128i a = Load8(d);
        const __m128i b = Load8(d + 8);
        const uint32_t sep = (uint32_t(_mm_movemask_epi8(Sep::Mask(a))) | uint32_t(_mm_movemask_epi8(Sep::Mask(b))) << 16) & 0x55555555u;
        count += size_t(std::popcount(((sep << 2) | carry) & ~sep & 0x55555555u));
        carry = sep >> 30;
        const __m128i c = _mm_set1_epi16(',');
        commas = _mm_or_si128(commas, _mm_or_si128(_mm_cmpeq_epi16(a, c), _mm_cmpeq_epi16(b, c)));
    }
    afterSeparator = carry != 0;
    if (_mm_movemask_epi8(commas))
        *comma = true;
#endif
    for (; d < e; ++d) {
        const bool separator = Sep::Is(*d);
        count += !separator && afterSeparator;
        afterSeparator = separator;
        if (*d == u',')
            *comma = true;
    }
    return count;
}

// Splits a text of n characters into consecutive ranges for several threads: the starts of
// the ranges (the first 0), each after a separator so that no entry is cut, and none empty.
// A short text is one range.
template <class Sep>
std::vector<qsizetype> TextRanges(QStringView text, Sep isSeparator)
{
    constexpr qsizetype kMinRange = 1 << 20;   // shorter texts are not worth a thread
    const qsizetype n = text.size();
    const qsizetype wanted = qsizetype(ParallelRangeCount(size_t(n), kMinRange));
    std::vector<qsizetype> starts{0};
    for (qsizetype r = 1; r < wanted; ++r) {
        qsizetype at = std::max(n * r / wanted, starts.back() + 1);
        while (at < n && !isSeparator(text[at - 1].unicode()))
            ++at;
        if (at < n)
            starts.push_back(at);
    }
    return starts;
}

// A prize entry as QStringView::toDouble reads it trimmed; 0 when it is no number. A plain decimal of
// at most 15 digits ("1234.50", "-3", "0.125") is read here: its digits as a whole number below
// 2^53 divided by a power of ten up to 10^15, both exact in a double, so the one rounding of the
// division gives the nearest double, which is what toDouble gives. Any other text is read by
// toDouble.
double ReadPrizeEntry(QStringView text)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t* p = text.utf16();
    const char16_t* const e = p + text.size();
    const bool negative = p < e && *p == u'-';
    p += negative;
    const auto digit = [](char16_t c) { return unsigned(c - u'0') <= 9; };
    const char16_t* const wholeStart = p;
    uint64_t whole = 0;
    for (; p < e && digit(*p) && p - wholeStart < 16; ++p)
        whole = whole * 10 + unsigned(*p - u'0');
    const qsizetype wholeDigits = p - wholeStart;
    qsizetype fraction = 0;
    bool plain = wholeDigits > 0;
    if (plain && p < e && *p == u'.') {
        const char16_t* const fractionStart = ++p;
        for (; p < e && digit(*p) && p - wholeStart < 17; ++p)
            whole = whole * 10 + unsigned(*p - u'0');
        fraction = p - fractionStart;
        plain = fraction > 0;
    }
    if (plain && p == e && wholeDigits + fraction <= 15) {
        const double v = double(whole) / kPow10[fraction];
        return negative ? -v : v;
    }
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// The replay test of codes against the results of their positions, without a branch per
// position (which mispredicts on random codes): a code's sixteen first bytes, and its bytes
// 15..30 when it is longer, are compared at once. A position hits when its byte is not "#" and
// equals the result or the match is void, as CountCodeHits counts.
class THitCounter {
public:
    THitCounter(const TBinChipD& results, int last)
    {
        last = std::min({last, MaxCodeLen - 1, int(results.size()) - 1});
        FTwo = last >= 16;
        for (int v = 0; v < 2; ++v) {
            for (int j = 0; j < 16; ++j) {
                const int pos = v == 0 ? j : 15 + j;
                const bool kept = pos <= last && (v == 0 || pos >= 16);
                const uint8_t r = kept ? results[size_t(pos)] : NoResult;
                FResult[v][j] = r;
                FAny[v][j] = kept && r == CodeByteVoid ? 255 : 0;
                FKeep[v][j] = kept ? 255 : 0;
            }
        }
    }
    int32_t Count(const TCode& code) const
    {
        static_assert(sizeof(TCode) >= 15 + sizeof(TVec));
        TVec bytes;
        std::memcpy(&bytes, code.data(), sizeof bytes);
        int32_t hits = Hits(bytes, 0);
        if (FTwo) {
            std::memcpy(&bytes, code.data() + 15, sizeof bytes);
            hits += Hits(bytes, 1);
        }
        return hits;
    }

private:
    using TVec = uint8_t __attribute__((vector_size(16)));

    int32_t Hits(TVec bytes, int v) const
    {
        const TVec none = TVec{} + CodeByteNone;
        const TVec hit = TVec(bytes != none) & (TVec(bytes == FResult[v]) | FAny[v]) & FKeep[v] & 1;
        uint64_t half[2];
        std::memcpy(half, &hit, sizeof half);
        return int32_t(((half[0] + half[1]) * 0x0101010101010101ull) >> 56);   // the sum of the bytes
    }

    TVec FResult[2]{}, FAny[2]{}, FKeep[2]{};
    bool FTwo = false;
};

} // namespace

TDcCode::TDcCode() = default;

TDcCode::~TDcCode() = default;

// ---- codes ----------------------------------------------------------------------------------

PCode TDcCode::GetCodes(int32_t index)
{
    if (index < 0 || size_t(index) >= FCode.size())
        return nullptr;
    return &FCode[size_t(index)];
}

const TCode* TDcCode::GetCodes(int32_t index) const
{
    if (index < 0 || size_t(index) >= FCode.size())
        return nullptr;
    return &FCode[size_t(index)];
}

void TDcCode::SetCodes(int32_t index, const TCode* value)
{
    if (!value || index < 0 || size_t(index) >= FCode.size())
        return;
    FCode[size_t(index)] = *value;
}

QString TDcCode::GetStringCode(int32_t index) const
{
    const TCode* code = GetCodes(index);
    return code ? CodeToStr(*code, Len) : QString();
}

void TDcCode::AppendCode(QStringView entry, int32_t len)
{
    WriteCode(FCode.emplace_back(), entry, len);
}

// ---- prizes and hit flags -------------------------------------------------------------------

double TDcCode::Bonus(int32_t index) const
{
    return index >= 0 && size_t(index) < FoBonus.size() ? FoBonus[size_t(index)] : 0.0;
}

void TDcCode::SetcodeBonus(const QString& value)
{
    if (value.isEmpty())
        return;
    // Long texts are read in ranges of whole entries on several threads, each into its own
    // part of the prizes.
    const QStringView all(value);
    const auto comma = [](char16_t c) { return c == u','; };
    const std::vector<qsizetype> starts = TextRanges(all, comma);
    const size_t ranges = starts.size();
    auto rangeView = [&](size_t r) {
        // A range ends before the comma that precedes the next one.
        const qsizetype end = r + 1 < ranges ? starts[r + 1] - 1 : all.size();
        return all.sliced(starts[r], end - starts[r]);
    };
    std::vector<size_t> firstEntry(ranges + 1, 0);
    RunRanges(ranges, [&](size_t r) { firstEntry[r + 1] = size_t(rangeView(r).count(u',')) + 1; });
    for (size_t r = 0; r < ranges; ++r)
        firstEntry[r + 1] += firstEntry[r];
    const size_t before = FoBonus.size();
    FoBonus.resize(before + firstEntry[ranges]);
    double* out = FoBonus.data() + before;
    RunRanges(ranges, [&](size_t r) {
        const QStringView text = rangeView(r);
        const char16_t* d = text.utf16();
        const qsizetype n = text.size();
        double* to = out + firstEntry[r];
        qsizetype start = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (d[i] == u',') {
                *to++ = ReadPrizeEntry(QStringView(d + start, i - start));
                start = i + 1;
            }
        }
        *to = ReadPrizeEntry(QStringView(d + start, n - start));
    });
}

bool TDcCode::IsHit(int32_t index) const
{
    const int64_t abs = int64_t(index) + FCurStart;
    return abs >= 0 && uint64_t(abs) < HitIndex.size() && HitIndex[size_t(abs)] != 0;
}

// ---- paging ---------------------------------------------------------------------------------

void TDcCode::SetPageNum(int32_t value)
{
    FPageNum = std::max(value, 1);
}

void TDcCode::SetCurCodePage(int32_t value)
{
    int32_t p = std::max(value, 1);
    p = std::min(p, FPageCount);
    FCurCodePage = p;
    FCurStart = (p - 1) * FPageNum;
    const int64_t last = int64_t(FPageNum) * p - 1;
    FCurEnd = int32_t(std::min<int64_t>(int64_t(FCode.size()) - 1, last));
}

void TDcCode::RecountPages()
{
    const int64_t n = int64_t(FCode.size());
    FPageCount = int32_t((n + FPageNum - 1) / FPageNum);
    FPage = 1;
    SetCurCodePage(FCurCodePage);
}

// ---- text -----------------------------------------------------------------------------------

QString TDcCode::GetText() const
{
    QString s;
    s.reserve(qsizetype(FCode.size()) * (Len + 2));
    for (size_t i = 0; i < FCode.size(); ++i) {
        for (int32_t k = 0; k < Len; ++k)
            s += CodeByteToChar(FCode[i][size_t(k)]);
        s += QLatin1String("\r\n");
    }
    return s;
}

template <class Sep>
bool TDcCode::SetEntries(QStringView text, bool* comma)
{
    // Long texts are read in ranges of whole entries on several threads: one pass counts each
    // range's entries, a second writes them into their own part of the space reserved for
    // them. No list of entries, no regrowth of the codes.
    const std::vector<qsizetype> starts = TextRanges(text, Sep::Is);
    const size_t ranges = starts.size();
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    auto rangeEnd = [&](size_t r) { return r + 1 < ranges ? begin + starts[r + 1] : end; };
    std::vector<size_t> count(ranges, 0);
    std::vector<char> commaIn(ranges, 0);
    RunRanges(ranges, [&](size_t r) {
        // Written once at the end: the threads' results side by side share a cache line.
        bool sawComma = false;
        count[r] = CountEntries<Sep>(begin + starts[r], rangeEnd(r), &sawComma);
        commaIn[r] = sawComma;
    });
    if (comma && std::find(commaIn.begin(), commaIn.end(), 1) != commaIn.end()) {
        *comma = true;
        return true;
    }
    size_t total = 0;
    std::vector<size_t> at(ranges, 0);
    for (size_t r = 0; r < ranges; ++r) {
        at[r] = total;
        total += count[r];
    }
    if (total == 0)
        return true;
    const char16_t* first = begin;
    while (Sep::Is(*first))
        ++first;
    const qsizetype firstSize = FindSeparator<Sep>(first, end) - first;
    if (firstSize > MaxCodeLen)
        return false;
    Len = int32_t(firstSize);
    const size_t before = FCode.size();
    FCode.resize(before + total);
    TCode* codes = FCode.data() + before;
    RunRanges(ranges, [&](size_t r) {
        TCode* to = codes + at[r];
        const char16_t* d = begin + starts[r];
        const char16_t* const e = rangeEnd(r);
        for (;;) {
            while (d < e && Sep::Is(*d))
                ++d;
            if (d == e)
                break;
            const char16_t* const entryEnd = FindSeparator<Sep>(d, e);
            WriteCode(*to++, d, entryEnd - d, Len, end);
            d = entryEnd;
        }
    });
    RecountPages();
    return true;
}

bool TDcCode::SetText(const QString& value)
{
    // Comma form (a text holding ","): entries separated by "," and by blanks and line breaks;
    // otherwise one a line. Empty entries are skipped. The line form's count finds the comma.
    bool comma = false;
    const bool ok = SetEntries<LineSeparators>(QStringView(value), &comma);
    return comma ? SetEntries<CommaSeparators>(QStringView(value)) : ok;
}

bool TDcCode::Fill(const QString& codeText, const QString& bonusText)
{
    Clear();
    // The prizes go into their own array, so they are read while the codes are.
    bool ok = false;
    RunRanges(2, [&](size_t r) {
        if (r == 0)
            ok = SetText(codeText);
        else
            SetcodeBonus(bonusText);
    });
    SetCurCodePage(1);
    return ok;
}

bool TDcCode::LoadFromTxtFile(const QString& fileName)
{
    QString text;
    try {
        text = TShareFunc::ReadFromTextFile(fileName);
    } catch (const std::exception&) {
        return false;
    }
    return LoadFromText(text);
}

bool TDcCode::LoadFromText(const QString& text)
{
    if (text.isEmpty())
        return true;
    std::vector<QStringView> lines;
    ForEachTextLine(text, [&](QStringView line) { lines.push_back(line); });
    const auto first = std::find_if(lines.begin(), lines.end(), [](QStringView e) { return !e.isEmpty(); });
    if (first == lines.end())
        return true;
    if (first->size() > MaxCodeLen)
        return false;
    Len = int32_t(first->size());
    FCode.reserve(FCode.size() + lines.size());
    for (QStringView line : lines) {
        const QString checked = AddSelfStr(line.toString());
        if (!checked.isEmpty())
            AppendCode(checked, Len);
    }
    RecountPages();
    return true;
}

// ---- removing codes -------------------------------------------------------------------------

void TDcCode::Clear()
{
    FCode.clear();
    Len = 0;
    FPageCount = 0;
    FPage = 1;
    FoBonus.clear();
    HitIndex.clear();
}

void TDcCode::Delete(int32_t index)
{
    if (index < 0)
        return;
    const int64_t abs = int64_t(index) + FCurStart;
    if (abs < 0 || abs >= int64_t(FCode.size()))
        return;
    Delete2(int32_t(abs));
}

void TDcCode::Delete2(int32_t index)
{
    if (index < 0 || size_t(index) >= FCode.size())
        return;
    const size_t i = size_t(index);
    FCode.erase(FCode.begin() + qsizetype(i));
    if (i < FoBonus.size())
        FoBonus.erase(FoBonus.begin() + qsizetype(i));
    if (i < HitIndex.size())
        HitIndex.erase(HitIndex.begin() + qsizetype(i));
    DeleteExtra(index);
    RecountPages();
}

int32_t TDcCode::DeleteMarked(std::span<const uint8_t> remove)
{
    return DeleteMarkedBy([remove](size_t begin, size_t end, uint8_t* marks) {
        size_t count = 0;
        for (size_t i = begin; i < end; ++i) {
            marks[i] = i < remove.size() && remove[i] ? 1 : 0;
            count += marks[i];
        }
        return count;
    });
}

int32_t TDcCode::DeleteMarkedByOf(void* context, size_t (*mark)(void*, size_t, size_t, uint8_t*))
{
    const size_t n = FCode.size();
    const size_t prizeCount = std::min(FoBonus.size(), n);
    // The marks of the latest run are kept for the next: a megabyte of fresh memory costs a
    // page fault every 4 KiB.
    thread_local TLargeVector<uint8_t> markStore;
    markStore.resize(n);
    uint8_t* const marks = markStore.data();
    TCode* const codes = FCode.data();
    double* const prizes = FoBonus.data();

    // One pass over consecutive ranges, several per thread, taken by the threads in order as
    // they come free (a thread the system holds back then delays the run by a small range
    // only). A range is marked a piece at a time, and the piece's kept codes and prizes are
    // moved up to the front of the range while the piece is fresh in the cache. Once the
    // ranges before it are done too, the kept codes go to their final place, in place: the
    // thread that finds a run of done ranges starting at the first one not yet placed works
    // out where they go and moves them.
    constexpr size_t kMinRange = 32768;
    constexpr size_t kPiece = 2048;
    const size_t threads = ParallelRangeCount(n, kMinRange);
    const size_t ranges = threads == 1 ? 1 : std::min(threads * 8, n / (kMinRange / 8));
    const auto rangeBegin = [&](size_t r) { return n * r / ranges; };
    struct TRange {
        size_t kept = 0;         // codes kept in the range
        size_t keptPrizes = 0;   // prizes kept in the range
        size_t codesTo = 0;      // where they go
        size_t prizesTo = 0;
        bool done = false;       // marked and moved to the front (under the lock)
        std::atomic<bool> moved{false};
    };
    std::vector<TRange> state(ranges);
    std::mutex lock;
    size_t placed = 0;       // ranges whose place is known (under the lock)
    size_t keptCodes = 0;    // codes and prizes kept in those ranges (under the lock)
    size_t keptPrizes = 0;

    // Moves range r's kept codes and prizes to their place. The earlier ranges whose kept codes
    // lie where they go must have moved those first (kept prizes never lie past kept codes,
    // so the codes tell for both); their places are known, so their moves have begun or are
    // about to, and each waits only for ranges earlier still.
    const auto moveRange = [&](size_t r) {
        TRange& own = state[r];
        const size_t begin = rangeBegin(r);
        if (own.codesTo != begin) {
            for (size_t q = 0; q < r && rangeBegin(q) < own.codesTo + own.kept; ++q)
                if (rangeBegin(q) + state[q].kept > own.prizesTo)
                    while (!state[q].moved.load(std::memory_order_acquire))
                        std::this_thread::yield();
            std::memmove(codes + own.codesTo, codes + begin, own.kept * sizeof(TCode));
            if (own.keptPrizes > 0)
                std::memmove(prizes + own.prizesTo, prizes + begin, own.keptPrizes * sizeof(double));
        }
        own.moved.store(true, std::memory_order_release);
    };

    RunRanges(ranges, [&, codeAt = codes, prizeAt = prizes](size_t r) {
        const size_t begin = rangeBegin(r);
        const size_t end = rangeBegin(r + 1);
        size_t to = begin;         // where the next kept code goes
        size_t prizesTo = begin;   // the end of the kept prizes
        for (size_t at = begin; at < end; at += kPiece) {
            const size_t pieceEnd = std::min(at + kPiece, end);
            const size_t prizeEnd = std::clamp(prizeCount, at, pieceEnd);
            if (mark(context, at, pieceEnd, marks) == 0 && to == at) {
                // Nothing removed so far: nothing to move.
                to = pieceEnd;
                if (prizeEnd > at)
                    prizesTo = prizeEnd;
                continue;
            }
            // The kept codes are found 64 marks at a time, so that only they are moved and no
            // branch depends on a single mark.
            for (size_t base = at; base < pieceEnd; base += 64) {
                uint64_t keep = KeptBits(marks + base, std::min<size_t>(64, pieceEnd - base));
                for (; keep != 0; keep &= keep - 1) {
                    const size_t i = base + size_t(std::countr_zero(keep));
                    codeAt[to] = codeAt[i];
                    if (i < prizeEnd) {
                        prizeAt[to] = prizeAt[i];
                        prizesTo = to + 1;
                    }
                    ++to;
                }
            }
        }
        size_t first, last;   // the ranges this thread places
        {
            const std::lock_guard guard(lock);
            state[r].kept = to - begin;
            state[r].keptPrizes = prizesTo - begin;
            state[r].done = true;
            first = placed;
            for (; placed < ranges && state[placed].done; ++placed) {
                state[placed].codesTo = keptCodes;
                state[placed].prizesTo = keptPrizes;
                keptCodes += state[placed].kept;
                keptPrizes += state[placed].keptPrizes;
            }
            last = placed;
        }
        for (size_t q = first; q < last; ++q)
            moveRange(q);
    });
    const size_t removed = n - keptCodes;
    if (removed == 0)
        return 0;
    FCode.resize(keptCodes);
    // Prizes past the codes stay after the kept ones.
    std::copy(FoBonus.begin() + std::ptrdiff_t(prizeCount), FoBonus.end(),
              FoBonus.begin() + std::ptrdiff_t(keptPrizes));
    FoBonus.resize(keptPrizes + (FoBonus.size() - prizeCount));
    const std::span<const uint8_t> removes(marks, n);
    CompactByMarks(HitIndex, removes);
    CompactExtra(removes);
    RecountPages();
    return int32_t(removed);
}

void TDcCode::CompactExtra(std::span<const uint8_t>) {}

void TDcCode::DeleteExtra(int32_t) {}

// ---- operations of the list kinds -----------------------------------------------------------

void TDcCode::CalcHit(const TDcItems&, const QString&) {}

QString TDcCode::GetSaveCode(const QString&, int32_t, int32_t)
{
    return QString();
}

QString TDcCode::AddSelfStr(const QString& value)
{
    return value;
}

QString TDcCode::HitSummary(const std::vector<int64_t>& counts, double fullPrize, int32_t ftp)
{
    QString text;
    int lines = 0;
    for (int32_t h = std::min<int32_t>(ftp, int32_t(counts.size()) - 1); h >= 0 && lines < 3; --h) {
        if (counts[size_t(h)] <= 0)
            continue;
        text += QStringLiteral("命中%1场,共%2注").arg(h).arg(counts[size_t(h)]);
        if (h == ftp)
            text += QStringLiteral(",奖金:") + FormatMoney(fullPrize) + QStringLiteral("元");
        text += QLatin1String("\r\n");
        ++lines;
    }
    return text;
}

QString TDcCode::HitInfoOver(const TDcItems& items, TDcItems& own, const QString& matchId, int32_t ftp)
{
    const QStringList ids = ReplayIds(matchId);
    const TBinChipD results = CollectReplayItems(items, ids, own);
    double fullPrize = 0;
    const size_t n = FCode.size();
    HitIndex.assign(n, 0);
    const THitCounter counter(results, Len - 1);
    // Four sets of counters taken in turn, so that codes with the same number of hits do not
    // wait on each other's increment.
    constexpr size_t kSets = 4;
    std::array<std::array<int64_t, size_t(MaxCodeLen) + 1>, kSets> tally{};
    uint8_t* hit = HitIndex.data();
    for (size_t i = 0; i < n; ++i) {
        const int32_t h = counter.Count(FCode[i]);
        ++tally[i % kSets][size_t(h)];
        const bool full = h == ftp;
        hit[i] = full;
        // Only the full-hit prizes are reported, so only those are priced.
        if (full)
            fullPrize += own.DcBonus(FCode[i]);
    }
    std::vector<int64_t> counts(size_t(MaxCodeLen) + 1, 0);
    for (const auto& set : tally)
        for (size_t h = 0; h < counts.size(); ++h)
            counts[h] += set[h];
    return HitSummary(counts, fullPrize, ftp);
}

QString TDcCode::HitInfo(const TDcItems& items, const QString& matchId, int32_t ftp)
{
    TDcItems own;
    return HitInfoOver(items, own, matchId, ftp);
}

QString TDcCode::HitInfoSF(const TDcSfItems& items, const QString& matchId, int32_t ftp)
{
    TDcSfItems own;
    return HitInfoOver(items, own, matchId, ftp);
}

QString TDcCode::HitInfoCBF(const TDcItems& items, const QString& matchId, int32_t ftp)
{
    const QStringList ids = ReplayIds(matchId);
    TDcItems own;
    std::vector<bool> found;
    CollectReplayItems(items, ids, own, &found);
    QStringList results;
    for (int k = 0; k < own.Count(); ++k)
        results << ScoreTextToCode(JsonRead::Text(own.Items(k)->Js(), "cbf_rs"));

    std::vector<int64_t> counts(size_t(MaxCodeLen) + 1, 0);
    double fullPrize = 0;
    const size_t n = FCode.size();
    HitIndex.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QString text = GetStringCode(int32_t(i));
        int32_t h = 0;
        qsizetype pos = 0;
        int match = 0;
        while (pos < text.size()) {
            if (text.at(pos) == u'#') {
                ++pos;
                ++match;
                continue;
            }
            const QStringView pick = QStringView(text).sliced(pos, std::min<qsizetype>(2, text.size() - pos));
            if (match < results.size() && found[size_t(match)]) {
                const QString& r = results.at(match);
                // A match without a result counts as a hit; a void match ("*") never equals a pick.
                if (r.isEmpty() || pick == r)
                    ++h;
            }
            pos += 2;
            ++match;
        }
        ++counts[size_t(std::min(h, MaxCodeLen))];
        if (h == ftp) {
            fullPrize += own.DcBonusCBF(text);
            HitIndex[i] = 1;
        }
    }
    return HitSummary(counts, fullPrize, ftp);
}
