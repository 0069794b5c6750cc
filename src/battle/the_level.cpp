#include "battle/the_level.h"

#include "battle/zombie.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"

namespace barricade {

void TheLevel::Awake() {
    if (!Instance) Instance = this;
}

void TheLevel::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void TheLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TheLevel::OnTriggerEnter2D(eng::Collider2D& other) {
    if (Zombie* z = other.gameObject().GetComponent<Zombie>()) z->SetStatus(TheEnumManager::ZOMBIE_STATUS::attack);
}

}  // namespace barricade
