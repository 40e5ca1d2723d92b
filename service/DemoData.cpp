/*
 * Turns a date into a repeatable random generator and match times.
 */
#include "DemoData.h"


namespace vsvc {

std::mt19937 demoRandom(const QDate& day, unsigned salt)
{
    return std::mt19937(unsigned(day.toJulianDay()) * 2654435761u ^ (salt * 40503u + 17u));
}

QDateTime demoKickOff(const QDate& today, int dayOffset, int slot)
{
    const QDateTime first(today.addDays(dayOffset), QTime(12, 0));
    // Slot 28 gives 23:40, slot 29 gives 00:05 the next day.
    return first.addSecs(qint64(slot) * 25 * 60);
}
}
