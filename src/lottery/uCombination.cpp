/*
 * Builds choices of element numbers by recursion, keeps them as byte rows and turns the rows into
 * text. The setters only record limits, labels and bankers; GenerateCombination then restarts the
 * row count and runs WalkPlain or WalkBounded, which build a choice in FOneResult and append it at
 * row FCurID. The output methods read those rows back through Line. SetChipFS has to come before
 * SetDanVal and SetDanSet, because both turn labels into element numbers at once.
 */
#include "lottery/uCombination.h"

#include "lottery/uLotVocab.h"
#include "platform/AnsiCodec.h"

#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace {

// The room made in advance is capped; the store grows beyond it when needed.
constexpr int64_t kMaxRoomBytes = int64_t(1) << 27;

}  // namespace

// FDanCountMin and FDanCountMax start from FDanCount, so FDanCount must stay declared before them
// in the class. Until SetDanBound is called, a choice must therefore hold every banker.
TCombination::TCombination(uint8_t m_, uint8_t n_, int32_t danCount)
    : m(m_), n(n_), FEnabled(size_t(m_) + 1, true), FLowBound(n_, 1), FHighBound(n_, m_),
      FDanVal(size_t(std::max(danCount, 0)), 0), FDanCount(std::max(danCount, 0)), FDanCountMin(FDanCount),
      FDanCountMax(FDanCount), FOneResult(n_, 0), FIsDan(size_t(m_) + 1, 0)
{
    // Elements index FEnabled directly, so slot 0 exists but stands for no element.
    FEnabled[0] = false;
    Reserve(Choose(m, n));
}

void TCombination::Reserve(int64_t choices)
{
    const int64_t rowBytes = std::max<int64_t>(n, 1);
    // The cap is in bytes, so it shrinks in rows as n grows: with n = 6 it is 134217728 / 6 =
    // 22369621 rows. At least one row is asked for, even when there are no choices.
    FRoom = std::clamp<int64_t>(choices, 1, kMaxRoomBytes / rowBytes);
}

void TCombination::Enable(int element)
{
    Enable(element, element);
}

void TCombination::Enable(int first, int last)
{
    for (int e = std::max(first, 1); e <= std::min<int>(last, m); ++e)
        FEnabled[size_t(e)] = true;
}

void TCombination::Disable(int element)
{
    Disable(element, element);
}

void TCombination::Disable(int first, int last)
{
    for (int e = std::max(first, 1); e <= std::min<int>(last, m); ++e)
        FEnabled[size_t(e)] = false;
}

void TCombination::SetBound(int i, int low, int high)
{
    if (low != 0 && high <= m && i >= 1 && i <= n) {
        FLowBound[size_t(i - 1)] = uint8_t(std::clamp(low, 0, 255));
        FHighBound[size_t(i - 1)] = uint8_t(std::clamp(high, 0, 255));
    }
}

void TCombination::ResetAllBound()
{
    std::fill(FLowBound.begin(), FLowBound.end(), uint8_t(1));
    std::fill(FHighBound.begin(), FHighBound.end(), m);
}

void TCombination::SetRepeatable(bool repeatable)
{
    FRepeatable = repeatable;
}

bool TCombination::SetChipFS(const QString& text)
{
    QString t = text;
    // CR LF is folded first; otherwise its CR would become a second line break and shift the
    // labels after it.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    if (t.endsWith(u'\n'))
        t.chop(1);
    FChipFS = t.isEmpty() && text.isEmpty() ? QStringList() : t.split(u'\n');
    return FChipFS.size() > m;
}

void TCombination::SetAttachFS(const QString& text)
{
    FAttachFS = text;
}

int TCombination::ElementOfLabel(QStringView label) const
{
    // Only lines 1..m label elements.
    for (int e = 1; e <= m && e < FChipFS.size(); ++e)
        if (QStringView(FChipFS[e]).compare(label, Qt::CaseInsensitive) == 0)
            return e;
    return -1;
}

bool TCombination::SetDanVal(const QString& labels)
{
    bool ok = true;
    for (int i = 0; i < FDanCount; ++i) {
        // Labels start every three characters: in "01 03" the second is read at 3. The start is
        // held to the text's length, so a text that is too short gives an empty label instead of a
        // position past the end.
        const int e = ElementOfLabel(QStringView(labels).mid(std::min<qsizetype>(3 * i, labels.size()), 2));
        if (e < 0) {
            ok = false;
            break;
        }
        FDanVal[size_t(i)] = uint8_t(e);
    }
    std::sort(FDanVal.begin(), FDanVal.end());
    std::fill(FIsDan.begin(), FIsDan.end(), uint8_t(0));
    // FIsDan lets the walk test a banker with one lookup. Entries still 0 from the constructor are
    // skipped, and a banker given twice is flagged once.
    for (uint8_t v : FDanVal)
        if (v >= 1 && v <= m)
            FIsDan[v] = 1;
    return ok;
}

