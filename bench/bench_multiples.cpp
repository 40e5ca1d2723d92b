// Setting the multiples of 100,000 codes by each rule (the page redraws one page afterwards; the
// rule itself must not be felt).

#include "lottery/uJcMultiples.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
constexpr size_t Codes = 100000;

const std::vector<double>& Prizes()
{
    static const std::vector<double> prizes = [] {
        std::mt19937 rng(11);
        std::vector<double> p(Codes);
        for (double& x : p)
            x = double(150 + rng() % 90000) / 100.0;
        return p;
    }();
    return prizes;
}

void BM_SetAll(benchmark::State& state)
{
    std::vector<int32_t> m(Codes, 1);
    for (auto _ : state) {
        JcMultiples::SetAll(m, 5);
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(BM_SetAll)->Unit(benchmark::kMillisecond);

void BM_ForMinimumPrize(benchmark::State& state)
{
    std::vector<int32_t> m(Codes, 1);
    for (auto _ : state) {
        JcMultiples::ForMinimumPrize(m, Prizes(), 400);
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(BM_ForMinimumPrize)->Unit(benchmark::kMillisecond);

// An amount whose inverse spread overshoots, so the lowering walk sorts every code.
void BM_SpreadByPrize(benchmark::State& state)
{
    std::vector<int32_t> m(Codes, 1);
    for (auto _ : state) {
        JcMultiples::SpreadByPrize(m, Prizes(), int64_t(state.range(0)));
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(BM_SpreadByPrize)->Arg(2 * Codes)->Arg(20 * Codes)->Unit(benchmark::kMillisecond);

void BM_SpreadEvenly(benchmark::State& state)
{
    std::vector<int32_t> m(Codes, 1);
    for (auto _ : state) {
        JcMultiples::SpreadEvenly(m, 3 * Codes + 7);
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(BM_SpreadEvenly)->Unit(benchmark::kMillisecond);
}
