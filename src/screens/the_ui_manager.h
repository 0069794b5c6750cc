#pragma once
// Owner of every popup (pre-built objects on one popup canvas) and of the
// change from one scene to another, which is always covered by the `loading`
// fade. Survives scene changes with its canvas; a later copy removes itself.
// Also fits the picture to 16:9 with black bars and opens the store page for
// the dialogs.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/the_enum_manager.h"
#include "data/ui_vocabulary.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "events/ports.h"

namespace eng {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace eng

namespace barricade {

class TheUiManager final : public eng::Component, public IScreens, public IVideoRewards {
public:
    using POP_UP = barricade::POP_UP;
    using SCENE = barricade::SCENE;

    struct PopUp {
        POP_UP ePopup = POP_UP::setting;
        eng::GameObject* objPopup = nullptr;
    };

    static inline eng::InstanceSlot<TheUiManager> Instance;

    /// Builds the camera that draws the black bars.
    eng::Template m_BlackCamera;
    eng::ui::Canvas* m_CanvasOfPopup = nullptr;
    std::vector<PopUp> LIST_POP_UP;
    int iTotalPopup = 0;
    SCENE CURRENT_SCENE = SCENE::Menu;
    bool bLoadingScene = false;

    void ShowPopup(POP_UP _popup) override;
    /// Shows the popup after `_timedelay` seconds of game time (frozen while
    /// time is stopped); a scene change completing first cancels it.
    void ShowPopup(POP_UP _popup, float _timedelay) override;
    void HidePopup(POP_UP _popup) override;
    /// Hides every popup but `loading`, without events.
    void HideAll();
    /// Any popup other than `loading` showing.
    bool isShowing() const override;
    bool isShowing(POP_UP _poup) const;
    /// Fades out, loads the scene, fades in; ignored while a change runs.
    void LoadScene(SCENE _scene) override;
    /// Opens the game's store page; the link given makes no difference.
    void LoadLink(const std::string& _link);
    void ReportEmail();
    /// Draws the popup canvas with `_cam` and fits that camera to 16:9.
    void SetCameraForPopupCanvas(eng::Camera* _cam) override;
    void CreateBackgroundCamera();
    /// Opens the note popup with a message of Note::NOTE.
    void ShowNote(const std::string& key) override;

    // What an earned rewarded video hands to the screens.
    void SetReward(RewardData* reward) override;
    void GetX2Gem() override;
    void GiftEarned(int gift) override;

    /// The report subject ReportEmail composes (kept for a report channel).
    std::string ReportSubject() const;

protected:
    void Awake() override;
    /// Fits the picture again when the window changes shape.
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine IeShowPop(POP_UP _popup, float _timedelay);
    eng::Routine IeLoadScene(SCENE _scene);
    eng::GameObject* PopupObject(POP_UP p) const;
    static void PostShowPopup(POP_UP p);
    /// Sets each showing popup's dim for its place in the stack.
    void RefreshDims();
    static void PostHidePopup(POP_UP p);
    static void PostStartNewScene();
    static std::string GameName();

    eng::Camera* fittedCamera_ = nullptr;
    eng::Vector2 fittedScreen_{};
};

}  // namespace barricade

template <>
struct barricade::EnumNames<barricade::TheUiManager::POP_UP> {
    static constexpr auto names =
        std::to_array<std::string_view>({"setting", "pause", "note", "about_us", "", "victory", "gameover", "rate",
                                         "video_reward", "loading", "reward", "check_in", "accessibility"});
};

template <>
struct barricade::EnumNames<barricade::TheUiManager::SCENE> {
    static constexpr auto names =
        std::to_array<std::string_view>({"Menu", "Gameplay", "Weapon", "LevelSelection", "Upgrade"});
};