void TCombination::SetDanBound(int minimum, int maximum)
{
    FDanCountMin = minimum;
    FDanCountMax = maximum;
    // The estimate covers only choices holding exactly the minimum of bankers; choices with more
    // of them may need further room, which Grow adds.
    if (minimum != FDanCount)
        Reserve(Choose(m - FDanCount, n - minimum) * Choose(FDanCount, minimum));
}

bool TCombination::SetDanSet(const QString& text)
{
    FArrDanSet.clear();
    bool anyRange = false;
    for (const QString& entry : text.split(u';')) {
        TDanSet set;
        const qsizetype colon = entry.indexOf(u':');
        if (colon >= 0) {
            anyRange = true;
            const QString labels = entry.left(colon).trimmed();
            // The last label has no separator after it, hence the + 1: "01 03 05" has 8
            // characters, and 9 / 3 gives 3 labels.
            set.DanCount = int32_t((labels.size() + 1) / 3);
            for (int i = 0; i < set.DanCount; ++i) {
                const int e = ElementOfLabel(QStringView(labels).mid(3 * i, 2));
                if (e < 0)
                    return false;
                set.DanVal.push_back(uint8_t(e));
            }
            std::sort(set.DanVal.begin(), set.DanVal.end());
            const QString range = entry.mid(colon + 1);
            const qsizetype dash = range.indexOf(u'-');
            if (dash < 0) {
                // A single number is both limits, so "2" means exactly two. Text that is no number
                // reads as 0.
                set.DanCountMin = set.DanCountMax = range.trimmed().toInt();
            } else {
                set.DanCountMin = range.left(dash).trimmed().toInt();
                set.DanCountMax = range.mid(dash + 1, 2).trimmed().toInt();
            }
        }
        // An entry without ":" is stored with no bankers and the range 0..0, which any choice
        // meets.
        FArrDanSet.push_back(std::move(set));
    }
    return anyRange;
}

void TCombination::Grow()
{
    // At least doubling the rows keeps the number of reallocations small when the estimate was too
    // low.
    const int64_t rows = std::max<int64_t>({FRoom, FStoreRows * 2, 16});
    FByteArray.resize(size_t(rows * std::max<int>(n, 1)));
    FStoreRows = rows;
}

void TCombination::Store()
{
    if (FCurID == FStoreRows)
        Grow();
    std::memcpy(FByteArray.data() + FCurID * n, FOneResult.data(), n);
    ++FCurID;
}

// Recounts a whole choice from FOneResult. The walk keeps its own running count in FHeld, so this
// serves only the n = 0 case.
bool TCombination::PassesDanCount() const
{
    if (FDanCount == 0)
        return true;
    int held = 0;
    for (uint8_t e : FOneResult)
        held += FIsDan[e];
    return held >= FDanCountMin && held <= FDanCountMax;
}

bool TCombination::PassesDanSets() const
{
    for (const TDanSet& set : FArrDanSet) {
        // Both lists ascend: walk them together.
        int held = 0;
        // The smaller value is stepped over, as it can't occur later in the other list. For
        // {1,3,5} against {2,3,5,9}: 1 is passed, then 2, then 3 and 5 match, so held is 2.
        size_t a = 0, b = 0;
        while (a < set.DanVal.size() && b < FOneResult.size()) {
            if (set.DanVal[a] == FOneResult[b]) {
                ++held;
                ++a;
                ++b;
            } else if (set.DanVal[a] < FOneResult[b]) {
                ++a;
            } else {
                ++b;
            }
        }
        if (held < set.DanCountMin || held > set.DanCountMax)
            return false;
    }
    return true;
}

