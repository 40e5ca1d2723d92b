// The local follow-up filter over a million codes of 15 positions with every condition on
// (target: under 150 ms per run): once with conditions that delete about 60 % of the codes
// (the list is refilled between runs, outside the timing), once with conditions every code
// passes. Timed by the clock, as the run tests its codes on several threads.

#include "lottery/CodeFilter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kCodes = 1'000'000;
constexpr int kLen = 15;

QString CodeText(uint32_t start)
{
    std::mt19937 rng(start);
    QString s;
    s.reserve(qsizetype(kCodes) * (kLen + 1));
    for (int i = 0; i < kCodes; ++i) {
        for (int k = 0; k < kLen; ++k)
            s += QChar("310"[rng() % 3]);
        s += u'\n';
    }
    return s;
}

QString PrizeText(uint32_t start)
{
    std::mt19937 rng(start);
    QStringList prizes;
    prizes.reserve(kCodes);
    for (int i = 0; i < kCodes; ++i)
        prizes << QString::number((rng() % 2'000'000) / 100.0, 'f', 2);
    return prizes.join(u',');
}

ReturnPMT EveryCondition(bool narrow)
{
    ReturnPMT p;
    const int lo = narrow ? 3 : 0;
    const int hi = narrow ? 8 : kLen;
    p.boolS = p.boolP = p.boolF = p.boolBPnt = p.sp = p.cp = p.mp = p.sx = p.cx = p.mx = p.boolBonus = p.boolSum = true;
    p.minS = p.minP = p.minF = p.msp = p.mcp = p.mmp = p.msx = p.mcx = p.mmx = lo;
    p.MaxS = p.MaxP = p.MaxF = p.xsp = p.xcp = p.xmp = p.xsx = p.xcx = p.xmx = hi;
    p.minBPnt = narrow ? 4 : 0;
    p.MaxBPnt = 14;
    p.minSum = 0;
    p.MaxSum = narrow ? 30 : 45;
    p.minBonus = narrow ? 0 : -1;
    p.MaxBonus = narrow ? 15000 : 100000;
    p.boolHit = true;
    p.CheckHit = narrow ? QStringLiteral("31,31,31,31,31,#,#,#,#,#,#,#,#,#,#|1-5;#,#,#,#,#,0,0,0,0,0,#,#,#,#,#|0-4;")
                        : QStringLiteral("31,31,31,31,31,#,#,#,#,#,#,#,#,#,#|0-5;");
    return p;
}

void Orders(QStringList& odds, QStringList& picks)
{
    std::mt19937 rng(99);
    odds = {QString(), QString(), QString()};
    picks = {QString(), QString(), QString()};
    for (int i = 0; i < kLen; ++i) {
        const QString order = GetOddsOrder(1 + rng() % 500 / 100.0, 1 + rng() % 500 / 100.0, 1 + rng() % 500 / 100.0);
        for (int k = 0; k < 3; ++k) {
            odds[k] += order[k];
            picks[k] += order[2 - k];
        }
    }
}

void BM_RunLocalFilterHalf(benchmark::State& state)
{
    const QString codes = CodeText(5);
    const QString prizes = PrizeText(6);
    QStringList odds, picks;
    Orders(odds, picks);
    const ReturnPMT p = EveryCondition(true);
    TDcCode list;
    for (auto _ : state) {
        state.PauseTiming();
        list.Fill(codes, prizes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FilterCodeList(list, p, odds, picks));
    }
    state.counters["kept"] = list.Count();
    state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_RunLocalFilterHalf)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RunLocalFilterAllPass(benchmark::State& state)
{
    TDcCode list;
    list.Fill(CodeText(5), PrizeText(6));
    QStringList odds, picks;
    Orders(odds, picks);
    const ReturnPMT p = EveryCondition(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterCodeList(list, p, odds, picks));
    state.counters["kept"] = list.Count();
    state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_RunLocalFilterAllPass)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
