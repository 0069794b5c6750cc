/*
 * Plays the refusal sound and swings the button sideways in a coroutine that ends exactly where it
 * began.
 */
#include "screens/refusal_shake.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "screens/ui_helpers.h"

namespace barricade {

void RefusalShake::Shake() {
    // A running shake is ended first, which restores the resting position; otherwise the new one
    // would take a mid-swing position as rest and the button would drift.
    Stop();
    if (isActiveAndEnabled()) shake_ = StartCoroutine(IeShake());
}

void RefusalShake::Stop() {
    if (!shaking_) return;
    StopCoroutine(shake_);
    transform().SetLocalPosition(rest_);
    shaking_ = false;
}

eng::Routine RefusalShake::IeShake() {
    rest_ = transform().localPosition();
    shaking_ = true;
    float t = 0.f;
    while (t < kShakeTime) {
        const float phase = t / kShakeTime;
        // The sine makes three full turns while the reach shrinks to zero: at phase 1/12 the swing
        // is 8 * 11/12, about 7.3 units.
        const float swing = kShakeReach * (1.f - phase) * std::sin(phase * 3.f * 2.f * std::numbers::pi_v<float>);
        transform().SetLocalPosition({rest_.x + swing, rest_.y, rest_.z});
        co_await eng::NextFrame();
        t += eng::Time::unscaledDeltaTime();
    }
    transform().SetLocalPosition(rest_);
    shaking_ = false;
}

namespace screens {

void Refuse(eng::ui::Button* pressed) {
    Play(SOUND::ui_cannot);
    if (!pressed) return;
    auto* shake = pressed->gameObject().GetComponent<RefusalShake>();
    if (!shake) shake = pressed->gameObject().AddComponent<RefusalShake>();
    shake->Shake();
}

}  // namespace screens

}  // namespace barricade
