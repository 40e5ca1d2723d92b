#pragma once
// api/Purchase: the exchanges of buying a plan by proxy, the only place they are built and their
// answers read. One call per exchange:
//
//   ProxyProtocol   GET "/news/cfg/wtdgprotocol"   -> "result": the proxy-purchase agreement
//                                                     (HTML text; empty when none is configured)
//   JcBuyNow        request "4" Type 5 (api/Plans)  -> a jingcai plan bought at once; TPlanResult
//                                                     with "fl", "rmb", "cj" taken and the plan "id"
//   DcProxyBuy      request "4" Type 3 or 4         -> a single-match plan bought by proxy; the same
//   BatchFilter     "batchfilter.dcspf" (short key) -> the grouped single-match plans of a batch
//                                                     task bought by proxy; "fl", "rmb", "cj" taken
//   R9Purchase      request "4" Type 3 or 4         -> a choose-9 plan bought by proxy; the same
//   BuyAgain        request "4" Type 1, "bte" true  -> a saved plan of the bet log bought again;
//                                                     the same
//
// Main thread. Each call makes a request job and returns it NOT started: connect to it if
// needed, then Run() it or hand it to RunRequestAndWait. Its end hands a typed result to done on
// the main thread, also when the exchange failed (ok false, error the reason); when owner is
// given, done is bound to it and skipped once owner has been destroyed. Members are read through
// base/wire/JsonRead.

#include "api/ApiGet.h"
#include "api/Plans.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct TProxyProtocolResult : TApiStatus {
    QString html;    // the agreement as the service keeps it; may be empty
};

// A jingcai plan bought at once (request "4", request id 5, Type 5, "ltid" 10). Parameters in the
// service's order: "fs", "mid", "number", "Type", "ltid", "issue", "code", "pdes",
// "multiple", then "bcode" and "bcount" when tickets are given, "cover".
struct TJcBuyNowForm {
    bool fs = true;                 // "fs": false for tickets of the web follow-up filter
    QString mid;                    // the match ids, comma-separated
    int64_t number = 0;             // the bets of the expression
    QString issue;
    QString code;                   // the bet expression ("SPF|selection|N*1[|...]"), sent packed
    QString pdes;                   // the plan description
    int64_t multiple = 1;
    std::optional<QString> tickets; // "bcode": "code:multiple" lines, sent packed; unset: neither
                                    // "bcode" nor "bcount" is sent
    int64_t ticketCount = 0;        // "bcount"
    bool cover = false;
};

namespace Purchase {
TPlanParams JcBuyNowParams(const TJcBuyNowForm& form);
[[nodiscard]] TKxReqJob* JcBuyNow(QObject* owner, const TJcBuyNowForm& form, Plans::TDone done);

[[nodiscard]] TApiGetJob* ProxyProtocol(QObject* owner, std::function<void(const TProxyProtocolResult&)> done,
                          int timeoutMs = Api::DefaultGetTimeoutMs);
}

// ---- jingcai proxy purchase -----------------------------------------------------------------
// JcProxyBuy: request "4" (api/Plans) Type 3 upload now, 4 entrusted upload or 7 continuous
// top-up buying of a jingcai plan ("ltid" 10); request id 3 for Types 3 and 4, 7 for Type 7. The
// reply is a TPlanResult with "fl", "rmb" and "cj" (what the purchase took) and the plan "id";
// a plan already bought fails as a repeat (TPlanResult::repeat) unless "cover" was sent true.
// Parameters in the service's order: "fs", "mid", "number", "Type" (Type 7 followed by
// "EntrustCalc" true, "FirstBuy" true, "ContBuyType", "ContBuyMoney"), "multiple_option",
// "ltid", "ct", "lten", "issue", "code", "pdes", "bcode", "bcount", "cover", "jcfiltmodel"
// (mixed play only), "jcftsyscustom".
struct TJcProxyBuyForm {
    bool fs = true;                // "fs": the selection was built
    QString mid;                   // "mid": the service ids of the chosen matches, comma-separated
    int64_t number = 300;          // "number": the wanted number of codes of the filter frame
    int type = ptPurchase;         // "Type": ptPurchase, ptEntrust or ptContBuy
    int contBuyType = 0;           // "ContBuyType" (Type 7): 0 no limit ("不限金额"), 1 up to contBuyMoney
    int64_t contBuyMoney = 0;      // "ContBuyMoney" (Type 7): the highest top-up amount in yuan
    std::array<int64_t, 2> multipleOption{0, 1};   // "multiple_option"
    int ct = 0;                    // "ct": 0 "中奖优先" ticked, else 1
    int lten = 0;                  // "lten": N of the chosen N串1
    QString issue;                 // "issue"
    QString selection;             // "code": the selection's banker form ("1=7$0=3/1"), sent packed
    QString description;           // "pdes": the plan description with its header
    QString codes;                 // "bcode": the code list, one "code:multiple" line a code, sent packed
    int64_t codeCount = 0;         // "bcount"
    bool cover = false;            // "cover": AllowRepeatNotRemind or RepeatBuyConfirmed
    std::optional<int> filtModel;  // "jcfiltmodel": 2 in mixed play; unset: not sent
    bool pickLinked = false;       // "jcftsyscustom" 0 or 1
};

