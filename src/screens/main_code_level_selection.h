#pragma once
// The level map: maps of 15 level buttons with the stars won, a rotating ray
// behind the level to play next, the star total and the gem counter. An open
// level opens the difficulty popup, whose start leads to the armory; the
// chosen level and difficulty stay in the player record for the battle. The
// map also offers the settings, the gift videos, the star upgrades and the
// store page, and opens the daily check-in by itself once per calendar day.
#include <array>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class MainCode_LevelSelection final : public eng::Component {
public:
    /// The difficulty popup's controls (part of this screen, not a popup of the manager).
    struct DifficuftPopup {
        eng::ui::Button* buClose = nullptr;
        eng::ui::Button* buEasy = nullptr;
        eng::ui::Button* buNormal = nullptr;
        eng::ui::Button* buNightmare = nullptr;
        eng::ui::Button* buStart = nullptr;
        /// The marker on the chosen difficulty's button.
        eng::Transform* m_tranOfButtonChoose = nullptr;
        eng::ui::Image* imaStarOfLevel = nullptr;
        eng::ui::Image* sprBackgroundLevel = nullptr;
        eng::ui::Image* sprFrameBackground = nullptr;
        const eng::Sprite* sprButton_Normal = nullptr;
        const eng::Sprite* sprButton_Normal_lock = nullptr;
        const eng::Sprite* sprButton_Nightmare = nullptr;
        const eng::Sprite* sprButton_Nightmare_lock = nullptr;
        eng::ui::Text* txtLevel = nullptr;
        const eng::Sprite* SPRITE_OF_ZERO_STAR = nullptr;
        std::array<const eng::Sprite*, 3> LIST_STAR_SPRITE{};
        int iCurrentStar = 0;

        void Init();
        void ShowInfo();
        void StateOfDifficuftButton();
        const eng::Sprite* GetSpriteOfStar(int _star) const;
        void SetButton(eng::ui::Button* _bu);

    private:
        void Choose(TheEnumManager::DIFFICUFT d, eng::ui::Button* bu);
    };

    static inline eng::InstanceSlot<MainCode_LevelSelection> Instance;

    eng::GameObject* POPUP_DIFFICUFT = nullptr;
    DifficuftPopup m_DifficuftPopup;
    eng::Animator* m_animatorOfLevelBoard = nullptr;
    eng::ui::Button* buMapNext = nullptr;
    eng::ui::Button* buMapBack = nullptr;
    eng::ui::Button* buVideoReward = nullptr;
    eng::ui::Button* buSetting = nullptr;
    eng::ui::Button* buUpgrade = nullptr;
    eng::ui::Button* buBugReport = nullptr;
    /// Back to the title screen (what Escape presses on a desktop).
    eng::ui::Button* buBack = nullptr;
    eng::ui::Text* txtCountMap = nullptr;
    eng::ui::Text* txtTotalStar = nullptr;
    eng::GameObject* GROUP_LEVEL_BUTTONS = nullptr;
    const eng::Sprite* sprCurrentLevelSprite = nullptr;
    const eng::Sprite* sprLockedLevelSprite = nullptr;
    std::array<const eng::Sprite*, 3> SPRITE_OF_LEVEL{};
    eng::Transform* tranRay = nullptr;
    eng::Vector3 vEuler{};
    int iIndexOfMap = 0;
    int iTotalLevelButton = 0;
    int iTotalMap = 3;

    /// The scenery behind the board changes with the map, with its name on the ribbon.
    eng::SpriteRenderer* m_background = nullptr;
    std::vector<const eng::Sprite*> LIST_MAP_BACKGROUND;
    eng::ui::Text* txtMapName = nullptr;
    std::vector<const char*> LIST_MAP_NAME;

    void InitMap(int _index);
    void SetActiveDifficuftPopup(bool _active);
    /// Runs the daily check-in test again after `_timedelay` seconds of real time.
    void CheckIn(float _timedelay);
    void SetButton(eng::ui::Button* _bu);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine IeInitMap(int _index);
    eng::Routine IeShowCheckIn(float _timedelay);
};

}  // namespace barricade
