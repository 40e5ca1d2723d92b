#pragma once
// The local service's jingcai plans (LotKind::Jc) on the plan store (service/PlanStore.h):
// request "4" Types 0 to 2, the code lists the page sends, and the thinning of a selection by
// its SPs.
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
// its type's repeat text; the check and the plan are one transaction (keepFilteredCodes,
// keepStoredCodes on the plan store). The jingcai
// purchases (JcPurchase.cpp, JcProxyPurchase.cpp) read their code lists with the readers below.

#include "ServiceRoutes.h"

#include "lottery/uLotVocab.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

namespace vsvc {

// ---- jingcai codes -------------------------------------------------------------------------
// A code list's text read line by line ("code[:multiple]", blanks and empty lines ignored),
// each code of `positions` characters from the alphabet ("310754#" for jingcai, "310#" for the
// single match), each multiple 1 to 999999, into its normal form (every line "code:multiple"
// ended by CR LF; without multiples, as the single-match lists are, "code" alone and a line
// with a multiple is refused). False for any other line.
struct CodeList {
    QString text;            // normal form
    int64_t count = 0;       // codes
    int64_t multiples = 0;   // the sum of the multiples
};
bool normaliseJcCodes(const QString& text, int positions, CodeList& out, QStringView alphabet = u"310754#",
                      bool multiples = true);

// The code list of a jingcai request "4" that sends its codes (test, save, purchases): "mid"
// (at least two matches), "issue", "lten", "code" (the packed selection), "bcode" (the packed
// code list over the positions of "mid") and "bcount" (its number of codes). Empty error when
// they fit; else the refusal's text. Without a selection (a syndicate's save sends its codes
// alone) the plan's selection is what its codes pick, so its record and content show them.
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
struct PlanFacts;
// What the bet log's record reads of a jingcai plan that sends its codes (the request's
// selection, code list, SPs, filter kind "jcfiltmodel" (2 mixed) and order "ct"); a purchase
// adds its multiple and price.
PlanFacts jcPlanFacts(const Json& params, const JcPlanCodes& in, const QDate& today);
// The jingcai filter type ("sctd") of a request: "系统推荐" when it was made under the system
// recommendation ("jcftsyscustom" 1), else "自定义".
QString jcFilterType(const Json& params);


// SPs of one selected match, indexed by the pick character minus '0': 3, 1, 0 plain, 7, 5, 4
// handicap. Other plays name their outcomes by stand-in characters of their own alphabet (the
// score plans: "0" to "9" and "A" to "O"), so there are kThinPickSlots slots.
constexpr size_t kThinPickSlots = 32;
using JcMatchSp = std::array<double, kThinPickSlots>;

// The SP list of a plan's matches as the bet log keeps it ("sp"): per match its plain SPs
// "3/1/0", with handicap followed by the handicap SPs "/7/5/4", the matches joined by ",".
QString spListText(const std::vector<JcMatchSp>& sps, bool handicap);
// The jingcai SP list (with the handicap SPs) of the matches "mid" names, as sold on today;
// empty when one of them is unknown.
QString jcSpList(const QString& mid, const QDate& today);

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
// sps.size()); an SP of 0 or below counts 1. A code's prize is its SP product rounded by
// priceRound (JcPriceRound, DcPriceRound); without multiples the lines are "code" alone.
ThinResult thinJcCodes(const QString& form, int lten, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                       double (*priceRound)(double) = JcPriceRound, bool multiples = true);

// How a thinning prices and writes its codes, and the prize range a kept code must lie in
// (both ends included, the prize as its 2-decimal text shows it).
struct ThinRule {
    double (*priceRound)(double) = JcPriceRound;
    bool multiples = true;   // "code:1" lines; false: "code" alone
    bool bounded = false;
    double low = 0, high = 0;
    // The pick characters a code may hold ('#' aside); each indexes sps by its distance from '0'.
    QStringView alphabet = u"310754";
    bool admits(double prize) const;
};
// thinJcCodes by a rule (its range and alphabet).
ThinResult thinJcCodes(const QString& form, int lten, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                       const ThinRule& rule);
// The same thinning over any stored bet expression (ExpandStoredCode: "SPF|form|N*1",
// "R9|bankers$others|9*1|b" ...) whose items name positions of sps, keeping only codes whose
// prize the rule admits; total counts the whole expansion.
ThinResult thinExpansion(const QString& expression, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                         const ThinRule& rule);
// The same over a given code list (one code of sps.size() characters a line, ":multiple"
// ignored): the codes the rule admits ranked and `number` kept in their order. A line that is
// no code of that length and alphabet refuses the list.
ThinResult thinGivenCodes(const QString& codes, const std::vector<JcMatchSp>& sps, int64_t number, int ct,
                          const ThinRule& rule);
}
