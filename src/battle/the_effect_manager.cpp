/*
 * Answers each landing with a switch on the weapon, support or zombie kind, which picks the sound,
 * the camera shake and the pool to draw from. Explosions come from the shared pools, so a missing
 * manager or pool costs only the picture, while sound and shake still happen. This code shows the
 * copies but does not hide them again.
 */
#include "battle/the_effect_manager.h"

#include "battle/battle_sound.h"
#include "battle/effect_camera.h"
#include "battle/the_object_pooling_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "events/the_event_manager.h"

namespace barricade {

using POOL = TheEnumManager::POOLING_OBJECT;
using SOUND = BattleSound::SOUND;
using LEVEL = EffectCamera::LEVEL;

void TheEffectManager::OnEnable() {
    TheEventManager::OnBulletCompleted.Subscribe<&TheEffectManager::EffectOfBullet>(this);
    TheEventManager::OnSupportCompleted.Subscribe<&TheEffectManager::EffectOfSupport>(this);
    TheEventManager::OnZombieBulletCompleted.Subscribe<&TheEffectManager::EffectOfZombieBullet>(this);
}

// Mirrors OnEnable listener by listener; a subscription left over would still be called while the
// component is disabled.
void TheEffectManager::OnDisable() {
    TheEventManager::OnBulletCompleted.Unsubscribe<&TheEffectManager::EffectOfBullet>(this);
    TheEventManager::OnSupportCompleted.Unsubscribe<&TheEffectManager::EffectOfSupport>(this);
    TheEventManager::OnZombieBulletCompleted.Unsubscribe<&TheEffectManager::EffectOfZombieBullet>(this);
}

eng::GameObject* TheEffectManager::ShowAt(POOL pool, eng::Vector2 pos) {
    eng::GameObject* o = TheObjectPoolingManager::Take(pool);
    if (!o) return nullptr;
    // Placed before it is shown, so it does not appear first at the spot where it was last left.
    // Showing it is also what marks it as taken.
    o->transform().SetPosition(pos);
    o->SetActive(true);
    return o;
}

void TheEffectManager::EffectOfBullet(TheEnumManager::WEAPON _weapon, eng::Vector2 _pos, float, int) {
    switch (_weapon) {
        // Both shotguns scatter five sparks within a radius of 1 around the landing. Each copy has
        // to be shown before the next is taken, or the pool would hand out the same one five
        // times.
        case TheEnumManager::WEAPON::shotgun:
        case TheEnumManager::WEAPON::shotgun2barrel:
            // Where the sparks scatter is looks only: the presentation stream.
            for (int i = 0; i < 5; ++i)
                _effectOfBullet = ShowAt(POOL::exploison_bullet, _pos + eng::Random::Presentation().insideUnitCircle());
            break;
        // Needs its own empty case, otherwise every landing of the firegun would get the default
        // spark.
        case TheEnumManager::WEAPON::firegun:
            break;
        case TheEnumManager::WEAPON::bazoka:
            EffectCamera::Shake(LEVEL::level_1);
            BattleSound::PlaySound(SOUND::sfx_explosion_grenade);
            _effectOfBullet = ShowAt(POOL::main_exploison, _pos);
            break;
        default:
            _effectOfBullet = ShowAt(POOL::exploison_bullet, _pos);
            break;
    }
}

void TheEffectManager::EffectOfSupport(TheEnumManager::SUPPORT _support, eng::Vector2 _pos) {
    // Taken before the switch but shown after it. Until it is shown the pool would give the same
    // copy to the next taker, so no case may draw from main_exploison in between; the freeze case
    // uses the separate freeze_range pool.
    _effectOfSupport = TheObjectPoolingManager::Take(POOL::main_exploison);
    switch (_support) {
        case TheEnumManager::SUPPORT::grenade:
            BattleSound::PlaySound(SOUND::sfx_explosion_grenade);
            EffectCamera::Shake(LEVEL::level_3);
            break;
        case TheEnumManager::SUPPORT::freeze:
            BattleSound::PlaySound(SOUND::sfx_break);
            BattleSound::PlaySound(SOUND::sfx_explosion_freeze);
            EffectCamera::Shake(LEVEL::level_1);
            _effectOfFreeze = ShowAt(POOL::freeze_range, _pos);
            break;
        case TheEnumManager::SUPPORT::poison:
            BattleSound::PlaySound(SOUND::sfx_break);
            EffectCamera::Shake(LEVEL::level_1);
            break;
        case TheEnumManager::SUPPORT::big_bomb:
            BattleSound::PlaySound(SOUND::sfx_explosion_bigbomb);
            EffectCamera::Shake(LEVEL::level_6);
            // The flash is a fresh copy of a template, not a pooled object, so the manager is
            // asked only for the template.
            if (auto* pools = TheObjectPoolingManager::Instance.get()) world().Instantiate(pools->prefabWhitOfBigBom);
            break;
    }
    // The copy is null when its pool is missing.
    if (_effectOfSupport) {
        _effectOfSupport->transform().SetPosition(_pos);
        _effectOfSupport->SetActive(true);
    }
}

void TheEffectManager::EffectOfZombieBullet(TheEnumManager::ZOMBIE _zombie, eng::Vector2 _pos) {
    switch (_zombie) {
        // These bosses' projectiles end with the explosion and sound of a bazoka shot, but without
        // the shake.
        case TheEnumManager::ZOMBIE::boss_mug:
        case TheEnumManager::ZOMBIE::boss_soldier:
        case TheEnumManager::ZOMBIE::boss_frog:
            BattleSound::PlaySound(SOUND::sfx_explosion_grenade);
            _effectOfBullet = ShowAt(POOL::main_exploison, _pos);
            break;
        // Differs from the default only by its sound.
        case TheEnumManager::ZOMBIE::ruoi:
            BattleSound::PlaySound(SOUND::sfx_zom_bullet_explosion);
            _effectOfBullet = ShowAt(POOL::exploison_bullet, _pos);
            break;
        default:
            _effectOfBullet = ShowAt(POOL::exploison_bullet, _pos);
            break;
    }
}

}  // namespace barricade
