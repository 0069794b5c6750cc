#pragma once
// The scene-change cover: a full-screen black image faded towards black or
// towards transparent in game time.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng::ui {
class Image;
}

namespace barricade {

class Loading final : public eng::Component {
public:
    enum class FADE : int32_t { fade_in = 0, face_out = 1 };

    static inline eng::InstanceSlot<Loading> Instance;

    FADE eFace = FADE::fade_in;
    eng::ui::Image* imaLoading = nullptr;
    bool bAllowAnimation = false;
    /// Alpha per second of game time.
    float fSetTime = 1.f;
    float fCountTime = 0.f;
    eng::Color clCurrentColor{0.f, 0.f, 0.f, 1.f};

    void Setup(FADE _fade);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
};

}  // namespace barricade
