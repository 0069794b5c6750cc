/*
 * Creates UI objects under a given parent and returns the new component, which the caller may go
 * on adjusting. Node is the base: Picture, Label and MakeButton each put their component on a node
 * of their own. RoundButton is MakeButton with a preset look, and PopupFrame assembles a dimmer,
 * panel, ribbon, title and optional close button from the others.
 */
#include "content/screens/ui_build.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/atlas.h"
#include "screens/popup_dim.h"

namespace barricade::build {

using eng::Vector2;

// The parent must not be null, since its world creates the object. `pos` is relative to the
// parent.
eng::GameObject* Node(eng::GameObject* parent, const std::string& name, Vector2 pos) {
    eng::GameObject* o = parent->world().CreateObject(name, parent);
    o->transform().SetLocalPosition({pos.x, pos.y, 0.f});
    return o;
}

eng::ui::Image* Picture(eng::GameObject* parent, const std::string& name, std::string_view sprite, Vector2 pos,
                        Vector2 size, bool sliced) {
    auto* img = Node(parent, name, pos)->AddComponent<eng::ui::Image>();
    img->sprite = eng::SpriteAtlas::Get(sprite);
    img->type = sliced ? eng::ui::Image::Type::Sliced : eng::ui::Image::Type::Simple;
    // One positive side is enough for the size to be taken as given, so {120, 0} stays 0 high. The
    // sprite must be set before SetNativeSize can measure it.
    if (size.x > 0.f || size.y > 0.f)
        img->size = size;
    else
        img->SetNativeSize();
    // Pictures let touches through unless the caller turns this back on, as PopupFrame does for
    // its dimmer.
    img->raycastTarget = false;
    return img;
}

eng::ui::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, Vector2 pos,
                     Vector2 box, const TextStyle& style) {
    auto* t = Node(parent, name, pos)->AddComponent<eng::ui::Text>();
    t->text = text;
    t->size = box;
    t->fontSize = style.size;
    t->color = style.color;
    t->outline = style.outline;
    t->outlineColor = style.outlineColor;
    t->alignX = style.alignX;
    t->alignY = style.alignY;
    return t;
}

eng::ui::Button* MakeButton(eng::GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                            const ButtonLook& look) {
    eng::GameObject* o = Node(parent, name, pos);
    auto* face = o->AddComponent<eng::ui::Image>();
    face->sprite = eng::SpriteAtlas::Get(look.face);
    face->type = look.sliced ? eng::ui::Image::Type::Sliced : eng::ui::Image::Type::Simple;
    face->size = size;
    auto* b = o->AddComponent<eng::ui::Button>();
    b->targetGraphic = face;
    // The faces carry a lip at the bottom; content sits a little above centre.
    const float lift = look.sliced ? size.y * 0.06f : 0.f;
    if (!look.icon.empty()) {
        // Beside a label the icon keeps 22 units from the left edge: on a button 300 wide, a 64
        // icon is centred at -150 + 32 + 22 = -96.
        const float x = look.label.empty() ? 0.f : -size.x * 0.5f + look.iconSize * 0.5f + 22.f;
        Picture(o, "Icon", look.icon, {x, lift}, {look.iconSize, look.iconSize});
    }
    if (!look.label.empty()) {
        // The label is centred in what the icon leaves. On a 300 x 100 button with a 64 icon,
        // `left` is 74, so the text moves right by 37 and its box is 300 - 52 - 74 = 174 wide.
        const float left = look.icon.empty() ? 0.f : look.iconSize + 10.f;
        // Clear of the face's rounded ends, which grow with its height.
        const float pad = 16.f + size.y * 0.1f;
        TextStyle st;
        st.size = look.labelSize;
        st.outline = 3.f;
        Label(o, "Label", look.label, {left * 0.5f, lift}, {size.x - 2.f * pad - left, size.y * 0.7f}, st);
    }
    return b;
}

eng::ui::Text* ButtonLabel(eng::ui::Button* b) {
    if (!b) return nullptr;
    // Found by name, so the child MakeButton creates has to stay "Label".
    eng::GameObject* l = b->gameObject().FindChild("Label");
    return l ? l->GetComponent<eng::ui::Text>() : nullptr;
}

eng::ui::Button* RoundButton(eng::GameObject* parent, const std::string& name, Vector2 pos, float diameter,
                             std::string_view icon, std::string_view face) {
    ButtonLook look;
    look.face = face;
    look.sliced = false;
    look.icon = icon;
    // Without a label the icon is centred, and an unsliced face gives it no lift.
    look.iconSize = diameter * 0.62f;
    return MakeButton(parent, name, pos, {diameter, diameter}, look);
}

PopupParts PopupFrame(eng::GameObject* popup, const std::string& title, Vector2 size, bool closeButton, Vector2 pos) {
    PopupParts parts;
    // Larger than the picture so it also darkens whatever sits around it.
    auto* dim =
        Picture(popup, "Dim", "ui/white", {}, {eng::ui::Canvas::kWidth * 1.5f, eng::ui::Canvas::kHeight * 1.5f});
    dim->color = {0.02f, 0.03f, 0.06f, 0.62f};
    dim->raycastTarget = true;
    dim->gameObject().AddComponent<barricade::PopupDim>();

    auto* panel = Picture(popup, "Panel", "ui/popup_frame", pos, size, true);
    parts.panel = &panel->gameObject();

    // A panel 700 wide gets a ribbon of 560 and a title box of 360; from 750 on, the ribbon stays
    // at 600. The panel must be wider than 250 for the title to have any width.
    const float ribbonW = std::min(size.x * 0.8f, 600.f);
    Picture(parts.panel, "Ribbon", "ui/popup_title_ribbon", {0.f, size.y * 0.5f - 6.f}, {ribbonW, 120.f}, true);
    TextStyle st;
    st.size = 40.f;
    st.outline = 4.f;
    st.outlineColor = eng::Color::rgb(0x5a0d0d);
    parts.title = Label(parts.panel, "Title", title, {0.f, size.y * 0.5f + 4.f}, {ribbonW - 200.f, 60.f}, st);

    if (closeButton) {
        ButtonLook look;
        look.face = "ui/close";
        look.sliced = false;
        // Centred 34 in from the right edge and 30 below the top, the 92 wide button sticks out by
        // 12 and 16. Without `closeButton`, parts.close stays null.
        parts.close =
            MakeButton(parts.panel, "Close", {size.x * 0.5f - 34.f, size.y * 0.5f - 30.f}, {92.f, 92.f}, look);
        parts.close->gameObject().AddComponent<eng::ui::BackButton>();
    }
    return parts;
}

}  // namespace barricade::build
