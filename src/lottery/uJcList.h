#pragma once
// The jingcai match model: a match with its handicap play (TJcItem), a match list whose prize
// counts handicap picks (TJcItems) and the jingcai match list of the service (TJcList).
//
// Code bytes of a jingcai code: 3, 1, 0 plain outcomes; 7, 5, 4 the handicap outcomes (plain
// outcome plus 4); 99 a match not in the code.

#include "lottery/uDcList.h"

class TJcItem : public TDcItem {
public:
    const QString& RqKjRes() const { return FRqKjRes; }
    // Stores the handicap result, recomputes the two-way view and sets RqResults ("-1" and
    // "*" are void: "*" and 42). MatchEnd is not touched.
    void SetRqKjRes(const QString& value);
    // Two-way view of a match with a one-goal handicap.
    void CalcHH();
    double GetBetPH(uint8_t code) const;
    bool Load(const TDcItem* source) override;

    TSpCode RQSP{};
    TSpCode ZHSP{};
    uint8_t RqResults = 0;
    int32_t Spf_flag = 0;

private:
    QString FRqKjRes;
};

class TJcItems : public TDcItems {
public:
    TJcItem* Items(int index) const;
    TJcItem* GetItems(int index) const { return Items(index); }
    TJcItem* Match(int matchNo) const;
    TJcItem* AddItem() override;

    // Prize of a jingcai code for a 1-unit stake.
    double DcBonus(const TCode& code) const override;
    double BetProbabilityH(const TCode& code) const;
    double BetProbabilityH(const TCode& code, double factor) const;
    QString MatchNames() const override;
    QString SPs() const override;

protected:
    TDcItemPtr NewListItem() const override;
};

class TJcList : public TCodeGroups<TJcItems, TJcItem> {
public:
    TJcList();
    ~TJcList() override;
    TJcList(const TJcList&) = delete;
    TJcList& operator=(const TJcList&) = delete;

    bool AllowBall = false;
    bool AllowEmptySp = false;
    bool AllowExpire = true;
    QString ServerURl;
    int32_t Interval = 0;
    bool UseCache = false;

    void SetAllowBall(bool value) { AllowBall = value; }
    void SetAllowExpire(bool value) { AllowExpire = value; }
    void SetServerURl(const QString& value) { ServerURl = value; }

    const QString& Issue() const { return FIssue; }
    // Stores the issue and loads the matches synchronously. A failed load throws
    // EMatchListError with the items read so far left in AllItems.
    void SetIssue(const QString& value);
    // The same for a worker thread: never throws; false with the reason in error when the
    // load failed.
    bool TryLoadIssue(const QString& value, QString* error = nullptr) noexcept;
    const QStringList& Issues() const { return FIssues; }

    TJcItems& AllItems() { return FAllItems; }
    const TJcItems& AllItems() const { return FAllItems; }

    // Exchanges the loaded content (issue, issue list, groups and items) with another list.
    void Swap(TJcList& other) noexcept;

protected:
    void LoadMatches();

    QString FIssue;
    QStringList FIssues;
    TJcItems FAllItems;
};
