#pragma once
// The support side of the battle as the gun hand sees it: whether a throw is
// being launched right now (the gun holds its fire meanwhile). The throws
// themselves, their buttons and their aiming build on this component.
#include "data/the_enum_manager.h"
#include "engine/core/component.h"

namespace barricade {

class TheSupportManager : public eng::Component {
public:
    static inline TheSupportManager* Instance = nullptr;

    TheEnumManager::SUPPORT eCurrentSupport = TheEnumManager::SUPPORT::grenade;
    /// A throw is being launched; read by the gun hand, which does not fire meanwhile.
    bool bSupporting = false;

    static bool IsSupporting() { return Instance && Instance->bSupporting; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace barricade
