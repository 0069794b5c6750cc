#pragma once
// The supports of the battle: grenade, freeze, poison and the big bomb.
// A press on a support button chooses it and turns the finger into an aim
// (the gun holds its fire); a marker follows the finger over the
// battlefield, and lifting it there makes the soldier throw the support at
// that point. The item flies along an arc (the big bomb falls from above)
// and its landing is announced with OnSupportCompleted, which zombies, the
// effects and the level's start target answer.
//
// A unit is spent only when it is thrown, as the item leaves the hand. The
// chosen one is set aside meanwhile (its button shows one fewer): choosing
// another support puts it back, and so does a release that throws nothing.
// While a throw is being launched (about 0.1 s, `bSupporting`) the gun does
// not fire, and a choice released then is not thrown (and costs nothing).
//
// Only a release over the battlefield aims: the release that presses a
// support button (or any control) is that control's, so the aim always
// comes from a touch of its own.
//
// Desktop habit: the keys G, F, P and B press the grenade, freeze, poison and
// big bomb buttons while the battle is playing, whichever panel shows.
#include "battle/support_ui.h"
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace eng {
class Camera;
}

namespace barricade {

class Soldier;

class TheSupportManager : public eng::Component {
public:
    static inline eng::InstanceSlot<TheSupportManager> Instance;

    static constexpr eng::Key kKeys[4] = {eng::Key::G, eng::Key::F, eng::Key::P, eng::Key::B};
    static constexpr eng::Vector2 kThrowFrom{-4.91f, 2.54f};
    static constexpr float kBigBombHeight = 8.0f;
    static constexpr float _wait = 0.05f;

    eng::Camera* m_MainCamera = nullptr;
    // Wired by the battle screen's builder.
    Soldier* MAIN_SOLDIER = nullptr;
    SupportUI SUPPORT_UI;
    eng::Transform* m_tranOfPointOfSupport = nullptr;  // the aim marker

    TheEnumManager::SUPPORT eCurrentSupport = TheEnumManager::SUPPORT::grenade;
    /// `eCurrentSupport` is chosen and being aimed; its unit is set aside, not spent.
    bool bChosen = false;
    /// A throw is being launched; read by the gun hand, which does not fire meanwhile.
    bool bSupporting = false;
    eng::Vector2 vInputOfPlayer{};
    eng::Vector2 vStartPosOfItem{};

    static bool IsSupporting() { return Instance && Instance->bSupporting; }

    // The four buttons' presses.
    void UseSupport_Grenade() { Use(TheEnumManager::SUPPORT::grenade); }
    void UseSupport_Freeze() { Use(TheEnumManager::SUPPORT::freeze); }
    void UseSupport_Poison() { Use(TheEnumManager::SUPPORT::poison); }
    void UseSupport_Bigbomb() { Use(TheEnumManager::SUPPORT::big_bomb); }
    /// Throws a support at the last aimed point straight away (spending nothing).
    void StartSupport(TheEnumManager::SUPPORT support);

    /// Makes `support` the chosen one and aims it; a support chosen before is put back.
    void Choose(TheEnumManager::SUPPORT support);
    /// Forgets the choice (nothing is thrown) and puts its unit back.
    void DropChoice();
    /// Units of `support` set aside now: chosen, or on their way out of the hand.
    int Reserved(TheEnumManager::SUPPORT support) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Use(TheEnumManager::SUPPORT support);
    eng::Routine IeStartSupport(TheEnumManager::SUPPORT support, bool spend);
    void ParkMarker();
    void Refresh(TheEnumManager::SUPPORT support);

    /// The support being launched still has its unit set aside (not yet spent).
    bool _throwReserved = false;
    TheEnumManager::SUPPORT _eThrowing = TheEnumManager::SUPPORT::grenade;
};

}  // namespace barricade
