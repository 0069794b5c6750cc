/*
 * Works out a zombie's points at creation and takes hits off them layer by layer. The constructor
 * reads the zombie's items, so they must be set first; ReduceHp() then passes on whatever one
 * layer cannot absorb. It calls back into the zombie to remove broken items, set the die status
 * and redraw the bar.
 */
#include "battle/zombie_health.h"

#include "battle/text_value.h"
#include "battle/the_level.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie.h"
#include "data/zombie_data.h"

namespace barricade {

ZombieHealth::ZombieHealth(Zombie* z) {
    if (!z) return;
    ZOMBIE = z;
    fDamage = z->DATA ? z->DATA->GetDamage() : 0.f;
    const int wave = TheLevel::Instance ? TheLevel::Instance->iCurrentWave : 0;
    iHP = z->DATA ? static_cast<float>(z->DATA->GetHp(CurrentLevelIndex() + 1, wave)) : 0.f;
    const ItemsSystem* items = z->ITEM_SYSTEM.get();
    // Item points are cut to whole numbers: a body of 55 gives a hat of 16 and, below, a shield of
    // 27, both on top of the body's own points.
    if (items && items->eHat != TheEnumManager::HAT_OF_ZOMBIE::NO_HAT)
        iItemHat_Hp = static_cast<float>(static_cast<int>(iHP * 0.3f));
    if (items && items->eShield != TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD)
        iItemShield_Hp = static_cast<float>(static_cast<int>(iHP * 0.5f));
    if (items && items->eWeapon != TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON) fDamage = fDamage + fDamage * 0.5f;
    iOriginalHp = iCurrentTotalHeath = (iItemHat_Hp + iHP) + iItemShield_Hp;
    z->ShowHpBar(1.f);
}

void ZombieHealth::ReduceHp(float _value) {
    if (!ZOMBIE) return;
    float v = _value;
    // The number shows the whole hit, whichever layer takes it. If the pool has no text to give,
    // the hit still counts.
    if ((_textBlood = TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT::text_blood))) {
        if (auto* text = _textBlood->GetComponent<TextValue>()) text->SetValue(static_cast<int>(v));
        const eng::Transform* at = ZOMBIE->_tranOfCenter ? ZOMBIE->_tranOfCenter : &ZOMBIE->transform();
        _textBlood->transform().SetPosition(at->position());
        _textBlood->SetActive(true);
    }
    // With body 100, hat 30 and shield 50, a hit of 70 breaks the shield, takes the remaining 20
    // off the hat and leaves the body at 100; the bar then shows 110 / 180, about 0.61.
    if (iItemShield_Hp > 0.f) {
        if (iItemShield_Hp <= v) {
            v = v - iItemShield_Hp;
            iItemShield_Hp = 0.f;
            if (ZOMBIE->ITEM_SYSTEM) ZOMBIE->ITEM_SYSTEM->RemoveShield();
        } else {
            iItemShield_Hp = iItemShield_Hp - v;
            v = 0.f;
        }
    }
    if (iItemHat_Hp > 0.f) {
        if (v >= iItemHat_Hp) {
            v = v - iItemHat_Hp;
            iItemHat_Hp = 0.f;
            if (ZOMBIE->ITEM_SYSTEM) ZOMBIE->ITEM_SYSTEM->RemoveHat();
        } else {
            iItemHat_Hp = iItemHat_Hp - v;
            v = 0.f;
        }
    }
    if (v >= iHP) {
        iHP = 0.f;
        ZOMBIE->SetStatus(TheEnumManager::ZOMBIE_STATUS::die);
    } else {
        iHP = iHP - v;
    }
    iCurrentTotalHeath = iHP + iItemHat_Hp + iItemShield_Hp;
    ZOMBIE->ShowHpBar(iCurrentTotalHeath / iOriginalHp);
}

float ZombieHealth::GetFactorOfHp() {
    iCurrentTotalHeath = iHP + iItemHat_Hp + iItemShield_Hp;
    return iCurrentTotalHeath / iOriginalHp;
}

}  // namespace barricade
