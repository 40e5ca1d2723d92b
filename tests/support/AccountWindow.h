#pragma once
// The account centre opened as its user sees it: shown, the balance answer ("5") taken over and
// what it loads after it (the cash page, the experience sharing) in.
#include "account/frmAccount.h"
#include "account/uAccBankTab.h"
#include "account/uAccExperienceTab.h"
#include "account/uAccPartnerTab.h"
#include "account/uAccProfileTab.h"
#include "account/uAccRecordsTab.h"
#include "account/uAccVoucherTab.h"

#include <QTest>
#include <memory>

// True once w shows the signed-in user and waits for nothing.
inline bool AccountWindowSettled(TfmAccount& w, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return !w.lblusername->text().isEmpty() && !w.Waiting(); }, timeoutMs);
}

inline std::unique_ptr<TfmAccount> OpenAccountWindow()
{
    auto w = std::make_unique<TfmAccount>();
    w->show();
    AccountWindowSettled(*w);
    return w;
}
