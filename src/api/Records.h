#pragma once
// api/Records: the exchanges about stored plans, the only place they are built and their
// answers read.
//
//   "7" (long key)               the bet log: one page of the user's plans of a lottery kind
//                                with the returns summary (BetLog)
//   "modifyremark" (short key)   the remark of a stored plan: "ltid", "id", "remark"
//   "batchfilter.proj" (short key) the batch tab: one page of the user's batch-filter tasks (5 a
//                                page) with the summary of their plans (BatchTasks)
//   "batchfilter.log" (short key) the plans of one batch-filter task (BatchTaskPlans)
//   "4002" (short key)           replaces matches of an entrusted plan (ModifyMatches)
//   GET CodeDownUrl + hash [+ suffix]   a plan's code file, decoded (DecodeCodeFile)
//   GET the match document of a saved plan (PlanMatchData):
//       jingcai     BaseUrl + "/dz/jc/spf/" + ids          -> "matchs"."C"."list"
//       choose 9    BaseUrl + "/dz/zc/" + issue            -> "matchs".<issue>."list", "rp",
//                                                             "odds"."平均赔率"
//       single match, win/lose, score
//                   BaseUrl + "/dz/spf|dcsf|cbf/" + issue [+ "/" + ids]  -> "matchs".<issue>."list"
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
struct TModifyMatchesResult : TApiStatus {};

// What "4002" sends: kinds 1, 2 and 10 the plan's id with its new matches, choose 9 the plan's
// code-file key with its new selection text.
struct TModifyMatchesForm {
    int ltid = 10;
    int64_t id = 0;       // kinds 1, 2, 10: the plan's id
    QString mid;          // the new match keys (jingcai ids, single-match numbers), comma list
    QString fdt, ldt;     // earliest and latest kick-off "yyyy-mm-dd hh:nn:ss"
    QString msp;          // "w/d/l" per match, comma list
    QString mname;        // the match numbers as shown, comma list
    QString fedt;         // the earliest sale deadline "yyyy-mm-dd hh:nn:ss"
    QString hash;         // choose 9: the code-file key as the opener gave it
    QString issue;        // choose 9
    QString context;      // choose 9: "bankers$others|rest"
};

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

// One batch-filter task (a member of the batch tab's "l"); a missing member reads "" or 0.
struct TBatchTask {
    int64_t id = 0;      // "id" order number
    QString i;           // issue
    QString cm;          // pass type
    int64_t mkt = 0;     // filter kind: 1 likeliest first, 2 highest prize first
    int64_t mm = 0;      // multiple
    double ca = 0;       // amount of one multiple (the task's amount is mm x ca)
    int64_t gc = 0;      // groups
    QString gil;         // matches skipped inside a group
    QString gl;          // matches skipped between groups
    int64_t mi = 0;      // interval between a group's first and last match
    double ra = 0;       // prize won by the task's plans
    int64_t ms = 0;      // state: 0 making, 1 running, 2 partly settled, 3 settled, 4 withdrawn
    QString d;           // started "yyyy-mm-dd hh:nn:ss"
};

struct TBatchTaskList : TApiStatus {
    int64_t count = 0;                // "c"
    int64_t pages = 0;                // "p"
    std::vector<TBatchTask> tasks;    // "l" (an entry that is no object is skipped)
    bool hasSummary = false;          // "s" was there
    TBetLogSummary summary;
};

// What one batch-tab request asks for.
struct TBatchTaskQuery {
    int page = 1;          // "p": below 1 counts 1
    QDate start, end;      // "startdate", "enddate"
    int ltid = 1;          // 1 or 2
    int filter = 0;        // "mkt": 0 all, 1 or 2 the radio checked; kind 2 always sends 2
    bool noPage = false;   // every task on one page ("NoPage" true, "p" 1)
};

// The plans of one task.
struct TBatchTaskPlans : TApiStatus {
    int64_t taskId = 0;               // the task asked for
    bool hasList = false;             // the reply had an array "l"
    std::vector<TPlanRecord> plans;   // "l" in group order, "id" read from text
};

// A plan's code file.
struct TPlanCodeResult : TApiStatus {
    QString text;   // the decoded code text
};

// One match of a saved plan's match document; a missing member reads "" or 0.
struct TPlanMatch {
    QString i;           // jingcai: the match id
    QString id;          // jingcai: weekday digit and number; the other kinds: the match number
    QString name;        // league
    int64_t cl = 0;      // the league's colour (low 24 bits RGB)
    QString home, away;  // "home", "awary"
    QString let;         // single match, choose 9: handicap
    QString letball;     // jingcai: handicap
    QString dt, dtDg;    // kick-off; jingcai proxy-buy sale end ("dt_dg")
    QString spfRs;       // "spf_rs": "3", "1", "0", "-1", "*" or empty
    QString spfRqrs;     // jingcai "spf_rqrs": the handicap result
    QString sp3, sp1, sp0;         // "spf_sp3/1/0"
    QString rqsp3, rqsp1, rqsp0;   // jingcai "spf_rqsp3/1/0"
    QString spfSp;       // single match: the settled SP of the outcome
    QString rs;          // choose 9: result
    QString score;
    Json json;           // the entry as it came (the members of the score plans and the rest)
};

