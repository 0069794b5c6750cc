/*
 * Ties the player's soldier to its weapons, defence and animations. Awake creates the defence
 * manager, and Start fills the weapon manager from the equipped list and subscribes to the events
 * that OnDisable gives up. A throw swaps the gun hand for the throwing hand for a moment, and a
 * coroutine swaps them back. Running out of bullets returns the soldier to the first equipped
 * weapon.
 */
#include "battle/soldier.h"

#include "battle/battle_sound.h"
#include "data/gun_data.h"
#include "data/the_sprite_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "events/the_event_manager.h"

namespace barricade {

using STATUS = TheEnumManager::SOLDIER_STATUS;

Soldier::Soldier() = default;
Soldier::~Soldier() = default;

void Soldier::Awake() {
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
    DEFENSE_MANAGER = std::make_unique<DefenseSystems>(world());
    // A transform wired beforehand is kept; the soldier's own is only the fallback.
    if (!_tranOfSoldier) _tranOfSoldier = &transform();
}

void Soldier::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void Soldier::Start() {
    if (WEAPON_MANAGER && TheWeaponManager::Instance)
        WEAPON_MANAGER->Init(TheWeaponManager::Instance->LIST_EQUIPED_WEAPON);
    DEFENSE_MANAGER->Init();
    if (objHandToThrow) objHandToThrow->SetActive(false);
    TheEventManager::OnWeaponNoBullet.Subscribe<&Soldier::HandleNoBullet>(this);
    // The listener is the defence manager itself, so OnDisable must pass the same pointer to
    // remove it.
    TheEventManager::OnZombieAttack.Subscribe<&DefenseSystems::HandleZombieAttack>(DEFENSE_MANAGER.get());
}

void Soldier::OnDisable() {
    TheEventManager::OnWeaponNoBullet.Unsubscribe<&Soldier::HandleNoBullet>(this);
    TheEventManager::OnZombieAttack.Unsubscribe<&DefenseSystems::HandleZombieAttack>(DEFENSE_MANAGER.get());
}

void Soldier::Update() {
    if (IsMoving) PlayAnimator(STATUS::walk);
}

void Soldier::PlayAnimator(STATUS status) {
    if (!m_Animator) return;
    switch (status) {
        case STATUS::walk:
            m_Animator->SetInteger(kAnimationState, MOVE);
            break;
        case STATUS::shooting:
            // Two quick shots leave the state integer at SHAKE, so setting it alone would not
            // restart the shake; playing the clip directly does.
            m_Animator->Play(aniShake, 0.f);
            m_Animator->SetInteger(kAnimationState, SHAKE);
            break;
        case STATUS::idie:
            m_Animator->SetInteger(kAnimationState, IDIE);
            break;
    }
}

void Soldier::SetPosForHandGun(eng::GameObject* hand) {
    if (!hand) return;
    if (_tranOfBody) hand->SetParent(&_tranOfBody->gameObject(), false);
    // Set after the parenting, because a local position is relative to the parent.
    hand->transform().SetLocalPosition(kHandPosition);
}

void Soldier::PlayerAnimationThrow(TheEnumManager::SUPPORT support) {
    if (sprSpriteOfItemsSupport && TheSpriteManager::Instance)
        if (const SpriteOfSupport* s = TheSpriteManager::Instance->GetSpriteOfSupport(support))
            sprSpriteOfItemsSupport->sprite = eng::SpriteAtlas::Get(s->spriSprite);
    BattleSound::PlaySound(BattleSound::SOUND::sfx_throw);
    if (objHandToThrow) objHandToThrow->SetActive(true);
    if (WEAPON_MANAGER)
        if (eng::GameObject* hand = WEAPON_MANAGER->CurrentHand()) hand->SetActive(false);
    StartCoroutine(IeThrow());
}

eng::Routine Soldier::IeThrow() {
    co_await eng::Wait(0.2f);
    if (objHandToThrow) objHandToThrow->SetActive(false);
    // The hand is asked for again after the wait, so if the gun was changed in those 0.2 seconds,
    // the new gun's hand is the one shown.
    if (WEAPON_MANAGER)
        if (eng::GameObject* hand = WEAPON_MANAGER->CurrentHand()) hand->SetActive(true);
}

void Soldier::HandleNoBullet(GunData*) {
    auto* wm = TheWeaponManager::Instance.get();
    // The empty check has to come before front(), which is undefined on an empty list.
    if (!WEAPON_MANAGER || !wm || wm->LIST_EQUIPED_WEAPON.empty()) return;
    WEAPON_MANAGER->ChooseWeapon(wm->LIST_EQUIPED_WEAPON.front()->DATA().eWeapon);
}

// Gives the zero vector while no transform is set.
eng::Vector2 Soldier::GetCurrentPos() const {
    return _tranOfSoldier ? _tranOfSoldier->position().xy() : eng::Vector2{};
}

}  // namespace barricade
