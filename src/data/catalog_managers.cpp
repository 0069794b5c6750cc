/*
 * Fills the managers' lists from a shared catalogue and answers lookups by scanning them. The
 * weapon and upgrade managers list raw pointers and keep the catalogue alive through catalog_,
 * while the sprite manager copies what it needs. Wire has to come before Init, which walks the
 * lists to tie each item to the player's record and does nothing without a data manager.
 */
#include <algorithm>

#include "data/game_catalog.h"
#include "data/the_data_manager.h"
#include "data/the_sprite_manager.h"
#include "data/the_upgrade_manager.h"
#include "data/the_weapon_manager.h"
#include "data/unlock_announcement.h"
#include "engine/core/single_instance.h"

namespace barricade {

namespace {
// One overload per kind of item lets FindDef serve all three lists.
TheEnumManager::WEAPON KeyOf(const GunData& d) { return d.DATA().eWeapon; }
TheEnumManager::DEFENSE KeyOf(const DefenseData& d) { return d.DATA().eDefense; }
TheEnumManager::SUPPORT KeyOf(const SupportData& d) { return d.DATA()._support; }

template <class Def, class Key>
Def* FindDef(const std::vector<Def*>& list, Key key) {
    // The first match wins and no match gives nullptr; the list must not hold null entries.
    for (Def* d : list)
        if (KeyOf(*d) == key) return d;
    return nullptr;
}
}  // namespace

// ---- TheWeaponManager ---------------------------------------------------------

void TheWeaponManager::Wire(std::shared_ptr<GameCatalog> catalog) {
    // Replacing the catalogue can free the old one, so every list that points into it is cleared
    // straight away. A null catalogue leaves them all empty.
    catalog_ = std::move(catalog);
    LIST_WEAPON.clear();
    LIST_DEFENSE.clear();
    LIST_SUPPORT.clear();
    LIST_EQUIPED_WEAPON.clear();
    if (!catalog_) return;
    for (auto& g : catalog_->guns) LIST_WEAPON.push_back(g.get());
    for (auto& d : catalog_->defenses) LIST_DEFENSE.push_back(d.get());
    for (auto& s : catalog_->supports) LIST_SUPPORT.push_back(s.get());
}

void TheWeaponManager::Awake() { eng::ClaimInstance(Instance, this, true); }
void TheWeaponManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void TheWeaponManager::Init() {
    auto* dm = TheDataManager::Instance.get();
    if (!dm) return;
    ThePlayerData& record = dm->THE_DATA_PLAYER();
    // Each gun's Init is handed this list, so a repeated Init would otherwise keep the entries of
    // the run before.
    LIST_EQUIPED_WEAPON.clear();
    for (GunData* g : LIST_WEAPON) g->Init(record, LIST_EQUIPED_WEAPON);
    for (DefenseData* d : LIST_DEFENSE) d->Init(record);
    for (SupportData* s : LIST_SUPPORT) s->Init(record);
    // Saved once, after all three kinds, because Init can add missing entries to the record, as
    // DefenseData::Init does.
    dm->SaveDataPlayer();
}

GunData* TheWeaponManager::GetWeapon(TheEnumManager::WEAPON key) const { return FindDef(LIST_WEAPON, key); }
DefenseData* TheWeaponManager::GetDefense(TheEnumManager::DEFENSE key) const { return FindDef(LIST_DEFENSE, key); }
SupportData* TheWeaponManager::GetSupport(TheEnumManager::SUPPORT key) const { return FindDef(LIST_SUPPORT, key); }

// ---- TheUpgradeManager ----------------------------------------------------------

void TheUpgradeManager::Wire(std::shared_ptr<GameCatalog> catalog) {
    // The same order as for the weapons: the old pointers go as soon as their catalogue may be
    // gone.
    catalog_ = std::move(catalog);
    LIST_UPGRADE_IN_GAME.clear();
    if (!catalog_) return;
    for (auto& u : catalog_->upgrades) LIST_UPGRADE_IN_GAME.push_back(u.get());
}

void TheUpgradeManager::Awake() { eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted); }
void TheUpgradeManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void TheUpgradeManager::Init() {
    auto* dm = TheDataManager::Instance.get();
    if (!dm) return;
    // Unlike the weapon manager's Init, this one does not save the record.
    for (UpgradeData* u : LIST_UPGRADE_IN_GAME) u->Init(dm->THE_DATA_PLAYER());
}

UpgradeData* TheUpgradeManager::GetUpgrade(TheEnumManager::KIND_OF_UPGRADE key) const {
    for (UpgradeData* u : LIST_UPGRADE_IN_GAME)
        if (u->DATA().eUpgrade == key) return u;
    return nullptr;
}

int TheUpgradeManager::GetTotalStarEquied() const {
    // Only equipped upgrades count: with 2 and 3 stars equipped and 4 not, the total is 5.
    int total = 0;
    for (const UpgradeData* u : LIST_UPGRADE_IN_GAME)
        if (u->bEQUIPED()) total += u->iStar;
    return total;
}

// ---- TheSpriteManager -------------------------------------------------------------

void TheSpriteManager::Wire(const std::shared_ptr<GameCatalog>& catalog) {
    // These are copies, so the catalogue need not outlive this call; a null one resets both to
    // empty defaults.
    ITEM_FOR_ZOMBIE = catalog ? catalog->itemsForZombie : ItemsForZombie{};
    SPRITE_OF_SUPPORT = catalog ? catalog->spritesOfSupport : std::vector<SpriteOfSupport>{};
}

void TheSpriteManager::Awake() { eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted); }
void TheSpriteManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

const SpriteOfSupport* TheSpriteManager::GetSpriteOfSupport(TheEnumManager::SUPPORT kind) const {
    // The result points into the vector and is valid only until Wire replaces it.
    for (const auto& s : SPRITE_OF_SUPPORT)
        if (s.eSupport == kind) return &s;
    return nullptr;
}

// ---- shared helpers ---------------------------------------------------------------

bool TheUpgradeManager::IsEquipped(TheEnumManager::KIND_OF_UPGRADE kind) {
    // A missing manager or an unknown upgrade counts as not equipped, so DefenseData::GetDefense
    // can ask without checking first.
    const auto* um = TheUpgradeManager::Instance.get();
    const UpgradeData* u = um ? um->GetUpgrade(kind) : nullptr;
    return u && u->bEQUIPED();
}

void UnlockAnnouncement::Announce(std::optional<TheEnumManager::REWARD> reward) {
    if (!Show) return;
    auto* dm = TheDataManager::Instance.get();
    // Show is called even without a reward or a data manager, with nullptr, so whatever is
    // assigned to it must accept null.
    Show(reward && dm ? dm->GetReward(*reward) : nullptr);
}

}  // namespace barricade
