// The local follow-up filter over a million codes of 15 positions with every condition on
// (target: under 150 ms per run): once with conditions that delete about 60 % of the codes
// (the list is refilled between runs, outside the timing), once with conditions every code
// passes. Timed by the clock, as the run tests its codes on several threads.
//
// Beside each figure: the same run held to one processor (one_thread_ms, speedup; target: at
// least 6 on eight threads), the bytes the run reads (the codes and their prizes) and the time
// the threads take just to read those bytes (floor_ms, the memory's bandwidth as measured here;
// x_floor is the run's time over it, target for "half": at most 4). one_thread_floor_ms is that
// read on the one processor: a run held to one processor cannot be faster, and floor_ratio
// (one_thread_floor_ms over floor_ms) is how much more the memory gives eight threads than one,
// which bounds the speed-up of a run that is near its floor on one processor. Run it on eight
// processors, e.g. taskset -c 0-7.

#include "lottery/CodeFilter.h"
#include "lottery/uParallel.h"
#include "CodeFilterBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sched.h>

namespace {

using namespace filterbench;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs f with the calling thread held to one of its processors, so that the run splits into
// one range and no kept thread takes part.
template <class F>
void OnOneProcessor(F f)
{
    cpu_set_t all, one;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    sched_setaffinity(0, sizeof one, &one);
    f();
    sched_setaffinity(0, sizeof all, &all);
}

// Bytes the filter reads: every code and its prize.
size_t BytesRead(const TDcCode& list)
{
    return size_t(list.Count()) * sizeof(TCode) + list.FoBonus.size() * sizeof(double);
}

// The fastest of several parallel reads of the list's codes and prizes, split as the filter
// splits them: what memory delivers, which no filter run can beat.
double FloorMs(const TDcCode& list)
{
    const auto* codes = reinterpret_cast<const uint64_t*>(list.AllCodes().data());
    const size_t codeWords = list.AllCodes().size_bytes() / sizeof(uint64_t);
    const auto* prizes = reinterpret_cast<const uint64_t*>(list.FoBonus.data());
    const size_t prizeWords = list.FoBonus.size();
    const size_t ranges = ParallelRangeCount(size_t(list.Count()), 32768);
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        std::vector<uint64_t> sums(ranges * 8, 0);   // a cache line each
        const Clock::time_point t0 = Clock::now();
        RunRanges(ranges, [&](size_t r) {
            uint64_t a = 0, b = 0, c = 0, d = 0;
            const auto read = [&](const uint64_t* p, size_t n) {
                size_t i = n * r / ranges;
                const size_t e = n * (r + 1) / ranges;
                for (; i + 4 <= e; i += 4) {
                    a ^= p[i];
                    b ^= p[i + 1];
                    c ^= p[i + 2];
                    d ^= p[i + 3];
                }
                for (; i < e; ++i)
                    a ^= p[i];
            };
            read(codes, codeWords);
            read(prizes, prizeWords);
            sums[r * 8] = a ^ b ^ c ^ d;
        });
        best = std::min(best, MsSince(t0));
        benchmark::DoNotOptimize(sums.data());
    }
    return best;
}

// Times the run on every processor and held to one, each after prepare() (outside the timing).
template <class Prepare>
void RunBesideOneProcessor(benchmark::State& state, TDcCode& list, const ReturnPMT& p, Prepare prepare)
{
    QStringList odds, picks;
    Orders(odds, picks);
    prepare();
    const size_t bytes = BytesRead(list);
    const double floorMs = FloorMs(list);
    double oneFloorMs = 0;
    OnOneProcessor([&] { oneFloorMs = FloorMs(list); });
    double ms = 0, oneMs = 0;
    const auto run = [&](double& total) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(FilterCodeList(list, p, odds, picks));
        total += MsSince(t0);
    };
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        run(ms);
    }
    // As many runs held to one processor, after the timed ones rather than between them, so that
    // each kind is measured as it runs one after the other.
    const double runs = double(state.iterations());
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        prepare();
        OnOneProcessor([&] { run(oneMs); });
    }
    state.counters["kept"] = list.Count();
    state.counters["bytes_read_MB"] = double(bytes) / 1e6;
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = ms / runs / floorMs;
    state.counters["one_thread_ms"] = oneMs / runs;
    state.counters["one_thread_floor_ms"] = oneFloorMs;
    state.counters["floor_ratio"] = oneFloorMs / floorMs;
    state.counters["speedup"] = oneMs / ms;
    state.counters["threads"] = double(ParallelRangeCount(kCodes, 32768));
    state.SetItemsProcessed(state.iterations() * kCodes);
}

void BM_RunLocalFilterHalf(benchmark::State& state)
{
    const QString codes = CodeText(5);
    const QString prizes = PrizeText(6);
    TDcCode list;
    RunBesideOneProcessor(state, list, EveryCondition(true), [&] { list.Fill(codes, prizes); });
}
BENCHMARK(BM_RunLocalFilterHalf)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_RunLocalFilterAllPass(benchmark::State& state)
{
    TDcCode list;
    list.Fill(CodeText(5), PrizeText(6));
    RunBesideOneProcessor(state, list, EveryCondition(false), [] {});
}
BENCHMARK(BM_RunLocalFilterAllPass)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

} // namespace
