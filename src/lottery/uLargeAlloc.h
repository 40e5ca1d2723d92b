#pragma once
// Allocator for the big contiguous arrays of codes and combinations (tens of megabytes).
//
// Blocks of 2 MiB and more are aligned to 2 MiB and marked for transparent huge pages: filling
// them then costs a few page faults instead of one for every 4 KiB, which on a loaded machine
// is most of the time spent. Elements are default-initialised, so resize() does not clear
// memory that is about to be written anyway.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

template <class T>
struct TLargeAllocator {
    using value_type = T;
    static constexpr std::size_t kHuge = std::size_t(2) << 20;

    TLargeAllocator() noexcept = default;
    template <class U>
    TLargeAllocator(const TLargeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHuge)
            return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
        void* p = std::aligned_alloc(kHuge, rounded);
        if (!p)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kHuge)
            ::operator delete(p);
        else
            std::free(p);
    }

    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const TLargeAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <class T>
using TLargeVector = std::vector<T, TLargeAllocator<T>>;

// Marks the whole 2 MiB blocks within a big buffer that another allocator made (a string, a
// list) for transparent huge pages, before it is first written.
inline void AdviseHugePages(void* p, std::size_t bytes) noexcept
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kHuge = TLargeAllocator<char>::kHuge;
    const std::size_t begin = (reinterpret_cast<std::size_t>(p) + kHuge - 1) / kHuge * kHuge;
    const std::size_t end = (reinterpret_cast<std::size_t>(p) + bytes) / kHuge * kHuge;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}
