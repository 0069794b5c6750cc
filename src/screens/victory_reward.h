#pragma once
// The `reward` popup: the one place where a reward of the catalogue is shown
// and then credited (victory gems, check-in days, video gifts, unlock
// notices). Callers open the popup first, then hand it the record:
//   TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::reward);
//   VictoryReward::SetReward(record);
// The victory gems can be doubled by a rewarded video; the button for it is
// offered only while an advertising controller exists.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng {
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

struct RewardData;

class VictoryReward final : public eng::Component {
public:
    /// The first one created.
    static inline eng::InstanceSlot<VictoryReward> Instance;

    eng::Transform* m_tranOfRay = nullptr;
    eng::Vector3 vEuler{};
    eng::ui::Button* buReceive = nullptr;
    eng::ui::Button* buX2Gem = nullptr;
    eng::ui::Image* imaIcon = nullptr;
    /// The icon is drawn as large as fits in this box.
    eng::Vector2 vIconBox{200.f, 200.f};
    eng::ui::Text* txtContent = nullptr;
    /// The doubling video was earned for the reward shown.
    static inline bool bX2Gem = false;
    /// The reward shown.
    static inline RewardData* REWARD = nullptr;
    /// The share of the defence line its victory gems were shown for, so the
    /// gems paid are the gems shown.
    static inline float fDefenceLeft = 1.f;

    /// Shows a reward; nothing happens without a record.
    static void SetReward(RewardData* _reward);
    /// Marks the shown victory reward as doubled (the video was earned).
    static void GetX2Gem();
    /// Opens the popup and shows the record: how an unlock is announced.
    static void ShowUnlock(RewardData* _reward);
    void SetButton(eng::ui::Button* _bu);

    /// True while an advertising controller exists.
    static bool AdsControlExists();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace barricade
