#pragma once
// What every battle component reads from and asks of the battle screen's
// controller: the battle status, the input mode, the defence bar and the boss
// bar. The battle screen (MainCode_Gameplay) implements it and registers
// itself as `Instance` while it lives; a test scene may stand in for it.
#include <cstdint>
#include <string>

#include "engine/core/instance_slot.h"

namespace barricade {

class BattleController {
public:
    enum class GAME_STATUS : int32_t { loading, playing, pause, victory, gameover, resume };
    enum class INPUT_TYPE : int32_t { shooting, using_support };

    virtual ~BattleController() = default;

    /// Requests a status; a request for the status already in force does nothing.
    virtual void SetGameStartus(GAME_STATUS status) = 0;
    /// The defence line's points: fill of the bar and its text ("160/500").
    virtual void ShowHpBar(float factor, const std::string& text) = 0;
    /// Fill of the boss hit-point bar.
    virtual void ShowBossHpBar(float factor) = 0;

    GAME_STATUS eGameStatus = GAME_STATUS::loading;
    INPUT_TYPE eInputType = INPUT_TYPE::shooting;

    /// The live controller of the battle scene, or nullptr outside a battle.
    static inline eng::InstanceSlot<BattleController> Instance;

    /// Zombies attack, guns fire and waves advance only while this holds.
    static bool IsPlaying() { return Instance && Instance->eGameStatus == GAME_STATUS::playing; }
};

}  // namespace barricade
