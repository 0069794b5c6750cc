/*
 * Every replaced operator new goes through Alloc or AllocAligned, which raise one shared atomic
 * counter and take the memory from the C allocator; the operator deletes hand it back with
 * std::free. A benchmark reads Count() before and after its measured loop and reports the
 * difference, so nothing here resets the counter. Frees do not lower it, and direct malloc calls
 * are not seen.
 */
#pragma once
// Counts heap allocations of the whole process by replacing every global
// operator new. Include in exactly one translation unit of a benchmark.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<long long> g_allocations{0};
inline long long Count() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench_alloc

namespace bench_alloc::detail {
inline void* Alloc(std::size_t n) {
    // Counted before malloc, so a request that fails counts too. Relaxed order is enough, as no
    // other data is published through the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
inline void* AllocAligned(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(al);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: n = 20 with
    // a = 32 gives 51 / 32 * 32 = 32.
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace bench_alloc::detail

void* operator new(std::size_t n) { return bench_alloc::detail::Alloc(n); }
void* operator new[](std::size_t n) { return bench_alloc::detail::Alloc(n); }
// An exception leaving a noexcept function would end the process, so bad_alloc becomes null here.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::detail::Alloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::detail::Alloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t al) { return bench_alloc::detail::AllocAligned(n, al); }
void* operator new[](std::size_t n, std::align_val_t al) { return bench_alloc::detail::AllocAligned(n, al); }
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::detail::AllocAligned(n, al);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::detail::AllocAligned(n, al);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
