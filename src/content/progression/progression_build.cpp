/*
 * Supplies the shared text styles, buttons, gem displays and pop animation from which the
 * progression screens are put together. The larger helpers rest on the smaller ones: a price
 * button builds a plain button, writes its caption in the bright style and hangs a gem price on
 * it. Widgets are created under the parent that is passed in, and the caller gets back the pointer
 * it needs to fill in later. The one state kept between calls is the animation controller, which
 * its users share.
 */
#include "content/progression/progression_build.h"

#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/board.h"

namespace barricade::content::progression {

namespace b = build;
using eng::Vector2;

// The controller is built on the first call and kept in a function-local static, so later calls
// return the same object. It is const because its animators share it.
std::shared_ptr<const eng::AnimatorController> PopAnimation() {
    static const auto controller = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        eng::AnimClip pop;
        pop.name = "pop";
        pop.length = 0.28f;
        pop.loop = false;
        // The scale starts at 0.9, overshoots to 1.04 halfway and settles at 1. The last key falls
        // on the clip's length, 0.28, so the object ends at its normal size. Both axes use the
        // same keys, which keeps its proportions.
        const std::vector<eng::AnimKey> keys{{0.f, 0.9f}, {0.14f, 1.04f}, {0.28f, 1.f}};
        pop.tracks.push_back({"", eng::AnimProperty::ScaleX, keys});
        pop.tracks.push_back({"", eng::AnimProperty::ScaleY, keys});
        c->clips.push_back(std::move(pop));
        c->defaultState = "pop";
        return c;
    }();
    return controller;
}

eng::Animator* AddPopAnimator(eng::GameObject* obj) {
    auto* a = obj->AddComponent<eng::Animator>();
    a->controller = PopAnimation();
    return a;
}

b::TextStyle Ink(float size, float alignX) {
    b::TextStyle st;
    st.size = size;
    st.color = b::kInk;
    st.outline = 0.f;
    st.alignX = alignX;
    return st;
}

b::TextStyle Bright(float size, float alignX) {
    b::TextStyle st;
    st.size = size;
    // Larger text gets a thicker outline. The limit is exclusive: size 30 still gets 3, size 34
    // gets 4.
    st.outline = size > 30.f ? 4.f : 3.f;
    st.alignX = alignX;
    return st;
}

eng::ui::Button* WideButton(eng::GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                            std::string_view face, const std::string& label, std::string_view icon, float labelSize) {
    b::ButtonLook look;
    look.face = face;
    look.label = label;
    look.labelSize = labelSize;
    look.icon = icon;
    // The icon follows the button's height: 62 units on a button 100 high.
    look.iconSize = size.y * 0.62f;
    return b::MakeButton(parent, name, pos, size, look);
}

eng::ui::Button* PriceButton(eng::GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                             std::string_view face, const char* label, eng::ui::Text*& price) {
    b::ButtonLook look;
    look.face = face;
    eng::ui::Button* bu = b::MakeButton(parent, name, pos, size, look);
    b::Label(&bu->gameObject(), "Label", label, {0.f, 17.f}, {size.x - 30.f, 36.f}, Bright(28.f));
    // Overwrites the caller's pointer with the number's text. The plate is shifted 30 left because
    // the digits grow to the right of its origin.
    price = GemPrice(&bu->gameObject(), "Price", {-30.f, -18.f}, 24.f);
    return bu;
}

// Measures scale with the text size. The label is four sizes wide and centred two sizes to the
// right, so its left edge falls on the plate's origin; the gem ends 0.15 sizes before it.
eng::ui::Text* GemPrice(eng::GameObject* parent, const std::string& name, Vector2 pos, float size) {
    eng::GameObject* plate = b::Node(parent, name, pos);
    b::Picture(plate, "Gem", "ui/gem", {-size * 0.9f, 0.f}, {size * 1.5f, size * 1.5f});
    // Left-aligned digits start just right of the gem.
    return b::Label(plate, "Value", "0", {size * 2.f, 0.f}, {size * 4.f, size * 1.4f}, Bright(size, 0.f));
}

// The image is added by hand because plate, button and Board must share one object.
void AddGemBoard(eng::GameObject* parent, Vector2 pos) {
    eng::GameObject* o = b::Node(parent, "GemBoard", pos);
    auto* plate = o->AddComponent<eng::ui::Image>();
    plate->sprite = eng::SpriteAtlas::Get("ui/counter");
    plate->type = eng::ui::Image::Type::Sliced;
    plate->size = {230.f, 64.f};
    auto* bu = o->AddComponent<eng::ui::Button>();
    bu->targetGraphic = plate;
    b::Picture(o, "Gem", "ui/gem", {-98.f, 4.f}, {82.f, 82.f});
    b::Label(o, "Value", "0", {0.f, 2.f}, {130.f, 50.f}, Bright(34.f));
    // The "+" is a picture: the whole plate is the button.
    eng::GameObject* plus = &b::Picture(o, "Plus", "ui/button_round_green", {104.f, 0.f}, {54.f, 54.f})->gameObject();
    b::Picture(plus, "Icon", "progression/icon_plus", {0.f, 2.f}, {36.f, 36.f});
    auto* board = o->AddComponent<barricade::Board>();
    board->buButtonThis = bu;
}

}  // namespace barricade::content::progression
