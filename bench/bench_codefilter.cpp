// The local follow-up filter over a million codes of 15 positions with every condition on
// (target: under 150 ms per run): once with conditions that delete about 60 % of the codes
// (the list is refilled between runs, outside the timing), once with conditions every code
// passes. Timed by the clock, as the run tests its codes on several threads.

#include "lottery/CodeFilter.h"
#include "CodeFilterBench.h"

#include <benchmark/benchmark.h>

namespace {

using namespace filterbench;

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
