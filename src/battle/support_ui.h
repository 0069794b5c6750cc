#pragma once
// The support panel of the battle screen as the supports see it: one unit
// per button, each showing the player's stock of its support. Pressing a
// unit spends one at once and turns the finger into an aim.
#include <vector>

#include "data/the_enum_manager.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace barricade {

class SupportData;

class SupportUI {
public:
    class Unit {
    public:
        TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::grenade;  // set by the builder
        SupportData* DATA = nullptr;
        eng::ui::Text* txtValue = nullptr;
        eng::ui::Button* buUse = nullptr;  // set by the builder
        /// The support's picture on the button, grayed with it (may be missing).
        eng::ui::Image* imaIcon = nullptr;

        /// Looks the support up, finds the count label among the button's children.
        void Init();
        /// The count; the button white with stock left, gray without.
        void SetStatusUI();
        /// Spends one and starts aiming; nothing at a count of 0.
        void Use();
        int Count() const;
    };

    std::vector<Unit> LIST_UI_SUPPORT;

    void Init();
    /// The first unit of that support, or nullptr.
    Unit* GetSupportUI(TheEnumManager::SUPPORT support);
};

}  // namespace barricade
