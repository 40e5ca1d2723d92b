/*
 * Cuts a page's matches into groups of N with a sliding window, then turns each group into the
 * record the batch shows and sends. ExtGroup picks the source list and AddFormItems fills the
 * groups and, in step with them, one outcome text per group. Setdclist reads both back through
 * Items and GroupPicks and derives selection text, bets, prize range and kept bets, using
 * GetSelSpRange for each member and GroupSelToCode for each group. Each change of the group count
 * made by Delete or Setdclist ends in SetCount, which brings the paging up to date.
 */
#include "lottery/uGroupList.h"

#include "lottery/uFilterRate.h"

#include <algorithm>
#include <stdexcept>

namespace uGroupList {

TDcList::TDcList()
{
    // Gives the skips their first entries; AddFormItems reads skipinsteparr[0] without a test, so
    // the vector must not be empty.
    SetChipMode(4);
}

TDcList::~TDcList() = default;

void TDcList::SetChipMode(int value)
{
    FChipMode = std::clamp(value, 4, MaxChipMode);
    // CodeCount and the number of skips must both equal N, because an accepted window adds one
    // member per skip.
    CodeCount = FChipMode;
    skipinsteparr.assign(size_t(FChipMode), 0);
}

void TDcList::SetFiltValue(int value)
{
    FFiltValue = FFiltMode == 0 && value > 100 ? 100 : value;
}

void TDcList::SetSkipInStep(const QString& value)
{
    Fskipinstep = value;
    if (value.isEmpty())
        return;
    const QStringList entries = value.split(QLatin1Char(','));
    // Entries beyond N are dropped. The text is not read again when ChipMode changes later.
    const size_t n = std::min(skipinsteparr.size(), size_t(entries.size()));
    for (size_t k = 0; k < n; ++k) {
        bool ok = false;
        const int skip = entries[qsizetype(k)].trimmed().toInt(&ok);
        // A skip before the window's start or back over a member has no meaning: it counts 0.
        skipinsteparr[k] = ok && skip > 0 ? skip : 0;
    }
}

void TDcList::Setselcodes(const QString& value)
{
    FSelCodes = value;
    // Splitting an empty text would give one empty entry, and the first match would then have no
    // outcome instead of all of them.
    selcodelst = value.isEmpty() ? QStringList() : value.split(QLatin1Char(','));
}

void TDcList::ExtGroup()
{
    ClearGroups();
    FGroupCodes.clear();
    const TDcItems* source = FSelectAll ? FAllItems : FSelItems;
    if (source)
        AddFormItems(*source);
}

void TDcList::AddFormItems(const TDcItems& source)
{
    ClearGroups();
    FGroupCodes.clear();
    // The positions a window covers, from its start to its last member: skips 0,1,0,0 give 1 + 2 +
    // 1 + 1 = 5. The sum is kept in 64 bits so that large skips can't overflow it.
    int64_t span = 0;
    for (int skip : skipinsteparr)
        span += int64_t(skip) + 1;
    const int64_t n = source.Count();
    const qint64 intervalSecs = qint64(FInterval) * 60;
    int64_t s = 0;
    while (s + span - 1 <= n - 1) {
        const int64_t last = s + span - 1;
        // The test reads the window's first position, also when skip[0] keeps it out of the group.
        if (FInterval >= 1
            && source.Items(int(s))->MatchTime.addSecs(intervalSecs) <= source.Items(int(last))->MatchTime) {
            // Only an accepted window moves by skipstep; a passed one moves by a single position,
            // so no later start is missed.
            s += 1;
            continue;
        }
        QStringList texts;
        // With skips 1,0,0,0 and s = 0 the members are at 1, 2, 3 and 4. The last one lands on s +
        // span - 1, which the loop condition keeps inside the source.
        int64_t p = s + skipinsteparr[0];
        for (size_t k = 0; k < skipinsteparr.size(); ++k) {
            if (k > 0)
                p += int64_t(skipinsteparr[k]) + 1;
            AddItem(source.Items(int(p)));
            // The outcome text is found by the match's position in the source, not in the group,
            // so selcodes must follow the order of SelItems.
            if (FSelectAll || p >= selcodelst.size())
                texts << AllOutcomes();
            else
                texts << selcodelst[qsizetype(p)];
        }
        FGroupCodes << texts.join(QLatin1Char(','));
        s += int64_t(Fskipstep) + 1;
    }
}

QStringList TDcList::GroupPicks(int index) const
{
    const int members = Items(index)->Count();
    QStringList picks;
    if (index < FGroupCodes.size())
        picks = FGroupCodes[index].split(QLatin1Char(','));
    // Groups filled through AddItem or AddItems have no outcome text. Padding gives one entry per
    // member, which Setdclist relies on when it indexes the picks.
    while (picks.size() < members)
        picks << AllOutcomes();
    return picks;
}

} // namespace uGroupList

// ---- group codes ---------------------------------------------------------------------------------
namespace {
constexpr char16_t kOutcomes[] = {u'3', u'1', u'0'};
}

