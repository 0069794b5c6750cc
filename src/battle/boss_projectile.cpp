/*
 * Gives boss projectiles their explosion, smoke trail and removal, with effects taken from the
 * shared pool. When the pool yields nothing, the explosion still sounds and Explode returns null.
 */
#include "battle/boss_projectile.h"

#include "battle/battle_sound.h"
#include "battle/the_object_pooling_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace barricade {

using POOL = TheEnumManager::POOLING_OBJECT;

eng::GameObject* BossProjectile::Explode(eng::Vector2 at) {
    eng::GameObject* effect = TheObjectPoolingManager::Take(POOL::main_exploison);
    if (effect) {
        effect->transform().SetPosition({at.x, at.y, 0.f});
        effect->SetActive(true);
    }
    BattleSound::PlaySound(BattleSound::SOUND::sfx_explosion_grenade);
    return effect;
}

void BossProjectile::LaySmoke(eng::Vector2 at) {
    // Counts down between puffs: at 0.02 s a frame, 0.03 falls to 0.01, then -0.01, and the third
    // call lays smoke.
    if (_time > 0.f) {
        _time -= world().deltaTime();
        return;
    }
    if ((_smock = TheObjectPoolingManager::Take(POOL::smock_of_bazoka))) {
        _smock->transform().SetPosition({at.x, at.y, 0.f});
        _smock->SetActive(true);
    }
    _time = 0.03f;
}

void BossProjectile::Retire() {
    if (bKeptByBoss)
        gameObject().SetActive(false);
    else
        eng::Destroy(&gameObject());
}

}  // namespace barricade
