#pragma once
// The `check_in` popup: 36 daily rewards, four to a page. The level map
// claims a new day when it opens (once per calendar day) and opens this
// popup, which pages to the claimed day and lets only that day be taken.
// Taking it hands the reward to the reward popup, where it is credited;
// closing gives the day up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng {
class Animator;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

struct RewardData;

class CheckIn final : public eng::Component {
public:
    /// One day slot of a page.
    struct Track {
        int iDay = 0;
        RewardData* m_reward = nullptr;
        eng::GameObject* objNote = nullptr;
        eng::GameObject* objRay = nullptr;
        eng::ui::Image* imaIcon = nullptr;
        eng::ui::Text* txtValue = nullptr;
        eng::ui::Text* txtDay = nullptr;
        eng::ui::Button* buGetReward = nullptr;

        void Init(int _day);
        void GetReward();
    };

    static inline eng::InstanceSlot<CheckIn> Instance;

    int iCurrentDay = 0;
    eng::ui::Text* txtCountPage = nullptr;
    eng::ui::Button* buClose = nullptr;
    eng::ui::Button* buNextPage = nullptr;
    eng::ui::Button* buBackPage = nullptr;
    eng::Animator* m_animator = nullptr;
    /// Entry i is the reward of day i + 1; filled from the data manager when empty.
    std::vector<RewardData*> LIST_REWARD;
    int iTotalTrack = 0;
    std::vector<Track> LIST_TRACK;
    eng::Vector3 vEuler{};
    int iTotalReward = 0;
    int iMaxPage = 0;
    int iCurrentPage = 0;

    void ShowTrack(int _page);
    void SetButton(eng::ui::Button* _bu);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace barricade
