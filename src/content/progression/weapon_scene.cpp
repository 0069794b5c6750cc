// The armory: tabs over a scrolling list of gun rows, the chosen gun's
// detail panel, the strip of equipped-gun slots, back and start.
#include <string>

#include "content/progression/armory_layout.h"
#include "content/progression/progression_build.h"
#include "content/progression/progression_content.h"
#include "content/screens/screens_content.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "screens/main_code_weapon.h"
#include "screens/main_equiped_weapon.h"
#include "screens/main_panel_defense.h"
#include "screens/main_panel_support.h"
#include "screens/main_panel_weapon.h"
#include "screens/track_weapon.h"

namespace barricade::content {

namespace {
namespace b = build;
namespace pb = progression;
using eng::Vector2;

using namespace armory;

constexpr int kEquipSlots = 6;  // the battle screen has a button for each

// The same backdrop picture as the upgrade screen with a slightly different tint, so changing
// bg/menu alters both.
void AddScenery(eng::World& world) {
    eng::GameObject* bg = world.CreateObject("Background");
    bg->transform().SetLocalPosition({0.f, 0.f, 10.f});
    auto* r = bg->AddComponent<eng::SpriteRenderer>();
    r->sprite = eng::SpriteAtlas::Get("bg/menu");
    r->size = {19.2f, 10.8f};
    r->sortingOrder = -100;
    r->color = {0.62f, 0.6f, 0.68f, 1.f};
}

/// One gun row, as the list's template builds it.
void BuildRow(eng::GameObject& row) {
    // Runs once for each row made from the template, so it may only set up what rows have in
    // common. The name and the gun picture stay blank until the row is given its gun.
    eng::ui::Button* face = RowFace(row);
    auto* t = row.AddComponent<TrackWeapon>();
    t->buThis = face;
    t->imaIcon = b::Picture(&row, "Icon", "", {-150.f, 2.f}, {140.f, 61.f});
    t->imaLock = b::Picture(&row, "Lock", "ui/lock", {-96.f, -16.f}, {42.f, 42.f});
    // Left-aligned, so names of different lengths start in one line. The label begins at 46 - 106
    // = -60, clear of the lock, which ends at -75.
    t->txtName = b::Label(&row, "Name", "", {46.f, 4.f}, {212.f, 44.f}, pb::Bright(20.f, 0.f));
    // The helper returns the button together with its two faces. The row keeps all three so that
    // it can change the face when its gun is equipped or removed.
    const RowEquip equip = RowEquipButton(row);
    t->buEquip = equip.button;
    t->sprButtonGray = equip.gray;
    t->sprButtonEquiped = equip.equipped;
}

// Builds the scrolling frame but no rows. Rows come later from the template, placed fRowStep apart
// under the content node, so the panel needs GROUP_CONTAIN, fRowStep and objPrefab all set before
// it fills the list.
void BuildGunList(eng::GameObject* tab, MainPanelWeapon& p) {
    b::Picture(tab, "ListPanel", "ui/panel", kListPos, kListSize, true);
    eng::GameObject* view = b::Node(tab, "Viewport", kListPos);
    auto* viewImg = view->AddComponent<eng::ui::Image>();
    viewImg->sprite = eng::SpriteAtlas::Get("ui/white");
    // Fully transparent, yet needed: the image gives the viewport its size and is what the scroll
    // component takes as its viewport.
    viewImg->color = {1.f, 1.f, 1.f, 0.f};
    // Inset by 20 units at the sides and 22 at top and bottom, so that rows are cut off inside the
    // panel's border and not over it.
    viewImg->size = {kListSize.x - 40.f, kListSize.y - 44.f};
    view->AddComponent<eng::ui::RectMask>();
    auto* scroll = view->AddComponent<eng::ui::ScrollRect>();
    scroll->viewport = viewImg;
    // The list's top edge; the content hangs below it and scrolls up.
    eng::GameObject* top = b::Node(view, "Top", {0.f, viewImg->size.y * 0.5f});
    // The content starts at the origin of the top node, which lies half the viewport's height
    // above its centre. Rows therefore go at zero and below.
    p.GROUP_CONTAIN = b::Node(top, "Content");
    scroll->content = p.GROUP_CONTAIN;
    p.m_ScrollRect = scroll;
    p.fRowStep = kRowStep;
    // The prefab is a function and not a stored asset: changing BuildRow changes the rows made
    // from it afterwards.
    p.objPrefab = eng::Template("TrackWeapon", BuildRow);
}

// Builds the panel for the chosen gun and stores its widgets in the gun panel component. Texts are
// blank and the level badge shows level 1 until a gun is chosen.
void BuildDetail(eng::GameObject* tab, MainPanelWeapon& p) {
    auto* panelImg = b::Picture(tab, "DetailPanel", "ui/panel", kDetailPos, kDetailSize, true);
    eng::GameObject* d = &panelImg->gameObject();
    p.imaLevelOfWeapon = b::Picture(d, "LevelBadge", "ui/badge_level_1", {-236.f, 150.f}, {74.f, 86.f});
    p.txtWeaponName = b::Label(d, "WeaponName", "", {0.f, 164.f}, {360.f, 50.f}, pb::Ink(38.f));
    b::Picture(d, "IconGlow", "ui/glow", {0.f, 92.f}, {340.f, 150.f})->color = {1.f, 1.f, 1.f, 0.7f};
    p.imaWeaponIcon = b::Picture(d, "WeaponIcon", "", {0.f, 92.f}, {288.f, 126.f});
    // The ammo icon and count hang on one node, so hiding objAmmo removes both together.
    p.objAmmo = b::Node(d, "Ammo", {222.f, 92.f});
    b::Picture(p.objAmmo, "Icon", "icon/ammo", {0.f, 14.f}, {48.f, 48.f});
    p.txtAmmo = b::Label(p.objAmmo, "Count", "", {0.f, -28.f}, {120.f, 34.f}, pb::Ink(26.f));
    p.txtUnlocked = b::Label(d, "State", "", {0.f, 18.f}, {520.f, 36.f}, pb::Ink(24.f));

    // Each bar starts from a little cap of its colour, so a weak gun still shows a stub.
    constexpr float kBarX = 10.f, kBarW = 236.f;
    auto bar = [&](const char* name, const char* caption, const char* cap, float y) {
        b::Label(d, std::string(name) + "Caption", caption, {-186.f, y}, {160.f, 34.f}, pb::Ink(24.f, 0.f));
        // 14 units longer than the fill, which leaves a border of 7 at each end.
        b::Picture(d, std::string(name) + "Track", "ui/bar_bg", {kBarX, y}, {kBarW + 14.f, 32.f}, true);
        // The cap's left edge is at 10 - 118 = -108, exactly where the fill begins, so the fill
        // grows out of it without a step.
        b::Picture(d, std::string(name) + "Cap", cap, {kBarX - kBarW * 0.5f + 11.f, y}, {22.f, 20.f});
    };
    auto fill = [&](const char* name, const char* sprite, float y, float alpha) {
        auto* img = b::Picture(d, name, sprite, {kBarX, y}, {kBarW, 20.f});
        // A filled image shows only a share of its width: at one half, 118 of the 236 units are
        // drawn. The picture is not squeezed, and the value can change without touching its size.
        img->type = eng::ui::Image::Type::Filled;
        img->fillMethod = eng::FillMethod::Horizontal;
        img->color = {1.f, 1.f, 1.f, alpha};
        return img;
    };
    bar("Damage", "DAMAGE", "ui/bar_fill_red", -30.f);
    // Must be created before the current damage bar, which then covers the part they share and
    // leaves only the gain in view. With 0.5 now and 0.6 next, a yellow strip of 23.6 units
    // remains. Fire rate has no such preview.
    p.imaBarOfDamage_NextLevel = fill("DamageNext", "ui/bar_fill_yellow", -30.f, 0.8f);
    p.imaBarOfDamage = fill("DamageFill", "ui/bar_fill_red", -30.f, 1.f);
    bar("Rate", "FIRE RATE", "ui/bar_fill_blue", -76.f);
    p.imaBarOfFireRate = fill("RateFill", "ui/bar_fill_blue", -76.f, 1.f);
    // Starts at 204 - 55 = 149, just beyond the track's right end at 135. Left alignment keeps the
    // numbers of both bars in one column.
    p.txtDamageValue = b::Label(d, "DamageValue", "", {204.f, -30.f}, {110.f, 34.f}, pb::Ink(22.f, 0.f));
    p.txtFireRateValue = b::Label(d, "RateValue", "", {204.f, -76.f}, {110.f, 34.f}, pb::Ink(22.f, 0.f));

    // The helper creates the price text and writes its pointer into the panel's field, so the
    // button and the field for its price are set in one call.
    p.buUpgrade = pb::PriceButton(d, "Upgrade", {-140.f, -160.f}, {262.f, 100.f}, "ui/button_green", "UPGRADE",
                                  p.txtPriceToUpgrade);
    p.buBuyAmmo = pb::PriceButton(d, "BuyAmmo", {140.f, -160.f}, {262.f, 100.f}, "ui/button_blue", "BUY AMMO",
                                  p.txtPriceToBuyAmmo);
    // Centred between the two buttons above and overlapping both, so it is an alternative to them
    // and not a third choice beside them.
    p.buUnlockNow = pb::PriceButton(d, "UnlockNow", {0.f, -160.f}, {330.f, 100.f}, "ui/button_yellow", "UNLOCK NOW",
                                    p.txtPriceToUnlock);
}

// Creates the slots in order and appends them to the strip's list, so list index i is the slot at
// position i. Calling it twice on one strip would append a second set.
void BuildSlots(eng::GameObject* root, MainEquipedWeapon& strip) {
    StripPlate(root, "EQUIPPED\nGUNS", kEquipSlots);
    for (int i = 0; i < kEquipSlots; ++i) {
        eng::GameObject* o = SlotButton(root, i, {0.f, 6.f}, {92.f, 40.f});
        auto* slot = o->AddComponent<SubWeapon>();
        // Relies on SlotButton putting the Button on the very object it returns, not on a child.
        slot->_button = o->GetComponent<eng::ui::Button>();
        slot->txtAmmo = b::Label(o, "Ammo", "", {0.f, -26.f}, {92.f, 28.f}, pb::Bright(20.f));
        strip.LIST_BUTTON_WEAPON_EQUITPED.push_back(slot);
    }
}

}  // namespace

// The armory has three tabs, of which guns are built here and defence and support by their own
// functions. The strips of equipped items and the start button hang on the root, beside the tabs,
// so switching tabs does not hide them with a tab's content.
void BuildWeaponScene(eng::World& world) {
    AddScreenManagers(world);
    eng::Camera* cam = AddSceneCamera(world);
    AddScenery(world);
    eng::ui::Canvas* canvas = AddSceneCanvas(world, cam, "WeaponCanvas");
    eng::GameObject* root = &canvas->gameObject();
    auto* screen = root->AddComponent<MainCode_Weapon>();
    // Level badges are numbered from one and the list from zero: index 0 holds badge 1 and index 6
    // badge 7.
    for (int i = 0; i < 7; ++i)
        screen->LIST_STAR_SPRITE_FOR_WEAPON_LEVEL[static_cast<size_t>(i)] =
            eng::SpriteAtlas::Get("ui/badge_level_" + std::to_string(i + 1));

    // Top bar: back, the title, gems.
    screen->buBack = b::RoundButton(root, "Back", {-572.f, 296.f}, 100.f, "icon/back", "ui/button_round_red");
    screen->buBack->gameObject().AddComponent<eng::ui::BackButton>();
    b::Picture(root, "Ribbon", "ui/popup_title_ribbon", {0.f, 272.f}, {480.f, 116.f}, true);
    b::TextStyle title = pb::Bright(42.f);
    title.outlineColor = eng::Color::rgb(0x5a0d0d);
    b::Label(root, "Title", "ARMORY", {0.f, 282.f}, {320.f, 56.f}, title);
    pb::AddGemBoard(root, {400.f, 298.f});

    // The tabs sit on the list panel's top edge; their content below.
    const struct {
        const char* name;
        const char* label;
    } tabs[] = {{"TabGuns", "GUNS"}, {"TabDefense", "DEFENCE"}, {"TabSupport", "SUPPORT"}};
    // The tab nodes are placed at the root's origin, so positions inside them read as canvas
    // positions. Their order in the array below must match the order of the tab names, since the
    // loop pairs them by index.
    eng::GameObject* gunTab = b::Node(root, "PanelWeapon");
    eng::GameObject* defenseTab = b::Node(root, "PanelDefense");
    eng::GameObject* supportTab = b::Node(root, "PanelSupport");
    eng::GameObject* contents[] = {gunTab, defenseTab, supportTab};
    for (int i = 0; i < 3; ++i) {
        b::ButtonLook look;
        look.face = "ui/tab_on";
        look.label = tabs[i].label;
        // The label takes the whole tab: beside an icon it would shrink out of reading.
        look.labelSize = 20.f;
        // Tabs are 162 wide and 166 apart, so 4 units separate them: the centres are -462, -296
        // and -130.
        eng::ui::Button* bu =
            b::MakeButton(root, tabs[i].name, {-462.f + 166.f * static_cast<float>(i), 218.f}, {162.f, 62.f}, look);
        // Links the tab button to the content it opens. The third member is left at its default
        // value.
        screen->LIST_PANEL_MANAGER.push_back({bu, contents[i], {}});
    }

    // The component is added to the tab's own node, so it is switched on and off together with the
    // content it controls.
    auto* panel = gunTab->AddComponent<MainPanelWeapon>();
    screen->m_MainPanelWeapon = panel;
    BuildGunList(gunTab, *panel);
    BuildDetail(gunTab, *panel);

    // These builders add their components while the tabs are still active, and the results are
    // stored before the tabs are hidden.
    screen->m_MainPanelDefense = BuildDefenseTab(defenseTab);
    screen->m_MainPanelSupport = BuildSupportTab(supportTab);
    // Only the first tab is open when the scene starts: the others wake when
    // first shown, after the screen has set them up (so the support tab
    // opens on the row that asks to be shown).
    defenseTab->SetActive(false);
    supportTab->SetActive(false);

    // The strip's component has to exist first, because BuildSlots appends each slot to its list.
    auto* strip = b::Node(root, "EquipedWeapon")->AddComponent<MainEquipedWeapon>();
    screen->m_mainEquitpedWeapon = strip;
    BuildSlots(&strip->gameObject(), *strip);
    screen->m_mainEquitpedDefense = BuildDefenseSlots(root);

    // Placed at the lower right on the root, so it stays available whichever tab is open.
    screen->buStart =
        pb::WideButton(root, "Start", {470.f, -302.f}, {300.f, 104.f}, "ui/button_green", "START", "icon/play", 44.f);
}

}  // namespace barricade::content
