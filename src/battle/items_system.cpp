/*
 * Keeps three equipment slots in step with what the zombie shows: each SetItem stores the slot's
 * value, then draws its picture or hides its renderer. A slot without a renderer is held at its
 * empty value, so its field does not name an item the zombie has no place for. RemoveHat and
 * RemoveShield empty a slot and hand its renderer to DropCopy, which puts the same sprite on a
 * pooled object.
 */
#include "battle/items_system.h"

#include "battle/remove_item.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie.h"
#include "data/the_sprite_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"

namespace barricade {

namespace {

const ItemsForZombie* Items() {
    return TheSpriteManager::Instance ? &TheSpriteManager::Instance->ITEM_FOR_ZOMBIE : nullptr;
}

// Takes any record type with a sprSprite; a null record gives a null sprite.
template <class Pair>
const eng::Sprite* SpriteOf(const Pair* pair) {
    return pair ? eng::SpriteAtlas::Get(pair->sprSprite) : nullptr;
}

// Puts the item's picture on its renderer and shows it, or hides the renderer.
void Show(eng::SpriteRenderer* renderer, bool none, const eng::Sprite* sprite) {
    if (none) {
        renderer->gameObject().SetActive(false);
        return;
    }
    renderer->sprite = sprite;
    renderer->gameObject().SetActive(true);
}

}  // namespace

ItemsSystem::ItemsSystem(Zombie* zombie) : ZOMBIE(zombie) {
    if (!zombie) return;
    sprItem_Hat = zombie->sprItem_Hat;
    sprItem_Shield = zombie->sprItem_Shield;
    sprItem_Weapon = zombie->sprItem_Weapon;
}

void ItemsSystem::SetItem(TheEnumManager::HAT_OF_ZOMBIE item) {
    if (!sprItem_Hat) {
        eHat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
        return;
    }
    eHat = item;
    const bool none = item == TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
    Show(sprItem_Hat, none, none ? nullptr : SpriteOf(Items() ? Items()->GetHat(item) : nullptr));
}

void ItemsSystem::SetItem(TheEnumManager::WEAPON_OF_ZOMBIE item) {
    if (!sprItem_Weapon) {
        eWeapon = TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON;
        return;
    }
    eWeapon = item;
    const bool none = item == TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON;
    Show(sprItem_Weapon, none, none ? nullptr : SpriteOf(Items() ? Items()->GetWeapon(item) : nullptr));
}

void ItemsSystem::SetItem(TheEnumManager::SHIELD_OF_ZOMBIE item) {
    if (!sprItem_Shield) {
        eShield = TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD;
        return;
    }
    eShield = item;
    const bool none = item == TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD;
    Show(sprItem_Shield, none, none ? nullptr : SpriteOf(Items() ? Items()->GetShield(item) : nullptr));
}

void ItemsSystem::RemoveHat() {
    // An empty slot returns here, so a second call for the same hat drops no second copy.
    if (eHat == TheEnumManager::HAT_OF_ZOMBIE::NO_HAT) return;
    eHat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
    if (!sprItem_Hat) return;
    // Hiding leaves the renderer's sprite and position in place, and DropCopy still reads both.
    sprItem_Hat->gameObject().SetActive(false);
    DropCopy(sprItem_Hat);
}

void ItemsSystem::RemoveShield() {
    if (eShield == TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD) return;
    eShield = TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD;
    if (!sprItem_Shield) return;
    sprItem_Shield->gameObject().SetActive(false);
    DropCopy(sprItem_Shield);
}

void ItemsSystem::DropCopy(eng::SpriteRenderer* renderer) {
    // With nothing to take from the pool the item just disappears. Otherwise the copy is placed
    // and given its picture before it is activated, so it does not appear with those of its last
    // use.
    if (!(_effect = TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT::remove_item))) return;
    _effect->transform().SetPosition(renderer->transform().position());
    if (auto* item = _effect->GetComponent<RemoveItem>()) item->SetItem(renderer->sprite);
    _effect->SetActive(true);
}

}  // namespace barricade
