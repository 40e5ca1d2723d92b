#pragma once
// Code lists: the bet lines of a play page (TCode, one byte per match position) with the prize
// of each code, the hit flag of each code after a replay check and the paging state by which
// the page shows its code rows a page at a time. TDcCode is the single-match list; TJcCode
// (uJcCode) adds a multiple per code, TR9Code (uR9Code) holds choose-9 codes.
//
// Storage: the codes lie in one contiguous array of 31-byte codes; the prizes, hit flags and
// multiples are parallel arrays that may be shorter than the codes (a list loaded from a file
// has no prizes). Removing many codes goes through DeleteIf/DeleteMarked/DeleteMarkedBy, which
// compact every array in one pass and recount the pages once; Delete/Delete2 remove one code.
//
// Code text: one character per position; "#" (byte 99) marks a match that is not part of the
// code. A text entry shorter than the list's length is completed with "#"; a code of more than
// 31 positions is refused.
//
// Lists are used on the main thread only.

#include "lottery/uDcList.h"
#include "lottery/uLargeAlloc.h"
#include "lottery/uParallel.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TDcCode {
public:
    TDcCode();
    virtual ~TDcCode();
    TDcCode(const TDcCode&) = delete;
    TDcCode& operator=(const TDcCode&) = delete;

    // ---- codes -----------------------------------------------------------------------------
    int32_t GetCount() const { return int32_t(FCode.size()); }
    int32_t Count() const { return GetCount(); }
    // Recounts the paging; the value is ignored.
    void SetCount(int32_t) { RecountPages(); }

    // The code at an absolute index; nullptr outside the list. The pointer stays valid until
    // the list changes.
    PCode GetCodes(int32_t index);
    const TCode* GetCodes(int32_t index) const;
    PCode Codes(int32_t index) { return GetCodes(index); }
    const TCode* Codes(int32_t index) const { return GetCodes(index); }
    // Replaces the code at an absolute index by a copy of value; nothing outside the list or
    // for a null value.
    void SetCodes(int32_t index, const TCode* value);
    // The code at an absolute index as Len characters; empty outside the list.
    QString GetStringCode(int32_t index) const;
    QString StringCode(int32_t index) const { return GetStringCode(index); }
    // The contiguous code array (read only).
    std::span<const TCode> AllCodes() const { return {FCode.data(), FCode.size()}; }

    // Positions per code: the length of the first code of the last text loaded (0..31).
    int32_t Len = 0;

    // ---- prizes and hit flags --------------------------------------------------------------
    // Prize of each code in yuan (may be shorter than the codes).
    TLargeVector<double> FoBonus;
    // Hit flag of each code after a replay check (0 or 1; empty before the first check).
    TLargeVector<uint8_t> HitIndex;
    // The prize of the code at an absolute index; 0 where there is none.
    double Bonus(int32_t index) const;
    // Appends the prizes of a comma list; an entry that is not a number counts 0.
    void SetcodeBonus(const QString& value);
    void codeBonus(const QString& value) { SetcodeBonus(value); }
    // The hit flag of the code at a page-relative index; false outside the hit flags.
    bool IsHit(int32_t index) const;

    // ---- paging ----------------------------------------------------------------------------
    int32_t PageNum() const { return FPageNum; }
    // Stores the codes per page (at least 1); the next recount or page change uses it.
    void SetPageNum(int32_t value);
    int32_t CurCodePage() const { return FCurCodePage; }
    // Shows a page: held to 1..PageCount (0 when there are no codes).
    void SetCurCodePage(int32_t value);
    int32_t CurStart() const { return FCurStart; }
    int32_t CurEnd() const { return FCurEnd; }
    int32_t Page() const { return FPage; }
    int32_t PageCount() const { return FPageCount; }

    // ---- text ------------------------------------------------------------------------------
    QString Text() const { return GetText(); }
    // Returns false when the text was refused (its first code is longer than 31 positions).
    bool Text(const QString& value) { return SetText(value); }
    // Fills the list as the service or a saved plan delivers it: Clear, the code text, the
    // prizes in code order, page 1. False when the code text was refused.
    bool Fill(const QString& codeText, const QString& bonusText);
    // Appends the codes of an ANSI (GBK) text file, one a line, each through AddSelfStr. An
    // empty or missing file changes nothing; false when the file cannot be read or its first
    // code is longer than 31 positions.
    bool LoadFromTxtFile(const QString& fileName);
    // The same for the file's text as read.
    bool LoadFromText(const QString& text);

    // ---- removing codes --------------------------------------------------------------------
    virtual void Clear();
    // Removes the code at a page-relative index (absolute index + CurStart) with its prize,
    // hit flag and multiple; nothing for a negative index or one outside the list. Recounts the paging.
    virtual void Delete(int32_t index);
    // The same with an absolute index.
    virtual void Delete2(int32_t index);
    // Removes every code for which remove(index, code) is true (index: absolute, before the
    // removal) in one compaction pass over codes, prizes, hit flags and multiples, then
    // recounts the paging once. Returns the number of codes removed.
    template <class Pred>
    int32_t DeleteIf(Pred remove);
    // The same with the decisions given: remove[i] != 0 removes code i; codes beyond the
    // span are kept.
    int32_t DeleteMarked(std::span<const uint8_t> remove);
    // The same, deciding while the list is read, so that a long list is read from memory once:
    // mark(begin, end, marks) sets marks[i] to 1 for each code of begin..end-1 to remove and 0
    // for the others, and returns how many it set to 1. It may read the codes (AllCodes()) and
    // prizes of begin..end-1 only, is called for consecutive pieces of a few thousand codes and,
    // for long lists, on several threads at once (pieces never overlap).
    template <class Mark>
    int32_t DeleteMarkedBy(Mark mark)
    {
        return DeleteMarkedByOf(&mark, [](void* context, size_t begin, size_t end, uint8_t* marks) -> size_t {
            return (*static_cast<Mark*>(context))(begin, end, marks);
        });
    }

    // ---- operations of the list kinds ------------------------------------------------------
    virtual QString GetText() const;
    virtual bool SetText(const QString& value);
    // Does nothing in every list kind.
    virtual void CalcHit(const TDcItems& items, const QString& matchId);
    // Empty in this list kind.
    virtual QString GetSaveCode(const QString& match, int32_t type, int32_t multiple);
    // Replay check of win/draw/lose codes. matchId: comma list of the match numbers (items'
    // Index) of the positions; ftp: picks per code. Sets the hit flags; returns up to three
    // lines "命中<h>场,共<n>注" from ftp hits down, the full-hit line with ",奖金:<sum>元".
    virtual QString HitInfo(const TDcItems& items, const QString& matchId, int32_t ftp);
    // The same for win/lose codes, priced on win/lose items.
    virtual QString HitInfoSF(const TDcSfItems& items, const QString& matchId, int32_t ftp);
    // The same for score codes (two characters per picked match, results from "cbf_rs").
    virtual QString HitInfoCBF(const TDcItems& items, const QString& matchId, int32_t ftp);
    // Check hook for one imported line; an empty result rejects the line.
    virtual QString AddSelfStr(const QString& value);

