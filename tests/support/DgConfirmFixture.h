#pragma once
// The suite's local service, the skin and scripted boxes, and the play state a proxy-purchase
// confirmation reads (no bet-detail type, no vouchers, full preferential rates): what the
// confirmation's widget and real-window tests share.
#include "SuiteService.h"

#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"

#include <QApplication>

class DgConfirmFixture : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        SuiteService::SetUpTestSuite();
        ApplySkin(*qApp);
    }
    void SetUp() override
    {
        UseService();
        SetAppTerminating(false);
        LotDetType = dtNone;
        CurUser.CJB = 0;
        PreferentialRates = {1.0, 1.0, 1.0};
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScopedScriptedUi ui;
};
