#pragma once
// The store and social pages as the screens see them: a component that
// registers as the world's link port for as long as it lives.
#include "engine/core/component.h"
#include "events/ports.h"

namespace barricade {

class LinkService final : public eng::Component, public ILinks {
public:
    bool RateMyGame() override;
    bool ShowFB() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace barricade
