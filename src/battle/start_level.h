#pragma once
// The start target: an object on the battlefield that the player shoots (or
// bombs) to begin the first wave. The first hit in range starts the waves,
// blows the target up and takes it away, so later hits are ignored.
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class Transform;
}

namespace barricade {

class StartLevel final : public eng::Component {
public:
    static constexpr int kHp = 20;
    static constexpr float kShotRange = 2.0f;
    static constexpr float kGrenadeRange = 4.0f;

    int iHp = kHp;
    /// Distance of the last landing tested.
    float _dis = 0.f;
    eng::Vector3 vHpScale{1.f, 0.9f, 1.f};
    eng::Transform* _tranOfHpBar = nullptr;  // wired by the layout

    /// Listener of OnBulletCompleted.
    void BeginLevel(TheEnumManager::WEAPON weapon, eng::Vector2 pos, float range, int damage);
    /// Listener of OnSupportCompleted.
    void TheEventManager_OnSupportCompleted(TheEnumManager::SUPPORT support, eng::Vector2 pos);
    void ShowHpBar();
    void LoadWave();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace barricade
