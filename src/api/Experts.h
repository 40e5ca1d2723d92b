#pragma once
// api/Experts: the expert recommendations of jingcai matches.
//
//   List     short key "3001": "ct" (0 today's picks, 1 recent record, 2 full record), "p" page
//            from 1, "pc" records a page (10) -> "p" pages, "c" records, "l" records
//   Matches  GET "/dz/jc/spf/" + a comma list of match ids -> "result.matchs.C.list", the
//            matches of a recommendation with league, colour, teams, SPs and result
//
// Main thread. Each call returns its job NOT started (connect if needed, then Run() it, or hand
// it to RunRequestAndWait); done gets the typed result on the main thread, bound to owner when
// one is given. Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "api/ApiGet.h"

#include <QString>
#include <functional>
#include <vector>

struct TExpertRecord {
    QString dt;        // the day (records)
    int64_t rc = 0;    // recommended matches
    int64_t ht = 0;    // matches hit (records)
    int64_t ac = 0;    // all matches of the day (full record)
    QString rcText;    // "rc" and "ht" as sent, for a record whose figures are no numbers
    QString htText;
    QString mc;        // comma list of the match ids
    QString co;        // comma list of the picks, one item per match
    QString pdt;       // publish time
};

struct TExpertsResult : TApiStatus {
    int64_t pages = 0;   // "p"
    int64_t count = 0;   // "c"
    std::vector<TExpertRecord> records;
};

struct TExpertMatch {
    int64_t color = 0;   // "cl": the league's colour (low 24 bits RGB)
    QString league;      // "name"
    QString code;        // "id": weekday digit and number
    QString time;        // "dt"
    QString home;
    QString away;        // "awary"
    QString sp3, sp1, sp0;
    QString result;      // "spf_rs": "3", "1", "0", "-1" or empty
    QString id;          // "i"
};

struct TExpertMatchesResult : TApiStatus {
    std::vector<TExpertMatch> matches;
};

namespace Experts {
enum : int { Today = 0, Recent = 1, Full = 2 };
constexpr int PerPage = 10;

[[nodiscard]] TJsonReqJob* List(QObject* owner, int ct, int page, std::function<void(const TExpertsResult&)> done);
// mc: the ids as the record holds them; only digits and commas make an address, anything else
// fails at once without a request.
[[nodiscard]] TApiGetJob* Matches(QObject* owner, const QString& mc, std::function<void(const TExpertMatchesResult&)> done,
                    int timeoutMs = Api::DefaultGetTimeoutMs);
}
