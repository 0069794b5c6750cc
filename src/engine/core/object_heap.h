#pragma once
// Where game objects and components live. A battle holds thousands of
// small objects that every frame visits a few lines of; from the general
// heap they come scattered over many pages, mixed with strings and vectors,
// so each frame waits on the cache and on the page tables. These come
// instead from 2 MB blocks (huge pages where the system gives them), on
// 64-byte lines, in the order they were made: a figure's objects sit
// together.
//
// Each thread takes from its own free lists, so no lock is held while a
// battle is built; a block freed on another thread joins that thread's
// lists. The memory is kept for reuse, never given back. Sanitizer builds
// and the browser build use the general heap, so the sanitizer still sees
// every object's life.
#include <cstddef>

namespace eng::object_heap {

/// `size` bytes on a 64-byte line.
void* Allocate(std::size_t size);
/// Gives back a block of Allocate with the same `size`.
void Release(void* p, std::size_t size) noexcept;

/// Bytes of blocks taken from the system so far (all threads; tests and benches).
std::size_t Reserved();

}  // namespace eng::object_heap
