#pragma once
// Configured time windows (the welfare windows of the single-match lotteries).

#include "base/state/uAppVar.h"

// One record per element of the array, in order: "starttime", "endtime" ("yyyy-mm-dd
// hh:nn:ss"; null when unreadable) and "memo". Anything but an array gives an empty list.
REndSellTimes LoadEndSellTimes(const Json& array);
// True when StartTime <= now <= EndTime by the machine's local clock (both ends included). An
// unreadable start counts as the earliest moment, an unreadable end as one long past.
bool InEndSellTime(const REndSellTime& time);
bool InEndSellTime(const REndSellTime& time, const TDateTime& now);
