#pragma once
// The issue and match documents of every lottery kind, generated from the demo calendar: a
// pure function of the day, so the same day always gives the same issues, matches, SPs,
// odds and results. Current issues have matches on sale over the coming days; past issues
// carry results and settled SPs.
//
// GET documents served (each {"result": ...}, ASCII JSON):
//   /dz/spf, /dz/cbf, /dz/dcsf [/<issue>]   single match: "terms" (without issue) and
//                                           "matchs".<issue>."list"
//   /dz/jc/spf, /dz/jc/dg [/<issue>]        jingcai: "terms" (without issue) and "matchs.C.list"
//   /dz/zc [/<issue>]                       choose 9: "terms", "presaleterms" (without issue)
//                                           and "matchs".<issue> with dates, figures, "hot",
//                                           "list" and the bookmakers' "odds" (the pre-sale
//                                           issues without a hot order, the furthest also
//                                           without odds; the oldest past issue with a void
//                                           match "*" and ranks given as league texts)
//   /dz/jc/spf/<ids or sale day>, /bf/jc/spf/<ids or issue>
//                                           jingcai match data: "matchs.C.list" of the matches
//                                           with the given ids ("i"), or of a sale day ("yymmdd";
//                                           "/dz/jc/spf/" also "yyyy-mm-dd"): a past day its own
//                                           matches, today or later those on sale
//   single match: yesterday's first two matches have no settled SP yet ("spf_sp" 0)

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>
#include <nlohmann/json.hpp>

namespace MatchDocs {
using Json = nlohmann::ordered_json;

// kind "spf", "cbf" or "dcsf"; an empty issue gives the issue list and the current issue.
Json SingleMatchResult(const QString& kind, const QString& issue, const QDate& today);
// proxyBuy: the "jc/dg" document (the proxy-buy flags "spf_dg" and "rqspf_dg" set).
Json JcResult(bool proxyBuy, const QString& issue, const QDate& today);
// A comma list of match ids, or one sale day, "yymmdd" or "yyyy-mm-dd".
Json JcMatchData(const QString& idsOrIssue, const QDate& today);
// The id of a finished jingcai match put off by the lottery ("*" as both results) on a past
// sale day; it is in no day's list and only its id reaches it.
QString JcDelayedMatchId(const QDate& saleDay);
Json ZcResult(const QString& issue, const QDate& today);

// The kick-offs of a plan's matches: jingcai (kinds 10, 11) the match ids of mid; single match
// (1 win/draw/lose, 2 win/lose, 3 score) the match numbers of mid in the issue; choose 9 (20)
// every match of the issue. Empty when the issue or one of the matches is unknown.
std::vector<QDateTime> KickOffs(int ltid, const QString& issue, const QString& mid, const QDate& today);

// The current issue of each kind on a day (what a load without issue selects).
QString CurrentSingleIssue(const QDate& today);
QString CurrentDcSfIssue(const QDate& today);
QString CurrentZcIssue(const QDate& today);
// The choose-9 issue back issues before the current one (1: the one before), also beyond
// those the issue list names.
QString PastZcIssue(const QDate& today, int back);

// The bookmakers of the choose-9 odds; the first is the average.
QStringList ZcBookmakers();

// Adds the GET routes of these documents to the service.
void RegisterMatchDocRoutes();
}
