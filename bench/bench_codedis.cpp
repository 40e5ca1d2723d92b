// Pick distribution of a large code list: 1,000,000 codes of 15 positions (target: under 30 ms).
#include "lottery/uCodeDis.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {
std::vector<TCode> MakeCodes(size_t n, int len)
{
    std::mt19937 rng(7);
    // 0, 1 and 3 each fill two of the seven slots, so over 1,000,000 codes a position holds each
    // about 286,000 times and CodeByteNone about 143,000.
    const uint8_t bytes[] = {0, 1, 3, 3, 1, 0, CodeByteNone};
    std::vector<TCode> codes(n);
    for (TCode& c : codes) {
        // Positions from len on keep this value.
        c.fill(CodeByteNone);
        for (int p = 0; p < len; ++p)
            c[size_t(p)] = bytes[rng() % 7];
    }
    return codes;
}

void BM_CodeDisLoad(benchmark::State& state)
{
    // Built before the loop, so the timing covers CalcCodeDis alone.
    const std::vector<TCode> codes = MakeCodes(size_t(state.range(0)), 15);
    TCodeDisTable table;
    for (auto _ : state) {
        CalcCodeDis(codes, 15, table);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CodeDisLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);
}
