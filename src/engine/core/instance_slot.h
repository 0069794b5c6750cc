#pragma once
// `X::Instance` for a class the game keeps one of per world. The class
// declares `static inline eng::InstanceSlot<X> Instance;`; the slot itself
// holds nothing, it reads the current world's table, so a new world starts
// with every instance empty and two worlds never see each other's objects.
// Registration goes through eng::ClaimInstance / eng::ReleaseInstance
// (single_instance.h), which write into the component's own world.
#include "engine/core/world.h"

namespace eng {

template <class T>
class InstanceSlot {
public:
    constexpr InstanceSlot() = default;
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    /// The instance in the world whose frame is running, or nullptr.
    T* get() const {
        const World* w = World::Current();
        return w ? in(*w) : nullptr;
    }
    /// The instance registered in `w`, or nullptr.
    T* in(const World& w) const { return static_cast<T*>(w.instance(index())); }

    T* operator->() const { return get(); }
    operator T*() const { return get(); }

    /// This slot's row in every world's table.
    static size_t index() { return TypeIndex<InstanceSlot<T>>(); }
};

}  // namespace eng
