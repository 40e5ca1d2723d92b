#pragma once
// The single-match win/draw/lose play page (kind LotKind::DcSpf) on the single-match skeleton
// (TfaDcPage): its profile, its match list (reloaded from MatchDataUrl + "spf" before every
// load) and the one call that loads it. The settings live under "TfaDcSpf".
//
// Main thread only.

#include "single/fraDcPage.h"
#include "lottery/uDcList.h"

class TfaDcSpf : public TfaDcPage {
    Q_OBJECT
public:
    explicit TfaDcSpf(QWidget* AOwner = nullptr);

    // What this page is.
    static TDcPageProfile DcSpfProfile();

    void RefreshIssue() override;

    // The page's match list (its lock: PageUnitLock<TfaDcSpf>()).
    TDcList FList;
};
