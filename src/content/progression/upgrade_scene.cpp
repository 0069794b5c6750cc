// The star-upgrade screen: the twenty upgrade buttons on the left, in the
// catalog's order, five to a row; the board of the selected upgrade on the
// right; back, the star budget and the gems along the top.
#include <string>

#include "content/progression/progression_build.h"
#include "content/progression/progression_content.h"
#include "content/screens/screens_content.h"
#include "data/the_enum_manager.h"
#include "data/the_upgrade_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "screens/main_code_upgrade.h"

namespace barricade::content {

namespace {
namespace b = build;
namespace pb = progression;
using eng::Vector2;

constexpr int kColumns = 5;
// The grid and the board share height and vertical centre, so their edges line up. The grid ends
// at -262 + 350 = 88 and the board begins at 368 - 240 = 128, leaving 40 units between them.
constexpr Vector2 kGridPos{-262.f, -72.f}, kGridSize{700.f, 540.f};
// The pitch from one button to the next, not the button's size. Icons are 104 units, so rows are
// 20 apart, and the cost plate hanging 20 units below an icon uses up exactly that space. A lower
// pitch would push the plates onto the next row.
constexpr Vector2 kCell{128.f, 124.f};
constexpr float kIconSize = 104.f;
constexpr Vector2 kBoardPos{368.f, -72.f}, kBoardSize{480.f, 540.f};

// Keeps no pointer to the backdrop, unlike the level map, because the builder has no further use
// for it.
void AddScenery(eng::World& world) {
    eng::GameObject* bg = world.CreateObject("Background");
    bg->transform().SetLocalPosition({0.f, 0.f, 10.f});
    auto* r = bg->AddComponent<eng::SpriteRenderer>();
    r->sprite = eng::SpriteAtlas::Get("bg/menu");
    r->size = {19.2f, 10.8f};
    r->sortingOrder = -100;
    // Multiplies the picture's colours, which darkens it and shifts it towards blue so that the
    // panels stand out.
    r->color = {0.55f, 0.58f, 0.7f, 1.f};
}

/// The upgrades of the catalog in screen order; every kind once when the
/// catalog is missing, so the screen still has its buttons.
std::vector<TheEnumManager::KIND_OF_UPGRADE> ScreenOrder() {
    std::vector<TheEnumManager::KIND_OF_UPGRADE> kinds;
    // A missing manager and an empty catalog end the same way: nothing is added, and the test
    // below fills the list from the enum.
    if (auto* um = TheUpgradeManager::Instance.get())
        for (const UpgradeData* u : um->LIST_UPGRADE_IN_GAME) kinds.push_back(u->DATA().eUpgrade);
    // The fallback walks the enum values from 0 up to the count, so it relies on them being
    // consecutive from zero.
    if (kinds.empty())
        for (int i = 0; i < EnumCount<TheEnumManager::KIND_OF_UPGRADE>(); ++i)
            kinds.push_back(static_cast<TheEnumManager::KIND_OF_UPGRADE>(i));
    return kinds;
}

// Lays out whatever number of upgrades ScreenOrder returns and centres the rows on the panel. Each
// button is told which upgrade it stands for through eUpgrade, so its behaviour does not depend on
// its place in the grid.
void BuildButtons(eng::GameObject* root, MainCode_Upgrade& screen) {
    b::Picture(root, "GridPanel", "ui/panel", kGridPos, kGridSize, true);
    eng::GameObject* grid = b::Node(root, "Upgrades", kGridPos);
    const std::vector<TheEnumManager::KIND_OF_UPGRADE> kinds = ScreenOrder();
    // Division rounded up: 20 upgrades give 24 / 5 = 4 rows and 21 give 5, so an incomplete last
    // row still counts.
    const int rows = (static_cast<int>(kinds.size()) + kColumns - 1) / kColumns;
    // The marker sits under the buttons, so it frames the selected one.
    auto* marker = b::Picture(grid, "Selection", "upgrade/marker", {1000.f, 1000.f}, {138.f, 138.f});
    // The marker starts far outside the panel and is out of sight until it is moved onto a button.
    // It is 138 units against the icon's 104, so a 17 unit rim shows around the selected one.
    screen.tranOfYellowCirle = &marker->transform();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Offsets are measured from the middle column and the middle of the rows. With 20
        // upgrades, index 7 is column 2, row 1: x = 0 and y = (1.5 - 1) * 124 + 12 = 74. The extra
        // 12 lifts the grid to make room for the cost plates under the last row. An incomplete
        // last row fills from the left.
        const Vector2 pos{(static_cast<float>(col) - (kColumns - 1) * 0.5f) * kCell.x,
                          ((rows - 1) * 0.5f - static_cast<float>(row)) * kCell.y + 12.f};
        b::ButtonLook look;
        look.face = "";
        look.sliced = false;
        eng::ui::Button* bu = b::MakeButton(grid, std::string("Upgrade_") + std::string(NameOf(kinds[i])), pos,
                                            {kIconSize, kIconSize}, look);
        eng::GameObject* o = &bu->gameObject();
        auto* button = o->AddComponent<ButtonUpgrade>();
        // Taken from the same list that sets the position, so the button and its name always agree
        // on the kind.
        button->eUpgrade = kinds[i];
        button->buThis = bu;
        // The cost hangs under the icon on a small plate.
        b::Picture(o, "CostPlate", "ui/counter", {0.f, -56.f}, {76.f, 32.f}, true);
        // The star and the cost are stored because they change with the upgrade's state; the plate
        // behind them is plain decoration.
        button->imaStar = b::Picture(o, "Star", "ui/star_on", {-20.f, -55.f}, {32.f, 32.f});
        button->txtValue = b::Label(o, "Cost", "", {12.f, -55.f}, {40.f, 28.f}, pb::Bright(22.f));
    }
}

// Creates the empty info board; its name, cost and description stay blank until an upgrade is
// selected. The pointers go into the screen's m_BoardInfo.
void BuildBoard(eng::GameObject* root, MainCode_Upgrade& screen) {
    eng::GameObject* board = &b::Picture(root, "BoardInfo", "upgrade/board", kBoardPos, kBoardSize, true)->gameObject();
    // The returned animator is not stored, so code that wants to replay the pop has to find it on
    // the board object. That object's scale drives the contents too, as they are its children.
    pb::AddPopAnimator(board);
    auto& info = screen.m_BoardInfo;
    b::Picture(board, "IconGlow", "ui/glow", {0.f, 142.f}, {250.f, 210.f})->color = {1.f, 1.f, 1.f, 0.75f};
    info.imaIcon = b::Picture(board, "Icon", "", {0.f, 142.f}, {150.f, 150.f});
    info.txtName = b::Label(board, "Name", "", {0.f, 38.f}, {420.f, 44.f}, pb::Ink(32.f));
    b::Picture(board, "CostPlate", "ui/counter", {0.f, -12.f}, {150.f, 48.f}, true);
    info.imaStar = b::Picture(board, "Star", "ui/star_on", {-36.f, -10.f}, {48.f, 48.f});
    info.txtValueStar = b::Label(board, "Cost", "", {18.f, -11.f}, {60.f, 40.f}, pb::Bright(30.f));
    info.txtContent = b::Label(board, "Content", "", {0.f, -92.f}, {420.f, 100.f}, pb::Ink(23.f));
    // The button held in buReset is labelled REMOVE, and the one in buUpgrade is labelled EQUIP:
    // upgrades are put on and taken off here. Each is 220 wide and their centres are 228 apart,
    // which leaves 8 units between them.
    info.buReset =
        pb::WideButton(board, "Reset", {-114.f, -200.f}, {220.f, 88.f}, "ui/button_red", "REMOVE", "icon/replay", 21.f);
    info.buUpgrade = pb::WideButton(board, "Equip", {114.f, -200.f}, {220.f, 88.f}, "ui/button_green", "EQUIP",
                                    "icon/upgrade", 21.f);
}

}  // namespace

