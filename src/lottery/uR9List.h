#pragma once
// The choose-9 match model: 14 matches per issue with their results, the issue's dates and
// prize figures, the service's hot order and the odds of several bookmakers, one of which is
// selected at a time and copied into the items.

#include "lottery/uDcList.h"

class TR9Item : public TDcItem {};

class TR9Items : public TDcItems {
public:
    // The item at a position; std::out_of_range outside the list, std::bad_cast when the
    // object there is no choose-9 item.
    TR9Item* Items(int index) const;
    TR9Item* GetItems(int index) const { return Items(index); }
    using TDcItems::AddItem;
    // Appends a given item.
    void AddItem(TDcItemPtr item) { Add(std::move(item)); }
    virtual TDcItemPtr NewItem() const;

protected:
    TDcItemPtr NewListItem() const override { return NewItem(); }
};

class TUr9List {
public:
    TUr9List();
    ~TUr9List();
    TUr9List(const TUr9List&) = delete;
    TUr9List& operator=(const TUr9List&) = delete;

    int32_t CodeCount = 0;

    int32_t Interval() const { return FInterval; }
    void SetInterval(int32_t value) { FInterval = value; }
    const QString& ServerURl() const { return FServerURl; }
    void SetServerURl(const QString& value) { FServerURl = value; }

    const QString& Issue() const { return FIssue; }
    // Stores the issue and loads the list synchronously. A malformed reply throws
    // EMatchListError with the items read so far left in AllItems.
    void SetIssue(const QString& value);
    // The same for a worker thread: never throws; false with the reason in error.
    bool TryLoadIssue(const QString& value, QString* error = nullptr) noexcept;

    const QString& Odds() const { return FOdds; }
    // Selects a bookmaker by name and copies its odds into the items; a name the issue does not
    // carry leaves the items' odds as they are.
    void SetOdds(const QString& value);

    // The first n match numbers of the service's hot order (0 beyond its end). Throws
    // EMatchListError "选中赔率不完整，请切换完整赔率！" when the selected bookmaker has no odds,
    // "服务端没有场次顺序！" when there is no hot order.
    std::vector<int32_t> GetHotIndex(int n) const;

    const QStringList& Issues() const { return FIssues; }
    const QStringList& PreSaleIssues() const { return FPreSaleIssues; }
    const QStringList& Oddss() const { return FOddss; }
    const TDateTime& Sdate() const { return FSdate; }
    const TDateTime& Edate() const { return FEdate; }
    const TDateTime& Update() const { return FUpdate; }
    const QString& ResOut() const { return FResOut; }
    int32_t ResPay() const { return FResPay; }
    int64_t ResCount() const { return FResCount; }

    // Exchanges the loaded content (issue, lists, dates, figures, reply, odds and items).
    void Swap(TUr9List& other) noexcept;

    TR9Items AllItems;

private:
    void LoadMatches();
    void LoadOdds();

    int32_t FInterval = 30;
    QString FIssue;
    QStringList FIssues;
    QStringList FPreSaleIssues;
    QString FServerURl;
    QString FOdds;
    QStringList FOddss;
    TDateTime FSdate;
    TDateTime FEdate;
    TDateTime FUpdate;
    QString FResOut;
    int32_t FResPay = 0;
    int64_t FResCount = 0;
    QString FHot;
    QString FReplyText;
    Json FReply;
    Json FSelOdds;  // null: none selected
};
