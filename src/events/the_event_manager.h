#pragma once
// The game's 25 static events. Components subscribe a member function when
// enabled and unsubscribe the same one when disabled; anyone posts through
// the matching post operation. Delivery is synchronous, in subscription
// order, on the main thread (see event_list.h for the snapshot rule).
#include <cstdint>

#include "data/the_enum_manager.h"
#include "data/ui_vocabulary.h"
#include "engine/math/vec.h"
#include "events/event_list.h"

namespace barricade {

class Zombie;
class GunData;
class DefenseData;

class TheEventManager {
public:
    // Listener types: one event list type per parameter list.
    using ZombieEvent = EventList<Zombie*>;
    using ZombieAttack = EventList<float>;  // damage taken from the defence line
    using GameEvent = EventList<>;
    using BulletEvent = EventList<TheEnumManager::WEAPON, eng::Vector2, float, int>;  // kind, point, radius, damage
    using ZombieBulletEvent = EventList<TheEnumManager::ZOMBIE, eng::Vector2>;
    using WeaponEven = EventList<GunData*>;  // may be nullptr (an empty gun reference)
    using DefenseEven = EventList<DefenseData*>;
    using EventReward = EventList<TheEnumManager::REWARD>;
    using EventOfPopup = EventList<POP_UP>;
    using SupportEvent = EventList<TheEnumManager::SUPPORT, eng::Vector2>;

    static inline ZombieEvent OnZombieDie;
    static inline ZombieEvent OnZombieBorn;
    static inline ZombieAttack OnZombieAttack;
    static inline GameEvent OnGameWin;
    static inline GameEvent OnGameover;
    static inline GameEvent OnStartLevel;
    static inline GameEvent OnStartNewWave;
    static inline GameEvent OnStartNewScene;
    static inline GameEvent OnUpdatedBoard;
    static inline GameEvent OnResetMagazinBullet;
    static inline GameEvent OnAdsOpening;
    static inline GameEvent OnAdsClosed;
    static inline BulletEvent OnBulletCompleted;
    static inline ZombieBulletEvent OnZombieBulletCompleted;
    static inline WeaponEven OnWeaponNoBullet;
    static inline WeaponEven OnWeaponShot;
    static inline WeaponEven OnAddToEquipedWeaponList;
    static inline WeaponEven OnRemoveFromEquipedWeaponList;
    static inline WeaponEven OnChangedWeapon;
    static inline DefenseEven OnAddToEquipedDefenseList;
    static inline DefenseEven OnRemoveToEquipedDefenseList;
    static inline EventReward OnGetReward;
    static inline EventOfPopup OnShowPopup;
    static inline EventOfPopup OnHidePopup;
    static inline SupportEvent OnSupportCompleted;

    static void ZombieEvent_Die(Zombie* _zombie) { OnZombieDie.Post(_zombie); }
    static void ZombieEvent_Born(Zombie* _zombie) { OnZombieBorn.Post(_zombie); }
    static void ZombieEvent_OnZombieAttack(float _dama) { OnZombieAttack.Post(_dama); }
    static void PostEvent_OnGameWin() { OnGameWin.Post(); }
    static void PostEvent_OnGameover() { OnGameover.Post(); }
    static void PostEvent_OnStartLevel() { OnStartLevel.Post(); }
    static void PostEvent_OnStartNewWave() { OnStartNewWave.Post(); }
    static void PostEvent_OnStartNewScene() { OnStartNewScene.Post(); }
    static void PostEvent_OnUpdatedBoard() { OnUpdatedBoard.Post(); }
    static void PostEvent_OnResetMagazinBullet() { OnResetMagazinBullet.Post(); }
    static void PostEvent_OnAdsOpening() { OnAdsOpening.Post(); }
    static void PostEvent_OnAdsClosed() { OnAdsClosed.Post(); }
    static void PostEvent_OnBulletCompleted(TheEnumManager::WEAPON eWeapon, eng::Vector2 _pos, float _range,
                                            int _damage) {
        OnBulletCompleted.Post(eWeapon, _pos, _range, _damage);
    }
    static void PostEvent_OnZombieBulletCompleted(TheEnumManager::ZOMBIE _zombie, eng::Vector2 _pos) {
        OnZombieBulletCompleted.Post(_zombie, _pos);
    }
    static void Weapon_OnWeaponNoBullet(GunData* _gun) { OnWeaponNoBullet.Post(_gun); }
    static void Weapon_OnWeaponShot(GunData* _gun) { OnWeaponShot.Post(_gun); }
    static void Weapon_OnAddToEquipedWeaponList(GunData* _gun) { OnAddToEquipedWeaponList.Post(_gun); }
    static void Weapon_OnRemoveFromEquipedWeaponList(GunData* _gun) { OnRemoveFromEquipedWeaponList.Post(_gun); }
    static void Weapon_OnChangedWeapon(GunData* _gun) { OnChangedWeapon.Post(_gun); }
    static void Defense_OnAddToEquipedDefenseList(DefenseData* _defense) { OnAddToEquipedDefenseList.Post(_defense); }
    static void Defense_OnRemoveToEquipedDefenseList(DefenseData* _defense) {
        OnRemoveToEquipedDefenseList.Post(_defense);
    }
    static void PostEvent_OnGetReward(TheEnumManager::REWARD _reward) { OnGetReward.Post(_reward); }
    static void PostEvent_OnShowPopup(POP_UP _popup) { OnShowPopup.Post(_popup); }
    static void PostEvent_OnHidePopup(POP_UP _popup) { OnHidePopup.Post(_popup); }
    static void PostEvent_OnSupportCompleted(TheEnumManager::SUPPORT _support, eng::Vector2 _pos) {
        OnSupportCompleted.Post(_support, _pos);
    }

    /// Subscriptions held by one object over all events; a component that is
    /// destroyed should hold none.
    static size_t SubscriptionsOf(const void* obj);
    /// Empties every event (tests start clean; the game never calls it).
    static void ClearAll();
};

}  // namespace barricade
