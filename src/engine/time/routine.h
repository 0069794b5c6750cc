#pragma once
// Routines: C++20 coroutines owned by a component. A routine is started with
// `StartCoroutine(IeSomething())`, runs at once up to its first wait, and is
// resumed by the scheduler:
//   co_await Wait(0.5f);          // game seconds: stands still at time scale 0
//   co_await WaitRealtime(0.5f);  // real (unscaled) seconds
//   co_await NextFrame();         // after Update of the next frame
//   co_await EndOfFrame();        // after this frame is drawn
// A routine stops when it returns, when it is stopped, or when its owner is
// disabled or destroyed (its frame is then destroyed without resuming).
#include <cstdint>
#include <utility>

#include "engine/time/coroutine_std.h"

namespace eng {

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

/// Identifies one started routine or timed call; stale handles are harmless.
struct TaskHandle {
    uint32_t slot = 0xffffffffu;
    uint32_t gen = 0;
    bool valid() const { return slot != 0xffffffffu; }
    bool operator==(const TaskHandle&) const = default;
};

namespace detail {
enum class WaitKind : uint8_t { Game, Real, NextFrame, EndOfFrame };
void SuspendCurrent(WaitKind kind, float seconds);
}  // namespace detail

struct WaitAwaiter {
    detail::WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { detail::SuspendCurrent(kind, seconds); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float gameSeconds) { return {detail::WaitKind::Game, gameSeconds}; }
inline WaitAwaiter WaitRealtime(float realSeconds) { return {detail::WaitKind::Real, realSeconds}; }
inline WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0.f}; }
inline WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0.f}; }

}  // namespace eng
