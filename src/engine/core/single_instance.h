#pragma once
// The single-instance rule the managers follow: the first one registered in
// a world becomes that world's `Instance`. Every class registers the same
// way: ClaimInstance from Awake, ReleaseInstance from OnDestroy (and from
// OnDisable for the ones that stop being the instance when switched off).
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/instance_slot.h"
#include "engine/core/world.h"

namespace eng {

/// What a later instance does when the slot is held already.
enum class OnDuplicate {
    DestroyItself,     // removes its own object (managers that must stay unique)
    StayUnlisted,      // lives on; `Instance` keeps the first
    TakeOverInactive,  // replaces a holder that is inactive or disabled, else stays unlisted
};

/// Call from Awake. Returns false when another instance holds the slot
/// (and, with DestroyItself, marks the duplicate's object for destruction).
/// `self` may also register in the slot of an interface it implements.
template <class T, class Self>
requires std::is_base_of_v<Component, Self> && std::is_convertible_v<Self*, T*>
bool ClaimInstance(InstanceSlot<T>& slot, Self* self, bool surviveScenes,
                   OnDuplicate duplicate = OnDuplicate::DestroyItself) {
    World& w = self->world();
    T* const mine = self;
    T* const holder = slot.in(w);
    if (holder && holder != mine) {
        bool takeOver = false;
        if constexpr (std::is_base_of_v<Component, T>)
            takeOver = duplicate == OnDuplicate::TakeOverInactive && !holder->isActiveAndEnabled();
        if (!takeOver) {
            if (duplicate == OnDuplicate::DestroyItself) w.Destroy(&self->gameObject());
            return false;
        }
    }
    w.SetInstance(slot.index(), mine);
    if (surviveScenes) w.DontDestroyOnLoad(&self->gameObject());
    return true;
}

/// Call from OnDestroy (or OnDisable). Clears the slot only if `self` holds it.
template <class T, class Self>
requires std::is_base_of_v<Component, Self> && std::is_convertible_v<Self*, T*>
void ReleaseInstance(InstanceSlot<T>& slot, Self* self) {
    World& w = self->world();
    if (slot.in(w) == static_cast<T*>(self)) w.SetInstance(slot.index(), nullptr);
}

}  // namespace eng
