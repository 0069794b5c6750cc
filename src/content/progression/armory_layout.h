#pragma once
// The armory's shared geometry and the builders of its defence and support
// tabs (canvas units, origin at the centre, y up). Every tab puts its list
// and its detail panel in the same two places, and both slot strips sit on
// the same plate at the bottom.
#include "engine/core/game_object.h"
#include "engine/math/vec.h"

namespace eng {
struct Sprite;
namespace ui {
class Button;
}
}  // namespace eng

namespace barricade {
class MainEquipedDefense;
class MainPanelDefense;
class MainPanelSupport;
}  // namespace barricade

namespace barricade::content::armory {

inline constexpr float kRowStep = 100.f;
inline constexpr eng::Vector2 kListPos{-300.f, -22.f}, kListSize{520.f, 430.f};
inline constexpr eng::Vector2 kDetailPos{292.f, -22.f}, kDetailSize{596.f, 430.f};
/// The top edge of a list's rows, inside the panel's frame.
inline constexpr float kListTop = kListPos.y + (kListSize.y - 44.f) * 0.5f;
/// Slot strips: the first slot's centre, the distance between slots, the strip's height.
inline constexpr float kSlotX = -370.f, kSlotStep = 112.f, kStripY = -302.f;
inline constexpr eng::Vector2 kSlotSize{102.f, 86.f};

/// Slot `index` of a strip: a button with a hidden "Icon" picture (at
/// `iconPos`, `iconSize`) and a hidden "Close" mark, filled when equipped.
eng::GameObject* SlotButton(eng::GameObject* parent, int index, eng::Vector2 iconPos, eng::Vector2 iconSize);
/// A list row's size.
inline constexpr eng::Vector2 kRowSize{470.f, 92.f};
/// A list row's wooden face as its button, with a dark plate for the icon at its left.
eng::ui::Button* RowFace(eng::GameObject& row, eng::Vector2 size = kRowSize);
/// A list row's EQUIP button on its right, and the two faces its track swaps between.
struct RowEquip {
    eng::ui::Button* button = nullptr;
    const eng::Sprite* gray = nullptr;
    const eng::Sprite* equipped = nullptr;
};
RowEquip RowEquipButton(eng::GameObject& row);
/// The dark plate of a slot strip holding `slots` slots, with its caption on the left.
void StripPlate(eng::GameObject* parent, const char* caption, int slots);

/// Fill an empty tab object and return its controller.
MainPanelDefense* BuildDefenseTab(eng::GameObject* tab);
MainPanelSupport* BuildSupportTab(eng::GameObject* tab);
/// The equipped-defence strip, one slot per defence of the catalog.
MainEquipedDefense* BuildDefenseSlots(eng::GameObject* root);

}  // namespace barricade::content::armory
