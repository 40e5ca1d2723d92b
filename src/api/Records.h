#pragma once
// api/Records: the exchanges about stored plans, the only place they are built and their
// answers read.
//
//   "modifyremark" (short key)   the remark of a stored plan: "ltid", "id", "remark"
//   GET CodeDownUrl + hash [+ suffix]   a plan's code file, decoded (DecodeCodeFile)
//
// Code-file suffixes: none, the code list as the page made it ("code:multiple" lines); "o" or
// "O" the plan's original selection; "f" the codes with ":multiple"; "F" the codes one a line.
//
// Main thread. Each call makes a request job and returns it NOT started: connect to it if
// needed, then Run() it, or hand it to RunRequestAndWait when the window must have the answer
// before it goes on. done runs on the main thread, bound to owner when one is given (skipped
// once owner has been destroyed). The GET's end always reaches done (api/ApiGet.h).

#include "api/ApiEvent.h"
#include "api/ApiGet.h"

#include <QString>
#include <functional>

struct TRemarkResult : TApiStatus {};

// A plan's code file.
struct TPlanCodeResult : TApiStatus {
    QString text;   // the decoded code text
};

namespace Records {
// The message of a code file that could not be fetched or decoded (errorCode: the HTTP status
// when one came, else 0).
extern const QString CodeFileFailedText;   // "计算号码获取失败！"

using TRemarkDone = std::function<void(const TRemarkResult&)>;
using TCodeDone = std::function<void(const TPlanCodeResult&)>;

// ltid: the lottery of the plan (jingcai 10, single match 1, win/lose 2, score 3, choose 9 20).
[[nodiscard]] TJsonReqJob* ModifyRemark(QObject* owner, int ltid, int64_t id, const QString& remark, TRemarkDone done);

// The address of a code file, CodeDownUrl + hash + suffix; empty unless hash is the 32 hex
// digits of a digest and suffix one of the kinds above (the hash comes from the service: it
// never names a path of its own).
QString CodeFileAddress(const QString& hash, const QString& suffix);
// The code file CodeFileAddress(hash, suffix); with no address it fails at once, without a
// request (errorCode 0).
[[nodiscard]] TApiGetJob* PlanCodeText(QObject* owner, const QString& hash, const QString& suffix, TCodeDone done,
                         int timeoutMs = Api::DefaultGetTimeoutMs);
// The typed result of one GET (what PlanCodeText hands to done).
TPlanCodeResult ReadCodeFile(const TApiGetReply& reply);
}
