#pragma once
// Marks a bright flash (a muzzle flash, an explosion, the big bomb's white
// screen): each time it shows, its sprites are drawn only while flashes are
// switched on. The object itself lives and expires as before.
#include "engine/core/component.h"

namespace barricade {

class FlashSprite final : public eng::Component {
protected:
    void OnEnable() override;
};

}  // namespace barricade
