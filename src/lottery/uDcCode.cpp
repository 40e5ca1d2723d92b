#include "lottery/uDcCode.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace {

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

// Writes the code of an entry: its first len characters (len held to 0..MaxCodeLen), the rest
// of the code "#".
inline void WriteCode(TCode& code, QStringView entry, int32_t len)
{
    code.fill(CodeByteNone);
    const qsizetype n = std::min<qsizetype>(std::clamp(len, 0, MaxCodeLen), entry.size());
    const char16_t* d = entry.utf16();
    for (qsizetype k = 0; k < n; ++k)
        code[size_t(k)] = CodeCharToByte(QChar(d[k]));
}

// Calls f for every non-empty run of characters between separators.
template <class Sep, class F>
void ForEachEntryOf(QStringView text, Sep isSeparator, F f)
{
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (isSeparator(d[i])) {
            if (i > start)
                f(QStringView(d + start, i - start));
            start = i + 1;
        }
    }
    if (n > start)
        f(QStringView(d + start, n - start));
}

// Splits a text of n characters into consecutive ranges for several threads: the starts of
// the ranges (the first 0), each after a separator so that no entry is cut, and none empty.
// A short text is one range.
template <class Sep>
std::vector<qsizetype> TextRanges(QStringView text, Sep isSeparator)
{
    constexpr qsizetype kMinRange = 1 << 20;   // shorter texts are not worth a thread
    const qsizetype n = text.size();
    const qsizetype wanted = std::clamp<qsizetype>(std::min<qsizetype>(n / kMinRange, std::thread::hardware_concurrency()), 1, 8);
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

// Runs work(r) for every range r, the ranges after the first on threads of their own (or on
// this one when no thread can be had), and returns when all are done.
template <class F>
void RunRanges(size_t ranges, F work)
{
    std::vector<std::jthread> workers;
    workers.reserve(ranges);
    for (size_t r = 1; r < ranges; ++r) {
        try {
            workers.emplace_back([&work, r] { work(r); });
        } catch (const std::system_error&) {
            work(r);
        }
    }
    work(0);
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
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    const bool negative = n > 0 && d[0] == u'-';
    uint64_t whole = 0;
    int digits = 0;
    int fraction = -1;   // digits after the ".", -1 before one
    bool plain = true;
    for (qsizetype i = negative ? 1 : 0; i < n && plain; ++i) {
        const char16_t c = d[i];
        if (c >= u'0' && c <= u'9') {
            whole = whole * 10 + (c - u'0');
            ++digits;
            fraction += fraction >= 0 ? 1 : 0;
        } else {
            plain = c == u'.' && fraction < 0 && digits > 0;
            fraction = 0;
        }
    }
    if (plain && digits > 0 && digits <= 15 && fraction != 0) {
        const double v = double(whole) / kPow10[fraction > 0 ? fraction : 0];
        return negative ? -v : v;
    }
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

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
bool TDcCode::SetEntries(QStringView text, Sep isSeparator)
{
    // Long texts are read in ranges of whole entries on several threads: one pass counts each
    // range's entries (and finds the first), a second writes them into their own part of the
    // space reserved for them. No list of entries, no regrowth of the codes.
    const std::vector<qsizetype> starts = TextRanges(text, isSeparator);
    const size_t ranges = starts.size();
    auto rangeView = [&](size_t r) {
        const qsizetype end = r + 1 < ranges ? starts[r + 1] : text.size();
        return text.sliced(starts[r], end - starts[r]);
    };
    std::vector<size_t> count(ranges, 0);
    std::vector<QStringView> first(ranges);
    RunRanges(ranges, [&](size_t r) {
        ForEachEntryOf(rangeView(r), isSeparator, [&](QStringView e) {
            if (count[r]++ == 0)
                first[r] = e;
        });
    });
    size_t total = 0;
    std::vector<size_t> at(ranges, 0);
    QStringView firstEntry;
    for (size_t r = 0; r < ranges; ++r) {
        if (total == 0 && count[r] > 0)
            firstEntry = first[r];
        at[r] = total;
        total += count[r];
    }
    if (total == 0)
        return true;
    if (firstEntry.size() > MaxCodeLen)
        return false;
    Len = int32_t(firstEntry.size());
    const size_t before = FCode.size();
    FCode.resize(before + total);
    TCode* codes = FCode.data() + before;
    RunRanges(ranges, [&](size_t r) {
        TCode* to = codes + at[r];
        ForEachEntryOf(rangeView(r), isSeparator, [&](QStringView e) { WriteCode(*to++, e, Len); });
    });
    RecountPages();
    return true;
}

bool TDcCode::SetText(const QString& value)
{
    // Comma form (a text holding ","): entries separated by "," and by blanks and line breaks;
    // otherwise one a line. Empty entries are skipped.
    if (value.contains(u','))
        return SetEntries(QStringView(value), [](char16_t c) { return c == u',' || c <= u' '; });
    return SetEntries(QStringView(value), [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

bool TDcCode::Fill(const QString& codeText, const QString& bonusText)
{
    Clear();
    const bool ok = SetText(codeText);
    SetcodeBonus(bonusText);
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
    const size_t before = FCode.size();
    CompactByMarks(FCode, remove);
    const size_t removed = before - FCode.size();
    if (removed == 0)
        return 0;
    CompactByMarks(FoBonus, remove);
    CompactByMarks(HitIndex, remove);
    CompactExtra(remove);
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
    std::vector<int64_t> counts(size_t(MaxCodeLen) + 1, 0);
    double fullPrize = 0;
    const size_t n = FCode.size();
    HitIndex.assign(n, 0);
    const int last = Len - 1;
    for (size_t i = 0; i < n; ++i) {
        const int32_t h = CountCodeHits(FCode[i], results, 0, last);
        ++counts[size_t(h)];
        if (h == ftp) {
            // Only the full-hit prizes are reported, so only those are priced.
            fullPrize += own.DcBonus(FCode[i]);
            HitIndex[i] = 1;
        }
    }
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
