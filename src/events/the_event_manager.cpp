/*
 * Applies one operation to the whole set of static events, so that counting an object's
 * subscriptions and emptying the lists share a single hand-written roll.
 */
#include "events/the_event_manager.h"

namespace barricade {

namespace {
// The events have different list types, so fn must be generic. A new event has to be added here
// too, or both callers pass over it.
template <class Fn>
void ForEachEvent(Fn fn) {
    using M = TheEventManager;
    fn(M::OnZombieDie), fn(M::OnZombieBorn), fn(M::OnZombieAttack), fn(M::OnGameWin), fn(M::OnGameover);
    fn(M::OnStartLevel), fn(M::OnStartNewWave), fn(M::OnStartNewScene), fn(M::OnUpdatedBoard);
    fn(M::OnResetMagazinBullet), fn(M::OnAdsOpening), fn(M::OnAdsClosed), fn(M::OnBulletCompleted);
    fn(M::OnZombieBulletCompleted), fn(M::OnWeaponNoBullet), fn(M::OnWeaponShot), fn(M::OnAddToEquipedWeaponList);
    fn(M::OnRemoveFromEquipedWeaponList), fn(M::OnChangedWeapon), fn(M::OnAddToEquipedDefenseList);
    fn(M::OnRemoveToEquipedDefenseList), fn(M::OnGetReward), fn(M::OnShowPopup), fn(M::OnHidePopup);
    fn(M::OnSupportCompleted);
}
}  // namespace

size_t TheEventManager::SubscriptionsOf(const void* obj) {
    size_t n = 0;
    ForEachEvent([&](const auto& e) { n += e.CountOf(obj); });
    return n;
}

void TheEventManager::ClearAll() {
    ForEachEvent([](auto& e) { e.Clear(); });
}

}  // namespace barricade
