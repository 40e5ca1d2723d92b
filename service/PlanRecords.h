#pragma once
// The seeded plans of the bet log (service/PlanRecords.cpp), for any account.

#include <QDate>
#include <cstdint>

namespace vsvc {

class ServiceDb;

// Settled and open plans of every kind on the demo match documents of the last two months for
// the account (what the "demo" account's bet log lists); salt varies the picks. Does nothing
// when the account has them already.
void fillDemoPlansOf(ServiceDb& db, int64_t accountId, const QDate& today, unsigned salt);
}
