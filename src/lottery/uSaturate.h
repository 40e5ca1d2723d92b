#pragma once
// Sums and products of 64-bit counts and amounts that stop at the ends of the range instead of
// wrapping: a result beyond 64 bits is INT64_MAX, or INT64_MIN when it lies below.

#include <cstdint>
#include <limits>

inline int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

inline int64_t SaturatingMul(int64_t a, int64_t b)
{
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
}
