#pragma once
// The armory's defence tab: one row per defence of the catalog and the detail
// panel of the chosen row with its points bar (now and after an upgrade),
// level badge, prices and the upgrade and unlock actions.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class TrackDefense;

class MainPanelDefense final : public eng::Component {
public:
    /// The bars' full scale in defence points.
    static constexpr float kDefenseScale = 400.f;

    /// Builds one row (a TrackDefense with its controls).
    eng::Template objPrefab;
    eng::GameObject* GROUP_CONTAIN = nullptr;
    /// Rows are stacked from the top of the list, this far apart (canvas units).
    float fRowStep = 100.f;
    std::vector<TrackDefense*> LIST_TRACK;
    TrackDefense* CURRENT_TRACK = nullptr;
    eng::ui::Button* buUpgrade = nullptr;
    /// Bound like the others; repairing is not part of the armory, so it does nothing.
    eng::ui::Button* buFix = nullptr;
    eng::ui::Button* buUnlockNow = nullptr;
    eng::ui::Text* txtWeaponName = nullptr;
    eng::ui::Text* txtPriceToUpgrade = nullptr;
    eng::ui::Text* txtUnlockState = nullptr;
    eng::ui::Text* txtPriteToUnlock = nullptr;
    eng::ui::Image* imaWeaponIcon = nullptr;
    eng::ui::Image* imaBarOfDefense = nullptr;
    eng::ui::Image* imaBarOfDefenseNextLevel = nullptr;
    eng::ui::Image* imaLevelOfDefense = nullptr;
    /// The number beside the bar: points now and what an upgrade adds.
    eng::ui::Text* txtDefenseValue = nullptr;

    /// Builds the rows and shows the first.
    void Init();
    void ShowTrack(TrackDefense* _track);
    void StateOfButtons(TrackDefense* _track);
    void Upgrade();
    void UnlockNow();
    void Fix();
};

}  // namespace barricade