// The managers are added before the buttons because BuildButtons asks for the upgrade catalog; if
// none were there by then, the screen would fall back to enum order. The screen component must
// exist before the two panel builders, which write their widget pointers into it.
void BuildUpgradeScene(eng::World& world) {
    AddScreenManagers(world);
    eng::Camera* cam = AddSceneCamera(world);
    AddScenery(world);
    eng::ui::Canvas* canvas = AddSceneCanvas(world, cam, "UpgradeCanvas");
    eng::GameObject* root = &canvas->gameObject();
    auto* screen = root->AddComponent<MainCode_Upgrade>();
    screen->sprStar = eng::SpriteAtlas::Get("ui/star_on");

    // Top bar: back, the stars reserved of those won, the title, gems.
    screen->buBack = b::RoundButton(root, "Back", {-572.f, 296.f}, 100.f, "icon/back", "ui/button_round_red");
    screen->buBack->gameObject().AddComponent<eng::ui::BackButton>();
    b::Picture(root, "StarCounter", "ui/counter", {-372.f, 298.f}, {216.f, 64.f}, true);
    b::Picture(root, "StarIcon", "ui/star_on", {-464.f, 302.f}, {80.f, 80.f});
    // Starting text in the form the counter uses: stars reserved, then stars won.
    screen->txtStar_Yellow = b::Label(root, "StarsReserved", "0/0", {-350.f, 300.f}, {150.f, 50.f}, pb::Bright(34.f));
    b::Picture(root, "Ribbon", "ui/popup_title_ribbon", {0.f, 272.f}, {520.f, 116.f}, true);
    b::TextStyle title = pb::Bright(42.f);
    title.outlineColor = eng::Color::rgb(0x5a0d0d);
    b::Label(root, "Title", "UPGRADES", {0.f, 282.f}, {360.f, 56.f}, title);
    pb::AddGemBoard(root, {400.f, 298.f});

    // Both panels are children of the root and do not overlap, so either could be built first.
    BuildButtons(root, *screen);
    BuildBoard(root, *screen);
}

}  // namespace barricade::content
