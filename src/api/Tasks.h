#pragma once
// api/Tasks: the reward tasks exchange "gettask" (short keys, no parameters). Main thread; the
// call returns its request job NOT started (connect if needed, then Run()), and the end event
// hands a TTaskResult to done on the main thread, bound to owner when one is given (skipped once
// it has been destroyed). Members are read through base/wire/JsonRead.
//
// The answer: "dl" the binding tasks (each "utd_id" 1 mobile, 2 e-mail; "tu_id" not 0 once
// done) and "taskstatus" (0: the reward is still to be had). Without "dl" every task is done.

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>
#include <vector>

struct TTaskEntry {
    int64_t kind = 0;   // "utd_id": 1 mobile, 2 e-mail
    bool done = false;  // "tu_id" not 0
};

struct TTaskResult : TApiStatus {
    bool allDone = false;          // no "dl" in the answer (or the answer is no object)
    std::vector<TTaskEntry> tasks; // "dl", when it is a list
    int64_t taskStatus = -1;       // "taskstatus"; -1 when missing
};

namespace Tasks {
using TDone = std::function<void(const TTaskResult&)>;

[[nodiscard]] TJsonReqJob* GetTasks(QObject* owner, TDone done);
TTaskResult ReadReply(bool ok, const QString& errdesc, const Json& value);
}
