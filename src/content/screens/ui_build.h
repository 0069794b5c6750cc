#pragma once
// Small declarative helpers the screen builders lay their controls out with:
// positions and sizes in canvas units (1280 x 720, origin at the centre, y up).
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/ui/ui.h"

namespace barricade::build {

/// Ink of the house style, for texts drawn over light panels.
inline constexpr eng::Color kInk = eng::Color::rgb(0x3b2412);
inline constexpr eng::Color kCream = eng::Color::rgb(0xfdf1d6);

eng::GameObject* Node(eng::GameObject* parent, const std::string& name, eng::Vector2 pos = {});

/// An image of a named sprite; a zero size takes the sprite's own pixels.
eng::ui::Image* Picture(eng::GameObject* parent, const std::string& name, std::string_view sprite, eng::Vector2 pos,
                        eng::Vector2 size = {}, bool sliced = false);

struct TextStyle {
    float size = 30.f;
    eng::Color color = eng::Color::white();
    float outline = 3.f;
    eng::Color outlineColor = eng::Color::rgb(0x2a1a0a);
    float alignX = 0.5f, alignY = 0.5f;
};
eng::ui::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                     eng::Vector2 box, const TextStyle& style = {});

/// A button with a (sliced) face; optional label and icon on it. The label,
/// when given, is the child named "Label".
struct ButtonLook {
    std::string_view face = "ui/button_green";
    bool sliced = true;
    std::string label;
    float labelSize = 34.f;
    std::string_view icon;  // drawn left of the label (or centred without one)
    float iconSize = 64.f;
};
eng::ui::Button* MakeButton(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                            const ButtonLook& look);
/// The label of a button made by MakeButton (nullptr without one).
eng::ui::Text* ButtonLabel(eng::ui::Button* b);

/// A round button with a pictogram (settings, back, close ...).
eng::ui::Button* RoundButton(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, float diameter,
                             std::string_view icon, std::string_view face = "ui/button_round");

/// The frame every popup shares: a dimmer over the whole picture that
/// swallows touches, a framed panel of `size` centred at `pos`, a title on a
/// ribbon across its top and, when `closeButton` is given, a round close
/// button on its top-right corner. Returns the panel (children are laid out
/// around its centre).
struct PopupParts {
    eng::GameObject* panel = nullptr;
    eng::ui::Text* title = nullptr;
    eng::ui::Button* close = nullptr;
};
PopupParts PopupFrame(eng::GameObject* popup, const std::string& title, eng::Vector2 size, bool closeButton,
                      eng::Vector2 pos = {});

}  // namespace barricade::build
