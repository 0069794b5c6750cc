#pragma once
// Shakes the battle camera around its rest position. A shake of level k runs
// (k + 1) x 0.03 units of duration down at half a unit per game second, so
// level_1 lasts about 0.06 s and level_6 about 0.36 s. With screen shake
// switched off the camera stays put; the shake's random draws are still made,
// so the battle's random sequence does not depend on the option.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace barricade {

class EffectCamera final : public eng::Component {
public:
    enum class LEVEL : int32_t { level_1, level_2, level_3, level_4, level_5, level_6 };

    static inline eng::InstanceSlot<EffectCamera> Instance;

    eng::Vector3 vOriginalPos{};
    bool bAllowshaking = false;
    float shakeDuration = 0.f;
    float shakeAmount = 0.1f;
    float decreaseFactor = 0.5f;

    /// Starts a shake (a running one takes the new duration).
    void ShakingCamera(LEVEL level);
    /// Sets the remaining duration only; it does not start a shake.
    void ShakingCamera(float duration) { shakeDuration = duration; }

    /// Shakes the live camera, if any.
    static void Shake(LEVEL level) {
        if (Instance) Instance->ShakingCamera(level);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Transform* m_tranform = nullptr;
};

}  // namespace barricade
