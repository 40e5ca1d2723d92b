#pragma once
// api/Recommend: the system recommendation of jingcai two-match tickets.
//
//   RateSetMulti  short key "JcRateSetMulti": "jtlot" (the play: 0 win/draw/lose, 2 mixed),
//                 "mid" (comma list of match ids), "jtcount" (units to share) -> "codes", the
//                 recommended tickets one a line ("code" or "code:units")
//   MatchData     GET "/bf/jc/spf/" + a comma list of match ids or an issue: the SPs, handicap
//                 SPs, market odds and handicaps of the matches ("result.matchs.C.list"), which
//                 the recommendation core (lottery/uJcSysCalc) weighs
//
// Main thread. Each call returns its job NOT started (connect if needed, then Run() it, or hand
// it to RunRequestAndWait); done gets the typed result on the main thread, bound to owner when
// one is given. Members are read through base/wire/JsonRead.

#include "api/ApiGet.h"
#include "base/net/uReq.h"
#include "lottery/uJcSysCalc.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TRateSetMultiResult : TApiStatus {
    // The tickets as sent, each "code[:units]"; a line whose code is not one position per chosen
    // match of "3", "1", "0", "7", "5", "4" and "#" is dropped (the service's text is outside
    // input).
    QStringList codes;
    bool noTickets = false;   // refused because no ticket clears the thresholds
};

struct TJcMatchDataResult : TApiStatus {
    std::vector<TJcMatchData> matches;
};

namespace Recommend {

[[nodiscard]] TJsonReqJob* RateSetMulti(QObject* owner, int jtlot, const QString& mids, int64_t units,
                          std::function<void(const TRateSetMultiResult&)> done);

// idsOrIssue: a comma list of match ids or an issue, sent as it is (only digits and commas are
// accepted: anything else fails at once, without a request).
[[nodiscard]] TApiGetJob* MatchData(QObject* owner, const QString& idsOrIssue, int timeoutMs,
                      std::function<void(const TJcMatchDataResult&)> done);

// The valid ticket lines of a "codes" text for n chosen matches.
QStringList ValidTicketLines(const QString& codes, int n);
}
