#pragma once
// api/Winning: the public winning documents of the service, the only place their addresses are
// built and their answers read. Both are plain GETs below BaseUrl + "/wl" + the kind's path
// (LotTypeToPath: "" single match, "/dcsf", "/jc", "/jc/dg", "/r9"):
//
//   Query     other users' plans of one kind and issue, 20 a page:
//             "/spf/s" (real plans) or "/spf/t" (test plans), then, only with an issue,
//             "-" + issue + "-" + page [+ "/" + user] [+ "/" + chosemode + "/" + maketype + "/&." + syscusttype]
//             A jingcai issue (a sale day "yyyy-mm-dd") is sent as the seconds from 1970-01-01
//             to its midnight (negative before; a text that is no date counts 1899-12-30);
//             the other issues and the user name go as UTF-8 percent-encoded segments.
//             -> "c", "p", "l" (records), "b", "r", "rp", "rs", "kj", "updatetime", "i" (issues)
//   Ranking   the users with the highest winnings, 20 a page: "/spf/s-" + a (all time), m (this
//             month) or w (this week) [+ "-" + page above 1]   -> "c", "p", "l" ("u", "s1".."s5")
//
// Main thread. Each call returns its job NOT started (Run() it, or RunRequestAndWait); its end
// always reaches done on the main thread, also when the GET failed or brought no document
// (api/ApiGet.h); done is bound to owner when one is given. Members are read through
// base/wire/JsonRead: a missing member reads "", 0 or false.

#include "api/ApiGet.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// One plan of the winning query (a member of "l").
struct TWinningRecord {
    QString u;          // the user name as shown
    QString unall;      // the full user name
    QString cm;         // pass type; choose 9: prize band or combination parameters (a JSON array)
    QString fkt;        // jingcai filter kind
    int64_t dctype = 0; // single match: 3 a score plan
    QString mkt, sctd;  // filter kind, filter type
    QString mt;         // kick-off of the first match
    QString pr;         // filter ratio
    QString d;          // when the plan was made
    QString h;          // code-file hash; empty while the issue is on sale
    QString m;          // match ids, comma-separated
    QString pText;      // "p" as sent
    int64_t p = 0;      // progress: 1 not known yet, 3 not final
    bool dl = false;    // the user deleted codes
    double cb = 0;      // total invested
    double ca = 0;      // amount after filtering
    int64_t dg = 0;     // jingcai: 5 a plan bought at once
    int64_t co = 0;     // unfiltered amount
    QString tm;         // multiple (a text holding an integer)
    int64_t hc = 0;     // winning codes (choose 9: all right)
    QString ha;         // matches hit
    double ra = 0;      // prize at multiple 1
    double tb = 0;      // bought at once: prize total
    int64_t hc1 = 0;    // choose 9: codes with one wrong
    QString sp;         // SP list
    QString ggt;        // jingcai bought at once: the pass types
};

struct TWinningResult : TApiStatus {
    int64_t count = 0;                  // "c"
    int64_t pages = 0;                  // "p"
    std::vector<TWinningRecord> records;   // "l"; an entry that is no object is skipped
    double b = 0;                       // the issue's total prize
    double r = 0;                       // single match: the issue's prize factor
    double rp = 0;                      // choose 9: prize per bet
    int64_t rs = 0;                     // choose 9: 0 while the prizes are not out
    QString kj;                         // choose 9: the results
    QString updatetime;
    bool hasIssues = false;             // "i" was an array
    QStringList issues;                 // its texts, newest first
};

// What one winning query asks for.
struct TWinningQuery {
    uint8_t kind = 1;       // 1, 2, 10, 20
    bool dg = false;        // kind 10: the plans bought at once
    bool test = false;      // the test plans ("/spf/t")
    QString issue;          // empty: the service's newest issue, nothing else is sent
    int page = 1;           // below 1 counts 1
    QString user;
    int chosemode = 0;      // N of "N串1", 0 all
    int maketype = 0;       // 0 all, 1 or 2 the filter kind
    int syscusttype = 0;    // 0 all, 1 "自定义", 2 "系统推荐"
};

// One user of the ranking.
struct TWinnerRank {
    QString u;
    int64_t s1 = 0;   // invested
    double s2 = 0;    // won
    double s3 = 0;    // profit
    double s5 = 0;    // return rate, in per cent
};

struct TRankingResult : TApiStatus {
    int64_t count = 0;
    int64_t pages = 0;
    std::vector<TWinnerRank> records;
};

// The ranking's periods, in the order of its tabs.
enum class TRankPeriod { All, Month, Week };

namespace Winning {
// The seconds from 1970-01-01 00:00 to the midnight of a jingcai sale day (ParseDate; a text
// that is no date counts 1899-12-30).
int64_t JcIssueSeconds(const QString& issue);
// BaseUrl + the address of a query / a ranking page (above).
QString QueryAddress(const TWinningQuery& query);
QString RankingAddress(uint8_t kind, bool dg, TRankPeriod period, int page);

void ReadQuery(const Json& result, TWinningResult& r);
void ReadRanking(const Json& result, TRankingResult& r);

[[nodiscard]] TApiGetJob* Query(QObject* owner, const TWinningQuery& query,
                                std::function<void(const TWinningResult&)> done,
                                int timeoutMs = Api::DefaultGetTimeoutMs);
[[nodiscard]] TApiGetJob* Ranking(QObject* owner, uint8_t kind, bool dg, TRankPeriod period, int page,
                                  std::function<void(const TRankingResult&)> done,
                                  int timeoutMs = Api::DefaultGetTimeoutMs);
}