protected:
    // Recounts the pages from the count and clamps the current page again.
    void RecountPages();
    // Appends one code of Len positions (the entry completed with "#").
    void AppendCode(QStringView entry, int32_t len);
    // Compacts the parallel arrays of derived lists by the same decisions (called by
    // DeleteMarked after the codes, prizes and hit flags).
    virtual void CompactExtra(std::span<const uint8_t> remove);
    // Removes the entry at an absolute index from the parallel arrays of derived lists.
    virtual void DeleteExtra(int32_t index);

    // Summary lines of a replay check from the counters (see HitInfo).
    static QString HitSummary(const std::vector<int64_t>& counts, double fullPrize, int32_t ftp);

    TLargeVector<TCode> FCode;
    int32_t FPageNum = 20;
    int32_t FCurCodePage = 0;
    int32_t FCurEnd = 0;
    int32_t FCurStart = 0;
    int32_t FPage = 0;
    int32_t FPageCount = 0;

private:
    // SetText for one form of the text: entries are the runs between separators. When comma is
    // given and the text holds a ",", nothing is read and *comma is set.
    template <class Sep>
    bool SetEntries(QStringView text, bool* comma = nullptr);
    int32_t DeleteMarkedByOf(void* context, size_t (*mark)(void*, size_t, size_t, uint8_t*));
    QString HitInfoOver(const TDcItems& items, TDcItems& own, const QString& matchId, int32_t ftp);
};