namespace Purchase {
// The parameters of a jingcai proxy purchase, in the service's order (what JcProxyBuy sends).
TPlanParams JcProxyBuyParams(const TJcProxyBuyForm& form);
// The request id of a proxy-purchase Type: 7 for continuous buying, else 3.
int JcProxyBuyRequestId(int type);
[[nodiscard]] TKxReqJob* JcProxyBuy(QObject* owner, const TJcProxyBuyForm& form, Plans::TDone done);
}

// ---- single-match proxy purchase ------------------------------------------------------------
// DcProxyBuy: request "4" (api/Plans, request id 3) Type 3 upload now or 4 entrusted upload of
// the single-match page's codes. The reply is a TPlanResult with "fl", "rmb" and "cj" (what the
// purchase took) and the plan "id"; a plan already bought fails as a repeat unless "cover" was
// sent true. Parameters in the service's order: "fs", "mid", "number", "Type" (then "ltid" when
// the page sends one), "issue", "code", "pdes", "multiple", "ct", "bcode" (only when codes are
// given), "bcount", "lten", "cover", "filterservicefee".
struct TDcProxyBuyForm {
    bool fs = true;                // "fs": the selection was built
    QString mid;                   // "mid": the numbers of the selected matches, comma-separated
    int64_t number = 300;          // "number": the wanted number of codes
    int type = ptPurchase;         // "Type": ptPurchase (upload now) or ptEntrust
    int ltid = 0;                  // "ltid": first for win/lose (2), else right after "Type"; 0: not
                                   // sent (win/draw/lose)
    QString issue;                 // "issue"
    QString expression;            // "code": the bet expression, sent packed
    QString description;           // "pdes": the plan description with its first line
    int64_t multiple = 1;          // "multiple"
    int ct = 0;                    // "ct": 0 "中奖优先" ticked, else 1
    std::optional<QString> codes;  // "bcode" (sent packed): the code list, one code a line; unset:
                                   // not sent (the service makes the smart filter's codes again)
    int64_t codeCount = 0;         // "bcount"
    int lten = 0;                  // "lten": N of the pass type
    bool cover = false;            // "cover"
    int feeOption = 0;             // "filterservicefee": 0 the Fenlo币 fee, 1 5% of the profit
};

namespace Purchase {
// The parameters of a single-match proxy purchase, in the service's order.
TPlanParams DcProxyBuyParams(const TDcProxyBuyForm& form);
[[nodiscard]] TKxReqJob* DcProxyBuy(QObject* owner, const TDcProxyBuyForm& form, Plans::TDone done);
}

// ---- buying a saved plan again --------------------------------------------------------------
// BuyAgain: request "4" (api/Plans, request id 1) "Type" 1 with "bte" true: the bet log buys the
// user's saved or tested plan "tpid" again by proxy; "pttype" names the purchase (3 upload now,
// 4 entrusted upload, 7 continuous buying, jingcai only). The service buys the codes it keeps
// for that plan; the reply is a TPlanResult with "fl", "rmb" and "cj" (what the purchase took).
// "cover" is always true. Parameters in the service's order:
//   single match  "Type", "ltid" (3 for a score plan), "multiple", "bte", "tpid", "pttype",
//                 "cover", "filterservicefee"
//   choose 9      "Type", "ltid" 20, "bte", "tpid", "pttype", "multiple", "cover"
//   jingcai       "Type", "ltid" 10, "bte", "tpid", "pttype", then for pttype 4
//                 "multiple_option", for pttype 7 "EntrustCalc" true, "FirstBuy" true,
//                 "ContBuyType", "ContBuyMoney"; "cover"; "jcfiltmodel" 2 for a mixed plan.
//                 No "multiple".
struct TBuyAgainForm {
    int ltid = LotKind::DcSpf;     // "ltid": 1, 2, 3 (score plans), 10 or 20
    int64_t planId = 0;            // "tpid": the order number of the plan
    int pttype = ptPurchase;       // "pttype": ptPurchase, ptEntrust or (jingcai) ptContBuy
    int64_t multiple = 1;          // "multiple" (single match, choose 9)
    int feeOption = 0;             // "filterservicefee" (single match): 0 the Fenlo币 fee, 1 5% of the profit
    std::array<int64_t, 2> multipleOption{0, 1};   // "multiple_option" (jingcai, pttype 4)
    int contBuyType = 0;           // "ContBuyType" (jingcai, pttype 7): 0 no limit, 1 up to contBuyMoney
    int64_t contBuyMoney = 0;      // "ContBuyMoney" (jingcai, pttype 7)
    bool mixed = false;            // "jcfiltmodel" 2: a jingcai plan of "混合过滤"
};

