#pragma once
// A node of the scene: name, tag, active flag, transform, components in the
// order they were added, children in sibling order. Created and destroyed
// only through the world.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_heap.h"
#include "engine/core/transform.h"

namespace eng {

class World;
class GameObject;

/// A link to an object that its holder does not own: reads as nullptr once
/// the world has freed the object, so a component may keep one to another
/// root (whose destruction order it does not control) and check it before use.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* obj);  // NOLINT: a link is made from a plain pointer
    GameObject* get() const { return slot_ ? *slot_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<GameObject*> slot_;
};

/// Told when a watched object becomes active or inactive in the hierarchy
/// (itself or through a parent), with the tag it gave, and when the object
/// goes. A call comes while the world flips the flags of a tree: it may note
/// the change but must not change the tree.
class ActivityWatcher {
public:
    virtual void ActivityChanged(uint32_t tag, bool activeInHierarchy) = 0;
    virtual void ActivityGone(uint32_t tag) = 0;

protected:
    ~ActivityWatcher() = default;
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Objects and their components come from the object heap, in the order made.
    static void* operator new(std::size_t size) { return object_heap::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t) { return object_heap::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { object_heap::Release(p, size); }
    static void operator delete(void* p, std::size_t size, std::align_val_t) noexcept { object_heap::Release(p, size); }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable below; deactivating runs
    /// OnDisable and stops routines and timed calls below.
    void SetActive(bool active);
    bool destroyed() const { return destroyPending_; }
    /// One watcher at a time; nullptr stops the watch.
    void WatchActivity(ActivityWatcher* watcher, uint32_t tag) {
        activityWatcher_ = watcher;
        activityTag_ = tag;
    }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    /// Re-parents (nullptr = root). keepWorldPosition keeps the world placement.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Direct child by name, or nullptr; a '/'-separated path walks deeper.
    GameObject* FindChild(const std::string& path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->GetComponentsInChildren(out, includeInactive);
    }
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return components_[i].get(); }

private:
    friend class World;
    friend class ObjectRef;
    void Attach(std::unique_ptr<Component> c);

    // First, on a cache line of its own (see Transform): a crowd's frame
    // touches little of an object beyond its placement.
    Transform transform_;
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool constructing_ = false;
    bool survivesScene_ = false;
    bool awakeEver_ = false;
    GameObject* parent_ = nullptr;
    ActivityWatcher* activityWatcher_ = nullptr;
    uint32_t activityTag_ = 0;
    // Shared with every ObjectRef to this object; cleared when it is freed.
    std::shared_ptr<GameObject*> refSlot_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace eng
