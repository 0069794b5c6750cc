#pragma once
// Sprites of the zombie items and the support icons, by kind (sprite names
// until the art is wired in).
#include <memory>
#include <vector>

#include "data/game_catalog.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"

namespace barricade {

class TheSpriteManager : public eng::Component {
public:
    static inline eng::InstanceSlot<TheSpriteManager> Instance;

    ItemsForZombie ITEM_FOR_ZOMBIE;
    std::vector<SpriteOfSupport> SPRITE_OF_SUPPORT;

    void Wire(const std::shared_ptr<GameCatalog>& catalog);
    const SpriteOfSupport* GetSpriteOfSupport(TheEnumManager::SUPPORT kind) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace barricade
