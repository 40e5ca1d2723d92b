#pragma once
// A records page of the account centre: cash ("现金交易明细") or coins ("Fenlo币交易明细"). The
// period and the lottery, the counts and sums of the first page, the grid and the pager. Each
// load (request "9") is waited for with the message loop running and takes a new generation of
// the page's requests, so a reply of an older load (a page chosen during the wait) is dropped.
// A failed load ends the window (failed). Main thread.

#include "account/uAccountTab.h"
#include "api/Account.h"
#include "ui/pages/uPageRequest.h"

class QComboBox;
class QLabel;
class QTableWidget;
class TPageNav;

class TAccRecordsTab : public TAccountTab {
    Q_OBJECT
public:
    // Rows of the grid at least, the title row included.
    static constexpr int MinGridRows = 11;
    static constexpr int PageSize = 10;

    explicit TAccRecordsTab(bool cash, QWidget* parent = nullptr);

    bool IsCash() const { return m_cash; }

    QComboBox* cbdt;      // the period
    QComboBox* cblot;     // the lottery
    QLabel* lblec;        // expense count
    QLabel* lblrc;        // income count
    QLabel* lbles;        // expense sum
    QLabel* lblrs;        // income sum
    QTableWidget* grid;
    TPageNav* nav;        // CurPage, fp, fc and the pager's controls
    TPageRequests requests;   // one generation per load

    // Back to page 1, then Load.
    void Restart();
    // Request "9" for the current page, waited for.
    void Load();
    // The query Load sends now.
    TRecordsQuery RecordsQuery() const;
    // Takes a reply "9" over (a failure ends the window).
    void ShowRecords(const TRecordsResult& result);
    // The end of a load sent with tag: dropped unless the generation is still tag's.
    void RecordsReply(const TPageRequestTag& tag, const TRecordsResult& result);

private:
    const bool m_cash;
};
