#pragma once
// One button of the battle screen's gun panel: it stands for one entry of the
// equipped-gun list, chooses that gun when pressed, shows the gun's icon and
// its remaining ammunition, and is drawn a little larger while its gun is in
// hand. The first button chooses the battle's starting gun.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class GunData;

class ButtonChooseWeapon final : public eng::Component {
public:
    static constexpr float kChooseDelay = 0.2f;
    static constexpr float kUnselectedScale = 0.9f;

    GunData* GUN_DATA = nullptr;
    eng::Transform* m_tranform = nullptr;
    eng::ui::Button* buChoose = nullptr;
    eng::ui::Text* txtAmmo = nullptr;   // the button's second child
    eng::ui::Image* imaIcon = nullptr;  // the button's first child
    /// Which entry of the equipped-gun list this button stands for.
    int iIndexOfWeapon = 0;

    void Choose();
    /// Listener of OnWeaponShot.
    void HandleWeaponShot(GunData* gun);
    /// Listener of OnChangedWeapon.
    void HandleChangedWeapon(GunData* gun);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetLabel();
};

}  // namespace barricade
