#pragma once
// The armory's support tab: the support rows and the detail panel of the
// chosen one, where single units are bought up to the support's cap.
#include <vector>

#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace barricade {

class TrackSupport;

class MainPanelSupport final : public eng::Component {
public:
    /// The rows, as the builder placed them.
    std::vector<TrackSupport*> LIST_TRACK;
    TrackSupport* CURRENT_TRACK = nullptr;
    eng::ui::Button* buBuy = nullptr;
    /// Bound like buy; supports have no levels, so it only clicks.
    eng::ui::Button* buUpgrade = nullptr;
    eng::ui::Text* txtName = nullptr;
    eng::ui::Text* txtValue = nullptr;
    eng::ui::Text* txtContent = nullptr;
    eng::ui::Text* txtPriceToBuy = nullptr;
    eng::ui::Image* imaMainIcon = nullptr;

    /// Shows the first row.
    void Init();
    void ShowTrack(TrackSupport* _track);
    void StateOfButtons(TrackSupport* _track);
    void Upgrade();
    void Buy();
};

}  // namespace barricade
