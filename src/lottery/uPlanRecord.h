#pragma once
// What the record windows (bet log, its batch tab, row actions, export, the instant-parlay
// bridge) and the service read from a plan record's texts: pass types and the choose-9 picks
// and combination parameters. GUI-free; plain functions, any thread.

#include <QString>
#include <cstdint>

namespace PlanRecordText {
// N of a pass type "N串1": 0 when "串" is missing or comes first; 2 when the text before it is
// no number.
int GetPassCount(const QString& passType);
// The pass type of a jingcai plan bought at once from its "ggt": "3*1" -> "3串1" ("2*1" to
// "8*1"), "1*1" -> "单关"; empty for anything else (a list "2*1,3*1" among them): the record's
// own pass type stays then.
QString GgtPassText(const QString& ggt);
// The picked matches of a choose-9 code text ("bankers$others|..."): every comma item of the
// part before the first "|" that is not "#", on both sides of the first "$".
int CountPickedMatches(const QString& code);
// The sum of "mu" over a combination-parameter array text (objects "bo", "ct", "nu", "mu"); 0
// when the text is no array.
int64_t SumCombMultiples(const QString& params);
// The bets of a combination plan of n bets: the sum of "nu" x mu (mu below 1 counts 1); 0 when
// that equals n x the sum of those mu, else the sum.
int64_t R9CombBetCount(int64_t n, const QString& params);

// The coin fee of buying a saved or tested choose-9 plan again, the one rule the bet log shows and
// the service charges. before and after are the plan's bets before and after filtering; comb
// the combination parameters of a combination plan (empty for any other plan); rate the proxy
// preferential rate. A combination plan pays for R9CombBetCount(before / W) bets (W the sum of
// its multiples, at least 1), any other plan for its bets after filtering unless nothing was
// filtered away; 10 coins a bet at the rate, the fraction dropped, no least fee. none: no fee is
// due at all.
struct TR9BuyAgainFee {
    int64_t fee = 0;
    bool none = true;
};
TR9BuyAgainFee R9BuyAgainFee(int64_t before, int64_t after, const QString& comb, double rate);
}
