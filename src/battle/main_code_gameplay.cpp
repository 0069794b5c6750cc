/*
 * Drives the battle screen from events, buttons and keys that meet in a few shared methods. Button
 * presses, R, Tab and focus loss go through SetButtonUI, so the tutorial can hold them all back in
 * one place. Popup events stop and restart game time and then ask SetGameStartus for the new
 * status, which also turns a victory or a defeat into its event and popup. Awake must run before
 * the rest, because it records the HUD text sizes and the remembered speed that resuming relies
 * on. Update reads the input and picks the controller mode, and LateUpdate then places the
 * reticle.
 */
#include "battle/main_code_gameplay.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "battle/battle_sound.h"
#include "battle/button_choose_weapon.h"
#include "battle/hand_of_weapon.h"
#include "battle/the_level.h"
#include "battle/the_support_manager.h"
#include "battle/weapon_systems.h"
#include "battle/zombie.h"
#include "data/accessibility.h"
#include "data/gun_data.h"
#include "data/the_data_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/diag/log.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "engine/ui/pad_navigation.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "events/the_event_manager.h"

namespace barricade {

using SOUND = BattleSound::SOUND;

// The static is built on the first call, so a hook can be set before any battle screen exists.
MainCode_Gameplay::Hooks& MainCode_Gameplay::hooks() {
    static Hooks h;
    return h;
}

// ---- display records ---------------------------------------------------------------

void MainCode_Gameplay::WeaponShell::ChangeShell(const eng::Sprite* sprite) {
    // Both images get the same sprite, so the partly filled bar matches the dark picture under it.
    if (imaShellBlack) imaShellBlack->sprite = sprite;
    if (imaBar) imaBar->sprite = sprite;
}

void MainCode_Gameplay::WeaponShell::ShowBar(float factor) {
    if (imaBar) imaBar->fillAmount = factor;
}

void MainCode_Gameplay::BossHpBar::Init() {
    if (imaBar) imaBar->fillAmount = 1.f;
    SetActive(false);
}

void MainCode_Gameplay::BossHpBar::ShowBar(float factor) {
    if (imaBar) imaBar->fillAmount = factor;
}

void MainCode_Gameplay::BossHpBar::SetActive(bool active) {
    if (objBarObject) objBarObject->SetActive(active);
}

void MainCode_Gameplay::ZombieWaveBar::Init() {
    if (m_Sldier) m_Sldier->SetValue(0.f, false);
}

void MainCode_Gameplay::ZombieWaveBar::UpdateBar(float factor) {
    if (m_Sldier) m_Sldier->SetValue(factor, false);
}

// ---- lifecycle -----------------------------------------------------------------------

void MainCode_Gameplay::Awake() {
    world().targetFrameRate = 60;
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
    // The same object also fills the interface's slot, through which components that know only
    // BattleController reach it.
    eng::ClaimInstance(BattleController::Instance, this, false, eng::OnDuplicate::StayUnlisted);
    if (!m_MainCamera) m_MainCamera = eng::Camera::main();
    if (IScreens::Instance) IScreens::Instance->SetCameraForPopupCanvas(m_MainCamera);
    if (IMusic::Instance) {
        IMusic::Instance->Stop();
        IMusic::Instance->Play();
    }
    std::vector<eng::ui::Text*> texts;
    gameObject().GetComponentsInChildren(texts);
    // The built sizes must be recorded before ApplyHudTextSize changes them, as every later sizing
    // starts from these values.
    for (eng::ui::Text* t : texts) hudTexts_.emplace_back(t, t->fontSize);
    ApplyHudTextSize();
    fSpeed = RememberedSpeed();
    if (buSpeed)
        if (auto* label = buSpeed->gameObject().GetComponentInChildren<eng::ui::Text>())
            label->text = SpeedLabel(fSpeed);
    m_BossHpBar.Init();
    m_ZombieWaveBar.Init();
    // Without a data manager the screen counts as a release, so the test label is hidden.
    const bool release = !TheDataManager::Instance || TheDataManager::Instance->eMode == TheDataManager::MODE::Release;
    if (release && txtTestMode) txtTestMode->gameObject().SetActive(false);
}

void MainCode_Gameplay::Start() {
    // The hook is moved out and its slot cleared before the call, so it runs for one battle only,
    // and a hook set during the call is kept for the next one. It runs before the level number is
    // read, so it can still change which level loads.
    if (auto once = std::move(hooks().beforeBattle)) {
        hooks().beforeBattle = nullptr;
        once();
    }
    const int level = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().iCurrentLevel : 0;
    // iCurrentLevel counts from 0 and the layouts from 1: level 0 loads Levels/Level_1.
    LoadLevel(level + 1);
    if (objLastWave) objLastWave->SetActive(false);
    HandleShowTextWave();
    // Each listener captures its own copy of b, since the loop variable is gone by the time a
    // button is pressed.
    for (eng::ui::Button* b : {buPause, buResetGun, buCallSupport, buSpeed})
        if (b) b->AddListener([this, b] { SetButtonUI(b); });
    SetGameStartus(GAME_STATUS::playing);
    // A popup that is already showing keeps the time scale as it is; HandleResumeGame applies the
    // speed when it closes.
    if (!IScreens::Instance || !IScreens::Instance->isShowing()) world().SetTimeScale(fSpeed);
}

void MainCode_Gameplay::OnEnable() {
    TheEventManager::OnStartNewWave.Subscribe<&MainCode_Gameplay::HandleShowTextWave>(this);
    TheEventManager::OnShowPopup.Subscribe<&MainCode_Gameplay::HandlePauseGame>(this);
    TheEventManager::OnHidePopup.Subscribe<&MainCode_Gameplay::HandleResumeGame>(this);
    TheEventManager::OnChangedWeapon.Subscribe<&MainCode_Gameplay::HandleChangedWeapon>(this);
    TheEventManager::OnZombieBorn.Subscribe<&MainCode_Gameplay::HandleZombieBorn>(this);
    TheEventManager::OnZombieDie.Subscribe<&MainCode_Gameplay::HandleZombieDie>(this);
    focusToken_ = eng::Application::focusListeners().Add([this](bool focused) { HandleFocus(focused); });
    using PB = eng::PadButton;
    // The controller's buttons are bound to keys, so Update handles them with the same code as the
    // keyboard. Both the left trigger and X stand for R.
    eng::ui::PadNavigation::Of(world()).bindings = {{PB::LeftShoulder, eng::Key::Q},
                                                    {PB::RightShoulder, eng::Key::E},
                                                    {PB::LeftTrigger, eng::Key::R},
                                                    {PB::X, eng::Key::R},
                                                    {PB::Start, eng::Key::Escape}};
    eng::ui::PadNavigation::Of(world()).aimedBindings = {{PB::DpadUp, eng::Key::Z},
                                                         {PB::DpadRight, eng::Key::X},
                                                         {PB::DpadDown, eng::Key::C},
                                                         {PB::DpadLeft, eng::Key::V}};
}

void MainCode_Gameplay::OnDisable() {
    // What the battle spent (ammunition, supports) is kept when the screen is left.
    if (TheDataManager::Instance) TheDataManager::Instance->SaveDataPlayer();
    TheEventManager::OnStartNewWave.Unsubscribe<&MainCode_Gameplay::HandleShowTextWave>(this);
    TheEventManager::OnShowPopup.Unsubscribe<&MainCode_Gameplay::HandlePauseGame>(this);
    TheEventManager::OnHidePopup.Unsubscribe<&MainCode_Gameplay::HandleResumeGame>(this);
    TheEventManager::OnChangedWeapon.Unsubscribe<&MainCode_Gameplay::HandleChangedWeapon>(this);
    TheEventManager::OnZombieBorn.Unsubscribe<&MainCode_Gameplay::HandleZombieBorn>(this);
    TheEventManager::OnZombieDie.Unsubscribe<&MainCode_Gameplay::HandleZombieDie>(this);
    // The focus listener captures this, so it has to be removed before the object goes away.
    eng::Application::focusListeners().Remove(focusToken_);
    eng::ui::PadNavigation& pad = eng::ui::PadNavigation::Of(world());
    // The navigation object belongs to the world, not to this component, so the battle's bindings
    // are cleared and the mode goes back to moving the focus.
    pad.bindings.clear();
    pad.aimedBindings.clear();
    pad.mode = eng::ui::PadNavigation::Mode::Focus;
}

void MainCode_Gameplay::OnDestroy() {
    eng::ReleaseInstance(Instance, this);
    eng::ReleaseInstance(BattleController::Instance, this);
}

// ---- status ----------------------------------------------------------------------------

void MainCode_Gameplay::SetGameStartus(GAME_STATUS status) {
    // A repeated request stops here, so a second victory posts no second event or popup.
    if (status == eGameStatus) return;
    // A zombie shot still in flight when the battle is won must not lose it.
    if (!TakeRequest(status)) return;
    eGameStatus = status;
    switch (status) {
        case GAME_STATUS::victory:
            eng::Debug::Log("VICTORY");
            TheEventManager::PostEvent_OnGameWin();
            if (IScreens::Instance) IScreens::Instance->ShowPopup(POP_UP::victory, 1.5f);
            break;
        case GAME_STATUS::gameover:
            eng::Debug::Log("GAME OVER");
            TheEventManager::PostEvent_OnGameover();
            if (IScreens::Instance) IScreens::Instance->ShowPopup(POP_UP::gameover, 1.0f);
            break;
        case GAME_STATUS::resume:
            // After the end, the last popup closing leaves the battle ended, not in play.
            eGameStatus = IsDecided() ? eOutcome : GAME_STATUS::playing;
            break;
        case GAME_STATUS::loading:
        case GAME_STATUS::playing:
        case GAME_STATUS::pause:
            break;
    }
    eng::Debug::Logf("TIME SCALE: %g", static_cast<double>(world().timeScale()));
}

// Time stops even when the status is already pause, as it is after Pause(), where SetGameStartus
// returns early.
void MainCode_Gameplay::HandlePauseGame(POP_UP) {
    world().SetTimeScale(0.f);
    SetGameStartus(GAME_STATUS::pause);
}

void MainCode_Gameplay::HandleResumeGame(POP_UP) {
    // While another popup is still showing, time and status stay as they are; the last one to
    // close resumes the battle.
    if (IScreens::Instance && IScreens::Instance->isShowing()) return;
    world().SetTimeScale(fSpeed);
    ApplyHudTextSize();
    SetGameStartus(GAME_STATUS::resume);
}

// ---- layout and display --------------------------------------------------------------------

void MainCode_Gameplay::LoadLevel(int level) {
    // A level without its own layout falls back to layout 1; if that fails to load too, nothing is
    // created.
    auto layout = eng::Resources::LoadShared<eng::Template>("Levels/Level_" + std::to_string(level));
    if (!layout) layout = eng::Resources::LoadShared<eng::Template>("Levels/Level_1");
    if (layout) world().Instantiate(*layout);
}

// iCurrentWave counts from 0 and is -1 before the first wave. With 10 waves, -1 shows "WAVE:
// 0/10", 0 shows "WAVE: 1/10", and 9 is the last wave, which also plays the drum, shows the banner
// and restarts the music before the text becomes "WAVE: 10/10".
void MainCode_Gameplay::HandleShowTextWave() {
    const TheLevel* level = TheLevel::Instance;
    if (!level || !level->LEVEL_DATA) return;
    const int total = level->LEVEL_DATA->iTotalWave;
    if (level->iCurrentWave == -1) {
        if (txtWave) txtWave->text = "WAVE: 0/" + std::to_string(total);
        return;
    }
    if (level->iCurrentWave == total - 1) {
        BattleSound::PlaySound(SOUND::sfx_drum);
        if (objLastWave) objLastWave->SetActive(true);
        if (IMusic::Instance) {
            IMusic::Instance->Stop();
            IMusic::Instance->Play();
        }
    }
    if (txtWave) txtWave->text = "WAVE: " + std::to_string(level->iCurrentWave + 1) + "/" + std::to_string(total);
}

void MainCode_Gameplay::ShowHpBar(float factor, const std::string& text) {
    if (imaHpBar) imaHpBar->fillAmount = factor;
    if (txtHp) txtHp->text = text;
}

void MainCode_Gameplay::HandleChangedWeapon(GunData* gun) {
    if (!gun) return;
    m_WeaponShell.ChangeShell(eng::SpriteAtlas::Get(gun->spriteOfWeaponShell));
    const HandOfWeapon* hand = HandOfWeapon::Weapons() ? HandOfWeapon::Weapons()->CURRENT_WEAPON : nullptr;
    // The bar is empty when the gun has no ammunition or no weapon is in hand; otherwise it shows
    // the share reported by the current hand.
    m_WeaponShell.ShowBar(gun->DATA().iCurrentAmmo > 0 && hand ? hand->GetFactorBullet() : 0.f);
}

void MainCode_Gameplay::HandleZombieBorn(Zombie* zombie) {
    if (zombie && zombie->IsBoss()) m_BossHpBar.SetActive(true);
}

void MainCode_Gameplay::HandleZombieDie(Zombie* zombie) {
    if (zombie && zombie->IsBoss()) m_BossHpBar.SetActive(false);
}

// ---- buttons and keys ---------------------------------------------------------------------

void MainCode_Gameplay::Pause() {
    // Only a battle in play can be paused, so a press or a focus loss during a popup or after the
    // end opens nothing. Game time is stopped by HandlePauseGame, not here.
    if (eGameStatus != GAME_STATUS::playing) return;
    BattleSound::PlaySound(SOUND::ui_click_next);
    eGameStatus = GAME_STATUS::pause;
    if (IScreens::Instance) IScreens::Instance->ShowPopup(POP_UP::pause);
}

void MainCode_Gameplay::SetButtonUI(eng::ui::Button* b) {
    // While a tutorial is active, it decides whether the input counts. Keys and focus loss that
    // come through here are held back in the same way as clicks.
    if (ITutorial* tutorial = ITutorial::Instance; tutorial && !tutorial->IsCheckRightInput()) return;
    if (!b) return;
    if (b == buPause) {
        Pause();
    } else if (b == buResetGun) {
        TheEventManager::PostEvent_OnResetMagazinBullet();
    } else if (b == buSpeed) {
        BattleSound::PlaySound(SOUND::ui_click_next);
        CycleSpeed();
    } else if (b == buCallSupport) {
        BattleSound::PlaySound(SOUND::ui_click_next);
        eng::ui::Text* page = b->gameObject().GetComponentInChildren<eng::ui::Text>();
        // The state is read before either panel changes, and both panels and the label follow from
        // it. If supports were hidden, they are shown, the guns are hidden and the label becomes
        // "2/2".
        const bool supportShown = PANEL_SUPPORT && PANEL_SUPPORT->activeInHierarchy();
        if (PANEL_SUPPORT) PANEL_SUPPORT->SetActive(!supportShown);
        if (PANEL_WEAPON) PANEL_WEAPON->SetActive(supportShown);
        if (page) page->text = supportShown ? kWeaponPage : kSupportPage;
    }
}

// The exact comparison works because 1, 1.5 and 2 have exact float values. A stored 3 matches none
// of them and gives 1.
float MainCode_Gameplay::RememberedSpeed() {
    const float v = eng::Settings::GetFloat(kSpeedKey, 1.f);
    for (float s : kSpeeds)
        if (v == s) return s;
    return 1.f;
}

std::string MainCode_Gameplay::SpeedLabel(float speed) {
    // The cast below drops the fraction, so 1.5 would read "1x" without its own case.
    if (speed == 1.5f) return "1.5x";
    return std::to_string(static_cast<int>(speed)) + "x";
}

void MainCode_Gameplay::CycleSpeed() {
    size_t i = 0;
    while (i < std::size(kSpeeds) && kSpeeds[i] != fSpeed) ++i;
    // The remainder wraps the cycle: from 2x, i is 2 and (2 + 1) % 3 is 0, which is 1x. A speed
    // outside the list leaves i at 3, and 4 % 3 picks 1.5x.
    fSpeed = kSpeeds[(i + 1) % std::size(kSpeeds)];
    eng::Settings::SetFloat(kSpeedKey, fSpeed);
    eng::Settings::Save();
    if (buSpeed)
        if (auto* label = buSpeed->gameObject().GetComponentInChildren<eng::ui::Text>())
            label->text = SpeedLabel(fSpeed);
    // Stopped time stays stopped; the freeze key's resume picks the new speed up.
    if (world().timeScale() > 0.f)
        world().SetTimeScale(fSpeed);
    else
        fTimeScale = fSpeed;
}

void MainCode_Gameplay::ApplyHudTextSize() {
    const float scale = AccessibilityOptions::HudTextScale();
    // Scaling starts from the recorded size, not the current one, so repeated calls do not add up:
    // a text of size 20 at scale 1.5 is 30 after every resume.
    for (auto& [text, size] : hudTexts_) text->fontSize = size * scale;
}

void MainCode_Gameplay::HandleFocus(bool focused) {
    // Going through SetButtonUI keeps the tutorial's check and Pause's own status check in force.
    if (!focused && buPause) SetButtonUI(buPause);
}

void MainCode_Gameplay::Update() {
    const eng::Input& in = world().input();
    if (in.GetKeyDown(eng::Key::Space)) {
        if (world().timeScale() == 0.f) {
            world().SetTimeScale(fTimeScale);
        } else {
            // The running scale is saved before it is zeroed; in the other order 0 would be saved
            // and the next press would leave time stopped.
            fTimeScale = world().timeScale();
            world().SetTimeScale(0.f);
        }
    }
    if (in.GetKeyDown(eng::Key::R) && buResetGun) SetButtonUI(buResetGun);
    // The controller aims while the battle is in play and no popup shows.
    const bool aiming = eGameStatus == GAME_STATUS::playing && !(IScreens::Instance && IScreens::Instance->isShowing());
    // Set every frame, so the controller changes between aiming and moving the focus as soon as
    // the status or a popup changes.
    eng::ui::PadNavigation::Of(world()).mode =
        aiming ? eng::ui::PadNavigation::Mode::Cursor : eng::ui::PadNavigation::Mode::Focus;
    if (in.GetKeyDown(eng::Key::Tab) && eGameStatus == GAME_STATUS::playing) {
        // SetButtonUI ignores a null button, so without a speed button the cycle is called
        // directly.
        if (buSpeed)
            SetButtonUI(buSpeed);
        else
            CycleSpeed();
    }
    using SUPPORT = TheEnumManager::SUPPORT;
    constexpr std::pair<eng::Key, SUPPORT> kSupportKeys[] = {{eng::Key::Z, SUPPORT::grenade},
                                                             {eng::Key::X, SUPPORT::freeze},
                                                             {eng::Key::C, SUPPORT::poison},
                                                             {eng::Key::V, SUPPORT::big_bomb}};
    // Either panel: a support chosen by key is aimed by the next touch.
    if (TheSupportManager* supports = TheSupportManager::Instance; supports && eGameStatus == GAME_STATUS::playing)
        for (const auto& [key, support] : kSupportKeys)
            if (in.GetKeyDown(key))
                if (SupportUI::Unit* unit = supports->SUPPORT_UI.GetSupportUI(support)) unit->Use();
    // The number keys work while the gun panel shows, as the buttons do.
    if (eGameStatus != GAME_STATUS::playing || (PANEL_WEAPON && !PANEL_WEAPON->activeInHierarchy())) return;
    if (in.GetKeyDown(eng::Key::Q)) ChooseNextGun(-1);
    if (in.GetKeyDown(eng::Key::E)) ChooseNextGun(1);
    for (int k = 0; k < 9; ++k) {
        // Relies on the key codes from Num1 to Num9 being consecutive: k = 0 is key 1 and chooses
        // the gun with index 0.
        if (!in.GetKeyDown(static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + k))) continue;
        for (ButtonChooseWeapon* button : LIST_CHOOSE_WEAPON)
            if (button && button->iIndexOfWeapon == k && button->isActiveAndEnabled() && button->GUN_DATA)
                button->Choose();
    }
}

}  // namespace barricade

