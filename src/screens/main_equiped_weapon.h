#pragma once
// The strip of equipped-gun slots of the armory: the guns taken into battle.
// A slot shows the gun's icon, a close mark and its ammunition; pressing it
// takes the gun out (never the default gun).
#include <vector>

#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace barricade {

class GunData;

/// One slot (on the slot button's object; its images are the children "Icon" and "Close").
class SubWeapon final : public eng::Component {
public:
    GunData* _gundata = nullptr;
    eng::ui::Button* _button = nullptr;
    eng::ui::Text* txtAmmo = nullptr;

    void Init(GunData* _gun);
    void Remove();
    eng::ui::Image* Icon() const;
    eng::ui::Image* Close() const;

protected:
    void Awake() override;
};

class MainEquipedWeapon final : public eng::Component {
public:
    std::vector<SubWeapon*> LIST_BUTTON_WEAPON_EQUITPED;

    void AddEquipedWeapon(GunData* _gun);
    /// The slot holding the gun, or nullptr.
    SubWeapon* SlotOf(const GunData* _gun) const;
};

}  // namespace barricade