// Reads a text as lines (CR LF, LF or CR) and calls f for every line, empty ones included,
// except the empty remainder after the last line break.
template <class F>
void ForEachTextLine(QStringView text, F f)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    const QChar* d = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\r' || c == u'\n') {
            f(text.sliced(start, i - start));
            if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        f(text.sliced(start));
}

// Keeps the entries of a parallel array whose index is not marked in remove (entries beyond
// the marks are kept), in order. Long arrays are copied into a fresh one on several threads,
// each range of the marks writing its kept entries at the place the ranges before it leave.
template <class V>
void CompactByMarks(V& v, std::span<const uint8_t> remove)
{
    const size_t n = v.size();
    const size_t m = std::min(n, remove.size());
    // Shorter arrays are not worth a thread; longer ones are cut into a few ranges per thread,
    // taken by the threads as they come free.
    constexpr size_t kMinRange = 65536;
    const size_t threads = ParallelRangeCount(m, kMinRange);
    const size_t ranges = threads == 1 ? 1 : std::min(threads * 4, m / (kMinRange / 4));
    if (ranges <= 1) {
        size_t w = 0;
        for (size_t i = 0; i < m; ++i) {
            v[w] = v[i];
            w += remove[i] ? 0 : 1;
        }
        for (size_t i = m; i < n; ++i)
            v[w++] = v[i];
        v.resize(w);
        return;
    }
    const auto rangeBegin = [&](size_t r) { return m * r / ranges; };
    std::vector<size_t> keptBefore(ranges + 1, 0);
    RunRanges(ranges, [&](size_t r) {
        size_t kept = 0;
        for (size_t i = rangeBegin(r), e = rangeBegin(r + 1); i < e; ++i)
            kept += remove[i] ? 0 : 1;
        keptBefore[r + 1] = kept;
    });
    for (size_t r = 0; r < ranges; ++r)
        keptBefore[r + 1] += keptBefore[r];
    V out(keptBefore[ranges] + (n - m));
    using T = typename V::value_type;
    RunRanges(ranges, [&](size_t r) {
        // Every entry is written (a removed one to where the next kept one goes, or, at the
        // end of the range's share, aside), so the loop has no branch to mispredict.
        T aside{};
        T* to = out.data() + keptBefore[r];
        T* const end = out.data() + keptBefore[r + 1];
        for (size_t i = rangeBegin(r), e = rangeBegin(r + 1); i < e; ++i) {
            *(to < end ? to : &aside) = v[i];
            to += remove[i] ? 0 : 1;
        }
    });
    std::copy(v.begin() + std::ptrdiff_t(m), v.end(), out.begin() + std::ptrdiff_t(keptBefore[ranges]));
    v.swap(out);
}

template <class Pred>
int32_t TDcCode::DeleteIf(Pred remove)
{
    const size_t n = FCode.size();
    TLargeVector<uint8_t> marks(n);
    const TCode* codes = FCode.data();
    for (size_t i = 0; i < n; ++i)
        marks[i] = remove(int32_t(i), codes[i]) ? 1 : 0;
    return DeleteMarked(std::span<const uint8_t>(marks.data(), n));
}
