#pragma once
// The armory's gun tab: one row per gun of the catalog in a scrolling list,
// and the detail panel of the chosen row with its damage, next-level and
// fire-rate bars, level badge, prices and the upgrade, ammunition and unlock
// actions.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class TrackWeapon;

class MainPanelWeapon final : public eng::Component {
public:
    eng::ui::ScrollRect* m_ScrollRect = nullptr;
    /// Builds one row (a TrackWeapon with its controls).
    eng::Template objPrefab;
    eng::GameObject* GROUP_CONTAIN = nullptr;
    /// Rows are stacked from the top of the list, this far apart (canvas units).
    float fRowStep = 100.f;
    std::vector<TrackWeapon*> LIST_TRACK;
    TrackWeapon* CURRENT_TRACK = nullptr;
    eng::ui::Button* buUpgrade = nullptr;
    eng::ui::Button* buBuyAmmo = nullptr;
    eng::ui::Button* buUnlockNow = nullptr;
    eng::ui::Text* txtUnlocked = nullptr;
    eng::ui::Text* txtWeaponName = nullptr;
    eng::ui::Text* txtAmmo = nullptr;
    eng::ui::Text* txtPriceToUpgrade = nullptr;
    eng::ui::Text* txtPriceToBuyAmmo = nullptr;
    eng::ui::Text* txtPriceToUnlock = nullptr;
    eng::ui::Image* imaWeaponIcon = nullptr;
    eng::ui::Image* imaBarOfDamage = nullptr;
    eng::ui::Image* imaBarOfDamage_NextLevel = nullptr;
    eng::ui::Image* imaBarOfFireRate = nullptr;
    eng::ui::Image* imaLevelOfWeapon = nullptr;
    /// The ammunition count's plate: hidden for the default gun, which shows no count.
    eng::GameObject* objAmmo = nullptr;
    /// The numbers beside the bars: damage now and after an upgrade, shots per second.
    eng::ui::Text* txtDamageValue = nullptr;
    eng::ui::Text* txtFireRateValue = nullptr;

    /// Builds the rows and shows the first.
    void Init();
    void ShowTrack(TrackWeapon* _track);
    void StateOfButtons(TrackWeapon* _track);
    void Upgrade();
    void BuyAmmo();
    void UnlockScrollRect(bool _active);

    /// Gems for ammunition with `room` rounds of space left: the pack price, or
    /// a share of it rounded up when less than a pack fits; 0 when nothing fits.
    static int AmmoPrice(int priceOfPack, int roundsInPack, int room);
};

}  // namespace barricade
