#pragma once
// The kick-off interval reminder of a page's picks, one routine for every page that asks it:
// with more than one match picked, the reminder not silenced (the page's BanIntervalRemind) and
// more than 60 whole minutes between the kick-off of the first and of the last picked match, the
// advice TBanIntervalDialog is shown; "确定" stores its "不再提醒" box as the page's
// BanIntervalRemind. The picks stand either way. Main thread only.

#include "base/state/uAppVar.h"

class TfaLottery;

// picked: the number of picked matches; first, last: the kick-offs of the first and the last.
// True when the reminder was shown.
bool CheckMatchInterval(TfaLottery* page, int picked, const TDateTime& first, const TDateTime& last);
