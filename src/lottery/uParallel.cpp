/*
 * Runs the ranges of a pass on a small set of kept threads together with the thread that asked for
 * them. The caller queues ranges 1 and up, runs range 0 itself, then takes back those of its
 * ranges still in the queue and waits for the ones other threads hold. The queue, the stop flag
 * and the count of open ranges in a pass are shared under one mutex, which is released while work
 * runs so that passes of several callers can overlap.
 */
#include "lottery/uParallel.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One pass: its work and how many of its ranges are still running or waiting.
struct TPass {
    void* context;
    void (*call)(void*, size_t);
    // Changed under FLock once the pass is queued. Range 0 is not counted: a pass of 4 ranges
    // starts at 3.
    size_t left;
    std::condition_variable done;
};

struct TTask {
    TPass* pass;
    size_t range;
};

class TRangeThreads {
public:
    static TRangeThreads& Instance()
    {
        static TRangeThreads threads;
        return threads;
    }

    void Run(size_t ranges, void* context, void (*call)(void*, size_t))
    {
        // Without kept threads nobody would serve the queue, so the ranges run here in increasing
        // order.
        if (ranges <= 1 || FThreads.empty()) {
            for (size_t r = 0; r < ranges; ++r)
                call(context, r);
            return;
        }
        // The pass lives on this stack and the queue points to it, so Run must not return before
        // left is 0.
        TPass pass{context, call, ranges - 1, {}};
        {
            const std::lock_guard lock(FLock);
            for (size_t r = 1; r < ranges; ++r)
                FTasks.push_back({&pass, r});
        }
        FWork.notify_all();
        call(context, 0);
        // The ranges no kept thread has taken yet are run here rather than waited for.
        std::unique_lock lock(FLock);
        for (auto it = FTasks.begin(); it != FTasks.end();) {
            if (it->pass != &pass) {
                ++it;
                continue;
            }
            const size_t r = it->range;
            it = FTasks.erase(it);
            lock.unlock();
            call(context, r);
            lock.lock();
            --pass.left;
            it = FTasks.begin();   // the queue may have changed meanwhile
        }
        pass.done.wait(lock, [&] { return pass.left == 0; });
    }

private:
    TRangeThreads()
    {
        const size_t wanted = std::clamp<size_t>(UsableProcessors(), 1, 8) - 1;
        for (size_t i = 0; i < wanted; ++i) {
            try {
                FThreads.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break;   // fewer threads, or none: the callers run the ranges themselves
            }
        }
    }

    ~TRangeThreads()
    {
        {
            const std::lock_guard lock(FLock);
            FStop = true;
        }
        FWork.notify_all();
        for (std::thread& t : FThreads)
            t.join();
    }

    void Serve()
    {
        std::unique_lock lock(FLock);
        for (;;) {
            FWork.wait(lock, [&] { return FStop || !FTasks.empty(); });
            if (FStop)
                return;
            const TTask task = FTasks.front();
            FTasks.pop_front();
            lock.unlock();
            task.pass->call(task.pass->context, task.range);
            lock.lock();
            // Counting down and notifying both happen under the lock, because the caller may
            // destroy the pass as soon as it sees 0.
            if (--task.pass->left == 0)
                task.pass->done.notify_one();
        }
    }

    std::mutex FLock;
    std::condition_variable FWork;
    std::deque<TTask> FTasks;
    std::vector<std::thread> FThreads;
    bool FStop = false;
};

} // namespace

size_t UsableProcessors()
{
    // The set may be larger than cpu_set_t holds on machines with many processors.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 4) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const size_t bytes = CPU_ALLOC_SIZE(cpus);
        const int rc = sched_getaffinity(0, bytes, set);
        const int count = rc == 0 ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (rc == 0)
            return size_t(std::max(count, 1));
        // EINVAL means the set was too small for the kernel's mask, so the next size is tried
        // (1024, 4096, 16384, 65536 processors). Another error ends the search.
        if (errno != EINVAL)
            break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

size_t ParallelRangeCount(size_t n, size_t minPerRange)
{
    const size_t byWork = n / std::max<size_t>(minPerRange, 1);
    if (byWork <= 1)
        return 1;   // the common case of small work asks the system nothing
    // With 4 usable processors, 250000 units at 100000 per range give 2 ranges, and a million
    // units give 4.
    return std::clamp<size_t>(std::min(byWork, UsableProcessors()), 1, 8);
}

void RunRangesOf(size_t ranges, void* context, void (*call)(void*, size_t))
{
    TRangeThreads::Instance().Run(ranges, context, call);
}
