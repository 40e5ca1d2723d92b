// Passes split into ranges on the kept threads: every range runs once, passes started from
// several threads at once and passes started inside a range all end.
#include "lottery/uParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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

TEST(ParallelRanges, RangeCounts)
{
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(ParallelRangeCount(0, 100), 1u);
    EXPECT_EQ(ParallelRangeCount(199, 100), 1u);
    EXPECT_EQ(ParallelRangeCount(200, 100), std::min<size_t>(2, processors));
    EXPECT_EQ(ParallelRangeCount(1'000'000, 100), std::min<size_t>(8, processors));
    EXPECT_EQ(ParallelRangeCount(5, 0), std::min<size_t>(5, processors));
}
