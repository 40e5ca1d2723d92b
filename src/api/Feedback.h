#pragma once
// api/Feedback: the user's suggestion, exchange "8" (long keys, id 8): "suggest" the text as the
// user wrote it -> an empty object. Main thread; the call returns its request job NOT started
// (connect if needed, then Run()), and the end event hands a TFeedbackResult to done on the main
// thread, bound to owner when one is given (skipped once it has been destroyed).

#include "api/ApiEvent.h"
#include "base/net/uReq.h"

#include <QString>
#include <functional>

struct TFeedbackResult : TApiStatus {};

namespace Feedback {
[[nodiscard]] TKxReqJob* Suggest(QObject* owner, const QString& text, std::function<void(const TFeedbackResult&)> done);
}
