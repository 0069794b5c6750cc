#pragma once
// The strip of equipped-defence slots of the armory: the defences that stand
// in front of the soldier in battle. A slot shows the defence's icon and a
// close mark; pressing it takes the defence out (never the default one).
#include <vector>

#include "engine/core/component.h"

namespace eng {
struct Sprite;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace eng

namespace barricade {

class DefenseData;

/// One slot (on the slot button's object; its images are the children "Icon" and "Close").
class SubDefense final : public eng::Component {
public:
    DefenseData* _data = nullptr;
    eng::ui::Button* _button = nullptr;
    /// The face of an empty slot (the strip's sprEmpty).
    const eng::Sprite* sprEmpty = nullptr;

    void Init(DefenseData* _defense);
    void Remove();
    eng::ui::Image* Icon() const;
    eng::ui::Image* Close() const;

protected:
    void Awake() override;
};

class MainEquipedDefense final : public eng::Component {
public:
    const eng::Sprite* sprEmpty = nullptr;
    std::vector<SubDefense*> LIST_BUTTON_DEFENSE_EQUITPED;

    /// Puts the defence in the first free slot unless a slot holds it already.
    void AddEquipedDefense(DefenseData* _defense);
    /// The slot holding the defence, or nullptr.
    SubDefense* SlotOf(const DefenseData* _defense) const;
};

}  // namespace barricade
