/*
 * Keeps routines and timed calls in a slot table and decides when they continue. Starting a task
 * takes a slot and links it into its owner's list; a wait becomes a heap or queue entry holding
 * the slot number and its generation. RunDue and RunEndOfFrame take entries out, skip those whose
 * generation no longer matches, and resume the coroutine or call the function. Freeing a slot
 * raises its generation, so stopping a task needs no search through the queues.
 */
#include "engine/time/scheduler.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/core/component.h"
#include "engine/diag/log.h"

namespace eng {
namespace {
Scheduler* g_current = nullptr;
}

// Rethrows to learn the exception's type and lets nothing escape. The coroutine then reaches its
// final suspend, so Resume finds it done and frees the slot; the frame loop is not unwound.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::Logf("routine: stopped by an exception: %s", e.what());
    } catch (...) {
        Debug::Log("routine: stopped by an unknown exception");
    }
}

namespace detail {
void SuspendCurrent(WaitKind kind, float seconds) {
    if (g_current) g_current->SuspendRunning(kind, seconds);
}
}  // namespace detail

Scheduler* Scheduler::Current() { return g_current; }
void Scheduler::SetCurrent(Scheduler* s) { g_current = s; }

Scheduler::Scheduler() {
    slots_.reserve(1024);
    gameHeap_.reserve(1024);
    realHeap_.reserve(256);
    nextFrame_.reserve(256);
    nextFrameRun_.reserve(256);
    endOfFrame_.reserve(64);
    endOfFrameRun_.reserve(64);
}

Scheduler::~Scheduler() {
    // Stored functions go with the slot vector, but suspended coroutine frames must be destroyed
    // by hand.
    for (auto& s : slots_)
        if (s.kind == Kind::Routine && s.handle) s.handle.destroy();
}

uint32_t Scheduler::Alloc(Component* owner, Kind kind) {
    uint32_t idx;
    if (freeHead_ != kNone) {
        idx = freeHead_;
        freeHead_ = slots_[idx].nextFree;
    } else {
        idx = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[idx];
    s.kind = kind;
    s.owner = owner;
    s.running = s.stopRequested = s.waiting = false;
    s.nextFree = kNone;
    // Link at the head of the owner's list.
    s.ownerPrev = kNone;
    s.ownerNext = owner->taskHead_;
    if (owner->taskHead_ != kNone) slots_[owner->taskHead_].ownerPrev = idx;
    owner->taskHead_ = idx;
    ++owner->taskCount_;
    ++live_;
    return idx;
}

void Scheduler::Free(uint32_t idx) {
    Slot& s = slots_[idx];
    // Makes a repeated Free harmless; without it a slot at the head of the free list would link to
    // itself.
    if (s.kind == Kind::Free) return;
    if (s.kind == Kind::Routine && s.handle) s.handle.destroy();
    s.handle = {};
    s.fn = nullptr;
    Component* owner = s.owner;
    if (s.ownerPrev != kNone)
        slots_[s.ownerPrev].ownerNext = s.ownerNext;
    else if (owner)
        owner->taskHead_ = s.ownerNext;
    if (s.ownerNext != kNone) slots_[s.ownerNext].ownerPrev = s.ownerPrev;
    if (owner) --owner->taskCount_;
    s.owner = nullptr;
    s.kind = Kind::Free;
    ++s.gen;  // stale queue entries and handles now miss
    s.nextFree = freeHead_;
    freeHead_ = idx;
    --live_;
}

void Scheduler::Push(std::vector<Due>& heap, double time, uint32_t idx) {
    heap.push_back(Due{time, seq_++, idx, slots_[idx].gen});
    // std::greater puts the earliest time in front. Equal times fall back to seq: of two entries
    // due at 2.0 with seq 5 and 6, 5 runs first.
    std::push_heap(heap.begin(), heap.end(), std::greater<Due>{});
    slots_[idx].waiting = true;
}

TaskHandle Scheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    const uint32_t idx = Alloc(owner, Kind::Routine);
    slots_[idx].handle = h;
    // Taken before Resume, because a routine that ends without waiting is freed there and its
    // generation moves on. The caller then holds a handle that reads as not running.
    const TaskHandle handle{idx, slots_[idx].gen};
    Resume(idx);
    return handle;
}

TaskHandle Scheduler::Invoke(Component* owner, std::function<void()> fn, float delay, bool realtime) {
    const uint32_t idx = Alloc(owner, Kind::Once);
    Slot& s = slots_[idx];
    s.fn = std::move(fn);
    s.realtime = realtime;
    Push(realtime ? realHeap_ : gameHeap_, ClockOf(realtime) + std::max(0.f, delay), idx);
    return {idx, s.gen};
}

TaskHandle Scheduler::InvokeRepeating(Component* owner, std::function<void()> fn, float firstDelay, float period,
                                      bool realtime) {
    const uint32_t idx = Alloc(owner, Kind::Repeat);
    Slot& s = slots_[idx];
    s.fn = std::move(fn);
    s.realtime = realtime;
    s.period = period;
    Push(realtime ? realHeap_ : gameHeap_, ClockOf(realtime) + std::max(0.f, firstDelay), idx);
    return {idx, s.gen};
}

