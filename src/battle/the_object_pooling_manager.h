#pragma once
// The battle's pools of short-lived objects (bullets, projectiles, thrown
// supports, explosions, blood, damage numbers) and the few templates that are
// copied freshly when needed (house fires, big blood, boss effects, the big
// bomb's flash).
//
// A pool hands out a hidden copy; the taker places it, sets it up and shows
// it, and showing is what takes it out of the pool: a second request before
// the first copy is shown returns the same copy. Hiding a copy returns it.
// A pool grows by one copy when every copy is in use and never shrinks; idle
// copies wait at (100, 100).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/world.h"

namespace barricade {

class PoolingObject {
public:
    PoolingObject() = default;
    /// A pool of `initialSize` copies of `prefab` (filled by Init).
    PoolingObject(TheEnumManager::POOLING_OBJECT key, eng::Template prefab, int initialSize);

    TheEnumManager::POOLING_OBJECT ePoollingObject = TheEnumManager::POOLING_OBJECT::bullet;
    eng::Template objPrefab;
    /// The copies; its length before Init is the initial size.
    std::vector<eng::GameObject*> LIST_POOL;
    int iTotalObject = 0;

    /// Replaces every entry of LIST_POOL with a fresh hidden copy.
    void Init(eng::World& world);
    /// The first copy that is not active in the scene, or a new one.
    eng::GameObject* GetObject();

private:
    // Which copies are not active in the scene, a bit each, as the copies
    // tell it: the first free copy is found without looking at a copy. Kept
    // apart from the pool so its address holds while the list of pools grows.
    class Idle final : public eng::ActivityWatcher {
    public:
        Idle() = default;
        ~Idle();
        Idle(const Idle&) = delete;
        Idle& operator=(const Idle&) = delete;
        /// Watches the copy at `index` of the pool's list.
        void Watch(eng::GameObject* copy, size_t index);
        /// The index of the first copy not active in the scene, or -1.
        long First() const;

    private:
        void ActivityChanged(uint32_t tag, bool activeInHierarchy) override;
        void ActivityGone(uint32_t tag) override;
        void Mark(size_t index, bool idle);
        std::vector<eng::GameObject*> watched_;  // nullptr once a copy has gone
        std::vector<uint64_t> bits_;
    };
    eng::GameObject* MakeCopy();
    eng::World* world_ = nullptr;
    std::unique_ptr<Idle> idle_;
};

class TheObjectPoolingManager final : public eng::Component {
public:
    static inline eng::InstanceSlot<TheObjectPoolingManager> Instance;

    std::vector<PoolingObject> LIST_POOLING_OBECJT;
    int iTotalObjectPooling = 0;

    eng::Template prefabBigBlood;
    eng::Template prefabBloodBoss, prefabExplosionBoss;
    eng::Template preabFireOfHome_level1, preabFireOfHome_level2, preabFireOfHome_level3;
    eng::Template prefabWhitOfBigBom;

    /// The pool with that key among the first iTotalObjectPooling, or nullptr.
    PoolingObject* GetObjectPooling(TheEnumManager::POOLING_OBJECT key);

    /// A hidden object of the pool `key` from the live manager; nullptr when
    /// there is no manager or no such pool.
    static eng::GameObject* Take(TheEnumManager::POOLING_OBJECT key);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace barricade
