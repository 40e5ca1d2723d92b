/*
 * Turns configured time windows into records and tests whether a moment lies inside one.
 */
#include "base/state/uEndSellVar.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "base/state/unt_ShareFunc.h"

REndSellTimes LoadEndSellTimes(const Json& array)
{
    REndSellTimes times;
    if (!array.is_array())
        return times;
    times.reserve(array.size());
    for (const Json& item : array) {
        REndSellTime t;
        // The null fallback marks an unreadable time, which InEndSellTime detects with isValid().
        t.StartTime = ParseDateTime(JsonRead::Text(item, "starttime"), TDateTime());
        t.EndTime = ParseDateTime(JsonRead::Text(item, "endtime"), TDateTime());
        t.memo = JsonRead::Text(item, "memo");
        times.push_back(t);
    }
    return times;
}

bool InEndSellTime(const REndSellTime& time, const TDateTime& now)
{
    if (!time.EndTime.isValid())
        return false;
    // For 09:00 to 10:00, exactly 10:00:00 is still inside; with a null start, 03:00 is too.
    return (!time.StartTime.isValid() || time.StartTime <= now) && now <= time.EndTime;
}

bool InEndSellTime(const REndSellTime& time)
{
    return InEndSellTime(time, QDateTime::currentDateTime());
}
