#pragma once
// Gives an effect object a lifetime in game time, restarted each time the
// object is shown: at the end it is destroyed, or hidden (which returns a
// pooled copy to its pool).
#include "engine/core/component.h"

namespace barricade {

enum class TYPE : int32_t { Destroy, Active };

class TimeLife final : public eng::Component {
public:
    TYPE eType = TYPE::Active;
    float fTimeLife = 1.f;
    float fCountTime = 0.f;

protected:
    void Awake() override { _gameobject = &gameObject(); }
    void OnEnable() override { fCountTime = fTimeLife; }
    void Update() override;

private:
    eng::GameObject* _gameobject = nullptr;
};

}  // namespace barricade