namespace barricade {

// Steps through the buttons that are enabled and hold a gun, so empty places are skipped. When the
// gun in hand is not among them, counting starts from the first usable button; with one usable
// gun, that gun is chosen again.
void MainCode_Gameplay::ChooseNextGun(int step) {
    std::vector<ButtonChooseWeapon*> usable;
    for (ButtonChooseWeapon* b : LIST_CHOOSE_WEAPON)
        if (b && b->isActiveAndEnabled() && b->GUN_DATA) usable.push_back(b);
    if (usable.empty()) return;
    const WeaponSystems* w = HandOfWeapon::Weapons();
    const GunData* current = w ? w->CURRENT_GUN_DATA : nullptr;
    size_t at = 0;
    while (at < usable.size() && usable[at]->GUN_DATA != current) ++at;
    const auto n = static_cast<long>(usable.size());
    const long from = at < usable.size() ? static_cast<long>(at) : 0;
    // C++ keeps the sign in %, so n is added before the second remainder. With 3 guns, stepping -1
    // from 0 gives -1, then 2, the last gun. The signed type is needed for this, as size_t cannot
    // hold -1.
    usable[static_cast<size_t>(((from + step) % n + n) % n)]->Choose();
}

// Runs after Update has set this frame's controller mode, so the reticle follows the current mode
// and not the last frame's.
void MainCode_Gameplay::LateUpdate() {
    if (!objReticle) return;
    eng::ui::PadNavigation& pad = eng::ui::PadNavigation::Of(world());
    const bool shown = pad.CursorShown(world()) && m_MainCamera;
    if (objReticle->activeSelf() != shown) objReticle->SetActive(shown);
    if (!shown) return;
    const eng::Vector3 at = m_MainCamera->ScreenToWorldPoint(pad.cursor);
    // Only x and y come from the camera's conversion; z is set to 0 to keep the reticle on the
    // ground plane of the 2D scene.
    objReticle->transform().SetPosition({at.x, at.y, 0.f});
}

}  // namespace barricade
