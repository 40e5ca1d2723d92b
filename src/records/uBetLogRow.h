#pragma once
// A plan of the bet log as the window keeps it: the record the service sent and what the window
// decides from it, worked out once when the page is filled. The grid shows the texts; the row
// actions (content and code-list windows, the code save, modify, buy again, the instant-parlay
// tool, the remark) read the record and the kinds below, never a cell. GUI-free; any thread.

#include "api/Records.h"

#include <QString>
#include <cstdint>

// The list a record window shows: the lottery its plans are of.
enum class TRecordLot : uint8_t { DcSpf, DcSf, Jc, R9 };
// The list of a lottery kind (LotKind: 2 win/lose, 10 jingcai, 20 choose 9, anything else the
// single-match list) and back.
TRecordLot RecordLotOf(uint8_t clot);
uint8_t LotKindOf(TRecordLot lot);

// What a plan was filtered as.
enum class TFilterKind : uint8_t {
    Plain,              // single match win/draw/lose, jingcai other than the two below, choose 9
    Score,              // single match: a score plan
    WinDrawLoseFilter,  // jingcai "胜平负过滤"
    Mixed,              // jingcai "混合过滤"
    Combination,        // choose 9: a plan by combination parameters
};
// A jingcai filter kind as the service names it ("胜平负过滤", "混合过滤", anything else Plain).
TFilterKind JcFilterKindOf(const QString& name);

// What the row's action column offers.
enum class TRowAction : uint8_t { None, Live, ModifyMatches, BuyPlan, Details, Guog };

struct TBetLogRow {
    TPlanRecord rec;
    TRecordLot lot = TRecordLot::DcSpf;   // the list the row is of
    bool dg = false;                      // the jingcai proxy-bet list
    bool test = false;                    // a plan of the test tab ("测试方案")
    TFilterKind kind = TFilterKind::Plain;
    QString kindText;      // under "过滤种类"
    QString passText;      // under "过关方式": the record's, a bought-at-once plan's "ggt", "---"
                           // for a combination plan; empty: the row takes no clicks
    TRowAction action = TRowAction::Guog;
    QString actionText;    // the action column's text ("---" for None)
    double prize = 0;      // the prize; 0 while not known
    QString prizeText;     // under "中奖金额" ("---" while not known)

    // The plan's pass type is one match ("单关").
    bool SinglePass() const;
    // The bets of the amounts shown: before filtering and after it.
    int64_t BetsBefore() const;
    int64_t BetsAfter() const;
    // A jingcai plan's total invested as the grid shows it (to the cent; on the proxy-bet list
    // the amount after filtering x the multiple while the service gives none); 0 for the other
    // lists.
    double Invested() const;
    // The issue as the grid shows it (none on the jingcai lists), the SP list (jingcai and
    // choose 9 only) and the filter type (single match: the record's "mkt", jingcai "sctd").
    QString IssueText() const;
    QString SpText() const;
    QString FilterTypeText() const;
    // The codes were thinned by hand ("dl"; on the proxy-bet list also an amount after filtering
    // below the amount bought).
    bool Deleted() const;
    // "8转3": the matches, "转" and the pass type's N.
    QString CodeMode() const;
};

// The row of rec in the list lot (dg: the jingcai proxy-bet list); saleStop the service's
// configuration value (1: sales stopped, a saved plan offers its details instead of a purchase).
TBetLogRow MakeBetLogRow(const TPlanRecord& rec, TRecordLot lot, bool dg, int saleStop);
