#pragma once
// The `video_reward` popup: four gifts, each bought with a rewarded video,
// that unlock one after another. Only the lit gift can be taken; it is used
// up once its video has been watched to the end, so a video closed early
// leaves the same gift lit. The count starts again with every run.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace barricade {

class VideoReward final : public eng::Component {
public:
    eng::ui::Button* buClose = nullptr;
    eng::ui::Button* buWacthAds1 = nullptr;
    eng::ui::Button* buWacthAds2 = nullptr;
    eng::ui::Button* buWacthAds3 = nullptr;
    eng::ui::Button* buWacthAds4 = nullptr;
    /// The gift that can be taken now (1 to 4; 5 once all four were taken).
    static inline int iIndex = 1;

    void SetButton(eng::ui::Button* _bu);
    /// Asks for the video of gift `k`; nothing unless it is the lit one.
    void ButtonWatchAds(int k);
    /// The video of gift `gift` was earned: the next gift lights up.
    static void GiftEarned(int gift);
    /// Lights the current gift and greys the others.
    void Layout();

protected:
    void Start() override;
    void OnEnable() override;

private:
    eng::ui::Button* Gift(int k) const;
};

}  // namespace barricade
