/*
 * Hands out hidden copies by key and learns from the copies themselves when they are free again.
 * Awake fills every pool; Take then finds the pool and GetObject picks the lowest free index from
 * the bits kept by Idle. Taking changes no bit: a bit changes only when a copy reports being
 * shown, hidden or gone. The index of a copy in LIST_POOL is also its tag and its bit, so entries
 * must not be moved or erased.
 */
#include "battle/the_object_pooling_manager.h"

#include <bit>

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"

namespace barricade {

namespace {
constexpr eng::Vector3 kParking{100.f, 100.f, 0.f};
}

// The list starts as null entries that only hold the size until Init fills them; a negative size
// counts as 0.
PoolingObject::PoolingObject(TheEnumManager::POOLING_OBJECT key, eng::Template prefab, int initialSize)
    : ePoollingObject(key),
      objPrefab(std::move(prefab)),
      LIST_POOL(static_cast<size_t>(initialSize > 0 ? initialSize : 0)) {}

eng::GameObject* PoolingObject::MakeCopy() {
    eng::GameObject* copy = world_->Instantiate(objPrefab, nullptr, kParking, 0.f);
    copy->SetActive(false);
    return copy;
}

void PoolingObject::Init(eng::World& world) {
    world_ = &world;
    iTotalObject = static_cast<int>(LIST_POOL.size());
    idle_ = std::make_unique<Idle>();
    for (size_t i = 0; i < LIST_POOL.size(); ++i) {
        LIST_POOL[i] = MakeCopy();
        idle_->Watch(LIST_POOL[i], i);
    }
}

eng::GameObject* PoolingObject::GetObject() {
    if (idle_) {
        const long first = idle_->First();
        if (first >= 0) return LIST_POOL[static_cast<size_t>(first)];
    } else {
        // Used only before Init has made the watcher: looks at each copy in turn and skips null
        // entries.
        for (eng::GameObject* o : LIST_POOL)
            if (o && !o->activeInHierarchy()) return o;
    }
    if (!world_) return nullptr;
    eng::GameObject* copy = MakeCopy();
    LIST_POOL.push_back(copy);
    // The new copy sits at the end, so in a pool that had 5 copies it is watched under index 5.
    if (idle_) idle_->Watch(copy, LIST_POOL.size() - 1);
    ++iTotalObject;
    return copy;
}

// Copies can outlive the watcher, so each one still present is told to forget it; otherwise it
// would report to a destroyed object.
PoolingObject::Idle::~Idle() {
    for (eng::GameObject* o : watched_)
        if (o) o->WatchActivity(nullptr, 0);
}

void PoolingObject::Idle::Watch(eng::GameObject* copy, size_t index) {
    if (!copy) return;
    if (index >= watched_.size()) watched_.resize(index + 1, nullptr);
    watched_[index] = copy;
    copy->WatchActivity(this, static_cast<uint32_t>(index));
    // The watcher hears only of changes, so the starting state has to be read once here.
    Mark(index, !copy->activeInHierarchy());
}

long PoolingObject::Idle::First() const {
    // Whole words of 64 are skipped while they are 0. If the first set bit is bit 3 of word 1, the
    // result is 64 + 3 = 67.
    for (size_t w = 0; w < bits_.size(); ++w)
        if (bits_[w]) return static_cast<long>(w * 64 + static_cast<size_t>(std::countr_zero(bits_[w])));
    return -1;
}

void PoolingObject::Idle::Mark(size_t index, bool idle) {
    if (index / 64 >= bits_.size()) bits_.resize(index / 64 + 1, 0);
    // Index 70 is bit 6 of word 1. The 1 must be 64 bits wide, as shifting a plain int by 32 or
    // more is undefined.
    const uint64_t bit = uint64_t{1} << (index % 64);
    if (idle)
        bits_[index / 64] |= bit;
    else
        bits_[index / 64] &= ~bit;
}

void PoolingObject::Idle::ActivityChanged(uint32_t tag, bool activeInHierarchy) { Mark(tag, !activeInHierarchy); }

// A copy that goes is never handed out again.
void PoolingObject::Idle::ActivityGone(uint32_t tag) {
    // LIST_POOL keeps its old pointer to the copy; the cleared bit is what stops GetObject from
    // returning it.
    Mark(tag, false);
    if (tag < watched_.size()) watched_[tag] = nullptr;
}

void TheObjectPoolingManager::Awake() {
    // A second manager that fails to claim the slot builds no pools.
    if (!eng::ClaimInstance(Instance, this, false)) return;
    iTotalObjectPooling = static_cast<int>(LIST_POOLING_OBECJT.size());
    for (auto& pool : LIST_POOLING_OBECJT) pool.Init(world());
}

void TheObjectPoolingManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

PoolingObject* TheObjectPoolingManager::GetObjectPooling(TheEnumManager::POOLING_OBJECT key) {
    // The count is fixed in Awake, so a pool added later is not found; the minimum guards against
    // a list that has become shorter. The returned pointer goes into the vector and holds only
    // until the list grows.
    const int n = std::min(iTotalObjectPooling, static_cast<int>(LIST_POOLING_OBECJT.size()));
    for (int i = 0; i < n; ++i)
        if (LIST_POOLING_OBECJT[static_cast<size_t>(i)].ePoollingObject == key)
            return &LIST_POOLING_OBECJT[static_cast<size_t>(i)];
    return nullptr;
}

eng::GameObject* TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT key) {
    if (!Instance) return nullptr;
    PoolingObject* pool = Instance->GetObjectPooling(key);
    return pool ? pool->GetObject() : nullptr;
}

}  // namespace barricade
