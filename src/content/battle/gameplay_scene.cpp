// The battle scene: managers, camera, pools, the zombie manager, the soldier
// with his guns, and the heads-up display with the battle controller. The
// level's own objects come from its layout when the controller starts.
#include <iterator>
#include <string>
#include <utility>

#include "battle/button_choose_weapon.h"
#include "battle/defense_systems.h"
#include "battle/effect_camera.h"
#include "battle/effect_motion.h"
#include "battle/main_code_gameplay.h"
#include "battle/soldier.h"
#include "battle/the_effect_manager.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/the_zombie_manager.h"
#include "battle/time_life.h"
#include "battle/weapon_systems.h"
#include "battle/zombie_hp_bars.h"
#include "content/battle/battle_templates.h"
#include "content/battle/gameplay_content.h"
#include "content/battle/rig_build.h"
#include "content/battle/support_panel.h"
#include "content/managers.h"
#include "content/screens/screens_content.h"
#include "content/screens/ui_build.h"
#include "data/catalog_records.h"
#include "data/game_catalog.h"
#include "data/the_data_manager.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "screens/keys_hint.h"
#include "screens/the_ui_manager.h"
#include "sound/the_sound_manager.h"

namespace barricade::content {

namespace b = build;
using eng::GameObject;
using eng::Vector2;
using ZK = TheEnumManager::ZOMBIE;

namespace {

// The camera's orthographic size is half the visible height, so the view is 10.8 units high, the
// same as the default background of a level layout.
constexpr float kHalfHeight = 5.4f;
// Sets how many gun buttons are built. They are 80 apart starting from y 206, so six end at -194;
// more of them would run down towards the page button at -300.
constexpr int kChooseButtons = 6;

// Sets size, colour and outline and leaves the rest of the style at its defaults; callers that
// need an alignment or an outline colour change the returned copy.
b::TextStyle Style(float size, eng::Color color = eng::Color::white(), float outline = 3.f) {
    b::TextStyle st;
    st.size = size;
    st.color = color;
    st.outline = outline;
    return st;
}

// The desktop's keys, over the battlefield's middle; the hint decides whether it shows.
void BuildKeysHint(GameObject* hud) {
    static constexpr std::pair<const char*, const char*> kRows[] = {
        {"MOUSE", "AIM AND FIRE, PRESS BUTTONS"},
        {"1-9", "CHOOSE A GUN"},
        {"R", "RELOAD"},
        {"G / F / P / B", "GRENADE, FREEZE, POISON, BIG BOMB"},
        {"SPACE", "FREEZE AND UNFREEZE THE BATTLE"},
        {"ESCAPE", "PAUSE, BACK"},
        {"F11", "FULLSCREEN"},
    };
    constexpr float kRow = 36.f;
    // Seven rows of 36 plus 20 of padding at top and bottom make 292. The panel follows the table,
    // so a new row needs no other change here.
    const float height = kRow * static_cast<float>(std::size(kRows)) + 40.f;
    GameObject* hint = b::Node(hud, "KeysHint");
    GameObject* panel = b::Node(hint, "Panel", {0.f, 90.f});
    auto* back = b::Picture(panel, "Back", "ui/white", {}, {640.f, height});
    back->color = {0.02f, 0.03f, 0.06f, 0.55f};
    b::TextStyle key = Style(24.f, eng::Color::rgb(0xffd45a));
    // The key column ends at x -90 and the description column starts at -80, so aligning keys to
    // the right and descriptions to the left makes each pair meet across a gap of 10.
    key.alignX = 1.f;
    b::TextStyle what = Style(24.f);
    what.alignX = 0.f;
    // Centre of the first row: 146 - 20 - 18 = 108. Stepping down by 36, the seventh lands on
    // -108, so the rows are centred in the panel.
    float y = height * 0.5f - 20.f - kRow * 0.5f;
    for (const auto& [k, w] : kRows) {
        b::Label(panel, std::string("Key ") + k, k, {-190.f, y}, {200.f, kRow}, key);
        b::Label(panel, std::string("Does ") + k, w, {115.f, y}, {390.f, kRow}, what);
        y -= kRow;
    }
    // Only the panel is switched off. KeysHint sits on the parent, which stays active, so the
    // component can still run and show the panel.
    panel->SetActive(false);
    hint->AddComponent<KeysHint>()->objPanel = panel;
}

// A bar: a frame with the fill drawn inside it by amount.
eng::ui::Image* Bar(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, std::string_view fill) {
    // Returns the fill, whose fillAmount the owner then changes; it starts full. The frame is 12
    // larger than the fill, leaving a rim of 6 on each side.
    GameObject* node = b::Node(parent, name, pos);
    b::Picture(node, "Back", "hud/bar_frame", {}, {size.x + 12.f, size.y + 12.f}, true);
    auto* img = b::Picture(node, "Fill", fill, {}, size);
    img->type = eng::ui::Image::Type::Filled;
    img->fillMethod = eng::FillMethod::Horizontal;
    img->fillAmount = 1.f;
    return img;
}

// Builds the display and hands the controller the two parts that change, the fill and the text.
// The text starts empty, so nothing is shown in it until the controller writes the value.
void BuildDefenceBar(GameObject* hud, MainCode_Gameplay& g) {
    GameObject* node = b::Node(hud, "DefenceBar", {-420.f, 318.f});
    g.imaHpBar = Bar(node, "Bar", {20.f, 0.f}, {300.f, 30.f}, "hud/bar_hp");
    b::Picture(node, "Icon", "hud/wall", {-160.f, 2.f}, {72.f, 72.f});
    g.txtHp = b::Label(node, "Text", "", {20.f, 1.f}, {290.f, 32.f}, Style(26.f));
}

void BuildWaveDisplay(GameObject* hud, MainCode_Gameplay& g) {
    GameObject* node = b::Node(hud, "Wave", {0.f, 300.f});
    g.txtWave = b::Label(node, "Text", "WAVE: 0/0", {0.f, 38.f}, {360.f, 46.f}, Style(36.f, eng::Color::white(), 4.f));
    // Frame, fill and the zombie head that marks how far the level has come:
    // the slider moves the head along the fill, so the two share a parent.
    b::Picture(node, "Back", "hud/bar_frame", {}, {332.f, 34.f}, true);
    // The fill's width of 320 is also the length of the head's path, since the slider below takes
    // the same image as fill and track. The head therefore starts at x -160, the fill's left end,
    // which is its place at value 0.
    auto* fill = b::Picture(node, "Fill", "hud/bar_wave", {}, {320.f, 22.f});
    auto* handle = b::Picture(node, "Handle", "hud/zombie_head", {-160.f, 2.f}, {46.f, 46.f});
    auto* slider = node->AddComponent<eng::ui::Slider>();
    slider->fill = fill;
    slider->track = fill;
    slider->handle = handle;
    // The slider only displays progress; left interactable, the player could drag the head.
    slider->interactable = false;
    slider->value = 0.f;
    g.m_ZombieWaveBar.m_Sldier = slider;

    GameObject* boss = b::Node(hud, "BossBar", {0.f, 236.f});
    // The controller gets the whole node as well as the fill, so frame, skull and title can be
    // shown or hidden together with the bar.
    g.m_BossHpBar.objBarObject = boss;
    g.m_BossHpBar.imaBar = Bar(boss, "Bar", {16.f, 0.f}, {340.f, 28.f}, "hud/bar_boss");
    b::Picture(boss, "Skull", "hud/skull", {-176.f, 2.f}, {64.f, 64.f});
    b::Label(boss, "Title", "BOSS", {16.f, 1.f}, {200.f, 30.f}, Style(24.f));
}

// Builds the column at the left edge that is shared by the guns and the supports, and the round
// button that switches between the two pages. Each gun button is registered with the controller in
// the order of its index.
void BuildGunPanel(GameObject* hud, MainCode_Gameplay& g) {
    GameObject* panel = b::Node(hud, "PANEL_WEAPON", {-592.f, 0.f});
    g.PANEL_WEAPON = panel;
    for (int i = 0; i < kChooseButtons; ++i) {
        b::ButtonLook look;
        look.face = "ui/slot";
        // Buttons are 72 high at steps of 80, which leaves 8 between them.
        auto* bu = b::MakeButton(panel, "ChooseWeapon_" + std::to_string(i),
                                 {0.f, 206.f - 80.f * static_cast<float>(i)}, {86.f, 72.f}, look);
        // The icon first, the label second, as the choose button expects.
        b::Picture(&bu->gameObject(), "Icon", "", {0.f, 6.f}, {78.f, 44.f});
        b::TextStyle st = Style(20.f);
        st.alignX = 1.f;
        b::Label(&bu->gameObject(), "Ammo", "", {-2.f, -22.f}, {70.f, 22.f}, st);
        // The key on a small cap of its own, so the gun's picture never runs under it.
        eng::ui::Image* capFace = b::Picture(&bu->gameObject(), "KeyCap", "ui/white", {-30.f, 24.f}, {24.f, 24.f});
        capFace->color = {0.08f, 0.1f, 0.18f, 1.f};
        eng::GameObject* cap = &capFace->gameObject();
        b::Label(cap, "Key", std::to_string(i + 1), {0.f, 0.f}, {20.f, 20.f}, Style(15.f));
        auto* choose = bu->gameObject().AddComponent<ButtonChooseWeapon>();
        choose->buChoose = bu;
        // Counts from 0, while the key printed on the cap counts from 1: the first button holds
        // index 0 and shows "1".
        choose->iIndexOfWeapon = i;
        g.LIST_CHOOSE_WEAPON.push_back(choose);
    }

    // The supports' buttons, shown by the panel switch.
    GameObject* supports = b::Node(hud, "PANEL_SUPPORT", {-592.f, 0.f});
    // Stands at the same place as PANEL_WEAPON, so only one of the two should be active at a time;
    // the battle opens with the guns.
    g.PANEL_SUPPORT = supports;
    BuildSupportPanel(*supports, nullptr);
    supports->SetActive(false);

    b::ButtonLook page;
    page.face = "ui/button_round";
    page.sliced = false;
    // The label names the page on show and so has to match the panel left active above.
    page.label = MainCode_Gameplay::kWeaponPage;
    page.labelSize = 26.f;
    g.buCallSupport = b::MakeButton(hud, "CallSupport", {-592.f, -300.f}, {84.f, 84.f}, page);
}

// Two pictures of the same size lie on one spot, a dark one and a coloured one filled from the
// side. As the fill shrinks, the dark shape shows where the coloured one has gone.
void BuildGunPicture(GameObject* hud, MainCode_Gameplay& g) {
    GameObject* node = b::Node(hud, "WeaponShell", {-440.f, -312.f});
    b::Picture(node, "Plate", "hud/gun_plate", {}, {220.f, 92.f}, true);
    auto* black = b::Picture(node, "ShellBlack", "", {}, {184.f, 68.f});
    black->color = {0.08f, 0.08f, 0.1f, 0.75f};
    auto* bar = b::Picture(node, "ShellBar", "", {}, {184.f, 68.f});
    bar->type = eng::ui::Image::Type::Filled;
    bar->fillMethod = eng::FillMethod::Horizontal;
    // The order counts: the dark picture first, the filled one second. Both are image pointers, so
    // swapping them would still compile.
    g.m_WeaponShell = {black, bar};
    g.buResetGun = b::RoundButton(hud, "ResetGun", {-282.f, -312.f}, 84.f, "hud/reload", "ui/button_round_green");
}

void BuildBanner(GameObject* hud, MainCode_Gameplay& g) {
    GameObject* banner = b::Node(hud, "LastWave", {0.f, 120.f});
    b::Picture(banner, "Ribbon", "ui/popup_title_ribbon", {}, {620.f, 140.f}, true);
    b::TextStyle st = Style(58.f, eng::Color::rgb(0xfff27a), 5.f);
    st.outlineColor = eng::Color::rgb(0x5a0d0d);
    b::Label(banner, "Text", "LAST WAVE!", {0.f, 10.f}, {520.f, 70.f}, st);
    // The empty path in the keys makes the clip scale the banner itself, ribbon and text together:
    // from 0.2 past full size to 1.12 at 0.25 s, back to 1 at 0.4 s, then held.
    auto* anim = banner->AddComponent<eng::Animator>();
    anim->controller =
        OneState(Clip("show", 3.f, false,
                      {Keys("", eng::AnimProperty::ScaleX, {{0.f, 0.2f}, {0.25f, 1.12f}, {0.4f, 1.f}, {3.f, 1.f}}),
                       Keys("", eng::AnimProperty::ScaleY, {{0.f, 0.2f}, {0.25f, 1.12f}, {0.4f, 1.f}, {3.f, 1.f}})}));
    auto* restart = banner->AddComponent<RestartAnimation>();
    restart->m_animator = anim;
    restart->state = "show";
    auto* life = banner->AddComponent<TimeLife>();
    life->eType = TYPE::Active;
    // Equal to the clip's length of 3 s; change the two together.
    life->fTimeLife = 3.f;
    g.objLastWave = banner;
}

}  // namespace

// Goes from the shared to the particular: managers and catalogs first, then camera, pools and
// soldier, and last the display, whose builders fill in the fields of the controller. That is why
// the controller is added before the first of them is called.
void BuildGameplayScene(eng::World& world) {
    AddCoreManagers(world);
    AddScreenManagers(world);
    std::string error;
    // Binds hands and walls to the shared catalog before the soldier is created. Without a catalog
    // the binding is skipped and the scene is still built.
    if (auto catalog = SharedGameCatalog(&error)) BindBattleTemplates(*catalog);
    RegisterLevelResources();

    GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    // Stands in front of the field on the negative side of z; the layout's background pictures lie
    // far behind it at z 59 and 60.
    camObj->transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographicSize = kHalfHeight;
    cam->backgroundColor = eng::Color::rgb(0x1b2233);
    camObj->AddComponent<EffectCamera>();

    GameObject* managers = world.CreateObject("BattleManagers");
    TheObjectPoolingManager* pools = AddPoolingManager(*managers);
    // Has to follow AddPoolingManager, because it replaces templates in the list which that call
    // has just filled.
    UsePlayerShotTemplates(*pools);
    managers->AddComponent<TheEffectManager>();
    auto* zombies = managers->AddComponent<TheZombieManager>();
    managers->AddComponent<ZombieHpBars>();
    zombies->LIST_ZOMBIE_IN_GAME = SharedZombieCatalog(&error);
    // Pairs each kind that shoots with the picture of its shot: the two insects spit, the three
    // bosses below throw stones. A new shooting kind needs an entry here. Without packed art Spr
    // gives a null sprite.
    for (ZK kind : {ZK::ruoi, ZK::muoi}) zombies->LIST_SPRITE_BULLET.push_back({kind, Spr("fx/zombie_spit")});
    for (ZK kind : {ZK::boss_mug, ZK::boss_soldier, ZK::boss_frog})
        zombies->LIST_SPRITE_BULLET.push_back({kind, Spr("fx/boss_stone")});

    GameObject* soldierObj = world.Instantiate(SoldierTemplate());
    // The soldier's template doesn't know the world, so his weapon systems are made here, and he
    // owns them from then on.
    if (auto* soldier = soldierObj->GetComponent<Soldier>())
        soldier->WEAPON_MANAGER = std::make_unique<WeaponSystems>(world);
    // The victory gems follow the line left standing; once the battle is gone, a win counts as flawless.
    RewardData::battleDefenceLeft = [] {
        // The soldier is looked up at each call and not captured, so the function stays usable
        // after this scene's soldier is gone.
        const Soldier* s = Soldier::Instance;
        // The check on the total also keeps the division below from dividing by zero. With 75 left
        // of 300 the result is 0.25.
        if (!s || !s->DEFENSE_MANAGER || s->DEFENSE_MANAGER->fTotalDefense <= 0.f) return 1.f;
        return s->DEFENSE_MANAGER->fCurrentDefense / s->DEFENSE_MANAGER->fTotalDefense;
    };

    auto* canvas = world.CreateObject("GameplayCanvas")->AddComponent<eng::ui::Canvas>();
    canvas->worldCamera = cam;
    canvas->sortingOrder = 10;
    GameObject* hud = &canvas->gameObject();
    auto* g = hud->AddComponent<MainCode_Gameplay>();
    g->m_MainCamera = cam;
    BuildDefenceBar(hud, *g);
    BuildWaveDisplay(hud, *g);
    BuildGunPanel(hud, *g);
    BuildGunPicture(hud, *g);
    BuildBanner(hud, *g);
    g->buPause = b::RoundButton(hud, "Pause", {590.f, 312.f}, 88.f, "icon/pause");
    g->buPause->gameObject().AddComponent<eng::ui::BackButton>();
    b::ButtonLook speed;
    speed.face = "ui/button_round";
    speed.sliced = false;
    // Uses the controller's own wording for speed 1, so the first text has the same form as later
    // ones.
    speed.label = MainCode_Gameplay::SpeedLabel(1.f);
    speed.labelSize = 24.f;
    g->buSpeed = b::MakeButton(hud, "Speed", {490.f, 312.f}, {84.f, 84.f}, speed);
    // The controller's reticle, over everything of the battlefield.
    GameObject* reticle = world.CreateObject("PadReticle");
    // Order 60 lies above the big bomb's flash at 50, so the aim stays visible through it.
    // AddSprite may give back null, hence the check before sizing.
    if (eng::SpriteRenderer* ring = AddSprite(*reticle, "ui/select_ring", kOrderFlash + 10)) ring->size = {1.2f, 1.2f};
    // Hidden from the start; the controller keeps the pointer and can show it when needed.
    reticle->SetActive(false);
    g->objReticle = reticle;
    b::TextStyle mode = Style(22.f, eng::Color::rgb(0xff6a5a));
    g->txtTestMode = b::Label(hud, "TestMode", "TEST MODE", {420.f, 330.f}, {200.f, 30.f}, mode);
    BuildKeysHint(hud);
}

// The level and difficulty can't be written straight away, because the record may not exist before
// the scene has built its managers. They travel in a hook instead, which the battle screen runs as
// it starts.
void StartBattle(eng::World& world, int levelIndex, TheEnumManager::DIFFICUFT difficulty) {
    // Captures both values by copy, since the hook can run after this function has returned.
    // Assigning it replaces a hook set before.
    MainCode_Gameplay::hooks().beforeBattle = [levelIndex, difficulty] {
        // The instances are looked up when the hook runs, and each part is skipped if its manager
        // is absent, so a battle can also start without the popup manager.
        if (TheDataManager::Instance) {
            ThePlayerData& record = TheDataManager::Instance->THE_DATA_PLAYER();
            record.iCurrentLevel = levelIndex;
            record.CURRENT_DIFFICUFT = difficulty;
        }
        if (TheUiManager::Instance) TheUiManager::Instance->CURRENT_SCENE = TheUiManager::SCENE::Gameplay;
    };
    // Comes after the hook is set; loaded earlier, the battle could start with the level still in
    // the record.
    world.LoadScene("Gameplay");
}

}  // namespace barricade::content
