#pragma once
// The match model every lottery kind shares: one match (TDcItem), an ordered list of matches
// that prices, weighs and checks codes over it (TDcItems), and the self-loading match list of
// one single-match issue (TDcList); the win/lose kind has its own three classes. The unit also
// holds the conversions between code bytes and code characters.
//
// Ownership: items are shared (std::shared_ptr), so a list made of some of another list's
// items, or a row that keeps its item, never points at an item a load has freed. A list that
// loads on a worker thread is swapped into the page's list on the main thread with Swap().

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// ---- code buffers ------------------------------------------------------------------------
// One code: one byte per match position. A code covers at most MaxCodeLen positions.
constexpr int MaxCodeLen = 31;
using TCode = std::array<uint8_t, MaxCodeLen>;
using PCode = TCode*;

constexpr uint8_t CodeByteNone = 99;  // "#": the match is not part of the code
constexpr uint8_t CodeByteVoid = 42;  // "*": a void match's result

// Pick distribution of a code list: per match position (one row for each position a code can
// have) and outcome byte (0, 1, 3; slot 2 stays empty), the number of codes with that pick and
// their share of all codes.
struct TOneCodeDis {
    int32_t CodeCount = 0;
    double CodePercent = 0;
};
using TCodeDis = std::array<std::array<TOneCodeDis, 4>, MaxCodeLen>;

// An error of a match list or its odds (the text is meant for the user where the caller
// shows it).
class EMatchListError : public std::runtime_error {
public:
    explicit EMatchListError(const QString& text);
    QString Message;
};

// Which deadline of a match a page shows and tests: the kick-off, the plan-making deadline
// ("dt_mk") or the proxy-buy deadline ("dt_dg").
enum TShowTimeType { stEndTime, stMakeTime, stBuyTime };

// ---- one match -----------------------------------------------------------------------------
class TDcItem {
public:
    TDcItem();
    virtual ~TDcItem();
    TDcItem(const TDcItem&) = delete;
    TDcItem& operator=(const TDcItem&) = delete;

    // The zero date-time (1899-12-30 00:00) that stands for "no time".
    static TDateTime ZeroTime();

    const QString& KjRes() const { return FKjRes; }
    // Stores the result text, marks whether the match still has no result, recomputes the
    // probabilities and sets Results from the text ("-1" and "*" are void: "*" and 42).
    virtual void SetKjRes(const QString& value);
    virtual void Calc();
    // True while the match has no result yet.
    bool MatchEnd() const { return FMatchEnd; }

    virtual double GetBetP(uint8_t code) const;
    double KjZb() const;
    double ZbrSum() const;
    // Copies the source's match data; false for no source.
    virtual bool Load(const TDcItem* source);

    // The match's whole element of the service's reply (never null after a load); an empty
    // object when the item was not loaded from the service.
    const Json& Js() const;

    QString Away;
    bool BFPL = false;
    int32_t BgColor = 0;
    TSpCode BL{};
    TSpCode GL{};
    QString Hosts;
    int32_t Index = 0;
    int32_t id = 0;
    double KjSp = 0;
    double lotlose = 0;
    double LotterySp = 0;
    QString Match;
    TDateTime MatchTime;
    TSpCode PL{};
    uint8_t Results = 0;
    TSpCode SP{};
    TSpCode ZB{};
    TSpCode ZBR{};
    double fTotalProb = 0;
    bool ZeroPl = false;
    bool ZeroPlSP = false;
    bool ZeroSp = false;
    QString score;
    int32_t state = 0;
    int32_t oid = 0;
    uint8_t Priority = 0;
    bool DisableSelection = false;
    TSpCode VxVo{};
    std::shared_ptr<const Json> json;

protected:
    void CopyBase(const TDcItem& source, bool withVxVo);

private:
    QString FKjRes;
    bool FMatchEnd = false;
};

// A win/lose match: two outcomes.
class TDcSfItem : public TDcItem {
public:
    void Calc() override;
    double GetBetP(uint8_t code) const override;
};

using TDcItemPtr = std::shared_ptr<TDcItem>;

