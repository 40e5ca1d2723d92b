#pragma once
// Runs one api call's job to its end with the message loop running, and hands back the typed
// result its end event delivered (nullopt when none came).
#include "base/net/uReq.h"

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
