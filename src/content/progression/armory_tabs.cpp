// The armory's defence and support tabs and the equipped-defence strip, laid
// out like the gun tab: rows on the left, the chosen row's detail on the
// right, the slots at the bottom.
#include <string>

#include "content/progression/armory_layout.h"
#include "content/progression/progression_build.h"
#include "data/the_enum_manager.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/main_equiped_defense.h"
#include "screens/main_panel_defense.h"
#include "screens/main_panel_support.h"
#include "screens/track_defense.h"
#include "screens/track_support.h"

namespace barricade::content::armory {

namespace {
namespace b = build;
namespace pb = progression;
using eng::Vector2;
using SUPPORT = TheEnumManager::SUPPORT;

// Tighter than kRowStep because this list has four rows: 4 * 94 = 376 fits the 386 units inside
// the panel's frame, where 4 * 100 would not. Rows 86 high leave a gap of 8.
constexpr float kSupportRowStep = 94.f;
// One slot per defence kind, so an equipped defence always has a place.
constexpr int kDefenseSlots = static_cast<int>(EnumNames<TheEnumManager::DEFENSE>::names.size());

/// One defence row, as the list's template builds it.
void BuildDefenseRow(eng::GameObject& row) {
    // Labels and icon start empty because one template serves every defence; the row's
    // TrackDefense holds the pointers through which they can be filled. The lock is kept as an
    // object rather than a picture, so it can be switched on or off whole.
    auto* t = row.AddComponent<TrackDefense>();
    t->buThis = RowFace(row, kRowSize);
    t->imaIcon = b::Picture(&row, "Icon", "", {-150.f, 2.f}, {70.f, 70.f});
    t->imaLock = &b::Picture(&row, "Lock", "ui/lock", {-96.f, -16.f}, {42.f, 42.f})->gameObject();
    t->txtName = b::Label(&row, "Name", "", {46.f, 4.f}, {212.f, 44.f}, pb::Bright(20.f, 0.f));
    const RowEquip equip = RowEquipButton(row);
    t->buEquip = equip.button;
    t->sprButtonGray = equip.gray;
    t->sprButtonEquiped = equip.equipped;
}

}  // namespace

// The row's own object carries both the picture and the button, so the whole face takes the press.
// The plate's height follows the row: 92 gives 72, 86 gives 66. Its centre at x -150 is the one
// both kinds of row use for their icon, so move them together. Call this before adding the icon,
// which belongs on top of the plate.
eng::ui::Button* RowFace(eng::GameObject& row, Vector2 size) {
    auto* face = row.AddComponent<eng::ui::Image>();
    face->sprite = eng::SpriteAtlas::Get("ui/row");
    face->type = eng::ui::Image::Type::Sliced;
    face->size = size;
    auto* bu = row.AddComponent<eng::ui::Button>();
    bu->targetGraphic = face;
    bu->pressedScale = 0.97f;
    b::Picture(&row, "IconPlate", "ui/panel_dark", {-150.f, 2.f}, {150.f, size.y - 20.f}, true)->color = {1.f, 1.f, 1.f,
                                                                                                          0.55f};
    return bu;
}

// The button starts with the same sprite that is returned as `gray`, so a new row looks unequipped
// until its track swaps the face.
RowEquip RowEquipButton(eng::GameObject& row) {
    b::ButtonLook look;
    look.face = "progression/equip_off";
    look.sliced = false;
    return {b::MakeButton(&row, "Equip", {190.f, 2.f}, {90.f, 54.f}, look),
            eng::SpriteAtlas::Get("progression/equip_off"), eng::SpriteAtlas::Get("progression/equip_on")};
}

namespace {

// Returns the panel's object as the parent for the detail's parts, whose positions therefore count
// from the panel's centre: with a height of 430 the top edge is at y 215, and a title at 164 sits
// 51 below it.
eng::GameObject* DetailPanel(eng::GameObject* tab) {
    return &b::Picture(tab, "DetailPanel", "ui/panel", kDetailPos, kDetailSize, true)->gameObject();
}

/// The detail's large picture on its glow.
eng::ui::Image* HeroIcon(eng::GameObject* d, Vector2 pos, float side) {
    // The glow is made first so that it lies behind the icon, and is scaled from it: a side of 112
    // gives a glow of 268.8 by 134.4. Only the icon is returned, as the glow never changes with
    // the choice.
    b::Picture(d, "IconGlow", "ui/glow", pos, {side * 2.4f, side * 1.2f})->color = {1.f, 1.f, 1.f, 0.7f};
    return b::Picture(d, "Icon", "", pos, {side, side});
}

}  // namespace

// Slots count from 0 but their names from 1: index 2 is "Slot_3" at x -370 + 2 * 112 = -146. Both
// pictures are hidden by zero alpha, not by switching their objects off, so showing one means
// raising its colour's alpha.
eng::GameObject* SlotButton(eng::GameObject* parent, int index, eng::Vector2 iconPos, eng::Vector2 iconSize) {
    b::ButtonLook look;
    look.face = "ui/slot";
    eng::ui::Button* bu = b::MakeButton(parent, "Slot_" + std::to_string(index + 1),
                                        {kSlotX + kSlotStep * static_cast<float>(index), kStripY}, kSlotSize, look);
    eng::GameObject* o = &bu->gameObject();
    b::Picture(o, "Icon", "", iconPos, iconSize)->color = {1.f, 1.f, 1.f, 0.f};
    b::Picture(o, "Close", "ui/close", {40.f, 32.f}, {34.f, 34.f})->color = {1.f, 1.f, 1.f, 0.f};
    return o;
}

void StripPlate(eng::GameObject* parent, const char* caption, int slots) {
    constexpr float left = -580.f;
    // The plate's left edge is fixed to leave room for the caption, and its right edge ends 39
    // past the last slot. For 3 slots that is -370 + 224 + 51 + 39 = -56, so the plate is 524 wide
    // and centred on -318.
    const float right = kSlotX + kSlotStep * static_cast<float>(slots - 1) + kSlotSize.x * 0.5f + 39.f;
    b::Picture(parent, "SlotsPlate", "ui/panel_dark", {(left + right) * 0.5f, kStripY}, {right - left, 104.f}, true)
        ->color = {1.f, 1.f, 1.f, 0.85f};
    b::Label(parent, "SlotsCaption", caption, {-500.f, kStripY}, {140.f, 80.f}, pb::Bright(24.f));
}

MainPanelDefense* BuildDefenseTab(eng::GameObject* tab) {
    auto* p = tab->AddComponent<MainPanelDefense>();

    // Three defences fit the list without scrolling; the room below explains the slots.
    b::Picture(tab, "ListPanel", "ui/panel", kListPos, kListSize, true);
    // The container sits at the top edge of the rows, y 171, and the rows are made from the
    // template rather than here. Three steps of 100 reach down to -129, just above the hint, whose
    // top edge is at -140; a fourth row would run into it.
    p->GROUP_CONTAIN = b::Node(tab, "Content", {kListPos.x, kListTop});
    p->fRowStep = kRowStep;
    p->objPrefab = eng::Template("TrackDefense", BuildDefenseRow);
    b::Label(tab, "Hint", "EVERY EQUIPPED DEFENCE ADDS\nITS POINTS TO THE BARRICADE", {kListPos.x, -172.f},
             {460.f, 64.f}, pb::Ink(20.f));

    eng::GameObject* d = DetailPanel(tab);
    p->imaLevelOfDefense = b::Picture(d, "LevelBadge", "ui/badge_level_1", {-236.f, 150.f}, {74.f, 86.f});
    p->txtWeaponName = b::Label(d, "DefenseName", "", {0.f, 164.f}, {360.f, 50.f}, pb::Ink(38.f));
    p->imaWeaponIcon = HeroIcon(d, {0.f, 86.f}, 112.f);
    p->txtUnlockState = b::Label(d, "State", "", {0.f, 6.f}, {520.f, 36.f}, pb::Ink(24.f));

    // The bar starts from a little cap of its colour, as the gun tab's do.
    constexpr float kBarX = 10.f, kBarW = 236.f, kBarY = -50.f;
    b::Label(d, "DefenseCaption", "DEFENCE", {-186.f, kBarY}, {160.f, 34.f}, pb::Ink(24.f, 0.f));
    b::Picture(d, "DefenseTrack", "ui/bar_bg", {kBarX, kBarY}, {kBarW + 14.f, 32.f}, true);
    // The cap's left edge meets that of the fills: the bar starts at 10 - 118 = -108, and a cap 22
    // wide centred on -97 starts there too. A change to its width needs the 11 changed with it.
    b::Picture(d, "DefenseCap", "ui/bar_fill_green", {kBarX - kBarW * 0.5f + 11.f, kBarY}, {22.f, 20.f});
    auto fill = [&](const char* name, const char* sprite, float alpha) {
        auto* img = b::Picture(d, name, sprite, {kBarX, kBarY}, {kBarW, 20.f});
        img->type = eng::ui::Image::Type::Filled;
        img->fillMethod = eng::FillMethod::Horizontal;
        img->color = {1.f, 1.f, 1.f, alpha};
        return img;
    };
    // Both fills cover the same rectangle, so the order matters: the next level's yellow goes in
    // first and the current green over it, leaving yellow visible only where the next level
    // reaches further.
    p->imaBarOfDefenseNextLevel = fill("DefenseNext", "ui/bar_fill_yellow", 0.8f);
    p->imaBarOfDefense = fill("DefenseFill", "ui/bar_fill_green", 1.f);
    p->txtDefenseValue = b::Label(d, "DefenseValue", "", {204.f, kBarY}, {110.f, 34.f}, pb::Ink(22.f, 0.f));

    p->buUpgrade = pb::PriceButton(d, "Upgrade", {0.f, -160.f}, {300.f, 100.f}, "ui/button_green", "UPGRADE",
                                   p->txtPriceToUpgrade);
    // Shares its centre with the upgrade button and is wider, so the two cover each other if both
    // are shown.
    p->buUnlockNow = pb::PriceButton(d, "UnlockNow", {0.f, -160.f}, {330.f, 100.f}, "ui/button_yellow", "UNLOCK NOW",
                                     p->txtPriteToUnlock);
    return p;
}

MainPanelSupport* BuildSupportTab(eng::GameObject* tab) {
    auto* p = tab->AddComponent<MainPanelSupport>();

    b::Picture(tab, "ListPanel", "ui/panel", kListPos, kListSize, true);
    // This order sets both the rows from top to bottom and their places in LIST_TRACK.
    const SUPPORT order[] = {SUPPORT::grenade, SUPPORT::freeze, SUPPORT::poison, SUPPORT::big_bomb};
    for (size_t i = 0; i < std::size(order); ++i) {
        const Vector2 size{kRowSize.x, 86.f};
        // The half step turns the list's top edge into a row's centre: the first is at 171 - 47 =
        // 124, the last at 171 - 329 = -158.
        eng::GameObject* row = b::Node(tab, std::string("Track_") + std::string(NameOf(order[i])),
                                       {kListPos.x, kListTop - kSupportRowStep * (static_cast<float>(i) + 0.5f)});
        auto* t = row->AddComponent<TrackSupport>();
        t->eSupport = order[i];
        t->buThis = RowFace(*row, size);
        t->imaIcon = b::Picture(row, "Icon", "", {-150.f, 2.f}, {62.f, 62.f});
        t->txtName = b::Label(row, "Name", "", {46.f, 4.f}, {212.f, 44.f}, pb::Bright(20.f, 0.f));
        b::Picture(row, "CountPlate", "ui/counter", {168.f, 2.f}, {112.f, 50.f}, true);
        t->txtCurrentValue = b::Label(row, "Count", "", {168.f, 3.f}, {100.f, 40.f}, pb::Bright(24.f));
        p->LIST_TRACK.push_back(t);
    }

    eng::GameObject* d = DetailPanel(tab);
    p->txtName = b::Label(d, "SupportName", "", {0.f, 164.f}, {400.f, 50.f}, pb::Ink(38.f));
    p->imaMainIcon = HeroIcon(d, {-40.f, 72.f}, 136.f);
    b::Label(d, "OwnedCaption", "OWNED", {172.f, 112.f}, {150.f, 30.f}, pb::Ink(22.f));
    b::Picture(d, "ValuePlate", "ui/counter", {172.f, 70.f}, {150.f, 58.f}, true);
    p->txtValue = b::Label(d, "Value", "", {172.f, 71.f}, {130.f, 48.f}, pb::Bright(32.f));
    p->txtContent = b::Label(d, "Content", "", {0.f, -44.f}, {540.f, 80.f}, pb::Ink(23.f));
    p->buBuy = pb::PriceButton(d, "Buy", {0.f, -160.f}, {300.f, 100.f}, "ui/button_green", "BUY", p->txtPriceToBuy);
    return p;
}

MainEquipedDefense* BuildDefenseSlots(eng::GameObject* root) {
    eng::GameObject* o = b::Node(root, "EquipedDefense");
    auto* strip = o->AddComponent<MainEquipedDefense>();
    // Set before the loop, since each slot copies it. It is the same sprite SlotButton uses as the
    // face, so an emptied slot looks like a new one.
    strip->sprEmpty = eng::SpriteAtlas::Get("ui/slot");
    StripPlate(o, "EQUIPPED\nDEFENCES", kDefenseSlots);
    for (int i = 0; i < kDefenseSlots; ++i) {
        eng::GameObject* s = SlotButton(o, i, {0.f, 0.f}, {66.f, 66.f});
        auto* slot = s->AddComponent<SubDefense>();
        slot->_button = s->GetComponent<eng::ui::Button>();
        slot->sprEmpty = strip->sprEmpty;
        strip->LIST_BUTTON_DEFENSE_EQUITPED.push_back(slot);
    }
    return strip;
}

}  // namespace barricade::content::armory
