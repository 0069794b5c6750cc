#pragma once
// How many threads a job may spread over. The browser build has no worker
// threads at all: there every job runs on the main thread, one after another.
#include <algorithm>
#include <thread>

namespace eng {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

/// The cores there are to use (1 where there are no worker threads).
inline unsigned UsableCores() {
    if constexpr (!kWorkerThreads) return 1;
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace eng
