/*
 * Passes a component's routines, timed calls and enabled flag on to the world of its owner. Tasks
 * sit in the scheduler's slots, and taskHead_ starts a linked list through those of this
 * component. Routines and timed calls share that list, so the two bulk stops filter it by kind.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"
#include "engine/diag/log.h"

namespace eng {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag already has its new value when the world hears of it, and setting the same value
    // again notifies nobody.
    owner_->world().ComponentEnabledChanged(*this);
}

TaskHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyed()) {
        Debug::Logf("routine: '%s' is inactive; the routine was not started", owner_ ? owner_->name().c_str() : "?");
        return {};
    }
    return owner_->world().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(TaskHandle h) { owner_->world().scheduler().Stop(h); }

void Component::StopAllCoroutines() {
    // Routines only; timed calls are cancelled by CancelInvoke.
    Scheduler& s = owner_->world().scheduler();
    uint32_t idx = taskHead_;
    while (idx != 0xffffffffu) {
        // The link is read before Stop, which may release the slot and change it. The value
        // 0xffffffff, not 0, ends the list.
        const uint32_t next = s.slots_[idx].ownerNext;
        if (s.slots_[idx].kind == Scheduler::Kind::Routine) s.Stop({idx, s.slots_[idx].gen});
        idx = next;
    }
}

TaskHandle Component::Invoke(std::function<void()> fn, float delay) {
    return owner_->world().scheduler().Invoke(this, std::move(fn), delay, false);
}

TaskHandle Component::InvokeRepeating(std::function<void()> fn, float firstDelay, float period) {
    return owner_->world().scheduler().InvokeRepeating(this, std::move(fn), firstDelay, period, false);
}

TaskHandle Component::InvokeRealtime(std::function<void()> fn, float delay) {
    // The last argument is the only difference from Invoke: true here, false there.
    return owner_->world().scheduler().Invoke(this, std::move(fn), delay, true);
}

void Component::CancelInvoke(TaskHandle h) { owner_->world().scheduler().Stop(h); }

void Component::CancelInvoke() {
    Scheduler& s = owner_->world().scheduler();
    uint32_t idx = taskHead_;
    while (idx != 0xffffffffu) {
        const uint32_t next = s.slots_[idx].ownerNext;
        if (s.slots_[idx].kind != Scheduler::Kind::Routine) s.Stop({idx, s.slots_[idx].gen});
        idx = next;
    }
}

bool Component::IsInvoking() const { return owner_->world().scheduler().HasTimedCalls(this); }
bool Component::IsRunning(TaskHandle h) const { return owner_->world().scheduler().IsRunning(h); }

}  // namespace eng