void TCombination::WalkPlain(int pos, int from)
{
    // Leaves enough larger elements for the positions still to fill: with m = 33, n = 6 and pos =
    // 0 the last start is 28, followed by 29..33.
    const int last = m - (n - pos - 1);
    if (pos == n - 1 && FMode == cmPlain) {
        // Last position of the plain mode: every candidate is stored.
        for (int e = from; e <= last; ++e) {
            if (!FEnabled[size_t(e)])
                continue;
            if (FCurID == FStoreRows)
                Grow();
            // Taken after Grow, which may move the store. The row is written directly, so
            // FOneResult supplies only the first pos elements.
            uint8_t* row = FByteArray.data() + FCurID * n;
            std::memcpy(row, FOneResult.data(), size_t(pos));
            row[pos] = uint8_t(e);
            ++FCurID;
        }
        return;
    }
    const bool counting = FMode == cmDanCount && FDanCount > 0;
    for (int e = from; e <= last; ++e) {
        if (!FEnabled[size_t(e)])
            continue;
        FOneResult[size_t(pos)] = uint8_t(e);
        // Bankers held so far; a prefix with too many of them is not followed further.
        const int held = FHeld + (counting ? FIsDan[size_t(e)] : 0);
        if (counting && held > FDanCountMax)
            continue;
        if (pos + 1 < n) {
            // The count must be put back after the descent, or the next candidate at this position
            // would start with bankers of the previous branch.
            const int saved = FHeld;
            FHeld = held;
            WalkPlain(pos + 1, e + 1);
            FHeld = saved;
        } else if ((!counting || held >= FDanCountMin) && (FMode != cmDanSets || PassesDanSets())) {
            Store();
        }
    }
}

void TCombination::WalkBounded(int pos)
{
    if (pos == n) {
        Store();
        return;
    }
    int start = FLowBound[size_t(pos)];
    // Without repetition the choice ascends: with a low bound of 3 and 5 chosen before, the search
    // starts at 6. With repetition each position runs through its own bounds regardless of the one
    // before.
    if (!FRepeatable && pos > 0 && FOneResult[size_t(pos - 1)] >= start)
        start = FOneResult[size_t(pos - 1)] + 1;
    const int high = std::min<int>(FHighBound[size_t(pos)], m);
    for (int e = std::max(start, 1); e <= high; ++e) {
        if (!FEnabled[size_t(e)])
            continue;
        FOneResult[size_t(pos)] = uint8_t(e);
        if (FRepeatable) {
            WalkBounded(pos + 1);
        } else {
            // Taken elements are switched off while the later positions choose.
            FEnabled[size_t(e)] = false;
            WalkBounded(pos + 1);
            FEnabled[size_t(e)] = true;
        }
    }
}

int64_t TCombination::GenerateCombination(int mode)
{
    FCurID = 0;
    FMode = mode;
    FHeld = 0;
    if (FStoreRows < FRoom) {
        // Made once, without clearing; a plain generation then allocates nothing more.
        FByteArray.clear();
        // With the old row count dropped, Grow sizes the store from FRoom, not from twice the
        // former room.
        FStoreRows = 0;
        Grow();
    }
    switch (mode) {
    case cmPlain:
    case cmDanCount:
    case cmDanSets:
        // The empty choice is handled here because WalkPlain needs at least one position: with n =
        // 0 its last candidate would be m + 1, past the end of FEnabled.
        if (n == 0) {
            if ((mode != cmDanCount || PassesDanCount()) && (mode != cmDanSets || PassesDanSets()))
                Store();
        } else if (n <= m) {
            WalkPlain(0, 1);
        }
        break;
    case cmBounded:
        WalkBounded(0);
        break;
    default:
        break;
    }
    return FCurID;
}

QString TCombination::Line(int64_t i) const
{
    QString s;
    const uint8_t* row = Combination(i);
    for (int j = 0; j < n; ++j) {
        const int e = row[j];
        s += e < FChipFS.size() ? FChipFS[e] : QString::number(e);
        s += u' ';
    }
    // Trimming removes the blank after the last label and comes before the suffix is added, so
    // blanks in the suffix survive.
    return s.trimmed() + FAttachFS;
}

int64_t TCombination::SaveToStrs(QStringList& list) const
{
    list.reserve(list.size() + FCurID);
    for (int64_t i = 0; i < FCurID; ++i)
        list << Line(i);
    return FCurID;
}

QByteArray TCombination::LinesAsAnsi() const
{
    QString text;
    for (int64_t i = 0; i < FCurID; ++i) {
        text += Line(i);
        text += QStringLiteral("\r\n");
    }
    return ToAnsi(text);
}

int64_t TCombination::SaveToFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray bytes = LinesAsAnsi();
    // The target is replaced only by commit; returning earlier leaves an existing file as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return -1;
    return FCurID;
}

int64_t TCombination::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = LinesAsAnsi();
    // A partial write also counts as an error, and the bytes already accepted stay in the stream.
    if (stream.write(bytes) != bytes.size())
        return -1;
    return FCurID;
}
