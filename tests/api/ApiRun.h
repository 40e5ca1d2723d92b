#pragma once
// What the api tests share: the local service for the suite and the demo account's sign-in. A
// test runs one api call to its end with Api::RunAndGet (api/ApiEvent.h).
#include "SuiteService.h"

#include "api/ApiEvent.h"
#include "base/net/uReq.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

class ApiTest : public SuiteService {
protected:
    void SetUp() override
    {
        SetAppTerminating(false);
        UseService();
        UnSignInHandler = {};
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
    }
    // The blocking long-key sign-in of the log-in dialog.
    static bool SignIn(const char* name = "demo", const char* password = "demo123")
    {
        TNonThreadedReqJob job;
        job.OwnRequest.setMethod(QStringLiteral("1"));
        job.OwnParams.params() = Json{{"Username", name}, {"Password", password}, {"Version", "2.6.0.0"}, {"logid", 0}};
        job.Execute();
        return job.FOK;
    }
};
