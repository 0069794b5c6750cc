/*
 * Jitters the camera around a stored rest position while a duration runs down, then puts it back
 * exactly. Shake reaches the camera listed in Instance, and Update does the movement.
 */
#include "battle/effect_camera.h"

#include "data/accessibility.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/math/random.h"

namespace barricade {

void EffectCamera::Awake() {
    m_tranform = &transform();
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
}

// The rest position is taken only on enabling, so a camera moved elsewhere later would jump back
// here at its next shake.
void EffectCamera::OnEnable() { vOriginalPos = m_tranform->position(); }

void EffectCamera::OnDisable() { eng::ReleaseInstance(Instance, this); }

void EffectCamera::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void EffectCamera::ShakingCamera(LEVEL level) {
    shakeDuration = static_cast<float>(static_cast<int>(level) + 1) * 0.03f;
    bAllowshaking = true;
}

void EffectCamera::Update() {
    if (!bAllowshaking) return;
    if (shakeDuration > 0.f) {
        const eng::Vector3 offset = eng::Random::insideUnitSphere() * shakeAmount;
        // Each offset starts from the rest position, so offsets do not add up into a drift.
        m_tranform->SetPosition(AccessibilityOptions::ScreenShake() ? vOriginalPos + offset : vOriginalPos);
        shakeDuration -= world().deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0.f;
        m_tranform->SetPosition(vOriginalPos);
        bAllowshaking = false;
    }
}

}  // namespace barricade
