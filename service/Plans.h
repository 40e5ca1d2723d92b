#pragma once
// The local service's plans: request "4" of every play page, the plan store, the code files
// under "/dl/co2/", the remarks ("modifyremark") and the filtering tips ("3005").
//
// Request "4" (long key, signed in) is open to every lottery: it dispatches on ("ltid",
// "Type") to a handler registered with registerPlanHandler; "ltid" missing counts 1 (the
// single-match page sends none). A pair without a handler is refused. This module registers
// jingcai ("ltid" 10) Types 0 to 2:
//   0 smart filter   "code": the packed request form ("1=7$0=3/1"), "lten" N, "mid" the match
//                    ids, "number" the wanted count, "ct" 0 likeliest first / 1 highest prize
//                    first. The form is expanded as "SPF|form|N*1" (bankers in every ticket)
//                    and thinned to "number" codes by the SPs of the matches; answers "code"
//                    (packed "code:1" lines), "bo" (the prizes), "hash", "id".
//   1 test           "bcode"/"bcount": the page's codes, stored as a test plan; answers
//                    "hash", "id", "Info".
//   2 save           as a test, charged "fl" = the sum over codes of multiple + 9 coins (a
//                    balance short of it is refused); answers "hash", "id", "fl", "Info".
// Without "cover" true, a plan the account already made (same type and key) is refused with
// its type's repeat text (the client's own, Plans::RepeatText of api/Plans.h).
//
// How another plan type plugs in (purchases, other lotteries): a module of its own registers
// its (ltid, Type) pairs from its VORNEX_SERVICE_MODULE. Its handler reads the parameters of
// its form, checks and charges what it must (service/Ledger.h for every balance change, in one
// transaction with the change; a purchase takes its price and coin fee with chargePlan,
// service/PlanCharge.h, inside that transaction), and keeps the plan with storePlan, so that the plan's code
// file, its remark and the repeat check work for it as for these. planKey names "the same
// plan" for the repeat check; a purchase picks the members that make two requests the same.
//
// Code files: "/dl/co2/<hash>" the plan's code list as the page made it ("code:multiple"
// lines); suffix "o" or "O" the plan's original selection (for jingcai its bet expression
// "SPF|form|N*1"), "f" the codes with ":multiple", "F" the codes one a line; all packed as the
// client reads them (EncodeCodeFile). The hash is the digest of the code text, so unchanged
// codes keep their hash.
//
// Tables: "plans" (id, account_id, ltid, type, issue, mid, original, hash, plan_key, number
// (codes), fl (coins charged), remark, created) and "plan_codes" (hash, codes: the normalised
// code text).

#include "ServiceRoutes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace vsvc {

using PlanHandler = std::function<MethodResult(MethodCall& call, int ltid, int type)>;
// Registers the handler of one lottery's plan type (a later registration replaces).
void registerPlanHandler(int ltid, int type, PlanHandler handler);

// ---- the plan store ------------------------------------------------------------------------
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
};

// The digest the code files are named by (upper-case MD5 hex of the code text).
QString codeTextHash(const QString& codes);
// Stores the plan and its code file; returns the plan id.
int64_t storePlan(ServiceDb& db, const StoredPlan& plan, const QDateTime& now);
// True when the account has a plan of that lottery, type and key.
bool planExists(ServiceDb& db, int64_t accountId, int ltid, int type, const QString& planKey);

// ---- jingcai codes -------------------------------------------------------------------------
// A code list's text read line by line ("code[:multiple]", blanks and empty lines ignored),
// each code of `positions` characters from "310754#", each multiple 1 to 999999, into its
// normal form (every line "code:multiple" ended by CR LF). False for any other line.
struct CodeList {
    QString text;            // normal form
    int64_t count = 0;       // codes
    int64_t multiples = 0;   // the sum of the multiples
};
bool normaliseJcCodes(const QString& text, int positions, CodeList& out);

// The code list of a jingcai request "4" that sends its codes (test, save, purchases): "mid"
// (at least two matches), "issue", "lten", "code" (the packed selection), "bcode" (the packed
// code list over the positions of "mid") and "bcount" (its number of codes). Empty error when
// they fit; else the refusal's text.
struct JcPlanCodes {
    QString error;
    QString mid;
    QString issue;
    QString original;   // the bet expression "SPF|selection|lten*1", as the "o" file serves it
    CodeList codes;
    QString hash;       // codeTextHash of the codes
    QString key;        // issue, matches and codes: the same plan for the repeat check
};
JcPlanCodes readJcPlanCodes(const Json& params);

// SPs of one selected match, indexed by the pick byte: 3, 1, 0 plain, 7, 5, 4 handicap.
using JcMatchSp = std::array<double, 8>;

struct ThinOrder {
    enum : int { Likeliest = 0, HighestPrize = 1 };
};

struct ThinResult {
    bool ok = false;
    QString error;
    int64_t total = 0;         // codes of the expansion
    int64_t kept = 0;
    QString codes;             // normal form, "code:1" lines in expansion order
    QString prizes;            // one prize a code, comma-separated (2 decimals)
};

// The most codes an expansion may make, and the most a thinning keeps.
constexpr int64_t kMaxExpandedCodes = 4000000;
constexpr int64_t kMaxKeptCodes = 100000;

// Expands the request form at N with its bankers and keeps `number` codes: ct Likeliest keeps
// the codes of the smallest SP product (the likeliest), HighestPrize those of the largest;
// ties go to the earlier code. sps[k] are the SPs of selected match k (a code's length is
// sps.size()); an SP of 0 or below counts 1.
ThinResult thinJcCodes(const QString& form, int lten, const std::vector<JcMatchSp>& sps, int64_t number, int ct);
}