// ---- an ordered list of matches ----------------------------------------------------------------
class TDcItems {
public:
    TDcItems() = default;
    virtual ~TDcItems();
    TDcItems(const TDcItems&) = delete;
    TDcItems& operator=(const TDcItems&) = delete;

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    // The item at a position; std::out_of_range outside 0..Count()-1.
    TDcItem* Items(int index) const;
    TDcItem* GetItems(int index) const { return Items(index); }
    TDcItemPtr ItemPtr(int index) const;
    // The item whose Index equals matchNo; nullptr when there is none.
    TDcItem* Match(int matchNo) const;
    const std::vector<TDcItemPtr>& All() const { return FItems; }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // Appends a given item (shared, e.g. the items of the visible rows); ignores null.
    void Add(TDcItemPtr item);
    void Delete(int index);
    void Clear();
    void Swap(TDcItems& other) noexcept;

    // Appends and returns a new item of the list's kind.
    virtual TDcItem* AddItem();
    // Clears, then appends a copy of each source item.
    void Load(const TDcItems& source);

    // Prize of a code for a 1-unit stake (the single-match rule).
    virtual double DcBonus(const TCode& code) const;
    double DcBonusCBF(const QString& code) const;
    double BetProbability(const TCode& code) const;
    double BetProbability(const TCode& code, double factor) const;
    double Coefficient() const;
    double ExpectZBL() const;
    QString Ids() const;
    QString MatchID() const;
    virtual QString MatchNames() const;
    virtual QString SPs() const;
    bool MatchEnd() const;
    bool CanHit() const;
    bool Hit(const QStringList& codes, int32_t& hitCount) const;
    TBinChipD KjChip() const;
    double KjSp() const;
    double KjSp1() const;
    TDateTime MaxMatchTime() const;
    TDateTime MinMatchTime() const;
    void AdjustOdds() {}

    int32_t CodeCount = 0;
    int32_t Index = 0;

protected:
    // Whether a code over this list fits the code buffer.
    bool FitsCode() const { return Count() <= MaxCodeLen; }
    // The product over the matches of probability(match, its code byte), times factor; 0 when
    // the code does not fit, a match has no probabilities, or the result is exactly 1.
    template <class F>
    double ProbabilityOf(const TCode& code, double factor, F probability) const
    {
        if (!FitsCode())
            return 0;
        double product = 1;
        for (int i = 0; i < Count(); ++i) {
            const TDcItem& it = *FItems[size_t(i)];
            if (it.ZeroPlSP)
                return 0;
            product *= probability(it, code[size_t(i)]);
        }
        const double v = product * factor;
        return v == 1 ? 0 : v;
    }
    virtual TDcItemPtr NewListItem() const;
    std::vector<TDcItemPtr> FItems;
};

// The description of a plan's matches: with head "本方案的" + the number of items + "串1场次组合为："
// and CR LF, then for each item "第 " + its number + " 场", a tab, host + "   VS   " + away, CR LF.
QString PlanDescriptionText(const TDcItems& items, bool withHead);

class TDcSfItems : public TDcItems {
public:
    TDcSfItem* Items(int index) const;
    TDcSfItem* GetItems(int index) const { return Items(index); }

protected:
    TDcItemPtr NewListItem() const override;
};

// ---- the self-loading match list of a single-match issue ----------------------------------------
// The code groups of a match list: CodeCount matches to a group, a new group begun when the last
// is full. Group is the list's item-list class, Item its match class.
template <class Group, class Item>
class TCodeGroups {
public:
    virtual ~TCodeGroups() = default;

    int32_t CodeCount = 0;

    int GroupCount() const { return int(FList.size()); }
    Group* Items(int index) const
    {
        if (index < 0 || index >= GroupCount())
            throw std::out_of_range("group index out of range");
        return FList[size_t(index)].get();
    }
    void ClearGroups() { FList.clear(); }
    Group* AddItems()
    {
        FList.push_back(NewItems());
        FList.back()->CodeCount = CodeCount;
        return FList.back().get();
    }
    Item* AddItem()
    {
        Group* group = (FList.empty() || FList.back()->Count() >= CodeCount) ? AddItems() : FList.back().get();
        return group->AddItem();
    }
    // A copy of source at the end of the last group.
    Item* AddItem(const TDcItem* source)
    {
        Item* item = AddItem();
        item->Load(source);
        return item;
    }

protected:
    virtual std::unique_ptr<Group> NewItems() const { return std::make_unique<Group>(); }
    std::vector<std::unique_ptr<Group>> FList;
};

