#pragma once
// api/Records: the exchanges about stored plans, the only place they are built and their
// answers read.
//
//   "7" (long key)               the bet log: one page of the user's plans of a lottery kind
//                                with the returns summary (BetLog)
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

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

struct TRemarkResult : TApiStatus {};

// One plan of the bet log (a member of "l"); a missing member reads "", 0 or false.
struct TPlanRecord {
    int64_t id = 0;        // "id" order number
    QString i;             // issue
    QString cm;            // pass type; choose 9: prize band or combination parameters
    QString ggt;           // jingcai category 5: pass types
    int64_t dctype = 0;    // single match: 3 a score plan
    QString mkt, fkt, sctd;
    int64_t co = 0;        // unfiltered amount
    QString pr;            // filter ratio
    double ca = 0;         // amount after filtering
    double cb = 0;         // total invested
    int64_t hc = 0;        // winning codes
    int64_t ha = 0;        // matches hit
    int64_t tm = 0;        // multiple
    double ra = 0;         // prize at multiple 1
    double tb = 0;         // jingcai proxy bets: prize total
    double pbs = 0;        // estimated prize
    int64_t p = 0;         // progress: 1 not known yet, 3 not final
    QString td;            // status text
    int64_t ts = 0;        // status code
    int64_t ps = 0;        // action state
    QString d;             // "yyyy-mm-dd hh:nn:ss"
    QString h;             // code file hash
    QString m;             // match ids
    QString sp;            // SP list
    bool dl = false;       // codes deleted
    bool cd = false;       // test codes may be downloaded
    int64_t cat = 0;       // category
    int64_t tmo = 0, tmv = 0;
    QString remark;
};

// The summary "s" of a bet-log query.
struct TBetLogSummary {
    int64_t s1 = 0;   // winning plans of the unfiltered compounds (read as a whole, halves to even)
    int64_t s2 = 0;   // invested in them
    double s3 = 0;    // their prize
    int64_t s4 = 0;   // winning plans after optimisation
    int64_t s5 = 0;   // invested in those
    double s6 = 0;    // their prize
    double s7 = 0;    // estimated prize after optimisation
    double s8 = 0;    // estimated prize of the compounds
};

struct TBetLogResult : TApiStatus {
    int tab = 0;                       // the request id: the tab (0 real, 1 test)
    int64_t count = 0;                 // "c"
    int64_t pages = 0;                 // "p"
    std::vector<TPlanRecord> records;  // "l": missing or no array is an empty page; an entry
                                       // that is no object is skipped
    bool hasSummary = false;           // "s" was there
    TBetLogSummary summary;
};

// What one bet-log request asks for.
struct TBetLogQuery {
    int page = 1;            // "p": below 1 counts 1
    int tab = 0;             // 0 real plans ("Type" 2), 1 test plans ("Type" 1)
    QDate start, end;        // "startdate", "enddate"
    bool jcFilterList = false;   // the jingcai list (not proxy bets): "fkt" instead of "mkt"
    int filter = 0;          // "fkt"/"mkt": 0 all, 1 or 2 the radio checked
    bool dg = false;         // the jingcai proxy-bet list
    int ltid = 1;            // the kind of the list (1, 2, 10, 20)
    int status = 0;          // "ts" on the real tab (status code + 1, 0 all); the test tab sends 0
    bool noPage = false;     // every plan on one page ("NoPage" true, "p" 1)
};

// A plan's code file.
struct TPlanCodeResult : TApiStatus {
    QString text;   // the decoded code text
};

namespace Records {
// The message of a code file that could not be fetched or decoded (errorCode: the HTTP status
// when one came, else 0).
extern const QString CodeFileFailedText;   // "计算号码获取失败！"

using TRemarkDone = std::function<void(const TRemarkResult&)>;
using TBetLogDone = std::function<void(const TBetLogResult&)>;

// The parameters of request "7" in the service's order: "p", "Type", "Dt" 5, "startdate",
// "enddate", "fkt" or "mkt", "dg", "ltid", "ts"[, "NoPage"].
Json BetLogParams(const TBetLogQuery& query);
// Request "7" with the tab as its request id.
[[nodiscard]] TKxReqJob* BetLog(QObject* owner, const TBetLogQuery& query, TBetLogDone done);
// The reply of request "7" read into result.
void ReadBetLog(const Json& value, TBetLogResult& result);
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
