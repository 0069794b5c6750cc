#pragma once
// One support row of the armory: the support's name and the units owned out
// of the most that can be bought ("3/10").
#include "data/the_enum_manager.h"
#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace barricade {

class SupportData;

class TrackSupport final : public eng::Component {
public:
    /// Which support the row stands for (set by the builder).
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::grenade;
    SupportData* SUPPORT_DATA = nullptr;
    eng::ui::Text* txtName = nullptr;
    eng::ui::Text* txtCurrentValue = nullptr;
    eng::ui::Button* buThis = nullptr;
    eng::ui::Image* imaIcon = nullptr;

    void ShowInfo();
    void ButtonThis();

protected:
    void Awake() override;
};

}  // namespace barricade
