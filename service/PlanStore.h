#pragma once
// The local service's plan store: request "4" of every play page, the plans and their code
// files under "/dl/co2/", the remarks ("modifyremark"), the filtering tips ("3005") and what a
// proxy purchase bought.
//
// Request "4" (long key, signed in) is open to every lottery: it dispatches on ("ltid",
// "Type") to a handler registered with registerPlanHandler; "ltid" missing counts
// LotKind::DcSpf (the single-match page sends none). A pair without a handler is refused.
// Each lottery kind registers its pairs from a file of its own (JcPlans.cpp: jingcai Types 0
// to 2; JcPurchase.cpp, JcProxyPurchase.cpp: its purchases; DcPlans.cpp: the single match;
// R9Plans.cpp: choose 9).
//
// How a handler keeps its plan: it reads and checks the parameters of its form, then calls
// keepPlan, which runs the repeat check, the handler's charge (service/PlanCharge.h for a
// purchase; service/Ledger.h for every balance change), the plan with its code file and the
// handler's own rows in ONE transaction, so two equal requests at once make one plan. A
// purchase calls buyPlan (service/PlanCharge.h) on top of it. planKey names "the same plan" for
// the repeat check: the handler picks the members that make two requests the same. A repeat is
// refused with the Type's repeat text (PlanProtocol::RepeatText, which the client recognises).
//
// Code files: "/dl/co2/<hash>" the plan's code list as the page made it ("code:multiple"
// lines); suffix "o" or "O" the plan's original selection (for jingcai its bet expression
// "SPF|form|N*1"), "f" the codes with ":multiple", "F" the codes one a line; all packed as the
// client reads them (EncodeCodeFile). A plan's files are its own: the hash (planFileHash) is
// the digest of its owner, its original selection and its codes, so a hash names one code
// text, an account's unchanged codes of one selection keep their hash, and another account's
// plan never shares it. The files are served to the plan's owner (the GET names the session in
// CodeFileSessionHeader, base/net/CodeDownload.h) and to everyone once the plan is public
// (PublicPlanFilesSql: what the winning query publishes).
//
// Tables: "plans" (id, account_id, ltid, type, issue, mid, original, hash, plan_key, number
// (codes), fl (coins charged), remark, created), "plan_codes" (hash, codes: the normalised
// code text) and "proxy_buys" (plan_id, ltid, amount, option_mode, option_value, cont_type,
// cont_money: what a proxy purchase of any lottery bought; a database that still has the
// jingcai-only "jc_proxy_buys" has its rows moved here at start) and "plan_records" (plan_id:
// the bet log's members of a plan, PlanRecord, written by storePlan with the plan).

#include "ServiceRoutes.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vsvc {

using PlanHandler = std::function<MethodResult(MethodCall& call, int ltid, int type)>;
// Registers the handler of one lottery's plan type (a later registration replaces). Answers the
// handler it replaces (a test wraps it to see what the client sent).
PlanHandler registerPlanHandler(int ltid, int type, PlanHandler handler);
// Registers the handler of a stored plan bought again from the bet log: a request "4" with
// "bte" true goes to it whatever its "ltid" and "Type" (service/BuyAgain.cpp). Answers the
// handler it replaces (a test wraps it to see what the client sent).
PlanHandler registerBuyAgainHandler(PlanHandler handler);

// What the bet log (request "7", service/PlanRecords.cpp) shows of a plan beyond the plan row:
// its status, action state, amounts, hits and prizes. storePlan writes it with the plan. Every
// request that stores a plan fills it through planRecordOf from what the plan is made of
// (PlanFacts); only the seeded demo plans write it by hand.
struct PlanRecord {
    bool given = false;      // false: storePlan takes DefaultPlanRecord(plan)
    int status = 0;          // "ts": 0 非代购 .. 10 已结算 (PlanProtocol::PlanStatusText)
    int action = 0;          // "ps"
    int progress = 1;        // "p": 1 hits and prizes not known yet, 3 prize not final
    int category = 1;        // "cat"
    int dctype = 0;          // "dctype": 3 a score plan
    bool deleted = false;    // "dl"
    bool downloadable = false;   // "cd"
    bool dg = false;         // a jingcai plan bought at once (the "dg" list)
    int filterChoice = 0;    // what "mkt"/"fkt" 1 or 2 selects (0: neither)
    QString cm;              // pass type, prize band or combination parameters
    QString ggt;             // jingcai category 5: the pass types
    QString mkt, fkt, sctd;  // the filter texts
    double co = 0;           // amount of the unfiltered plan (yuan)
    QString pr;              // filter ratio ("%" is added by the client)
    double ca = 0;           // amount after filtering
    double cb = 0;           // total invested
    int64_t hc = 0;          // winning codes
    int64_t ha = 0;          // matches hit
    int64_t tm = 1;          // multiple
    double ra = 0;           // prize at multiple 1
    double tb = 0;           // jingcai proxy bets: prize total
    double pbs = 0;          // estimated prize
    double coPrize = 0;      // prize the unfiltered compound won (the summary's first line)
    double coEstimate = 0;   // estimated prize of the unfiltered compound
    QString sp;              // SP list
    int64_t tmo = 0, tmv = 0;
    QDateTime saleEnd;       // when the last of its matches closes; invalid: not known
};