void Scheduler::Stop(TaskHandle h) {
    if (!Alive(h.slot, h.gen)) return;
    Slot& s = slots_[h.slot];
    // A task may stop itself from its own code, and destroying a coroutine that is not suspended
    // is undefined, so it is only marked.
    if (s.running) {
        s.stopRequested = true;  // freed when it suspends or returns
        return;
    }
    Free(h.slot);
}

void Scheduler::StopAll(Component* owner) {
    uint32_t idx = owner->taskHead_;
    while (idx != kNone) {
        const uint32_t next = slots_[idx].ownerNext;
        if (slots_[idx].running)
            slots_[idx].stopRequested = true;
        else
            Free(idx);
        idx = next;
    }
}

bool Scheduler::IsRunning(TaskHandle h) const {
    return Alive(h.slot, h.gen) && slots_[h.slot].kind != Kind::Free && !slots_[h.slot].stopRequested;
}

bool Scheduler::HasTimedCalls(const Component* owner) const {
    for (uint32_t idx = owner->taskHead_; idx != kNone; idx = slots_[idx].ownerNext)
        if (slots_[idx].kind != Kind::Routine && !slots_[idx].stopRequested) return true;
    return false;
}

int Scheduler::TaskCount(const Component* owner) const { return static_cast<int>(owner->taskCount_); }

void Scheduler::SuspendRunning(detail::WaitKind kind, float seconds) {
    if (runningSlot_ == kNone) return;
    const uint32_t idx = runningSlot_;
    switch (kind) {
        case detail::WaitKind::Game:
            Push(gameHeap_, gameNow_ + std::max(0.f, seconds), idx);
            break;
        case detail::WaitKind::Real:
            Push(realHeap_, realNow_ + std::max(0.f, seconds), idx);
            break;
        case detail::WaitKind::NextFrame:
            nextFrame_.push_back({idx, slots_[idx].gen});
            slots_[idx].waiting = true;
            break;
        case detail::WaitKind::EndOfFrame:
            endOfFrame_.push_back({idx, slots_[idx].gen});
            slots_[idx].waiting = true;
            break;
    }
}

void Scheduler::Resume(uint32_t idx) {
    Slot& s = slots_[idx];
    s.waiting = false;
    s.running = true;
    // Resumes nest: a routine that starts another runs it right here up to its first wait. The
    // outer one must become the running slot again, or its next wait would be queued wrongly.
    const uint32_t prev = runningSlot_;
    runningSlot_ = idx;
    Scheduler* prevCurrent = g_current;
    g_current = this;
    auto h = s.handle;
    h.resume();
    g_current = prevCurrent;
    runningSlot_ = prev;
    Slot& after = slots_[idx];  // slots_ may have grown while running
    after.running = false;
    // Not waiting means it suspended on something that queued nothing, so no entry would ever
    // resume it. If it was stopped but did queue a wait, the raised generation voids that entry.
    if (h.done() || after.stopRequested || !after.waiting) Free(idx);
}

void Scheduler::RunHeap(std::vector<Due>& heap, double now, uint64_t seqLimit) {
    while (!heap.empty()) {
        const Due top = heap.front();
        if (top.time > now || top.seq >= seqLimit) break;
        std::pop_heap(heap.begin(), heap.end(), std::greater<Due>{});
        heap.pop_back();
        if (!Alive(top.slot, top.gen)) continue;
        Slot& s = slots_[top.slot];
        s.waiting = false;
        switch (s.kind) {
            case Kind::Routine:
                Resume(top.slot);
                break;
            case Kind::Once: {
                // Moved to the stack so the closure stays put if the call schedules tasks and
                // slots_ grows. While running is set, a Stop from inside only marks the slot.
                auto fn = std::move(s.fn);
                s.running = true;
                fn();
                Free(top.slot);
                break;
            }
            case Kind::Repeat: {
                s.running = true;
                s.fn();
                Slot& r = slots_[top.slot];
                r.running = false;
                if (r.stopRequested || r.kind != Kind::Repeat) {
                    Free(top.slot);
                } else {
                    // Next call keeps the rhythm of the schedule, not of the frame;
                    // a period shorter than a frame fires at most once per frame.
                    const double next = top.time + std::max(r.period, 1e-6f);
                    // A call due at 1.0 with period 0.5 that runs at 1.02 is next due at 1.5. The
                    // 1e-6 floor keeps a zero period moving forward.
                    Push(r.realtime ? realHeap_ : gameHeap_, next, top.slot);
                }
                break;
            }
            case Kind::Free:
                break;
        }
    }
}

void Scheduler::RunDue() {
    const uint64_t limit = seq_;  // work scheduled from here on waits for the next frame
    // The swap leaves nextFrame_ empty for new waits. A routine that awaits NextFrame again lands
    // there, so it is not resumed twice in one pass and the loop's vector does not change under
    // it.
    nextFrameRun_.swap(nextFrame_);
    for (const Ref& r : nextFrameRun_)
        if (Alive(r.slot, r.gen) && slots_[r.slot].kind == Kind::Routine) Resume(r.slot);
    nextFrameRun_.clear();
    RunHeap(gameHeap_, gameNow_, limit);
    RunHeap(realHeap_, realNow_, limit);
}

void Scheduler::RunEndOfFrame() {
    endOfFrameRun_.swap(endOfFrame_);
    for (const Ref& r : endOfFrameRun_)
        if (Alive(r.slot, r.gen) && slots_[r.slot].kind == Kind::Routine) Resume(r.slot);
    endOfFrameRun_.clear();
}

}  // namespace eng
