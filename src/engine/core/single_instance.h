#pragma once
// The single-instance rule the managers follow: the first one registered
// becomes `Instance`; a later duplicate removes its own object. Slots are
// cleared when their owner is destroyed, so tests start clean with a new world.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

/// Call from Awake. Returns false (and destroys the duplicate's object) when
/// another instance is registered already.
template <class T>
bool ClaimInstance(T*& slot, T* self, bool surviveScenes) {
    if (slot && slot != self) {
        self->world().Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    if (surviveScenes) self->world().DontDestroyOnLoad(&self->gameObject());
    return true;
}

/// Call from OnDestroy.
template <class T>
void ReleaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace eng
