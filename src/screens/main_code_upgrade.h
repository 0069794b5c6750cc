#pragma once
// The star-upgrade screen (scene `Upgrade`). Stars are a budget, not a
// currency: equipping an upgrade reserves its cost, removing it frees the
// cost again, and only the unreserved stars can pay for another one. The
// equipped flags live in the player record and are saved at each change and
// when the screen closes.
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng {
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class ButtonUpgrade;
class UpgradeData;

class MainCode_Upgrade final : public eng::Component {
public:
    static inline eng::InstanceSlot<MainCode_Upgrade> Instance;

    /// The information board: the selected upgrade with remove and equip.
    struct BoardInfo {
        UpgradeData* DATA = nullptr;
        ButtonUpgrade* m_ButtonUpgrade = nullptr;
        eng::ui::Image* imaIcon = nullptr;
        eng::ui::Image* imaStar = nullptr;
        eng::ui::Text* txtValueStar = nullptr;
        eng::ui::Text* txtName = nullptr;
        eng::ui::Text* txtContent = nullptr;
        eng::ui::Button* buReset = nullptr;
        eng::ui::Button* buUpgrade = nullptr;

        void Show(ButtonUpgrade* _button);
        void SetButton(eng::ui::Button* _bu);

    private:
        void Refresh();
    };

    BoardInfo m_BoardInfo;
    eng::ui::Button* buBack = nullptr;
    eng::ui::Text* txtStar_Yellow = nullptr;
    const eng::Sprite* sprStar = nullptr;
    eng::Transform* tranOfYellowCirle = nullptr;

    /// "reserved/won", for example 9/12.
    void UpdateTextStar();
    /// Stars won that no equipped upgrade reserves (negative after Debug equips).
    static int StarsAvailable();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// One upgrade's button on the screen: its icon (grey until equipped) and cost.
class ButtonUpgrade final : public eng::Component {
public:
    /// The button the screen selects when it opens.
    static constexpr TheEnumManager::KIND_OF_UPGRADE kFirstSelection =
        TheEnumManager::KIND_OF_UPGRADE::zombie_all_speed10;

    TheEnumManager::KIND_OF_UPGRADE eUpgrade = TheEnumManager::KIND_OF_UPGRADE::freeze_time50;
    eng::ui::Button* buThis = nullptr;
    eng::ui::Image* imaStar = nullptr;
    eng::ui::Text* txtValue = nullptr;

    void Init();
    void ClickMe();

protected:
    void Start() override;

private:
    eng::Routine IeSelectFirst();
};

}  // namespace barricade
