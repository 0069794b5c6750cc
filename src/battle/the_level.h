#pragma once
// The level controller of a battle. This part holds what the zombies rely
// on: the current wave (hit points grow with it) and the trigger zone at which
// walking zombies stop and attack. Loading the configuration, building the
// waves and releasing them belong here too and build on these.
#include <memory>

#include "data/level_data.h"
#include "engine/core/component.h"

namespace barricade {

class TheLevel : public eng::Component {
public:
    static inline TheLevel* Instance = nullptr;

    std::shared_ptr<LevelData> LEVEL_DATA;
    /// 0-based; -1 before the first wave.
    int iCurrentWave = -1;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A body carrying a Zombie that enters the zone starts attacking.
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace barricade
