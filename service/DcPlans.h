#pragma once
// The local service's single-match plans on the plan store (service/PlanStore.h): win/draw/lose
// (LotKind::DcSpf, sent without "ltid"), win/lose ("ltid" 2: picks "3" and "0" priced on the
// "/dz/dcsf" SPs) and correct score ("ltid" 3); request "4" Types 0 to 4.
//   0 smart filter   "code": the packed bet expression "SPF|banker$others|N*1" (items
//                    "k=picks" over the selected matches in order), "mid" the match numbers of
//                    the issue, "number" the wanted count, "ct" 0 likeliest first / 1 highest
//                    prize first. The expression is expanded and thinned (thinJcCodes) by the
//                    SPs of the issue's "/dz/spf" matches; answers "code" (packed, one code a
//                    line), "bo" (the prizes), "hash", "id", "Info".
//   1 test           the page's codes in "bcode" (one a line, "bcount" of them) when sent, else
//                    the smart filter's codes made again (the same hash); stored as a test plan;
//                    answers "hash", "bo", "id", "Info".
//   2 save           as a test, charged 10 Fenlo币 a code (PlanProtocol::DcSaveCost; nothing in
//                    a welfare window of the configuration for an account registered early
//                    enough) in the transaction that keeps it; answers also "fl".
//   3, 4 proxy purchase   the codes as a test takes them, bought at "multiple" (1 to 9999) for
//                    codes x 2 x multiple yuan through buyPlan (service/PlanCharge.h), with the
//                    coin fee unless "filterservicefee" is 1 (profit share) or the codes are the
//                    expression's whole expansion; the amount and multiple kept in "proxy_buys";
//                    answers "fl", "rmb", "cj" (what was taken), "id", "hash".
// Without "cover" true a plan made before (same type and key) is refused with its repeat text.

#include "JcPlans.h"

#include "base/state/uLotVar.h"

#include <QDate>
#include <QString>

namespace vsvc {

// The codes of a single-match request "4" that takes the page's codes (test, save and the
// purchases): "mid", "issue", "code" (the packed bet expression), and "bcode"/"bcount" or, without
// "bcode", the smart filter's codes made again from "number" and "ct". Empty error when they
// fit; else the refusal's text.
struct DcPlanCodes {
    QString error;
    QString mid;
    QString issue;
    QString expression;   // "SPF|...|N*1", as the "o" file serves it
    int lten = 0;
    int64_t selectionBets = 0;   // bets of the expression (the unfiltered plan)
    CodeList codes;       // one code a line
    QString prizes;       // one prize a code, comma-separated
    QString hash;         // codeTextHash of the codes
    QString key;          // issue, matches and codes: the same plan for the repeat check
};
// ltid: the play (LotKind::DcBf reads score codes, anything else win/draw/lose codes).
DcPlanCodes readDcPlanCodes(const Json& params, const QDate& today, int ltid = 0);

// The form and N (4 to 12) of a win/draw/lose or win/lose bet expression "SPF|form|N*1"; false
// for any other text.
bool splitDcExpression(const QString& expression, QString& form, int& lten, int ltid = LotKind::DcSpf);
// The SPs of the issue's matches of the play (win/draw/lose "/dz/spf", win/lose "/dz/dcsf") that
// "mid" (match numbers, comma-separated) names, in its order; false when one is unknown.
bool dcMatchSps(const QString& mid, const QString& issue, const QDate& today, std::vector<JcMatchSp>& out,
                int ltid = LotKind::DcSpf);
// How the play's selections are thinned: single-match prizes, codes without multiples, and
// only the play's picks ("310", win/lose "30").
ThinRule dcThinRule(int ltid);
}
