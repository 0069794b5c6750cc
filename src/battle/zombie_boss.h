#pragma once
// The three bosses. A boss walks from random point to random point in a box
// on the right of the field; at every stop it rests, then plays its shooting
// sequence, launching one to three copies of its own projectile, rests again
// and walks on. A freeze caught at any step of the sequence sends it walking
// on at once, so it launches fewer projectiles.
//
// The sequence (IeShot), from the stop: 2.0 s, attack pose and the boss's
// sound, 0.3 s, the launches 0.1 s apart, 0.5 s, rest pose, 2.0 s, walk.
// It runs as a chain of timed calls, which cost no heap per stop; like a
// routine, it stops when the boss dies or is disabled.
#include <string>
#include <vector>

#include "battle/zombie.h"
#include "engine/core/world.h"

namespace barricade {

class ZombieBoss : public Zombie {
public:
    enum class Status : int32_t { walk, idie, attack };

    Status ebossStatus = Status::walk;
    // Wired by the template.
    eng::Template prefabBossBullet;
    eng::Transform* m_TranOfOriginalBulletPos = nullptr;  // the muzzle
    /// Where the template put the muzzle, when it could not wire it directly.
    std::string strMuzzlePath;
    std::string aniIdie = "idie", aniAttack = "attack", aniWalk = "walk";

    static constexpr float _targetXmin = 3.0f, _targetXmax = 8.0f;
    static constexpr float _targetYmin = -4.0f, _targetYmax = 0.f;
    static constexpr float _waitToAttack = 2.0f, _waitToShot = 0.3f, _waitToShot2 = 0.1f, _waitToIdie = 0.5f,
                           _waitToWalk = 2.0f;

    eng::GameObject* _bullet = nullptr;  // not used
    eng::Vector2 _targetposofbullet{};

    eng::Vector3 GetTargetPos() const;
    /// Starts the shooting sequence.
    void IeShot();
    /// Projectiles this boss launches per sequence (by kind).
    int LaunchCount() const;
    /// Copies of the projectile launched so far (kept for the next launches).
    const std::vector<eng::GameObject*>& Launched() const { return _launched; }

protected:
    void Awake() override;
    void Init() override;
    void Move() override;

private:
    void PlayState(const std::string& state);
    /// (F) in the sequence: a frozen boss walks on and the sequence ends.
    bool StopWhenFrozen();
    void StepAttack();
    void StepLaunch();
    void StepRest();
    void StepWalk();
    void Launch();

    int _launchesLeft = 0;
    std::vector<eng::GameObject*> _launched;
};

}  // namespace barricade
