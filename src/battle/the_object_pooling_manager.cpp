#include "battle/the_object_pooling_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"

namespace barricade {

namespace {
constexpr eng::Vector3 kParking{100.f, 100.f, 0.f};
}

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
    for (auto& slot : LIST_POOL) slot = MakeCopy();
}

eng::GameObject* PoolingObject::GetObject() {
    for (eng::GameObject* o : LIST_POOL)
        if (o && !o->activeInHierarchy()) return o;
    if (!world_) return nullptr;
    eng::GameObject* copy = MakeCopy();
    LIST_POOL.push_back(copy);
    ++iTotalObject;
    return copy;
}

void TheObjectPoolingManager::Awake() {
    if (!eng::ClaimInstance(Instance, this, false)) return;
    iTotalObjectPooling = static_cast<int>(LIST_POOLING_OBECJT.size());
    for (auto& pool : LIST_POOLING_OBECJT) pool.Init(world());
}

void TheObjectPoolingManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

PoolingObject* TheObjectPoolingManager::GetObjectPooling(TheEnumManager::POOLING_OBJECT key) {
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
