#pragma once
// A refused press answers with the refusal sound and a short shake of the
// button pressed: three swings that die down, in real time so a paused clock
// still shakes. A button gets the shake the first time it refuses.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/time/routine.h"

namespace eng::ui {
class Button;
}

namespace barricade {

class RefusalShake final : public eng::Component {
public:
    static constexpr float kShakeTime = 0.25f;
    /// How far, in canvas units, the shake swings to each side.
    static constexpr float kShakeReach = 8.f;

    void Shake();
    bool Shaking() const { return shaking_; }

protected:
    void OnDisable() override { Stop(); }

private:
    eng::Routine IeShake();
    void Stop();

    eng::TaskHandle shake_{};
    bool shaking_ = false;
    eng::Vector3 rest_{};
};

namespace screens {
/// The refusal sound, and the shake of the button pressed (when there is one).
void Refuse(eng::ui::Button* pressed);
}  // namespace screens

}  // namespace barricade
