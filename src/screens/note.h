#pragma once
// The `note` popup: one fixed message chosen by key, with back and done.
// Callers show the popup first, then pick the message:
//   TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
//   Note::SetNote("no_gem");
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class Note final : public eng::Component {
public:
    /// The last two are the desktop's: its answer to sharing a gift link, and
    /// the title's word that the data directory cannot be written.
    enum class NOTE : int32_t {
        no_gem,
        reset_game,
        no_enought_star,
        no_enought_star_to_upgrade,
        gift_link_copied,
        progress_not_saved
    };

    static inline eng::InstanceSlot<Note> Instance;
    /// Name of the message shown last.
    static inline std::string NOTE_CONTENT;

    eng::ui::Button* buBack = nullptr;
    eng::ui::Button* buDone = nullptr;
    eng::ui::Text* txtContent = nullptr;

    /// Text of a message.
    static std::string_view TextOf(NOTE _note);
    /// Shows the message named `_id`; an unknown name leaves the text as it was.
    static void SetNote(const std::string& _id);
    void SetButton(eng::ui::Button* _bu);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace barricade

template <>
struct barricade::EnumNames<barricade::Note::NOTE> {
    static constexpr auto names =
        std::to_array<std::string_view>({"no_gem", "reset_game", "no_enought_star", "no_enought_star_to_upgrade",
                                         "gift_link_copied", "progress_not_saved"});
};
