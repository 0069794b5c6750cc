#pragma once
// Base of every behaviour. The world's lifecycle driver calls the hooks; an
// override never has to call its base.
//
//   Awake      once, the first time the object is active (before any OnEnable
//              of the same construction); references wired by the builder are set.
//   OnEnable   each time the component becomes live (object active in the
//              hierarchy and the component enabled).
//   Start      once, before the first Update, for live components only; for a
//              freshly built scene every Awake has run before any Start.
//   Update     every frame while live; LateUpdate after routines and timed calls.
//   OnDisable  each time it stops being live; its routines and timed calls are
//              stopped right after.
//   OnDestroy  when its object is destroyed (at the end of the frame), after
//              OnDisable, only if Awake ran.
//   OnTriggerEnter2D  when a body starts touching a trigger area (either side).
#include <functional>
#include <string>

#include "engine/core/object_heap.h"
#include "engine/time/routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components live with the game objects (see object_heap.h); a delete
    // through the base passes the size of the whole component.
    static void* operator new(std::size_t size) { return object_heap::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { object_heap::Release(p, size); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Live: object active in the hierarchy, component enabled and OnEnable run.
    bool isActiveAndEnabled() const { return live_; }

    // Routines and timed calls, owned by this component; all stop when it is
    // disabled or destroyed. Starting one on a component that is not active
    // in the hierarchy logs one line and returns an invalid handle.
    TaskHandle StartCoroutine(Routine routine);
    void StopCoroutine(TaskHandle h);
    void StopAllCoroutines();
    TaskHandle Invoke(std::function<void()> fn, float delay);
    TaskHandle InvokeRepeating(std::function<void()> fn, float firstDelay, float period);
    TaskHandle InvokeRealtime(std::function<void()> fn, float delay);
    void CancelInvoke(TaskHandle h);
    /// Cancels every timed call of this component (routines keep running).
    void CancelInvoke();
    bool IsInvoking() const;
    bool IsRunning(TaskHandle h) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    friend class Physics2D;

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, kept when attached
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
    bool started_ = false;
    bool pending_ = false;         // built in a construction, lifecycle not yet run
    bool wantsUpdate_ = true;      // cleared when the default Update runs
    bool wantsLateUpdate_ = true;  // likewise for LateUpdate
    int updateIndex_ = -1;         // slot in the world's update list
    int lateIndex_ = -1;           // slot in its late-update list
    int startIndex_ = -1;          // slot in the world's pending-Start list
    uint32_t taskHead_ = 0xffffffffu;
    uint32_t taskCount_ = 0;
};

}  // namespace eng
