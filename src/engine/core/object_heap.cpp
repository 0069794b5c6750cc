#include "engine/core/object_heap.h"

#include <atomic>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_OBJECT_HEAP_GENERAL 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
#define ENG_OBJECT_HEAP_GENERAL 1
#endif

#ifndef ENG_OBJECT_HEAP_GENERAL
#include <sys/mman.h>

#include <cstdint>
#endif

namespace eng::object_heap {
namespace {

constexpr std::size_t kLine = 64;

#ifdef ENG_OBJECT_HEAP_GENERAL

std::atomic<std::size_t> g_reserved{0};

}  // namespace

void* Allocate(std::size_t size) {
    g_reserved += size;
    return ::operator new(size, std::align_val_t(kLine));
}

void Release(void* p, std::size_t size) noexcept {
    g_reserved -= size;
    ::operator delete(p, std::align_val_t(kLine));
}

#else

constexpr std::size_t kClasses = 32;  // blocks of 64, 128, ... 2048 bytes
constexpr std::size_t kLargest = kLine * kClasses;
constexpr std::size_t kChunk = std::size_t{2} << 20;

std::atomic<std::size_t> g_reserved{0};

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* free[kClasses] = {};
    FreeBlock* last[kClasses] = {};  // each list's last block, so lists join without a walk
    char* cursor = nullptr;          // what is left of the chunk being cut
    char* end = nullptr;
};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kLine; }

void Push(Lists& lists, std::size_t cls, void* p) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = lists.free[cls];
    if (!b->next) lists.last[cls] = b;
    lists.free[cls] = b;
}

// Moves every free block of `from` to the front of `into`'s lists.
void Merge(Lists& into, Lists& from) {
    for (std::size_t c = 0; c < kClasses; ++c) {
        if (!from.free[c]) continue;
        from.last[c]->next = into.free[c];
        if (!into.free[c]) into.last[c] = from.last[c];
        into.free[c] = from.free[c];
        from.free[c] = from.last[c] = nullptr;
    }
}

// The free blocks of threads that ended, and of frees after a thread's end.
std::mutex g_poolMutex;
Lists g_pool;

// A thread's own lists, handed to the pool when the thread ends.
struct ThreadLists {
    Lists lists;
    ~ThreadLists();
};
thread_local Lists* t_lists = nullptr;
thread_local bool t_ended = false;
thread_local ThreadLists t_own;

ThreadLists::~ThreadLists() {
    std::lock_guard<std::mutex> lock(g_poolMutex);
    Merge(g_pool, lists);
    t_lists = nullptr;
    t_ended = true;
}

// A fresh 2 MB chunk on a 2 MB boundary, so the system can back it with one huge page.
char* NewChunk() {
    void* raw = mmap(nullptr, kChunk * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kChunk - 1) & ~(kChunk - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t tail = aligned + kChunk;
    if (start + kChunk * 2 > tail) munmap(reinterpret_cast<void*>(tail), start + kChunk * 2 - tail);
    madvise(reinterpret_cast<void*>(aligned), kChunk, MADV_HUGEPAGE);  // a wish: fine if refused
    g_reserved += kChunk;
    return reinterpret_cast<char*>(aligned);
}

void* Cut(Lists& lists, std::size_t bytes) {
    if (static_cast<std::size_t>(lists.end - lists.cursor) < bytes) {
        lists.cursor = NewChunk();
        lists.end = lists.cursor + kChunk;
    }
    void* p = lists.cursor;
    lists.cursor += bytes;
    return p;
}

void* Take(Lists& lists, std::size_t cls) {
    if (FreeBlock* b = lists.free[cls]) {
        lists.free[cls] = b->next;
        if (!b->next) lists.last[cls] = nullptr;
        return b;
    }
    return Cut(lists, (cls + 1) * kLine);
}

Lists* Mine() {
    if (t_lists) return t_lists;
    if (t_ended) return nullptr;
    t_lists = &t_own.lists;
    // Blocks left by threads that ended are used first.
    std::lock_guard<std::mutex> lock(g_poolMutex);
    Merge(*t_lists, g_pool);
    return t_lists;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size, std::align_val_t(kLine));
    const std::size_t cls = ClassOf(size);
    if (Lists* lists = Mine()) return Take(*lists, cls);
    std::lock_guard<std::mutex> lock(g_poolMutex);  // at the thread's exit
    return Take(g_pool, cls);
}

void Release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) {
        ::operator delete(p, std::align_val_t(kLine));
        return;
    }
    if (Lists* lists = t_lists) {
        Push(*lists, ClassOf(size), p);
        return;
    }
    std::lock_guard<std::mutex> lock(g_poolMutex);  // after the thread's end
    Push(g_pool, ClassOf(size), p);
}

#endif

std::size_t Reserved() { return g_reserved.load(); }

}  // namespace eng::object_heap
