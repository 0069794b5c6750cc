#pragma once
// The level controller of a battle: loads the level's configuration, builds
// every wave when the battle starts, releases each wave's zombies one by
// one, brings the boss in with the last wave and asks for victory once the
// last wave is cleared. It also owns the trigger zone at which walking
// zombies stop and attack.
//
// Waves: wave w (0-based) has w + 1 groups of one random kind of the level
// each, 10 zombies per group up to wave 4 and 5 from wave 5 on. A group is
// released one zombie per second after a second's pause; the next wave (or
// victory) follows 0.5 s after the death of the wave's last zombie.
#include <memory>
#include <vector>

#include "data/level_data.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/time/routine.h"

namespace eng {
class SpriteRenderer;
}

namespace barricade {

class Zombie;
class ZombieData;

class TheLevel : public eng::Component {
public:
    static constexpr float kSpawnX = 10.f;
    /// The ground band zombies walk on: their feet keep a released height. The
    /// top stays well in front of the props along the battlefield's horizon, so
    /// no walker seems to tread on the fence; the bottom keeps the shadow on
    /// the picture.
    static constexpr float kSpawnMinY = -4.7f, kSpawnMaxY = 1.0f;
    static constexpr float kFirstWait = 0.5f;

    struct UnitWave {
        LevelData::Zombie* _ZombieDataConfig = nullptr;
        ZombieData* _ZombieData = nullptr;
        int iNumber = 0;
    };
    struct Wave {
        std::vector<UnitWave> LIST_UNIT_WAVE;
        /// Builds wave w from the level's kinds (the second argument is not used).
        void Init(int w, int totalWave, const std::vector<ZombieData*>& kinds, LevelData& level);
        int Total() const;
    };

    static inline eng::InstanceSlot<TheLevel> Instance;

    std::shared_ptr<LevelData> LEVEL_DATA;
    eng::SpriteRenderer* BACKGROUND_FRAME = nullptr;  // wired by the layout
    eng::SpriteRenderer* BACKGROUND = nullptr;
    bool IsBossComming = false;
    /// 0-based; -1 before the first wave, iTotalWave at victory.
    int iCurrentWave = -1;
    std::vector<ZombieData*> LIST_ZOMBIE_IN_LEVEL;
    std::vector<Wave> LIST_WAVE;
    int iCountZombie = 0;
    int iTotalZombie = 0;
    float _wait = 1.0f;
    Zombie* _tempZombie = nullptr;

    /// Starts the wave routine.
    void LoadWave();
    int GetTotalZombieInLevel() const;
    /// Diagnostics for designers: totals written to the debug log.
    void GetTotalZombieInThisLevel() const;
    void GetTotalZombieHPInThisLevel() const;

    /// The configuration of a 0-based level index: `Levels/Configs/Level_<n+1>`,
    /// or `Levels/Configs/Level_default` when there is none.
    static std::shared_ptr<LevelData> LoadConfig(int levelIndex);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A body carrying a Zombie that enters the zone starts attacking.
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine ieLoadWave();
    void Release(const UnitWave& group, int j, bool lastWave);
};

}  // namespace barricade
