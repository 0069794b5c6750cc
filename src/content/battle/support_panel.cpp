/*
 * Builds a column of four support buttons and the manager that answers them. Each button becomes a
 * unit in the manager's list, and its click calls the manager's method for that support. The whole
 * build sits between BeginConstruction and EndConstruction, because the manager reads the units
 * when it wakes and needs the list filled by then.
 */
#include "content/battle/support_panel.h"

#include <cctype>
#include <string>

#include "battle/the_support_manager.h"
#include "content/battle/shot_support_templates.h"
#include "content/screens/ui_build.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace barricade::content {

namespace b = build;
using SUPPORT = TheEnumManager::SUPPORT;

namespace {

b::TextStyle Style(float size, float alignX = 0.5f) {
    b::TextStyle st;
    st.size = size;
    st.outline = 3.f;
    st.alignX = alignX;
    return st;
}

// The key's name as printed on a keyboard.
std::string KeyCap(eng::Key k) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    std::string s = eng::KeyName(k);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TheSupportManager* BuildSupportPanel(eng::GameObject& panel, Soldier* soldier) {
    eng::World& world = panel.world();
    world.BeginConstruction();
    auto* manager = world.CreateObject("TheSupportManager")->AddComponent<TheSupportManager>();
    manager->MAIN_SOLDIER = soldier;
    // The marker is created along with the manager, which keeps its transform.
    manager->m_tranOfPointOfSupport = &world.Instantiate(AimMarkerTemplate())->transform();

    // The index serves as the support's enum value and as the index into kKeys, so the enum's
    // first four values and the key table must keep the same order.
    for (int i = 0; i < 4; ++i) {
        const auto support = static_cast<SUPPORT>(i);
        const std::string name(NameOf(support));
        b::ButtonLook look;
        look.face = "ui/slot";
        // The centres lie at y 206, 126, 46 and -34. A step of 80 with a height of 72 leaves a gap
        // of 8.
        auto* bu =
            b::MakeButton(&panel, "Support_" + name, {0.f, 206.f - 80.f * static_cast<float>(i)}, {86.f, 72.f}, look);
        SupportUI::Unit unit;
        unit.eSupport = support;
        unit.buUse = bu;
        unit.imaIcon = b::Picture(&bu->gameObject(), "Icon", "support/" + name, {0.f, 4.f}, {56.f, 56.f});
        // The count is the button's first text: the unit finds it there.
        b::Label(&bu->gameObject(), "Value", "0", {-2.f, -22.f}, {70.f, 24.f}, Style(22.f, 1.f));
        eng::ui::Image* capFace = b::Picture(&bu->gameObject(), "KeyCap", "ui/white", {-30.f, 24.f}, {24.f, 24.f});
        capFace->color = {0.08f, 0.1f, 0.18f, 1.f};
        eng::GameObject* cap = &capFace->gameObject();
        // The key's text is added after the count and under the cap, so the count stays the first
        // text found.
        b::Label(cap, "Key", KeyCap(TheSupportManager::kKeys[i]), {0.f, 0.f}, {20.f, 20.f}, Style(15.f));
        manager->SUPPORT_UI.LIST_UI_SUPPORT.push_back(unit);
        switch (support) {
            case SUPPORT::grenade:
                // The listeners hold the plain manager pointer, so the manager has to live as long
                // as the buttons can be pressed.
                bu->AddListener([manager] { manager->UseSupport_Grenade(); });
                break;
            case SUPPORT::freeze:
                bu->AddListener([manager] { manager->UseSupport_Freeze(); });
                break;
            case SUPPORT::poison:
                bu->AddListener([manager] { manager->UseSupport_Poison(); });
                break;
            case SUPPORT::big_bomb:
                bu->AddListener([manager] { manager->UseSupport_Bigbomb(); });
                break;
        }
    }
    world.EndConstruction();
    return manager;
}

}  // namespace barricade::content
