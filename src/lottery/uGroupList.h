#pragma once
// Batch grouping of single-match selections (批量过滤): the chosen matches cut into groups of N
// matches (N串1) by a sliding window with skips and a kick-off test, and what the batch request
// needs of every group (TDcGroupCode): its match numbers, selection text, bets, prize range and
// the bets the service keeps after filtering, paged for the display.
//
//   uGroupList::TDcList    groups of win/draw/lose matches (outcomes "310")
//   uGroupList::TDcSfList  groups of win/lose matches (outcomes "30")
//   TDcGroupCode           the groups as the batch frame shows and sends them
//
// The two grouping lists share their names with the self-loading match lists of uDcList.h but
// load nothing: the batch frame makes a fresh one for every grouping, sets its properties (the
// skips after ChipMode, whose writer resets them), hands it the page's matches (not owned),
// calls ExtGroup, writes it into its TDcGroupCode and drops it. A group holds copies of its
// matches (TDcItem::Load), so the groups outlive the page's list.
//
// Main thread only; no state outside the objects.

#include "lottery/uDcList.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace uGroupList {

class TDcList : protected TCodeGroups<TDcItems, TDcItem> {
    using Groups = TCodeGroups<TDcItems, TDcItem>;

public:
    // The most matches a group can hold: as many as a code covers.
    static constexpr int MaxChipMode = MaxCodeLen;

    TDcList();
    ~TDcList() override;
    TDcList(const TDcList&) = delete;
    TDcList& operator=(const TDcList&) = delete;

    // Group every selectable match of the page (AllItems, each with all outcomes) instead of
    // the chosen ones (SelItems with selcodes).
    bool Selectall() const { return FSelectAll; }
    void SetSelectall(bool value) { FSelectAll = value; }
    // N, the matches of a group: at least 4 (at most MaxChipMode). Resets the skips to N zeros.
    int ChipMode() const { return FChipMode; }
    void SetChipMode(int value);
    // 0: FiltValue is a percentage of each group's bets; otherwise a number of bets.
    int FiltMode() const { return FFiltMode; }
    void SetFiltMode(int value) { FFiltMode = value; }
    // Stored as 100 when above 100 while FiltMode is 0 (set FiltMode first).
    int FiltValue() const { return FFiltValue; }
    void SetFiltValue(int value);
    // 组内跳场: a comma list of skips per group position. Its entries set the first of the N
    // skips in order (a non-number, or a negative one, counts 0); the others keep theirs; an
    // empty text changes nothing.
    const QString& SkipInStep() const { return Fskipinstep; }
    void SetSkipInStep(const QString& value);
    // Entry 0: matches passed over before a group's first member; entry k: between member k-1
    // and member k.
    const std::vector<int>& SkipInStepArr() const { return skipinsteparr; }
    // 组间跳场: extra positions the window moves after an accepted group.
    int skipstep() const { return Fskipstep; }
    void Setskipstep(int value) { Fskipstep = value; }
    // Minutes of the kick-off test; 0 or less switches it off.
    int Interval() const { return FInterval; }
    void SetInterval(int value) { FInterval = value; }
    // The page's outcome text: one entry per chosen match in the order of SelItems, each the
    // chosen outcome digits with "T" appended for a banker, joined by ",".
    const QString& selcodes() const { return FSelCodes; }
    void Setselcodes(const QString& value);

    // The page's matches, kept by the caller.
    const TDcItems* AllItems() const { return FAllItems; }
    void SetAllItems(const TDcItems* value) { FAllItems = value; }
    const TDcItems* SelItems() const { return FSelItems; }
    void SetSelItems(const TDcItems* value) { FSelItems = value; }

    // Groups AllItems when Selectall, otherwise SelItems (none when it is not set).
    void ExtGroup();
    // Replaces the groups by those of source: a window of span positions (every skip + 1)
    // slides over it from position 0; a window whose first match plus Interval minutes kicks
    // off no earlier than its last is passed by one position, an accepted one gives a group
    // (members at s + skip[0], then each skip[k] + 1 further) and moves by skipstep + 1.
    void AddFormItems(const TDcItems& source);

    // Per group in group order: its members' outcome texts joined by ",".
    const QStringList& groupcodes() const { return FGroupCodes; }
    // A group's outcome texts, one per member; a member without one has all outcomes.
    QStringList GroupPicks(int index) const;

