#pragma once
// A burst of blood splashes around the point where the object was created:
// NumberOfBlood splashes 0.2 s of game time apart, then the object removes
// itself. Copied by a dying boss.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace barricade {

class EffectBigBlood final : public eng::Component {
public:
    eng::Vector2 vCurrentPos{};
    eng::Vector2 vTempPos{};
    int NumberOfBlood = 6;

    eng::Routine Effect(int loop);

protected:
    void Awake() override;
    void Start() override;

private:
    static constexpr float _time = 0.2f;
    eng::GameObject* _blood = nullptr;
};

}  // namespace barricade
