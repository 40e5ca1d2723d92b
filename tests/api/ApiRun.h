#pragma once
// What the api tests share: the local service for the suite, the demo account's sign-in, and a
// runner that takes one api call's job to its end.
//
// RunApi runs one api call's job to its end with the message loop running, and hands back the typed
// result its end event delivered (nullopt when none came).
#include "SuiteService.h"

#include "base/net/uReq.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

template <typename Result, typename Call>
std::optional<Result> RunApi(Call call)
{
    std::optional<Result> out;
    TReqThread* job = call([&out](const Result& r) { out = r; });
    QPointer<QThread> guard(job);
    job->Run();
    EXPECT_TRUE(WaitThreadWithMessages(guard.data()) || guard.isNull());
    return out;
}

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