struct StoredPlan {
    int64_t accountId = 0;
    int ltid = 0;
    int type = 0;
    QString issue;
    QString mid;
    QString original;   // the selection as the "o" file serves it
    QString codes;      // the normalised code text ("code:multiple" lines, each ended by CR LF)
    QString planKey;    // what makes two requests "the same plan"
    int64_t count = 0;  // codes
    double fl = 0;      // coins charged
    PlanRecord record;  // the bet log's members
};

// What a plan is made of, as the request that stores it read it: the selection, the codes with
// their multiples, the multiple and the price bought, the SP list and the filter texts.
struct PlanFacts {
    // The selection's pass types ("3*1", "2*1,3*1"); choose 9: the prize band ("bo") or the text
    // of the JSON array of combination parameters.
    QString pass;
    int64_t selectionBets = 0;   // bets of the unfiltered selection (0: the plan's codes)
    int64_t units = 0;           // bets of the codes with their own multiples (0: one a code)
    int64_t multiple = 1;        // the multiple bought
    std::optional<int64_t> amount;   // a purchase's price in yuan, when not units x 2 x multiple
    QString sp;                  // SP list (jingcai and choose 9)
    QString fkt, mkt, sctd;      // the filter texts
    int filterChoice = 0;        // what "fkt"/"mkt" 1 or 2 selects
    int dctype = 0;              // single match: 3 a score plan
};

// The bet log's record of a plan (plan.type, plan.ltid, plan.count) made of facts, as the bet
// log, its row actions and the purchase of a plan again read it:
//   test (1), save (2)   "非代购"; a save "购买方案" (action 4), a test "即时过关" (0); "cb" a
//                        save's amount at its code multiples, 0 for a test (nothing is paid for
//                        it); a test's codes may be downloaded
//                        ("cd") only once its sale has closed (the bet log's list sets it then)
//   entrusted (4)        category 4, "修改对阵" (3): its matches may change until it is ticketed
//   bought at once (5)   category 5 with its pass types in "ggt", on the list of plans bought at
//                        once ("dg")
//   other purchases      category 1, "方案详情" (5)
// A purchase waits for its tickets ("等待做单") at its multiple, "cb" what it cost. "cm" the
// pass types as "N串1" ("单关" for 1*1; choose 9 the band as given), "co" the selection's bets x
// 2, "ca" the codes x 2 (one a code), "pr" FilterRatioText of the codes and the selection's bets;
// hits and prizes not known yet.
// Its sale end is the last kick-off of its matches in the match documents of today.
PlanRecord planRecordOf(const StoredPlan& plan, const PlanFacts& facts, const QDate& today);
// The record of a seeded demo plan: a test or save (Types 1, 2) "非代购", a purchase (any other
// Type) "等待做单" at multiple 1; amounts of its codes at 2 yuan a code, nothing filtered away,
// hits and prizes not known yet; a test's codes downloadable.
PlanRecord DefaultPlanRecord(const StoredPlan& plan);
// The pass types "N*1" (comma list) as the bet log shows them: "N串1", "单关" for 1*1.
QString PassTypeText(const QString& pass);
// The filter ratio of a plan that keeps codes of the selection's bets ("pr"): the rate the play
// pages show for that count (FilterRate::RateForAfterCount, rounded up, 100 at most).
QString FilterRatioText(int64_t codes, int64_t bets);

