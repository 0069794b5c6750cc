#pragma once
// The component on every zombie. Released by the level at a start point,
// it walks left towards the defence line, attacks when the level's trigger
// zone stops it, and decides by distance whether each bullet and support
// landing has hit it: a support's landing comes to every zombie by the
// event bus, a shot's to the zombies near it through the world's
// ZombieHits. A dead ordinary zombie is parked at (100, 100) and
// deactivated, free for its pool; a dead boss stays on screen with its
// animation stopped for 3 s, then explodes.
//
// Variants override the virtual hooks: Init() (after the release has placed
// the zombie), AnimatorPlay(status), Move() (every frame while alive and
// moving) and Throw() (unused). Knock-back is honoured by the base walk only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/items_system.h"
#include "battle/zombie_health.h"
#include "battle/zombie_hp_bars.h"
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace barricade {

class ZombieData;
class SupportData;

class Zombie : public eng::Component {
public:
    using ZOMBIE_STATUS = TheEnumManager::ZOMBIE_STATUS;

    Zombie() = default;
    ~Zombie() override;

    // What a walking zombie's frame reads, together on the line after the
    // component's own (a crowd's frame waits on every line it touches).
    ZOMBIE_STATUS eStatus = ZOMBIE_STATUS::moving;
    bool ALIVE = false;
    bool bMoveBack = false;
    float fSpeedMove = 0.f;
    eng::Vector3 vCurrentPos{};
    eng::Vector3 vTargetPos{};

protected:
    eng::Transform* _tranOfThis = nullptr;

public:
    /// The kind (set on the template; shared by every zombie of the kind).
    ZombieData* DATA = nullptr;
    std::unique_ptr<ItemsSystem> ITEM_SYSTEM;
    /// The current life's points; replaced at every release.
    std::optional<ZombieHealth> HEALTH;

    // Wired by the template.
    eng::Transform* _tranOfHpBar = nullptr;   // may be missing
    eng::Transform* _tranOfCenter = nullptr;  // hit tests, damage numbers, fire, blood burst
    eng::Transform* _tranOfFreeze = nullptr;  // where the ice sits
    eng::Animator* m_animator = nullptr;
    eng::SpriteRenderer* sprItem_Hat = nullptr;
    eng::SpriteRenderer* sprItem_Shield = nullptr;
    eng::SpriteRenderer* sprItem_Weapon = nullptr;
    eng::Vector3 vScaleOfFree{1.f, 1.f, 1.f};
    eng::Vector3 vScaleOfFire{1.f, 1.f, 1.f};

    bool SPECIAL_STATUS = false;
    bool IsFreezing = false;
    float fReloadAttackTime = 0.f;
    float _disFromBullet = 0.f;
    bool _hitFire = false;
    eng::Vector3 vHpScale{1.f, 0.9f, 1.f};
    /// The bar's drawn size at scale 1, in world units.
    eng::Vector2 vHpBarSize{0.78f, 0.14f};
    float _disFromSupportPos = 0.f;
    float _disOfSupport = 0.f;
    SupportData* _supportdata = nullptr;

    float fCURRENT_SPEED() const { return fSpeedMove; }
    eng::Vector3 vCURRENT_POS() const { return vCurrentPos; }

    /// Release at a point (the zombie is still inactive; the level shows it).
    void Init(eng::Vector2 _startingPos, bool _specialStatus);
    /// A fresh life's points (after the items are set).
    ZombieHealth& NewHealth();
    void SetStatus(ZOMBIE_STATUS _status);
    /// A shot landing near it (ZombieHits calls it for the zombies near the point).
    void HitBullet(TheEnumManager::WEAPON _weapon, eng::Vector2 _posOfBullet, float _range, int _damage);
    /// Listener of OnSupportCompleted.
    void EffectFromSupport(TheEnumManager::SUPPORT _support, eng::Vector2 _pos);
    /// The bar over the head shows the points left; a zombie unhurt shows none.
    void ShowHpBar(float _factor);
    /// Where its bar would be drawn, when it has one and is hurt.
    bool HpBarSpotIfHurt(HpBarSpot& spot) const;
    /// Shows or hides the bar of a hurt zombie (the crowd pass decides).
    void SetHpBarShown(bool shown);
    void SetBossActive(eng::GameObject* _object, bool _active, float _timedelay);
    void RemoveFireOfFiregun();
    void RemoveObjFreeze();
    bool CheckZombieOnGameplay() const { return vCurrentPos.x <= 9.5f; }
    /// One melee attack (run by the attack timer).
    void Attack();

    bool IsBoss() const;
    bool IsFlying() const;

protected:
    // Virtual hooks, in the order the design lists them.
    virtual void Init() {}
    virtual void AnimatorPlay(ZOMBIE_STATUS /*status*/) {}
    /// The base walk towards vTargetPos (knock-back pushes the other way).
    virtual void Move();
    virtual void Throw() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    eng::GameObject* _gameobject = nullptr;

private:
    static constexpr float _waitmoveback = 0.1f;
    static constexpr float _delay = 0.25f;
    static constexpr float _wait = 0.8f;

    void Created();
    void StartMoveBack();
    eng::Routine IeFire(int damage);
    eng::Routine IeFreeze(float time);
    eng::Routine IePoison(float time, int damage);
    eng::Routine IeSetBossActive(eng::GameObject* obj, bool active, float delay);

    eng::GameObject* _effBlood = nullptr;
    eng::GameObject* _fire = nullptr;
    eng::GameObject* _effectFreeze = nullptr;
    eng::TaskHandle attackTimer_{};
    bool created_ = false;
    // Its place in the world's ZombieHits while enabled.
    friend class ZombieHits;
    int64_t hitsHandle_ = -1;
    bool hitsBoss_ = false;
};

/// Walkers: plays the kind's move, attack and die states by name.
class NormalZombie : public Zombie {
public:
    std::string aniMove, aniAttack, aniDie;

protected:
    void AnimatorPlay(ZOMBIE_STATUS status) override;
};

}  // namespace barricade
