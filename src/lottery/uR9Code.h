#pragma once
// The choose-9 code list: codes of 14 positions, "3", "1" or "0" at the nine picked matches and
// "#" at the others.

#include "lottery/uDcCode.h"

class TR9Code : public TDcCode {
public:
    // Accepts a line made only of "#", "*", "0", "1" and "3", every "*" becoming "#"; any other
    // character rejects the line (empty result).
    QString AddSelfStr(const QString& value) override;
    // Replay check against the first 14 items: a code wins when it hits 9 matches; sets the hit
    // flags; "总共中奖<n>注。". bonus (one winning bet's prize) does not enter the text.
    QString HitInfo(const TDcItems& items, int32_t bonus);
};
