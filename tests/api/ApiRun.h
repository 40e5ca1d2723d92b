#pragma once
// What the api tests share: the local service for the suite and the blocking sign-in
// (SignIn.h; SignIn() signs the demo account in). A test runs one api call to its end with
// Api::RunAndGet (api/ApiEvent.h).
#include "SignIn.h"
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
};
