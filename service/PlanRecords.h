#pragma once
// The bet log's plan records (service/PlanRecords.cpp) and the seeded plans, for any account.

#include "ServiceDb.h"

#include <QDate>
#include <cstdint>
#include <string>

namespace vsvc {

// The bet log's record members of stored plans: select PlanRecordColumns from plans "p" joined
// with their plan_records "r" and hand each row to planRecordJson.
extern const std::string PlanRecordColumns;
Json planRecordJson(const Json& row);
// SQL over a plan_records row "r": the prize won as the lists show it ("tb" when above 0, else
// "ra" x "tm") and the money put in as the proxy-bet list shows it ("cb" when above 0, else
// "ca" x "tm").
extern const std::string PlanPrizeSql;
extern const std::string PlanInvestedSql;
// The summary over the plans of "FROM ... WHERE ..." (same aliases): the row with "c" (plans)
// and "s1" to "s8"; planSummary turns it into a reply's "s". For the plans bought at once (the
// proxy-bet list, "dg") "s2" and "s3" add what that list's columns show (PlanInvestedSql,
// PlanPrizeSql); for every other plan the unfiltered compound's amount and prize.
Json planSums(ServiceDb& db, const std::string& fromWhere, const Json& args);
Json planSummary(const Json& sums);
// A list reply: "c", "p", "l" and "s" (planSummary of sums).
Json listReply(int64_t count, int64_t pages, Json list, const Json& sums);

// Settled and open plans of every kind on the demo match documents of the last two months for
// the account (what the "demo" account's bet log lists); salt varies the picks. Does nothing
// when the account has them already.
void fillDemoPlansOf(ServiceDb& db, int64_t accountId, const QDate& today, unsigned salt);
// The choose-9 record plans of the account on the oldest listed choose-9 issue: 14-position codes
// with nine right, exactly eight right and fewer (keys DemoPlanKeyPrefix + "r9rec-" + nine, eight,
// none, comb). Does nothing when the account has them already.
void fillR9RecordPlansOf(ServiceDb& db, int64_t accountId, const QDate& today);
}
