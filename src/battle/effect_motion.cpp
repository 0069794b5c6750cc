/*
 * Restarts an animation whenever its object is shown, and makes a text or sprite rise and fade
 * out, with age and alpha reset at each showing.
 */
#include "battle/effect_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace barricade {

void RestartAnimation::OnEnable() {
    if (m_animator && !state.empty()) m_animator->Play(state, 0.f);
}

void FloatAndFade::OnEnable() {
    _age = 0.f;
    SetAlpha(1.f);
}

void FloatAndFade::SetAlpha(float a) {
    if (m_TextMesh) {
        m_TextMesh->color.a = a;
        m_TextMesh->outlineColor.a = a;
    }
    if (m_Sprite) m_Sprite->color.a = a;
}

void FloatAndFade::Update() {
    const float dt = world().deltaTime();
    _age += dt;
    eng::Transform& t = transform();
    eng::Vector3 p = t.localPosition();
    p.y += fRiseSpeed * dt;
    t.SetLocalPosition(p);
    const float fadeStart = fLife - fFadeTime;
    // With a life of 1 s and a fade of 0.4 s, alpha stays 1 until 0.6 s and is 0.5 at 0.8 s. The
    // fade time check avoids dividing by zero.
    if (_age > fadeStart && fFadeTime > 0.f) SetAlpha(eng::mathf::Clamp01(1.f - (_age - fadeStart) / fFadeTime));
}

}  // namespace barricade
