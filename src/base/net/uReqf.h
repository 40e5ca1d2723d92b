#pragma once
// Blocking request helpers for windows that need the answer before they go on.
//
//   TKxReqJobf job;
//   job.params()["rmb"] = 12.5;
//   job.setMethod("12");
//   job.setId(Json(12));
//   QString err, elapsed;
//   Json value;
//   if (!job.runkxreqjob(err, value, elapsed))
//       ShowErrorBox(err);
//
// runkxreqjob waits with the message loop running (WaitForRequestThread), so the caller must
// expect re-entry: other windows, timers and end events run meanwhile, and the not-signed-in
// retry of the job may show the log-in dialog inside the wait.

#include "base/net/uReq.h"

// The text runkxreqjob reports when the application closes before the answer has arrived.
extern const QString ReqAppClosingText;

class TKxReqJobf {
public:
    TKxReqJobf();
    // Frees the job; a job that is still running (the application closed during the wait) is
    // given up instead and frees itself when its exchange ends.
    ~TKxReqJobf();
    TKxReqJobf(const TKxReqJobf&) = delete;
    TKxReqJobf& operator=(const TKxReqJobf&) = delete;

    // The wrapped long-key job (FreeOnTerminate off). Null after a run that the closing
    // application cut short.
    TKxReqJob* KxReqJob;

    // The request's parameter object.
    Json& params() { return KxReqJob->RequestParams.params(); }
    void setMethod(const QString& method);
    // The request's "id".
    void setId(const Json& id);

    // Starts the job and waits for it with the message loop running. True when the exchange
    // succeeded; errdesc, Value and AElapsedTicks are the job's. False with ReqAppClosingText
    // when the application closed first (the job's results are then not read), and false with
    // a text when the wrapper was run before.
    bool runkxreqjob(QString& errdesc, Json& Value, QString& AElapsedTicks);
};

// Standard Base64 ("=" padding, no line breaks) of the low byte of each character; used for the
// target address of the signed-in web log-in.
QString EncodeBase64Text(const QString& text);
