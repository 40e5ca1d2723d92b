#pragma once
// Work on big lists split into consecutive ranges, run on a few threads kept for the purpose.
//
// Starting and joining threads for every pass costs about a tenth of a millisecond each, which
// for a pass over a million codes is as much as the work; the threads here are started on
// first use (one fewer than the usable processors, at most 7) and wait on a condition between
// passes.

#include <cstddef>
#include <type_traits>

// RunRanges without the template: call(context, r) for every range.
void RunRangesOf(size_t ranges, void* context, void (*call)(void*, size_t));

// The processors this process may run on (its CPU affinity, e.g. under taskset or a container's
// CPU set), at least 1; the machine's count when the affinity cannot be read.
size_t UsableProcessors();

// How many ranges n units of work are split into: one per minPerRange units, at most one per
// usable processor and at most 8, at least 1.
size_t ParallelRangeCount(size_t n, size_t minPerRange);

// Runs work(r) for every r in 0..ranges-1 and returns when all have returned: range 0 on the
// calling thread, the others on the kept threads (or on the calling thread when none can be
// had or they are all busy). The ranges are started in increasing order, so work(r) may wait
// for something an earlier range does. Several threads may run passes at once. work must not
// throw.
template <class F>
void RunRanges(size_t ranges, F&& work)
{
    RunRangesOf(ranges, &work, [](void* context, size_t r) { (*static_cast<std::remove_reference_t<F>*>(context))(r); });
}
