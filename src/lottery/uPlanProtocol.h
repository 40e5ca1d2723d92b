#pragma once
// The texts and readers of the plan exchanges that the client and the local service share, so
// that what the service answers and what the client recognises are one definition. GUI-free and
// free of api/: api/ builds its requests and results on it, the service its replies.
//
//   plan types     the "Type" of request "4" is TProjType (base/state/uAppVar.h) and its
//                  "ltid" a LotKind (base/state/uLotVar.h)
//   repeat texts   the refusal of a plan asked for again without "cover", by Type: the client
//                  marks such a reply as a repeat (TPlanResult::repeat) and may ask and re-send
//   save cost      the coins a jingcai or single-match save costs (the single-match save free in
//                  a welfare window): the page's check and confirmation and the service's charge
//   plan status    the bet log's text of a plan's status code ("ts")
//   match list     the list of a jingcai match document's "result" ("matchs"."C"."list") and
//                  the SPs and odds of its matches
//
// Plain functions without state; any thread.

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uJcSysCalc.h"

class TJcCode;

#include <QString>
#include <cstdint>
#include <vector>

namespace PlanProtocol {
// The service's refusal of a plan of that Type asked for again without "cover": the smart
// filter (0), the test (1), the save (2), the proxy purchases (3, 4 and 7: the save's text) and
// the plan bought at once (5). Empty for the other types.
QString RepeatText(int type);
// True when error is the repeat text of that type.
bool IsRepeatError(int type, const QString& error);

// The text of a plan's status code ("ts": 0 "非代购" to 10 "已结算"); empty outside.
QString PlanStatusText(int64_t status);

// The system recommendation's refusal when no ticket clears the thresholds.
QString NoTicketsText();

// The Fenlo币 a jingcai save of `codes` codes costs, their multiples summing to `multiples`:
// 10 a code and 1 more for each multiple above 1 (the sum over the codes of multiple + 9).
int64_t JcSaveCost(int64_t codes, int64_t multiples);
// The same for the codes of a page's code list with their multiples.
int64_t JcSaveCost(const TJcCode& codes);

// A save of the single-match pages costs 10 Fenlo币 a code, nothing when free.
int64_t DcSaveCost(int64_t codes, bool free);
// True when a single-match save is free: welfare windows are configured, the account was
// registered (registered) not later than the welfare user date (userDate) and one window holds
// now (both ends included). An unreadable date is never free.
bool WelfareFree(const REndSellTimes& times, const TDateTime& userDate, const TDateTime& registered,
                 const TDateTime& now);

// The match list of a jingcai match document's "result"; null when it has none.
const Json* JcMatchList(const Json& result);
// The matches of a "/bf/jc/spf/" document's "result" (read through JsonRead: SPs and odds sent
// as numbers or as text).
std::vector<TJcMatchData> ReadJcMatchData(const Json& result);
}
