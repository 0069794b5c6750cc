#pragma once
// Runs routines and timed calls for one world. Waiting work sits in time-
// ordered heaps (game clock, real clock) and costs nothing per frame until it
// is due; slots are reused, so steady-state frames do not allocate.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/coroutine_std.h"
#include "engine/time/routine.h"

namespace eng {

class Component;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine owned by `owner` and runs it up to its first wait.
    TaskHandle Start(Component* owner, Routine routine);
    /// Calls `fn` once after `delay` seconds (game or real clock).
    TaskHandle Invoke(Component* owner, std::function<void()> fn, float delay, bool realtime);
    /// Calls `fn` after `firstDelay` and then every `period` seconds.
    TaskHandle InvokeRepeating(Component* owner, std::function<void()> fn, float firstDelay, float period,
                               bool realtime);
    /// Stops one task; a handle that already ended is ignored.
    void Stop(TaskHandle h);
    /// Stops every task of `owner` (routines and timed calls).
    void StopAll(Component* owner);
    bool IsRunning(TaskHandle h) const;
    /// Timed calls only (routines are not counted), as `IsInvoking` reads it.
    bool HasTimedCalls(const Component* owner) const;
    int TaskCount(const Component* owner) const;

    /// Sets the clocks new waits are measured from (the world does this at
    /// the start of each frame).
    void SetClocks(double gameTime, double realTime) {
        gameNow_ = gameTime;
        realNow_ = realTime;
    }
    /// Runs everything due by the current clocks (routines resumed, calls made).
    void RunDue();
    /// Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();

    /// Test/diagnostic figures.
    size_t LiveTasks() const { return live_; }

    /// Used by the awaiters: the routine currently being resumed waits.
    void SuspendRunning(detail::WaitKind kind, float seconds);

    static Scheduler* Current();
    static void SetCurrent(Scheduler* s);

private:
    enum class Kind : uint8_t { Free, Routine, Once, Repeat };
    struct Slot {
        uint32_t gen = 1;
        Kind kind = Kind::Free;
        bool realtime = false;
        bool running = false;        // being resumed right now
        bool stopRequested = false;  // stopped while running
        bool waiting = false;        // has a pending entry in a queue
        Component* owner = nullptr;
        std::coroutine_handle<> handle{};
        std::function<void()> fn;
        float period = 0.f;
        uint32_t ownerPrev = kNone, ownerNext = kNone;
        uint32_t nextFree = kNone;
    };
    struct Due {
        double time;
        uint64_t seq;
        uint32_t slot;
        uint32_t gen;
        bool operator>(const Due& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };
    struct Ref {
        uint32_t slot, gen;
    };
    static constexpr uint32_t kNone = 0xffffffffu;

    uint32_t Alloc(Component* owner, Kind kind);
    void Free(uint32_t idx);
    void Push(std::vector<Due>& heap, double time, uint32_t idx);
    void Resume(uint32_t idx);
    void RunHeap(std::vector<Due>& heap, double now, uint64_t seqLimit);
    bool Alive(uint32_t idx, uint32_t gen) const { return idx < slots_.size() && slots_[idx].gen == gen; }
    double ClockOf(bool realtime) const { return realtime ? realNow_ : gameNow_; }

    std::vector<Slot> slots_;
    uint32_t freeHead_ = kNone;
    std::vector<Due> gameHeap_, realHeap_;
    std::vector<Ref> nextFrame_, nextFrameRun_;
    std::vector<Ref> endOfFrame_, endOfFrameRun_;
    uint64_t seq_ = 0;
    double gameNow_ = 0.0, realNow_ = 0.0;
    uint32_t runningSlot_ = kNone;
    size_t live_ = 0;
    // Per-owner intrusive lists: owner -> first slot. Kept in the component.
    friend class Component;
};

}  // namespace eng
