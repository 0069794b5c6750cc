#pragma once
// The armory (scene `Weapon`) between the level map and the battle: tabs for
// guns, defences and supports, the equipped-gun slots, back and start. What
// is bought changes the record in memory; it is saved when the screen is
// left (and at once for unlocks).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng {
class GameObject;
struct Sprite;
namespace ui {
class Button;
}
}  // namespace eng

namespace barricade {

class MainPanelWeapon;
class MainPanelDefense;
class MainPanelSupport;
class MainEquipedWeapon;
class MainEquipedDefense;

/// One tab: its button and its content.
struct PanelManager {
    eng::ui::Button* buPanel = nullptr;
    eng::GameObject* objPanel = nullptr;
    eng::Vector3 vOriginalPosOfButton{};
};

class MainCode_Weapon final : public eng::Component {
public:
    enum class PANEL : int32_t { weapon = 0, defense = 1, exploisives = 2 };

    static inline eng::InstanceSlot<MainCode_Weapon> Instance;

    /// How far an unpressed tab rises: 0.15 world units of the 10.8-unit picture.
    static constexpr float kTabRise = 0.15f * 720.f / 10.8f;
    /// Face of the tabs not pressed.
    static constexpr eng::Color kTabOff = eng::Color::rgb(0xa0a0a0);

    std::vector<PanelManager> LIST_PANEL_MANAGER;
    MainPanelWeapon* m_MainPanelWeapon = nullptr;
    MainPanelDefense* m_MainPanelDefense = nullptr;
    MainPanelSupport* m_MainPanelSupport = nullptr;
    /// The two slot strips share the bottom of the screen: the defence strip
    /// shows under the defence tab, the gun strip under the others.
    MainEquipedWeapon* m_mainEquitpedWeapon = nullptr;
    MainEquipedDefense* m_mainEquitpedDefense = nullptr;
    eng::ui::Button* buBack = nullptr;
    eng::ui::Button* buStart = nullptr;
    /// One badge per item level, by the level's number.
    std::array<const eng::Sprite*, 7> LIST_STAR_SPRITE_FOR_WEAPON_LEVEL{};

    void ChoosePanel(PANEL _panel);
    void SetButton(eng::ui::Button* _bu);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// The tabs and the gun list are held while the `weapon` tutorial is pending.
    bool heldForTutorial_ = false;
};

}  // namespace barricade
