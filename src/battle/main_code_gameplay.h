#pragma once
// The controller of the battle screen. It holds the battle status and the
// input mode every battle component reads, loads the chosen level's layout,
// owns the heads-up display (defence bar and text, wave text and progress
// bar, boss bar, gun picture with its magazine bar, last-wave banner) and the
// pause, reload and panel-switch buttons, turns the victory and game-over
// requests into their events and popups, stops the battle while any popup
// shows, and saves the player data when the battle screen is left.
//
// Desktop habits on top: losing the window's focus while playing opens the
// pause popup; keys 1-9 choose the equipped guns and R reloads; the space
// key freezes and unfreezes game time. Escape presses the pause button (the
// screen's back button), or closes the popup in front.
//
// Battle speed: the speed button (and Tab) cycles game time through 1x, 1.5x
// and 2x. The choice is kept in the settings store for the next battle, and
// every resume (a popup closing, the freeze key) returns to it.
//
// A controller: in play, the left stick moves a reticle, the right trigger
// or A fires at it, the shoulders choose the previous and next gun (keys Q
// and E), the left trigger or X reloads, the d-pad throws the four supports
// at the reticle (keys Z, X, C and V choose them) and Start pauses; under a
// popup the controller moves the interface's focus instead.
//
// The HUD's texts are drawn larger with the large-HUD-text option on; the
// size is applied as the battle starts and whenever it resumes.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_controller.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "events/ports.h"

namespace eng {
class Camera;
struct Sprite;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class ButtonChooseWeapon;
class GunData;
class Zombie;

class MainCode_Gameplay final : public eng::Component, public BattleController {
public:
    /// The gun picture with the magazine bar drawn over it by fill amount.
    struct WeaponShell {
        eng::ui::Image* imaShellBlack = nullptr;
        eng::ui::Image* imaBar = nullptr;
        void ChangeShell(const eng::Sprite* sprite);
        void ShowBar(float factor);
    };
    struct BossHpBar {
        eng::GameObject* objBarObject = nullptr;
        eng::ui::Image* imaBar = nullptr;
        /// Full and hidden.
        void Init();
        void ShowBar(float factor);
        void SetActive(bool active);
    };
    struct ZombieWaveBar {
        eng::ui::Slider* m_Sldier = nullptr;
        void Init();
        void UpdateBar(float factor);
    };

    static inline eng::InstanceSlot<MainCode_Gameplay> Instance;

    /// Texts of the panel-switch button.
    static constexpr const char* kWeaponPage = "1/2";
    static constexpr const char* kSupportPage = "2/2";

    // Wired by the battle screen's builder.
    eng::Camera* m_MainCamera = nullptr;
    WeaponShell m_WeaponShell;
    eng::ui::Button* buPause = nullptr;
    eng::ui::Button* buResetGun = nullptr;
    eng::ui::Button* buCallSupport = nullptr;
    eng::ui::Button* buSpeed = nullptr;
    /// Drawn at the controller's cursor while it aims (a world sprite).
    eng::GameObject* objReticle = nullptr;
    eng::GameObject* PANEL_SUPPORT = nullptr;
    eng::GameObject* PANEL_WEAPON = nullptr;
    eng::ui::Text* txtWave = nullptr;
    eng::ui::Text* txtTestMode = nullptr;
    eng::ui::Text* txtHp = nullptr;
    eng::ui::Image* imaHpBar = nullptr;
    eng::GameObject* objLastWave = nullptr;
    BossHpBar m_BossHpBar;
    ZombieWaveBar m_ZombieWaveBar;
    /// The gun panel's buttons, for the number keys.
    std::vector<ButtonChooseWeapon*> LIST_CHOOSE_WEAPON;

    /// The time scale saved by the space-key freeze.
    float fTimeScale = 0.f;

    /// The settings key of the chosen battle speed, and the speeds it cycles through.
    static constexpr const char* kSpeedKey = "battle.speed";
    static constexpr float kSpeeds[] = {1.f, 1.5f, 2.f};
    /// The remembered speed, one of kSpeeds (1 when unset or unknown).
    static float RememberedSpeed();
    /// The speed button's text for a speed ("1x", "1.5x", "2x").
    static std::string SpeedLabel(float speed);
    /// Game time runs at this while the battle is in play.
    float fSpeed = 1.f;
    /// The next speed of the cycle, remembered and applied unless time is stopped.
    void CycleSpeed();
    /// Sizes the HUD's texts by the accessibility options' HUD text scale.
    void ApplyHudTextSize();
    /// Chooses the gun `step` places along the gun panel from the one in hand.
    void ChooseNextGun(int step);

    void SetGameStartus(GAME_STATUS status) override;
    void ShowHpBar(float factor, const std::string& text) override;
    void ShowBossHpBar(float factor) override { m_BossHpBar.ShowBar(factor); }

    /// Creates the layout `Levels/Level_<n>` (layout 1 when there is none).
    void LoadLevel(int level);
    /// Listener of OnStartNewWave.
    void HandleShowTextWave();
    void SetButtonUI(eng::ui::Button* b);
    /// Listener of OnShowPopup: any popup stops the battle.
    void HandlePauseGame(POP_UP popup);
    /// Listener of OnHidePopup: the battle goes on when the last popup closes.
    void HandleResumeGame(POP_UP popup);
    void HandleChangedWeapon(GunData* gun);
    void HandleZombieBorn(Zombie* zombie);
    void HandleZombieDie(Zombie* zombie);

    /// Links to systems that come later; each does nothing until set.
    struct Hooks {
        /// Run once when the next battle screen starts, before its level
        /// loads (a battle started straight from the command line).
        std::function<void()> beforeBattle;
    };
    static Hooks& hooks();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Pause();
    void HandleFocus(bool focused);
    uint64_t focusToken_ = 0;
    /// Every HUD text with the size it was built with.
    std::vector<std::pair<eng::ui::Text*, float>> hudTexts_;
};

}  // namespace barricade