    using Groups::AddItem;
    using Groups::AddItems;
    using Groups::GroupCount;
    using Groups::Items;
    TDcItems* GetItems(int index) const { return Items(index); }

protected:
    // The outcome text of a member that has none of its own.
    virtual QString AllOutcomes() const { return QStringLiteral("310"); }

private:
    bool FSelectAll = false;
    int FChipMode = 4;
    int FFiltMode = 0;
    int FFiltValue = 10;
    QString Fskipinstep;
    std::vector<int> skipinsteparr;
    int Fskipstep = 0;
    int FInterval = 30;
    QString FSelCodes;
    QStringList selcodelst;
    const TDcItems* FAllItems = nullptr;
    const TDcItems* FSelItems = nullptr;
    QStringList FGroupCodes;
};

class TDcSfList : public TDcList {
public:
    TDcSfItems* Items(int index) const { return static_cast<TDcSfItems*>(TDcList::Items(index)); }
    TDcSfItems* GetItems(int index) const { return Items(index); }
    const TDcSfItems* AllItems() const { return static_cast<const TDcSfItems*>(TDcList::AllItems()); }
    void SetAllItems(const TDcSfItems* value) { TDcList::SetAllItems(value); }
    const TDcSfItems* SelItems() const { return static_cast<const TDcSfItems*>(TDcList::SelItems()); }
    void SetSelItems(const TDcSfItems* value) { TDcList::SetSelItems(value); }

protected:
    std::unique_ptr<TDcItems> NewItems() const override { return std::make_unique<TDcSfItems>(); }
    QString AllOutcomes() const override { return QStringLiteral("30"); }
};

} // namespace uGroupList

// The SP range of one member with its picks: a settled SP (KjSp) counts alone, as 0 when the
// result is not void and not picked, with no outcome; otherwise the smallest and largest SP of
// the picked outcomes of "3", "1", "0" and their number (all 0 with none picked).
struct TSelSpRange {
    double min = 0;
    double max = 0;
    int count = 0;
};
TSelSpRange GetSelSpRange(const TDcItem& item, const QString& picks);

// A group's selection text from its members' outcome texts: item i is "i=" and the picked
// outcomes of "3", "1", "0" joined by "/"; an entry holding "T" is a banker. Bankers "$" others;
// without bankers the others alone; the bankers alone when every item is one.
QString GroupSelToCode(const QStringList& picks);

// One group as the batch request sends it.
struct TDcGroup {
    std::vector<int32_t> Code;  // the members' match numbers (TDcItem::Index), Len entries
    std::vector<int32_t> oid;   // the members' oid (0 for single-match items), Len entries
    QString Selcode;            // GroupSelToCode of the members' outcome texts
    int64_t Bets = 0;           // the product of the members' outcome counts
    int64_t Countafter = 0;     // the bets the service keeps after filtering
    double MinBonus = 0;        // yuan, at most MaxGroupBonus
    double MaxBonus = 0;        // yuan, at most MaxGroupBonus
};

// The groups of a batch, paged PageNum to a page (CurStart..CurEnd, 0-based, of page
// CurCodePage, 1-based).
class TDcGroupCode {
public:
    // The highest prize a group shows (yuan).
    static constexpr double MaxGroupBonus = 5'000'000;

    // Removes the group at index counted from CurStart (nothing outside the groups), then
    // recomputes the pages.
    void Delete(int index);
    void Clear();

    int Count() const { return int(FGroups.size()); }
    // Writing any value recomputes the pages: PageCount, then CurCodePage clamped again.
    void SetCount(int value);

    const TDcGroup& Group(int index) const;  // std::out_of_range outside 0..Count()-1
    const std::vector<TDcGroup>& Groups() const { return FGroups; }
    // Members per group: the ChipMode of the last list written.
    int Len() const { return FLen; }

    // Groups a page: at least 1.
    int PageNum() const { return FPageNum; }
    void SetPageNum(int value) { FPageNum = value < 1 ? 1 : value; }
    // Clamped to 1..PageCount (0 without groups); sets CurStart and CurEnd.
    int CurCodePage() const { return FCurCodePage; }
    void SetCurCodePage(int value);
    int CurStart() const { return FCurStart; }
    void SetCurStart(int value) { FCurStart = value; }
    int CurEnd() const { return FCurEnd; }
    void SetCurEnd(int value) { FCurEnd = value; }
    int Page() const { return FPage; }
    void SetPage(int value) { FPage = value; }
    int PageCount() const { return FPageCount; }
    // Also sets Page to 1.
    void SetPageCount(int value);

    // Appends the groups of a grouping list (either kind), then recomputes the pages. Clear
    // first for the new groups alone.
    void Setdclist(const uGroupList::TDcList& list);
    void Setdcsflist(const uGroupList::TDcSfList& list) { Setdclist(list); }

private:
    std::vector<TDcGroup> FGroups;
    int FLen = 0;
    int FPageNum = 5;
    int FCurCodePage = 0;
    int FCurStart = 0;
    int FCurEnd = 0;
    int FPage = 0;
    int FPageCount = 0;
};