// Average odds of one choose-9 match (an element of "odds"."平均赔率").
struct TAverageOdds {
    bool given = false;   // the element is an object
    double oh = 0, od = 0, oa = 0;   // home win, draw, away win ("oh", "od", "oa")
};

// The match document of a saved plan.
struct TPlanMatchSet : TApiStatus {
    int kind = 0;                    // the lottery kind asked for
    std::vector<TPlanMatch> matches; // the kind's "list", in list order
    QString rp;                      // choose 9: the issue's "rp"
    QString dtDg, dtMk;              // choose 9: the issue's proxy-buy and entry deadlines
    // choose 9: the issue's "odds"."平均赔率" in array order (none when missing); a match
    // numbered n has element n - 1.
    std::vector<TAverageOdds> averageOdds;
};

namespace Records {
// The message of a code file that could not be fetched or decoded (errorCode: the HTTP status
// when one came, else 0).
extern const QString CodeFileFailedText;   // "计算号码获取失败！"

using TRemarkDone = std::function<void(const TRemarkResult&)>;
using TBetLogDone = std::function<void(const TBetLogResult&)>;

// The parameters of request "7" in the service's order: "p", "Type", "Dt" 5, "startdate",
// "enddate", "fkt" or "mkt", "dg", "ltid"[, "NoPage"], "ts".
Json BetLogParams(const TBetLogQuery& query);
// Request "7" with the tab as its request id.
[[nodiscard]] TKxReqJob* BetLog(QObject* owner, const TBetLogQuery& query, TBetLogDone done);
// The reply of request "7" read into result.
void ReadBetLog(const Json& value, TBetLogResult& result);
using TCodeDone = std::function<void(const TPlanCodeResult&)>;

// The parameters of "batchfilter.proj" in the service's order: "p", "Dt" 5, "startdate",
// "enddate", "ltid", "mkt"[, "NoPage"].
Json BatchTasksParams(const TBatchTaskQuery& query);
using TBatchTasksDone = std::function<void(const TBatchTaskList&)>;
[[nodiscard]] TJsonReqJob* BatchTasks(QObject* owner, const TBatchTaskQuery& query, TBatchTasksDone done);
void ReadBatchTasks(const Json& value, TBatchTaskList& result);
using TBatchTaskPlansDone = std::function<void(const TBatchTaskPlans&)>;
// "batchfilter.log" with "id" the task.
[[nodiscard]] TJsonReqJob* BatchTaskPlans(QObject* owner, int64_t taskId, TBatchTaskPlansDone done);
void ReadBatchTaskPlans(const Json& value, TBatchTaskPlans& result);

// ltid: the lottery of the plan (jingcai 10, single match 1, win/lose 2, score 3, choose 9 20).
[[nodiscard]] TJsonReqJob* ModifyRemark(QObject* owner, int ltid, int64_t id, const QString& remark, TRemarkDone done);

// The parameters of "4002" in the service's order: "ltid"; kinds 1, 2, 10 "id", "mid", "fdt",
// "ldt", "msp", "mname", "fedt"; choose 9 (20) "fedt", "hash", "issue", "context".
Json ModifyMatchesParams(const TModifyMatchesForm& form);
using TModifyMatchesDone = std::function<void(const TModifyMatchesResult&)>;
[[nodiscard]] TJsonReqJob* ModifyMatches(QObject* owner, const TModifyMatchesForm& form, TModifyMatchesDone done);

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

// The message of a match document without the members a plan's window reads.
extern const QString PlanInfoFailedText;   // "方案信息加载失败!"
// The lottery kinds of PlanMatchData.
enum TPlanMatchKind : int { KindDcSpf = 1, KindDcSf = 2, KindDcBf = 3, KindJc = 10, KindR9 = 20 };
// The address of a saved plan's match document (above); empty when the kind is none of these,
// ids or issue hold anything but digits, commas and "-" (a jingcai sale day "YYYY-MM-DD"), or
// what the kind needs is missing (jingcai: ids; the others: issue).
QString PlanMatchAddress(int kind, const QString& issue, const QString& ids);
using TPlanMatchDone = std::function<void(const TPlanMatchSet&)>;
// The match document of a saved plan; with no address it fails at once, without a request. A
// document without "matchs", the kind's object or its "list" fails with PlanInfoFailedText.
[[nodiscard]] TApiGetJob* PlanMatchData(QObject* owner, int kind, const QString& issue, const QString& ids,
                                        TPlanMatchDone done, int timeoutMs = Api::DefaultGetTimeoutMs);
// The document's "result" read into set (set.kind chooses the list).
void ReadPlanMatches(const Json& result, TPlanMatchSet& set);
// A code-file key as the openers give it, the digest followed by a one-letter kind, split into
// the two (a text of 33 characters loses its last; any other length is all hash, no suffix).
std::pair<QString, QString> SplitHashSuffix(const QString& hashWithSuffix);
}
