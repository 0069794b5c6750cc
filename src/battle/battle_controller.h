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
    /// The battle's end is final: once `victory` or `gameover` has been asked
    /// for, a later request of either is ignored (one outcome, one set of events).
    virtual void SetGameStartus(GAME_STATUS status) = 0;
    /// The defence line's points: fill of the bar and its text ("160/500").
    virtual void ShowHpBar(float factor, const std::string& text) = 0;
    /// Fill of the boss hit-point bar.
    virtual void ShowBossHpBar(float factor) = 0;

    GAME_STATUS eGameStatus = GAME_STATUS::loading;
    INPUT_TYPE eInputType = INPUT_TYPE::shooting;
    /// `victory` or `gameover` from the first request of either on, for the
    /// rest of the battle; `playing` while the battle is undecided. Popups
    /// still pause and resume the status; the outcome stays.
    GAME_STATUS eOutcome = GAME_STATUS::playing;

    bool IsDecided() const { return eOutcome == GAME_STATUS::victory || eOutcome == GAME_STATUS::gameover; }

    /// The live controller of the battle scene, or nullptr outside a battle.
    static inline eng::InstanceSlot<BattleController> Instance;

    /// Zombies attack, guns fire and waves advance only while this holds.
    static bool IsPlaying() { return Instance && Instance->eGameStatus == GAME_STATUS::playing; }
    /// The battle is won or lost for good: the defence line takes no more damage.
    static bool IsOver() { return Instance && Instance->IsDecided(); }

protected:
    /// For implementations, first thing in SetGameStartus: false when the
    /// request is an end that comes after the outcome was decided (ignore it);
    /// otherwise true, and a first end request decides the outcome.
    bool TakeRequest(GAME_STATUS status) {
        if (status != GAME_STATUS::victory && status != GAME_STATUS::gameover) return true;
        if (IsDecided()) return false;
        eOutcome = status;
        return true;
    }
};

}  // namespace barricade
