#pragma once
// One gun row of the armory: name, icon, lock and the equip button. It
// follows the equip events for its own gun, which keep the row, the slots and
// the catalog's equipped list in agreement.
#include "engine/core/component.h"

namespace eng {
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class GunData;

class TrackWeapon final : public eng::Component {
public:
    GunData* GUN_DATA = nullptr;
    eng::ui::Button* buThis = nullptr;
    eng::ui::Button* buEquip = nullptr;
    const eng::Sprite* sprButtonGray = nullptr;
    const eng::Sprite* sprButtonEquiped = nullptr;
    eng::ui::Text* txtName = nullptr;
    eng::ui::Image* imaIcon = nullptr;
    eng::ui::Image* imaLock = nullptr;

    void Init(GunData* _gun);
    void SetButton(eng::ui::Button* _bu);
    void UnlockNow();
    void HandleAddToEquipedWeaponList(GunData* _gun);
    void HandleRemoveFromListEquipedList(GunData* _gun);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace barricade
