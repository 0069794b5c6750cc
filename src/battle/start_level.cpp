/*
 * Landings of shots and supports both lead to LoadWave, each after its own test against the
 * target's position. A shot also lowers the health and redraws the bar on the way; a support
 * leaves both untouched. The health decides nothing here: one accepted landing is enough.
 */
#include "battle/start_level.h"

#include "battle/battle_sound.h"
#include "battle/the_level.h"
#include "battle/the_object_pooling_manager.h"
#include "engine/core/game_object.h"
#include "events/the_event_manager.h"

namespace barricade {

void StartLevel::OnEnable() {
    TheEventManager::OnBulletCompleted.Subscribe<&StartLevel::BeginLevel>(this);
    TheEventManager::OnSupportCompleted.Subscribe<&StartLevel::TheEventManager_OnSupportCompleted>(this);
}

void StartLevel::OnDisable() {
    TheEventManager::OnBulletCompleted.Unsubscribe<&StartLevel::BeginLevel>(this);
    TheEventManager::OnSupportCompleted.Unsubscribe<&StartLevel::TheEventManager_OnSupportCompleted>(this);
}

void StartLevel::BeginLevel(TheEnumManager::WEAPON, eng::Vector2 pos, float, int damage) {
    _dis = eng::Vector2::Distance(transform().position().xy(), pos);
    // A landing exactly 2.0 away still counts.
    if (_dis > kShotRange) return;
    iHp -= damage;
    ShowHpBar();
    LoadWave();
}

void StartLevel::TheEventManager_OnSupportCompleted(TheEnumManager::SUPPORT support, eng::Vector2 pos) {
    using SUPPORT = TheEnumManager::SUPPORT;
    _dis = eng::Vector2::Distance(transform().position().xy(), pos);
    // The big bomb works from any distance, while freeze and poison do nothing to the target.
    if ((support == SUPPORT::grenade && _dis <= kGrenadeRange) || support == SUPPORT::big_bomb) LoadWave();
}

void StartLevel::ShowHpBar() {
    // Both sides are cast because integer division would drop the fraction: 15 of 20 must give
    // 0.75, not 0.
    vHpScale.x = static_cast<float>(iHp) / static_cast<float>(kHp);
    if (_tranOfHpBar) _tranOfHpBar->SetLocalScale(vHpScale);
}

void StartLevel::LoadWave() {
    // The wave routine runs on TheLevel, so hiding this object below does not stop it.
    if (TheLevel::Instance) TheLevel::Instance->LoadWave();
    BattleSound::PlaySound(BattleSound::SOUND::sfx_explosion_grenade);
    if (eng::GameObject* boom = TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT::main_exploison)) {
        boom->transform().SetPosition(transform().position());
        boom->SetActive(true);
    }
    gameObject().SetActive(false);
}

}  // namespace barricade