namespace Purchase {
// The request id of buying a plan again.
constexpr int BuyAgainRequestId = 1;
// The parameters of buying a plan again, in the service's order (what BuyAgain sends).
TPlanParams BuyAgainParams(const TBuyAgainForm& form);
[[nodiscard]] TKxReqJob* BuyAgain(QObject* owner, const TBuyAgainForm& form, Plans::TDone done);
}

// ---- batch proxy purchase of grouped single-match selections --------------------------------
// BatchFilter: the short-key request "batchfilter.dcspf" of the batch frame: every group of the
// batch is filtered down to its count by the service and bought by proxy, as one task. The reply
// carries "fl", "rmb" and "cj" (what the task took). Parameters in the service's order:
// "group_intleap", "group_leap", "match_interval", "make_multiple", "make_mode", "make_type",
// "make_charge", "upload_mode", "issue", "ltid", "batch" ([{"mid", "count", "code"}]).
struct TBatchGroupForm {
    QString mid;          // "mid": the group's match numbers, comma-separated
    int64_t count = 0;    // "count": the codes the group keeps after filtering
    QString code;         // "code": "SPF|selection|N*1" (win/lose: "SF|...")
};

struct TBatchFilterForm {
    QString intleap;           // "group_intleap": the skips per group position joined by ","
    int64_t leap = 0;          // "group_leap": the skip between groups
    int64_t interval = 0;      // "match_interval": kick-off interval minutes (0: none)
    int64_t multiple = 1;      // "make_multiple"
    int mode = 4;              // "make_mode": N of N串1
    int makeType = 1;          // "make_type": 0 "中奖优先", 1 "奖金优先" (win/lose: 1)
    int charge = 0;            // "make_charge": 0 the coin fee, 1 5% of each group's profit
    int upload = 0;            // "upload_mode": 0 upload now, 1 entrusted
    QString issue;             // "issue"
    int ltid = 1;              // "ltid": 1 win/draw/lose, 2 win/lose
    std::vector<TBatchGroupForm> groups;   // "batch", in group order
};

struct TBatchFilterResult : TApiStatus {
    double fl = 0;    // "fl": coins taken
    double rmb = 0;   // "rmb": cash taken (yuan)
    double cj = 0;    // "cj": prize vouchers taken (yuan)
};

namespace Purchase {
// The parameters of a batch task, in the service's order (what BatchFilter sends).
TPlanParams BatchFilterParams(const TBatchFilterForm& form);
[[nodiscard]] TJsonReqJob* BatchFilter(QObject* owner, const TBatchFilterForm& form,
                                       std::function<void(const TBatchFilterResult&)> done);
}

// ---- choose-9 proxy purchase ----------------------------------------------------------------
// R9Purchase: request "4" (api/Plans, request id 3) Type 3 upload now or 4 entrusted upload of
// the choose-9 page's codes ("ltid" 20). The reply is a TPlanResult with "fl", "rmb" and "cj"
// (what the purchase took) and the plan "id"; a plan already bought fails as a repeat unless
// "cover" was sent true. Parameters in the service's order: "fs" (always true: the service tells
// an imported code list by its missing "|"), "mid", "number", "multipar" (parameter groups only),
// "Type", "ltid", "issue", "code", "bo", "pdes", "multiple", "bcount" and "bcode" (only when
// codes are given), "ct", "cover".
struct TR9PurchaseForm {
    QString mid;                   // "mid": the numbers of the selected matches, comma-separated
    int64_t number = 300;          // "number": the wanted number of codes
    std::optional<Json> groups;    // "multipar": the parameter groups; unset: not sent
    int type = ptPurchase;         // "Type": ptPurchase (upload now) or ptEntrust
    QString issue;                 // "issue"
    QString code;                  // "code": the choose-9 expression or the imported code list, packed
    QString prizeRange;            // "bo": "min-max" in whole numbers
    QString description;           // "pdes": the plan description
    int64_t multiple = 1;          // "multiple"
    std::optional<QString> codes;  // "bcode" (sent packed): the code list, one code a line; unset:
                                   // neither it nor "bcount" is sent (the service makes the smart
                                   // filter's codes again)
    int64_t codeCount = 0;         // "bcount"
    int ct = 0;                    // "ct": 0 "中奖优先" ticked, else 1
    bool cover = false;            // "cover"
};

namespace Purchase {
// The parameters of a choose-9 proxy purchase, in the service's order.
TPlanParams R9PurchaseParams(const TR9PurchaseForm& form);
[[nodiscard]] TKxReqJob* R9Purchase(QObject* owner, const TR9PurchaseForm& form, Plans::TDone done);
}
