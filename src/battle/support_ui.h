#pragma once
// The support panel of the battle screen as the supports see it: one unit
// per button, each showing the player's stock of its support less what is
// set aside (chosen, not yet thrown). Pressing a unit chooses it and turns
// the finger into an aim; the stock is lowered only when it is thrown.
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
        /// The units left to choose; the button white while one is left, gray without.
        void SetStatusUI();
        /// Chooses this support and starts aiming; nothing when none is left to choose.
        void Use();
        /// Lowers the stock by one (the support was thrown) and refreshes the button.
        void Spend();
        /// The stock in the player data.
        int Count() const;
        /// The stock less the units set aside by the support manager.
        int Available() const;
    };

    std::vector<Unit> LIST_UI_SUPPORT;

    void Init();
    /// The first unit of that support, or nullptr.
    Unit* GetSupportUI(TheEnumManager::SUPPORT support);
};

}  // namespace barricade