class TDcList : public TCodeGroups<TDcItems, TDcItem> {
public:
    TDcList();
    ~TDcList() override;
    TDcList(const TDcList&) = delete;
    TDcList& operator=(const TDcList&) = delete;

    bool AllowBall = false;
    bool AllowEmptySp = false;
    bool AllowExpire = true;
    bool AutoGroup = false;
    int32_t Interval = 30;
    QString ServerURl;
    bool UseAutoGroup = false;
    bool UseCache = false;

    void SetAllowBall(bool value) { AllowBall = value; }
    void SetAllowExpire(bool value) { AllowExpire = value; }
    void SetServerURl(const QString& value) { ServerURl = value; }
    int32_t AutoSkip() const { return FAutoSkip; }
    // A value of 0 or less is stored as 1.
    void SetAutoSkip(int32_t value) { FAutoSkip = value <= 0 ? 1 : value; }

    const QString& Issue() const { return FIssue; }
    // Stores the issue and loads its matches synchronously (also when unchanged).
    void SetIssue(const QString& value);
    const QStringList& Issues() const { return FIssues; }

    TDcItems& AllItems() { return *FAllItems; }
    const TDcItems& AllItems() const { return *FAllItems; }
    virtual void LoadMatches();
    void AddFormItems(const TDcItems& source);

    // Exchanges the loaded content (issue, issue list, groups and items) with another list
    // of the same kind; the settings stay. The page's list stays the same object.
    void Swap(TDcList& other) noexcept;

protected:
    explicit TDcList(std::unique_ptr<TDcItems> allItems);
    // The load of the single-match lists; winLose reads the two-outcome members only.
    void LoadFromService(bool winLose);

    QString FIssue;
    QStringList FIssues;
    std::unique_ptr<TDcItems> FAllItems;
    int32_t FAutoSkip = 3;
};

class TDcSfList : public TDcList {
public:
    TDcSfList();
    TDcSfItems& AllItems() { return static_cast<TDcSfItems&>(*FAllItems); }
    const TDcSfItems& AllItems() const { return static_cast<const TDcSfItems&>(*FAllItems); }
    TDcSfItems* Items(int index) const;
    void LoadMatches() override;

protected:
    std::unique_ptr<TDcItems> NewItems() const override;
};

// ---- code bytes and characters -----------------------------------------------------------------
QChar CodeByteToChar(uint8_t value);
// "#" gives 99; any other character its code less 48 (the low byte).
inline uint8_t CodeCharToByte(QChar value)
{
    if (value == QLatin1Char('#'))
        return CodeByteNone;
    return uint8_t((value.unicode() - 48) & 0xFF);
}
// A new code of the first len characters of text; positions beyond the text stay 0.
// std::length_error when len is above MaxCodeLen (a code covers at most 31 matches).
std::unique_ptr<TCode> StrToCode(const QString& text, int len);
// n characters of a code; n is held to 0..MaxCodeLen.
QString CodeToStr(const TCode& code, int n);
TBinChipD StrToBinChip(const QString& text);
// Hits of a code against result bytes over the positions first..last (only positions that
// both the code and the results hold are counted).
int32_t CountCodeHits(const TCode& code, const TBinChipD& results, int first, int last);
double DcPriceRound(double product);

// ---- loading the service's match lists (members are read through base/wire/JsonRead) -----------
// A whole number that must be there; EMatchListError otherwise.
int64_t RequiredMatchWhole(const Json& obj, const char* key);
// Parses a reply; EMatchListError when it is not JSON.
Json ParseMatchListReply(const QString& text);
// Runs a load; never throws: false with the reason in error when it raised.
bool TryLoadMatchList(const std::function<void()>& load, QString* error) noexcept;
