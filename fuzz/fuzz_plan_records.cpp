// The service's plan records as the record windows read them: one JSON document a run, read as
// a bet-log page, a batch-task page, a task's plans and a saved plan's match document of every
// kind. What the windows then take from a record goes on: its pass types into counts, its
// choose-9 combination parameters into bets and fees, its hash and match ids into addresses;
// from a match document the result codes and average odds into the odds ranks and the
// distribution of a few choose-9 codes over the matches.
// VORNEX_FUZZ_WRITE_CORPUS=<folder> writes the starting corpus (FuzzCorpus.h).

#include "FuzzCorpus.h"
#include "api/Records.h"
#include "base/wire/WireJson.h"
#include "lottery/uCodeDis.h"
#include "lottery/uPlanRecord.h"

#include <cstdlib>

namespace {

const Json& SampleRecord()
{
    static const Json r = {{"id", 1001},      {"i", "26121"},     {"cm", "3*1"},
                           {"ggt", "2*1"},    {"dctype", 0},      {"mkt", "胜平负过滤"},
                           {"fkt", "中奖优先"}, {"co", 54},         {"pr", "38%"},
                           {"ca", 20.0},      {"cb", 40.5},       {"hc", 1},
                           {"ha", 2},         {"tm", 2},          {"ra", 12.5},
                           {"tb", 0},         {"pbs", 88.43},     {"p", 3},
                           {"td", "已出票"},   {"ts", 2},          {"ps", 1},
                           {"d", "2026-12-17 10:20:30"},
                           {"h", "0123456789ABCDEF0123456789ABCDEFo"},
                           {"m", "261217001,261217002,261217003"},
                           {"sp", "1.50/3.20/4.10,2.05/3.00/3.30,1.88/3.25/3.60"},
                           {"dl", false},     {"cd", true},       {"cat", 2},
                           {"tmo", 0},        {"tmv", 0},         {"remark", "备注"}};
    return r;
}

// Documents like those the tests read and the local service sends.
const std::vector<QByteArray>& CorpusInputs()
{
    static std::vector<QByteArray> inputs;
    std::vector<Json> docs;
    Json r9 = SampleRecord();
    r9["cm"] = R"([{"bo":"1-5","ct":9,"nu":3,"mu":2},{"bo":"6-9","ct":9,"nu":1,"mu":0}])";
    r9["i"] = "26001";
    r9["m"] = "";
    Json dc = SampleRecord();
    dc["cm"] = "2串1,3串1";
    dc["dctype"] = 3;
    dc["m"] = "1,2,3,15";
    const Json summary = {{"s1", 2.5}, {"s2", 3.5}, {"s3", 12}, {"s4", 1}, {"s5", 2}, {"s6", 3}, {"s7", 4}, {"s8", 5}};
    docs.push_back({{"c", 3}, {"p", 1}, {"l", {SampleRecord(), r9, dc, 7, "x"}}, {"s", summary}});
    docs.push_back({{"c", 3}, {"p", 1}, {"l", "x"}});
    docs.push_back({{"c", 1},
                    {"p", 1},
                    {"l",
                     {{{"id", 5}, {"i", "26121"}, {"cm", "3串1"}, {"mkt", 2}, {"mm", 3}, {"ca", 12.5}, {"gc", 4},
                       {"gil", "1,2"}, {"gl", "3"}, {"mi", 90}, {"ra", 0}, {"ms", 1}, {"d", "2026-12-17 10:20:30"}}}},
                    {"s", summary}});
    docs.push_back({{"l", {{{"id", "9"}, {"cm", "2串1"}, {"m", "1,2"}, {"h", "0123456789abcdef0123456789abcdef"}}}}});
    const Json match = {{"i", "261217001"}, {"id", "1"},       {"name", "英超"},  {"cl", 16711680},
                        {"home", "甲"},      {"awary", "乙"},    {"let", "-1"},    {"letball", "+1"},
                        {"dt", "2026-12-17 20:00:00"},          {"dt_dg", "2026-12-17 19:00:00"},
                        {"spf_rs", "3"},    {"spf_rqrs", "0"},  {"spf_sp3", "1.5"}, {"spf_sp1", "3.2"},
                        {"spf_sp0", "4.1"}, {"rs", "3"},        {"score", "2:1"}};
    Json second = match;
    second["id"] = "2";
    second["rs"] = "*";
    docs.push_back({{"matchs", {{"C", {{"list", {match, second}}}}}}});
    docs.push_back({{"matchs",
                     {{"26001",
                       {{"list", {match, second, match}},
                        {"rp", "3"},
                        {"dt_dg", "2026-12-17 19:00:00"},
                        {"dt_mk", "2026-12-17 18:00:00"},
                        {"odds", {{"平均赔率", {{{"oh", "2.5"}, {"od", 3}, {"oa", 4}}, 7}}}}}}}}});
    for (const Json& doc : docs)
        inputs.push_back(QByteArray::fromStdString(WriteJson(doc)));
    return inputs;
}

// A few choose-9 codes over the matches.
const QStringList& R9Lines()
{
    static const QStringList lines = {QStringLiteral("3310#1#0#3103##:2"), QStringLiteral("31##03##1#301##"),
                                      QStringLiteral("*3x1:0")};
    return lines;
}

void ReadRecord(const TPlanRecord& r)
{
    (void)PlanRecordText::GetPassCount(r.cm);
    (void)PlanRecordText::GgtPassText(r.ggt);
    (void)PlanRecordText::SumCombMultiples(r.cm);
    (void)PlanRecordText::R9CombBetCount(r.co, r.cm);
    (void)PlanRecordText::R9BuyAgainFee(r.co, r.hc, r.cm, 0.9);
    const auto [hash, suffix] = Records::SplitHashSuffix(r.h);
    (void)Records::CodeFileAddress(hash, suffix);
    for (int kind : {Records::KindDcSpf, Records::KindDcSf, Records::KindDcBf, Records::KindJc, Records::KindR9})
        (void)Records::PlanMatchAddress(kind, r.i, r.m);
}

void ReadMatches(const Json& doc, int kind)
{
    TPlanMatchSet set;
    set.kind = kind;
    set.ok = true;
    Records::ReadPlanMatches(doc, set);
    if (!set.ok)
        return;
    // The choose-9 windows: one result a match, up to the longest code.
    const int n = std::min(int(set.matches.size()), MaxCodeLen);
    std::vector<int> kj;
    for (int k = 0; k < n; ++k) {
        const TPlanMatch& m = set.matches[size_t(k)];
        kj.push_back(R9ResultCode(m.rs));
        const size_t id = size_t(m.id.toInt()) - 1;
        if (id < set.averageOdds.size() && set.averageOdds[id].given) {
            const TAverageOdds& o = set.averageOdds[id];
            if (unsigned(OddsRankOfResult(kj.back(), o.oh, o.od, o.oa)) > 2)
                std::abort();
        }
    }
    (void)R9CodeDistribution(R9Lines(), kj, n);
}

void Run(const TFuzzInput& in)
{
    Json doc;
    if (!ParseJson(std::string_view(in.whole.constData(), size_t(in.whole.size())), doc))
        return;
    TBetLogResult log;
    Records::ReadBetLog(doc, log);
    for (const TPlanRecord& r : log.records)
        ReadRecord(r);
    TBatchTaskList tasks;
    Records::ReadBatchTasks(doc, tasks);
    TBatchTaskPlans plans;
    Records::ReadBatchTaskPlans(doc, plans);
    for (const TPlanRecord& r : plans.plans)
        ReadRecord(r);
    // Every kind but jingcai reads the document alike.
    for (int kind : {Records::KindJc, Records::KindR9})
        ReadMatches(doc, kind);
}

} // namespace

VORNEX_FUZZ_TARGET(CorpusInputs, Run)
