#pragma once
// The flying kinds. A flyer does not walk to the line: it drifts from random
// point to random point inside a box on the right of the field and spits a
// straight shot (a pooled ZombieBullet) at the line every few seconds. A
// frozen flyer hangs still and its shots are skipped; its shot timer keeps
// running, so it fires again after the freeze on the same beat.
#include <string>

#include "battle/zombie.h"

namespace eng {
struct Sprite;
}

namespace barricade {

class FlyingZombie : public Zombie {
public:
    // Wired by the template.
    eng::Transform* m_TranOfOriginalBulletPos = nullptr;  // the muzzle
    /// Where the template put the muzzle, when it could not wire it directly.
    std::string strMuzzlePath;
    eng::Vector3 vScaleOfBullet{1.f, 1.f, 1.f};
    const eng::Sprite* sprBullet = nullptr;

    static constexpr float _targetXmin = -0.9f, _targetXmax = 8.0f;
    static constexpr float _targetYmin = -5.0f, _targetYmax = 2.7f;

    eng::GameObject* _bullet = nullptr;
    eng::Vector2 _targetposofbullet{};

    /// A random point of the roaming box (depth 0).
    eng::Vector3 GetTargetPos() const;
    /// Fires one shot at the line (skipped while frozen).
    void Shot();

protected:
    void Awake() override;
    void Init() override;
    void Move() override;
    void OnEnable() override;

private:
    void StartShooting();
    float _firstShot = 0.f, _shotPeriod = 0.f;
    bool _shootingPending = false;
};

}  // namespace barricade
