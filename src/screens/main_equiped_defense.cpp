/*
 * Shows the equipped defences in a row of slots and lets a press take one out. The strip looks for
 * a free slot and hands it the defence through Init; the slot's _data pointer, null when free, is
 * what marks it as taken. Removal starts in the slot, which announces it through the event manager
 * and then empties itself.
 */
#include "screens/main_equiped_defense.h"

#include "data/defense_data.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/refusal_shake.h"
#include "screens/ui_helpers.h"

namespace barricade {

using screens::ChildImage;
using screens::SetAlpha;

// ---- a slot ------------------------------------------------------------------------

void SubDefense::Awake() {
    if (!_button) _button = gameObject().GetComponent<eng::ui::Button>();
    // An empty slot answers a press too (it refuses); Init may have bound it already.
    if (_button) {
        _button->RemoveAllListeners();
        _button->AddListener([this] { Remove(); });
    }
}

eng::ui::Image* SubDefense::Icon() const { return ChildImage(gameObject(), "Icon"); }
eng::ui::Image* SubDefense::Close() const { return ChildImage(gameObject(), "Close"); }

void SubDefense::Init(DefenseData* _defense) {
    _data = _defense;
    if (!_defense) return;
    // The icon sits on the slot's frame rather than replacing it, so a filled
    // slot still reads as a slot.
    if (eng::ui::Image* icon = Icon()) {
        SetAlpha(icon, 1.f);
        icon->SetSprite(eng::SpriteAtlas::Get(_defense->sprIcon));
    }
    // The default defence cannot be taken out, so its close mark is made transparent.
    SetAlpha(Close(), _defense->DATA().bDefault ? 0.f : 1.f);
    if (_button) {
        _button->RemoveAllListeners();
        _button->AddListener([this] { Remove(); });
    }
}

void SubDefense::Remove() {
    if (!_data || _data->DATA().bDefault) {
        screens::Refuse(_button);
        return;
    }
    if (_button && _button->targetGraphic) _button->targetGraphic->SetSprite(sprEmpty);
    DefenseData* defense = _data;
    // Posted while _data is still set, so a listener that calls SlotOf still finds this slot.
    TheEventManager::Defense_OnRemoveToEquipedDefenseList(defense);
    _data = nullptr;
    SetAlpha(Icon(), 0.f);
    SetAlpha(Close(), 0.f);
    screens::Play(SOUND::ui_cannot);
}

// ---- the strip ---------------------------------------------------------------------

SubDefense* MainEquipedDefense::SlotOf(const DefenseData* _defense) const {
    for (SubDefense* s : LIST_BUTTON_DEFENSE_EQUITPED)
        if (s && _defense && s->_data == _defense) return s;
    return nullptr;
}

// Does nothing for a defence that already has a slot, and places nothing when the strip is full.
void MainEquipedDefense::AddEquipedDefense(DefenseData* _defense) {
    if (!_defense || SlotOf(_defense)) return;
    for (SubDefense* s : LIST_BUTTON_DEFENSE_EQUITPED) {
        if (!s || s->_data) continue;
        s->Init(_defense);
        return;
    }
}

}  // namespace barricade