TSelSpRange GetSelSpRange(const TDcItem& item, const QString& picks)
{
    TSelSpRange r;
    if (item.KjSp != 0) {
        const bool missed = item.KjRes() != QLatin1String("*") && !picks.contains(item.KjRes());
        // count stays 0 on this path, so the caller can't take it for a number of open outcomes.
        r.min = r.max = missed ? 0 : item.KjSp;
        return r;
    }
    for (char16_t o : kOutcomes) {
        if (!picks.contains(QChar(o)))
            continue;
        const double sp = item.SP[size_t(o - u'0')];
        // The first pick replaces the starting 0, which would otherwise remain the minimum. Picks
        // "31" with SPs 1.85 and 3.2 give 1.85, 3.2 and count 2.
        r.min = r.count == 0 ? sp : std::min(r.min, sp);
        r.max = r.count == 0 ? sp : std::max(r.max, sp);
        ++r.count;
    }
    return r;
}

QString GroupSelToCode(const QStringList& picks)
{
    QStringList bankers;
    QStringList others;
    // The number in front of "=" is the member's place in the group, kept through the split:
    // "31T", "0", "310" become "0=3/1$1=0,2=3/1/0".
    for (qsizetype i = 0; i < picks.size(); ++i) {
        QStringList chosen;
        for (char16_t o : kOutcomes)
            if (picks[i].contains(QChar(o)))
                chosen << QString(QChar(o));
        const QString item = QString::number(i) + QLatin1Char('=') + chosen.join(QLatin1Char('/'));
        (picks[i].contains(QLatin1Char('T')) ? bankers : others) << item;
    }
    if (bankers.isEmpty())
        return others.join(QLatin1Char(','));
    if (others.isEmpty())
        return bankers.join(QLatin1Char(','));
    return bankers.join(QLatin1Char(',')) + QLatin1Char('$') + others.join(QLatin1Char(','));
}

void TDcGroupCode::Clear()
{
    FGroups.clear();
}

void TDcGroupCode::Delete(int index)
{
    // With CurStart 5, index 2 removes group 7.
    const int64_t at = int64_t(index) + FCurStart;
    if (at < 0 || at >= Count())
        return;
    FGroups.erase(FGroups.begin() + at);
    SetCount(Count());
}

void TDcGroupCode::SetCount(int)
{
    // Rounds up: 11 groups at 5 a page are (11 + 4) / 5 = 3 pages. The page count must be set
    // first, since the current page is clamped to it; deleting the only group of the last page
    // thus moves back one page.
    SetPageCount(int((int64_t(Count()) + FPageNum - 1) / FPageNum));
    SetCurCodePage(FCurCodePage);
}

const TDcGroup& TDcGroupCode::Group(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("group index out of range");
    return FGroups[size_t(index)];
}

void TDcGroupCode::SetCurCodePage(int value)
{
    int p = value < 1 ? 1 : value;
    // The upper bound is applied last, so that no pages give page 0. Page 3 of 11 groups at 5 a
    // page runs from 10 to min(14, 10) = 10.
    if (p > FPageCount)
        p = FPageCount;
    FCurCodePage = p;
    FCurStart = (p - 1) * FPageNum;
    FCurEnd = std::min(FPageNum * p - 1, Count() - 1);
}

void TDcGroupCode::SetPageCount(int value)
{
    FPageCount = value;
    FPage = 1;
}

void TDcGroupCode::Setdclist(const uGroupList::TDcList& list)
{
    FLen = list.ChipMode();
    const int filtMode = list.FiltMode();
    const int filtValue = list.FiltValue();
    for (int g = 0; g < list.GroupCount(); ++g) {
        const TDcItems& members = *list.Items(g);
        const QStringList picks = list.GroupPicks(g);
        TDcGroup group;
        group.Selcode = GroupSelToCode(picks);
        group.Code.assign(size_t(FLen), 0);
        group.oid.assign(size_t(FLen), 0);
        double minProduct = 1;
        double maxProduct = 1;
        int64_t bets = 1;
        for (int k = 0; k < members.Count(); ++k) {
            const TDcItem& item = *members.Items(k);
            if (k < FLen) {
                group.Code[size_t(k)] = item.Index;
                group.oid[size_t(k)] = item.oid;
            }
            const TSelSpRange range = GetSelSpRange(item, picks[k]);
            minProduct *= range.min;
            maxProduct *= range.max;
            // A member with count 0, settled or without a pick, makes the bets of the whole group
            // 0.
            bets *= range.count;
        }
        group.MinBonus = std::min(2 * minProduct, MaxGroupBonus);
        group.MaxBonus = std::min(2 * maxProduct, MaxGroupBonus);
        group.Bets = bets;
        if (filtMode == 0)
            group.Countafter = std::max<int64_t>(FilterRate::AfterCount(filtValue, bets), 1);
        else
            group.Countafter = std::min<int64_t>(filtValue, bets);
        FGroups.push_back(std::move(group));
    }
    SetCount(Count());
}
