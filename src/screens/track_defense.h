#pragma once
// One defence row of the armory: name, icon, lock and the equip button. It
// follows both defence equip events for its own defence, so the row, the
// slots and the record's equipped flag agree.
#include "engine/core/component.h"

namespace eng {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class DefenseData;

class TrackDefense final : public eng::Component {
public:
    DefenseData* DEFENSE_DATA = nullptr;
    eng::ui::Image* imaIcon = nullptr;
    eng::ui::Text* txtName = nullptr;
    eng::ui::Button* buEquip = nullptr;
    eng::ui::Button* buThis = nullptr;
    /// Shown while the defence is locked.
    eng::GameObject* imaLock = nullptr;
    const eng::Sprite* sprButtonGray = nullptr;
    const eng::Sprite* sprButtonEquiped = nullptr;

    /// Keeps the defence, lets progress unlock it, and shows its state.
    void Init(DefenseData* _defense);
    void SetButton(eng::ui::Button* _bu);
    /// Buys the defence with gems (the panel's unlock button lands here).
    void UnlockNow();
    void HandleAddToEquipedDefense(DefenseData* _defense);
    void HandleRemoveToEquipedDefense(DefenseData* _defense);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace barricade
