// Passes split into ranges on the kept threads: every range runs once, passes started from
// several threads at once and passes started inside a range all end, ranges may wait for
// earlier ones; a process held to fewer processors starts fewer threads.
#include "lottery/uParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// The first `count` processors of the calling thread's affinity (fewer when it has fewer).
cpu_set_t FirstProcessors(int count)
{
    cpu_set_t all, some;
    CPU_ZERO(&all);
    CPU_ZERO(&some);
    sched_getaffinity(0, sizeof all, &all);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&some) < count; ++cpu)
        if (CPU_ISSET(cpu, &all))
            CPU_SET(cpu, &some);
    return some;
}

int ThreadsOfProcess()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (const dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

} // namespace

TEST(ParallelRanges, EveryRangeOnceAcrossConcurrentAndNestedPasses)
{
    constexpr size_t kRanges = 8;
    constexpr size_t kInner = 5;
    constexpr int kCallers = 6;
    constexpr int kRounds = 50;
    // runs[caller][outer range][inner range]
    std::vector<std::atomic<int>> runs(size_t(kCallers) * kRanges * kInner);
    std::vector<std::jthread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int round = 0; round < kRounds; ++round)
                RunRanges(kRanges, [&](size_t r) {
                    RunRanges(kInner, [&](size_t i) { ++runs[(size_t(c) * kRanges + r) * kInner + i]; });
                });
        });
    }
    callers.clear();   // joined: every pass has ended
    for (size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(runs[i].load(), kRounds) << i;
}

// A range may wait for an earlier one: passes whose every range waits for the one before it
// end, also when several run at once.
TEST(ParallelRanges, ARangeMayWaitForAnEarlierOne)
{
    constexpr size_t kRanges = 64;
    constexpr int kCallers = 4;
    constexpr int kRounds = 20;
    std::vector<std::jthread> callers;
    std::atomic<int> passes{0};
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::atomic<bool>> done(kRanges);
                RunRanges(kRanges, [&](size_t r) {
                    while (r > 0 && !done[r - 1].load())
                        std::this_thread::yield();
                    done[r] = true;
                });
                ++passes;
            }
        });
    }
    callers.clear();
    EXPECT_EQ(passes.load(), kCallers * kRounds);
}

TEST(ParallelRanges, RangeCounts)
{
    const size_t processors = UsableProcessors();
    EXPECT_EQ(ParallelRangeCount(0, 100), 1u);
    EXPECT_EQ(ParallelRangeCount(199, 100), 1u);
    EXPECT_EQ(ParallelRangeCount(200, 100), std::min<size_t>(2, processors));
    EXPECT_EQ(ParallelRangeCount(1'000'000, 100), std::min<size_t>(8, processors));
    EXPECT_EQ(ParallelRangeCount(5, 0), std::min<size_t>(5, processors));
}

TEST(ParallelRanges, HeldToTwoProcessors)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    const cpu_set_t two = FirstProcessors(2);
    const size_t held = size_t(CPU_COUNT(&two));
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    EXPECT_EQ(UsableProcessors(), held);
    EXPECT_EQ(ParallelRangeCount(1'000'000, 100), held);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(UsableProcessors(), size_t(CPU_COUNT(&before)));

    // The kept threads are started on first use: in a fresh process held to two processors,
    // a pass of eight ranges starts one thread beside the caller's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const cpu_set_t set = FirstProcessors(2);
            sched_setaffinity(0, sizeof set, &set);
            const int threadsBefore = ThreadsOfProcess();
            std::atomic<int> ran{0};
            RunRanges(8, [&](size_t) { ++ran; });
            const int started = ThreadsOfProcess() - threadsBefore;
            std::exit(ran == 8 && started == CPU_COUNT(&set) - 1 ? 0 : 10 + started);
        },
        testing::ExitedWithCode(0), "");
}