// The plan key of the demo account's seeded bet-log plans (service/PlanRecords.cpp) begins so;
// a plan a request made never has it.
inline constexpr const char* DemoPlanKeyPrefix = "demo-betlog:";

// The digest of a code text (upper-case MD5 hex): what makes two requests' codes the same.
QString codeTextHash(const QString& codes);
// The name of a plan's code files: the digest of its account, its original selection and its
// codes.
QString planFileHash(int64_t accountId, const QString& original, const QString& codes);
// When a plan's code files are everyone's (p: plans, r: plan_records): a plan other than a
// smart filter's whose hits are being counted, its issue's sale being over; the winning query
// shows the hash of such plans only.
inline constexpr const char* PublicPlanFilesSql = "(p.type <> 0 AND r.p <> 1)";
// Stores the plan and its code file; returns the plan id.
int64_t storePlan(ServiceDb& db, const StoredPlan& plan, const QDateTime& now);
// True when the account has a plan of that lottery, type and key.
bool planExists(ServiceDb& db, int64_t accountId, int ltid, int type, const QString& planKey);

// The code text the plan store keeps under a hash (what "/dl/co2/<hash>" serves, normal form);
// nullopt when it keeps none.
std::optional<QString> storedCodes(ServiceDb& db, const QString& hash);
// Gives a kept plan other codes (normal form) and original selection: their code files, the
// plan's hash and its number of codes. Joins the caller's transaction.
void replacePlanCodes(ServiceDb& db, int64_t planId, const QString& codes, int64_t count, const QString& original);

// Plans whose codes the service makes later (a syndicate placed without its codes,
// service/Partner.cpp) get them once their time has come: the bet log's list
// (service/PlanRecords.cpp) runs the maker for the account before it reads the plans. One maker;
// a later registration replaces it.
using DueCodesMaker = std::function<void(ServiceDb& db, int64_t accountId, const QDateTime& now)>;
void registerDueCodesMaker(DueCodesMaker maker);
void makeDueCodes(ServiceDb& db, int64_t accountId, const QDateTime& now);

// What keepPlan came to.
struct PlanKept {
    bool ok = false;
    bool repeat = false;   // the account has the plan and cover was false
    QString error;         // the refusal's text (for a repeat the Type's repeat text)
    int64_t id = 0;        // the plan's id when kept
    QString hash;          // its code files' name when kept
};
// What keepPlan runs inside its transaction after the repeat check: it may take what the plan
// costs and set plan.fl; a non-empty text refuses the plan (it must then have changed nothing).
using PlanChargeStep = std::function<QString(StoredPlan& plan)>;
// Keeps the plan unless the account has it already (and cover is false): the repeat check,
// charge, the plan with its code file and extra(id) (rows of the caller's own), all in one
// transaction. charge and extra may be empty.
PlanKept keepPlan(ServiceDb& db, StoredPlan plan, bool cover, const QDateTime& now,
                  const PlanChargeStep& charge = {}, const std::function<void(int64_t id)>& extra = {});

// The page's codes of request "4" Types 0 to 2 kept as a plan of the call's account, for every
// lottery kind, with the repeat check of "cover" (keepPlan):
// - keepFilteredCodes: a smart filter's plan (Type 0) of the codes it kept (plan.codes), their
//   prizes one a code, comma-separated. Answers "Info" (empty), "hash", "code" (plan.codes
//   packed), "bo" (prizes) and "id".
// - keepStoredCodes: a test (Type 1) or save (Type 2) plan; a save's coins (plan.fl) are taken
//   in the store's transaction by chargeSaveCoins (service/PlanCharge.h), a balance short of them
//   refusing it. Answers "Info", "hash" (the plan's files), "id" and for a save "fl".
MethodResult keepFilteredCodes(MethodCall& call, const StoredPlan& plan, const QString& prizes);
MethodResult keepStoredCodes(MethodCall& call, StoredPlan plan);

// What a proxy purchase bought, kept beside its plan in "proxy_buys".
struct ProxyBuy {
    int64_t amount = 0;        // the plan amount (yuan)
    int64_t optionMode = 0;    // the multiple option: its mode ...
    int64_t optionValue = 0;   // ... and value
    int64_t contType = 0;      // continuous buying: 0 no limit, 1 up to contMoney
    int64_t contMoney = 0;
};
void storeProxyBuy(ServiceDb& db, int64_t planId, int ltid, const ProxyBuy& buy);
}
